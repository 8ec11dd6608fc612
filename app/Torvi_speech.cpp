// TfrmAna: the announcement (balloon and speech) and the speech sequencer
// that chains the voice clips, one clip per event of tmrSaatOku.
#include <algorithm>
#include <optional>
#include <string>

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
  const TOkunanSaat simdi{SaatOnlar, SaatBirler, DakikaOnlar, DakikaBirler};
  // "Dinle" gives way to the clock's own voice.
  if (dinlenenSes_) OkumayiDurdur();
  if (tmrSaatOku->Enabled()) {
    // A run is under way and the balloon now shows another moment. Before
    // its digits the run speaks the new time; after, the new time follows
    // it. The voice ends on the minute of the last balloon, never a mix.
    if (OkumaAdimi < 3)
      OkunanSaat = simdi;
    else
      SiradakiSaat = simdi;
    return;
  }
  // The first sound in this very tick: the greeting, or the introduction,
  // whatever interval the last clip left on the timer.
  OkunanSaat = simdi;
  if (AcilisModu) {
    SesCal(SelamSesi, SelamSuresi);
    AcilisModu = false;
    OkumaAdimi = 1;
  } else {
    SesCal(TSesNo("100"), kGirisSesSuresi);
    OkumaAdimi = 2;
  }
  tmrSaatOku->SetEnabled(true);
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

void TfrmAna::tmrSaatOkuTimer(TObject* /*Sender*/) {
  // A tens digit 0 is spoken as the zero clip; a units digit 0 is not
  // spoken, and the next step follows after the interval already set.
  auto onlar = [this](const ShortString<1>& rakam) {
    const std::string onlu = rakam.str() + "0";
    SesCal(rakam == "0" ? TSesNo("1000") : TSesNo(onlu), SesSuresi(StrToIntDef(onlu, 0), 0));
  };
  auto birler = [this](const ShortString<1>& rakam) {
    if (rakam != "0") SesCal(TSesNo(rakam.view()), SesSuresi(StrToIntDef(rakam.view(), 0), 0));
  };

  if (OkumaAdimi == kVurusAdimi) {
    // Only a scheduled hour strikes, so a mute that has come since ends it.
    if (KalanVurus > 0 && !Susturulmus(EkAyarlar, UtcNow())) {
      --KalanVurus;
      SesCal(kVurusSesi, kVurusSuresi);
      return;
    }
    OkumayiDurdur();
    tmrSaatOku->SetInterval(1);
    Baloncuk->RemoveFromTray();
    return;
  }

  ++OkumaAdimi;
  switch (OkumaAdimi) {
    case 1:  // the greeting, played when the run started
      break;
    case 2:
      SesCal(TSesNo("100"), kGirisSesSuresi);
      break;
    case 3:
      onlar(OkunanSaat.SaatOnlar);
      break;
    case 4:
      birler(OkunanSaat.SaatBirler);
      break;
    case 5:
      onlar(OkunanSaat.DakikaOnlar);
      break;
    case 6:
      birler(OkunanSaat.DakikaBirler);
      break;
    case 7:
      tmrSaatOku->SetInterval(1000);
      break;
    case 8:
      SesCal(TSesNo("501"), kKapanisSesSuresi);
      break;
    case 9:
      if (SiradakiSaat) {
        // A minute announced while this one was spoken follows it, under
        // its balloon, which stays.
        OkunanSaat = *SiradakiSaat;
        SiradakiSaat.reset();
        SesCal(TSesNo("100"), kGirisSesSuresi);
        OkumaAdimi = 2;
        break;
      }
      OkumayiDurdur();
      tmrSaatOku->SetInterval(1);
      Baloncuk->RemoveFromTray();
      break;
    default:
      break;
  }
}

void TfrmAna::OkumayiDurdur() {
  tmrSaatOku->SetEnabled(false);
  OkumaAdimi = 0;
  KalanVurus = 0;
  SiradakiSaat.reset();
  dinlenenSes_.reset();
}

void TfrmAna::SaatiSustur1Click(TObject* /*Sender*/) {
  AraSesiDurdur();
  OkumayiDurdur();
}
