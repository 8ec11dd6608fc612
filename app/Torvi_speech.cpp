// TfrmAna: the announcement (balloon and speech) and the speech sequencer
// that chains the voice clips, one clip per event of tmrSaatOku.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/Torvi.h"
#include "app/Torvi_durations.h"
#include "app/Torvi_state.h"
#include "platform/errors.h"
#include "platform/kernel.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"
#include "settings/Zil.h"

using namespace plat;

namespace {

struct Selam {
  TSesNo Ses;
  std::int32_t Sure;
};

// The boot greeting for an hour of the day; none outside 0 to 23.
std::optional<Selam> SelamBandi(int saat) {
  if (saat < 0 || saat > 23) return std::nullopt;
  if (saat <= 4 || saat >= 22) return Selam{TSesNo("504"), kGeceSelamiSuresi};
  if (saat <= 10) return Selam{TSesNo("500"), kSabahSelamiSuresi};
  if (saat <= 15) return Selam{TSesNo("502"), kOgleSelamiSuresi};
  return Selam{TSesNo("503"), kAksamSelamiSuresi};
}

// The sequencer's step while it strikes the hour, once a stroke.
constexpr std::uint8_t kVurusAdimi = 100;
const TSesNo kVurusSesi(std::to_string(kVurusKaynagi));

}  // namespace

void TfrmAna::SaatiBildir(bool zamanli) {
  // The chime (played before, when it could be) and the strikes count as
  // the announcement's sound for the balloon, the voice or not.
  const TZil zil = YukluZil.Sure > 0 ? EkAyarlar.Zil : TZil{};
  const TDuyuruPlani istenen = DuyuruPlani(zamanli ? TDuyuruTuru::Zamanli : TDuyuruTuru::Istek,
                                           StrToIntDef(SaatOnlar.str() + SaatBirler.str(), 0),
                                           StrToIntDef(DakikaOnlar.str() + DakikaBirler.str(), 0),
                                           zil, EkAyarlar.YalnizZil, AyarKaydi.Sessiz == "0", true);
  const TBildirimIzni izin = BildirimeIzin(zamanli, istenen.Zil || istenen.Vurus > 0);
  const TDuyuruPlani plan = izin.Konus ? istenen : TDuyuruPlani{};
  if (AyarKaydi.BalonGoster == "1" && izin.Balon) {
    BalonuGoster(FormatDateTime("<<dd mmmm yyyy dddd>> <<hh:mm:ss>>", Now()), izin.BalonBayraklari);
  }
  SimdiSoyle = false;
  if (!plan.Ses) {
    if (plan.Vurus > 0 && !tmrSaatOku->Enabled()) {
      KalanVurus = plan.Vurus - 1;
      SesCal(kVurusSesi, kVurusSuresi);
      OkumaAdimi = kVurusAdimi;
      tmrSaatOku->SetEnabled(true);
    }
    return;
  }
  // The hour's strikes give way to the voice.
  if (tmrSaatOku->Enabled() && OkumaAdimi == kVurusAdimi) OkumayiDurdur();
  if (AcilisModu) {
    if (const auto selam = SelamBandi(StrToInt(SaatOnlar.str() + SaatBirler.str()))) {
      SelamSesi = selam->Ses;
      SelamSuresi = Sesler.AdimSuresi(StrToInt(selam->Ses.view()), selam->Sure);
    }
  }
  // "Dinle" gives way to the clock's own voice.
  if (dinlenenSes_) OkumayiDurdur();
  TKonusmaPlani simdi = SaatPlani();
  if (tmrSaatOku->Enabled()) {
    // A run is under way and the balloon now shows another moment. A run
    // that has said no more than an opening the new time shares speaks the
    // new time; else the new time follows it. The voice ends on the minute
    // of the last balloon, never a mix.
    if (OkumaAdimi < 2 || (OkumaAdimi == 2 && !OkunanPlan.empty() && !simdi.empty() &&
                           OkunanPlan.front() == simdi.front()))
      OkunanPlan = std::move(simdi);
    else
      SiradakiSaat = std::move(simdi);
    return;
  }
  // The first sound in this very tick: the greeting, or the introduction,
  // whatever interval the last clip left on the timer.
  if (AcilisModu) {
    OkunanPlan = std::move(simdi);
    SesCal(SelamSesi, SelamSuresi);
    AcilisModu = false;
    OkumaAdimi = 1;
    tmrSaatOku->SetEnabled(true);
  } else {
    PlaniBaslat(std::move(simdi));
  }
}

void TfrmAna::BalonuGoster(const AnsiString& metin, std::uint32_t bayraklar) {
  Baloncuk->TipTitle = "... ToRVI RazI Bilgi BaLoNu ...";
  Baloncuk->TipInfo = metin;
  Baloncuk->InfoFlags = bayraklar;
  // A fresh icon for every balloon: a balloon still up from an earlier
  // announcement goes with its icon.
  Baloncuk->RemoveFromTray();
  Baloncuk->AddToTray();
  Baloncuk->ShowBalloon();
}

void TfrmAna::SesCal(const TSesNo& ses, std::int32_t sure) {
  // `sure` is the built-in voice's; a pack's clip lasts as long as it is.
  const TSesKaynagi& kaynak = CalanSes();
  const std::int32_t numara = StrToIntDef(ses.view(), 0);
  // The interval first: the next step is timed from the start of this clip.
  tmrSaatOku->SetInterval(static_cast<std::uint32_t>(kaynak.AdimSuresi(numara, sure)));
  SesBitisi =
      TickCount64() + static_cast<std::uint64_t>(std::max(kaynak.SesUzunlugu(numara, sure), 0));
  AraSesBitisi = 0;  // a chime's close is cut by this clip
  kaynak.Cal(Ses, numara, CalanDuzey());
}

std::int32_t TfrmAna::SesSuresi(std::int32_t sayi, std::int32_t yedek) {
  const std::int32_t sure = RakamSuresi(sayi);
  return CalanSes().AdimSuresi(sayi == 0 ? 1000 : sayi, sure != 0 ? sure : yedek);
}

TKonusmaPlani TfrmAna::SaatPlani() const {
  const int saat = StrToIntDef(SaatOnlar.str() + SaatBirler.str(), 0);
  const int dakika = StrToIntDef(DakikaOnlar.str() + DakikaBirler.str(), 0);
  // A pack without the everyday clips would mix its voice with the
  // built-in one in one sentence: it says the time as it always has.
  if (EkAyarlar.Bicim == TKonusmaBicimi::Gunluk &&
      CalanSes().TekSesten(GrubunSesleri(TSesGrubu::GunlukKonusma)))
    return GunlukSaatPlani(saat, dakika, EkAyarlar.GunBolumu);
  return ResmiSaatPlani(saat, dakika);
}

void TfrmAna::PlaniBaslat(TKonusmaPlani plan) {
  OkunanPlan = std::move(plan);
  OkumaAdimi = 1;
  tmrSaatOkuTimer(tmrSaatOku);
  if (OkumaAdimi != 0) tmrSaatOku->SetEnabled(true);
}

void TfrmAna::AdimiCal(const TKonusmaAdimi& adim) {
  // A step without a clip is a pause of its own length, or, for a units
  // digit 0, no step at all: the next follows after the interval already set.
  if (adim.Ses != 0)
    SesCal(TSesNo(std::to_string(adim.Ses)), adim.SureMs);
  else if (!adim.AraligiKoru)
    tmrSaatOku->SetInterval(static_cast<std::uint32_t>(adim.SureMs));
}

void TfrmAna::tmrSaatOkuTimer(TObject* /*Sender*/) {
  if (OkumaAdimi == kVurusAdimi) {
    // Only a scheduled hour strikes, so a mute that has come since ends it.
    if (KalanVurus > 0 && !Susturulmus(EkAyarlar, UtcNow())) {
      --KalanVurus;
      SesCal(kVurusSesi, kVurusSuresi);
      return;
    }
    return OkumaBitti();
  }
  // Step 1 is the greeting, played when the run started; the plan follows.
  ++OkumaAdimi;
  if (OkumaAdimi < 2) return;
  const std::size_t adim = OkumaAdimi - 2u;
  if (adim < OkunanPlan.size()) return AdimiCal(OkunanPlan[adim]);
  OkumaBitti();
}

void TfrmAna::OkumaBitti() {
  yerlesikSesle_ = false;
  if (SiradakiSaat) {
    // A minute announced while this one was spoken follows it, under
    // its balloon, which stays.
    TKonusmaPlani plan = std::move(*SiradakiSaat);
    SiradakiSaat.reset();
    return PlaniBaslat(std::move(plan));
  }
  OkumayiDurdur();
  tmrSaatOku->SetInterval(1);
  Baloncuk->RemoveFromTray();
  if (std::exchange(TarihIstendi, false)) TarihiSoyle();
}

void TfrmAna::OkumayiDurdur() {
  tmrSaatOku->SetEnabled(false);
  OkumaAdimi = 0;
  KalanVurus = 0;
  SiradakiSaat.reset();
  dinlenenSes_.reset();
  yerlesikSesle_ = false;
}

void TfrmAna::SaatiSustur1Click(TObject* /*Sender*/) {
  AraSesiDurdur();
  OkumayiDurdur();
  TarihIstendi = false;
}

void TfrmAna::TarihiSoyle1Click(TObject* /*Sender*/) {
  // The date asked for comes at once over a chime or an idle clip, and
  // after the words of a run, which it never cuts.
  AraSesiDurdur();
  if (tmrSaatOku->Enabled())
    TarihIstendi = true;
  else
    TarihiSoyle();
}

void TfrmAna::TarihiSoyle() {
  // Asked for, it is answered as a request for the time is, quiet hours or
  // not; but the refusal's words are about the time, so none is counted.
  const TBildirimIzni izin = BildirimeIzin(false);
  const TDateTime simdi = Now();
  if (AyarKaydi.BalonGoster == "1" && izin.Balon)
    BalonuGoster(FormatDateTime("<<dd mmmm yyyy dddd>>", simdi), izin.BalonBayraklari);
  if (!izin.Konus) return;
  int yil = 0, ay = 0, gun = 0;
  DecodeDate(simdi, yil, ay, gun);
  TKonusmaPlani plan = TarihPlani(yil, ay, gun);
  if (plan.empty()) return;
  // A pack that lacks a clip of the date leaves all of it to the built-in voice.
  yerlesikSesle_ = !Sesler.TekSesten(GrubunSesleri(TSesGrubu::Tarih));
  PlaniBaslat(std::move(plan));
}
