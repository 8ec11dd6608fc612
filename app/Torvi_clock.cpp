// TfrmAna: the one-second clock with the announcement schedule, the idle
// clips, the clock's reload of the settings, and the tell-the-time request
// from the tray menu and from the key combination.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/Torvi.h"
#include "app/Torvi_durations.h"
#include "app/Torvi_state.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"
#include "settings/Zil.h"

using namespace plat;

namespace {

constexpr std::int32_t kBeklemeEsigi = 275;  // ticks between idle clips
// An idle clip starting this close before an announcement could still be
// playing when it is due: the longer idle clip's step, rounded up to whole
// ticks (3000 ms for the built-in voice's).
std::int64_t BeklemePayiMs(const TSesKaynagi& ses) {
  const std::int64_t uzun =
      std::max(ses.AdimSuresi(506, kBeklemeSesSuresi), ses.AdimSuresi(507, kBeklemeSesSuresi));
  return (uzun + 999) / 1000 * 1000;
}
// A second request within one minute of the last accepted one is refused.
constexpr std::int64_t kIstekPenceresiMs = 60000;

// One character of the text, counting from 1; empty past its end.
ShortString<1> Harf(const AnsiString& metin, std::size_t konum) {
  return konum <= metin.size() ? ShortString<1>(std::string_view(metin).substr(konum - 1, 1))
                               : ShortString<1>();
}

// Whether a scheduled announcement falls due within `ms` of the time of day
// `simdi` (in ms), this tick's own full minute included.
bool DuyuruYakin(std::int64_t simdi, std::int64_t ms, bool ceyrekler) {
  // A schedule that is not a number announces nothing (the full minute's
  // tick reports it).
  const int saatAyar = StrToIntDef(AyarKaydi.SaatAyar.view(), 0);
  const auto uyar = [saatAyar, ceyrekler](std::int64_t dakika) {
    return DakikaDuyurulur(saatAyar, ceyrekler, static_cast<int>(dakika % 60));
  };
  const std::int64_t dakika = simdi / kMsPerMinute;
  if (SaniyeOnlar == "0" && SaniyeBirler == "0" && uyar(dakika)) return true;
  return kMsPerMinute - simdi % kMsPerMinute < ms && uyar(dakika + 1);
}

}  // namespace

void TfrmAna::SaatiKur(std::uint32_t aralik) {
  try {
    if (tmrSaat->Interval() == aralik) tmrSaat->Restart();
    tmrSaat->SetInterval(aralik);
    tmrSaat->SetEnabled(true);
  } catch (const EOSError& e) {
    // Told once while it lasts, not at every tick.
    if (!std::exchange(SaatReddedildi, true)) SaatReddi = e;
    return;
  }
  SaatReddedildi = false;
  SaatKurulusu = TickCount64();
}

void TfrmAna::SaatTiki(TObject* Sender) {
  try {
    tmrSaatTimer(Sender);
  } catch (const Exception& e) {
    // Another timer refused in the same tick says the same.
    if (SaatReddi && SaatReddi->Message() == e.Message()) SaatReddi.reset();
    throw;
  }
  SaatReddiniBildir();
}

void TfrmAna::SaatReddiniBildir() {
  if (auto reddi = std::exchange(SaatReddi, std::nullopt)) throw *reddi;
}

void TfrmAna::tmrSaatTimer(TObject* /*Sender*/) {
  const TDateTime simdi = Time();
  const std::int64_t ms = DaysToMs(simdi) % 1000;

  // A window timer counts its period from the moment it fired, so a plain
  // 1000 ms period creeps later by each firing's delay until a whole second
  // goes by without a tick, and with it, now and then, a minute's second 00.
  // Each tick therefore aims the next one at the next whole second. A tick
  // that comes less than a clock tick before that second, without being late
  // (an event a little early, or a clock that reads a step behind), belongs
  // to the new second: it waits for it and does nothing else.
  const auto kalan = static_cast<std::uint32_t>(1000 - ms);
  const bool erken =
      ms >= 1000 - kSaatTanesiMs &&
      TickCount64() - SaatKurulusu < tmrSaat->Interval() + std::uint64_t{kSaatTanesiMs};
  SaatiKur(kalan);
  if (erken) return;
  // A clip played to its end leaves the process: the clock rests with none.
  Ses.ReleaseEnded();

  txtSaat->SetText(FormatDateTime("hh:mm:ss", simdi));
  const AnsiString saat = txtSaat->Text();
  SaatOnlar = Harf(saat, 1);
  SaatBirler = Harf(saat, 2);
  DakikaOnlar = Harf(saat, 4);
  DakikaBirler = Harf(saat, 5);
  SaniyeOnlar = Harf(saat, 7);
  SaniyeBirler = Harf(saat, 8);

  // The idle clip waits for the first tick at which nothing is being
  // spoken, no clip is still playing, no request waits and no announcement
  // is due before the clip would end, nor its chime begin: the time comes first.
  ++BeklemeSayaci;
  if (BeklemeSayaci >= kBeklemeEsigi && !tmrSaatOku->Enabled() && !SimdiSoyle &&
      TickCount64() >= SesBitisi &&
      !DuyuruYakin(DaysToMs(simdi), BeklemePayiMs(Sesler) + YukluZil.Sure, EkAyarlar.Ceyrekler)) {
    if (BildirimeIzin(true).Konus) {
      Randomize();
      SesCal(TSesNo(Random(2) == 0 ? "506" : "507"), kBeklemeSesSuresi);
      AraSesBitisi = SesBitisi;
    }
    BeklemeSayaci = 0;
  }

  // The schedule is the minute's own tick's, second 00; a request is
  // answered at the tick after it, and a tick that answers only a request
  // (the boot greeting's too) never announces the minute once more.
  const bool dakikaBasi = SaniyeOnlar == "0" && SaniyeBirler == "0";
  if (!dakikaBasi && !SimdiSoyle) return;

  // The boot greeting is given with the balloon and the voice, every minute,
  // whatever is stored; only the record in memory is changed. The greeting
  // starts within this tick; the overrides stand for the rest of it.
  const bool acilis = AcilisModu;
  if (acilis) {
    AcilisAyarlari = true;
    AyarKaydi.BalonGoster = "1";
    AyarKaydi.SaatAyar = "4";
    AyarKaydi.Sessiz = "0";
  }
  if (SimdiSoyle) SaatiBildir();
  if (!acilis && !AyarlariYukle()) return;

  if (dakikaBasi && DakikaDuyurulur(StrToInt(AyarKaydi.SaatAyar.view()), EkAyarlar.Ceyrekler,
                                    StrToInt(DakikaOnlar.str() + DakikaBirler.str())))
    SaatiBildir(true);
}

void TfrmAna::adas1Click(TObject* /*Sender*/) {
  // The time asked for comes at once, not after a chime.
  AraSesiDurdur();
  SimdiSoyle = true;
  const TDateTime simdi = Now();
  // Measured on date and time, to the millisecond. A clock set back (a
  // negative distance, as after the change to winter time) holds nothing
  // back: the last request was not a minute ago.
  const std::int64_t fark = DaysToMs(simdi - SonIstek);
  // A request the clock may not speak now (a take being recorded) is held
  // silent: it is no answer, and the minute is not counted from it.
  const bool konusur = BildirimeIzin(false).Konus;
  if (fark >= 0 && fark <= kIstekPenceresiMs) {
    // The refusal ends the run, and a date that waited for it with it.
    OkumayiDurdur();
    TarihIstendi = false;
    SimdiSoyle = false;
    if (konusur) SesCal(TSesNo("505"), kTekrarSesSuresi);
  }
  if (SimdiSoyle && konusur) SonIstek = simdi;
}

bool TfrmAna::AyarlariYukle() {
  // Records 1 to 3 go into AyarKaydi and into the settings window, shown or
  // hidden, so the clock and the window follow what is stored, not what is
  // chosen and not yet saved.
  if (!AyarDosyasiniYenidenAc()) return false;
  AcilisAyarlari = false;
  frmAyarlar->IlkUcAyariGoster();
  return true;
}

bool TfrmAna::KisayolAl(const TKisayol& kisayol) {
  return Kisayol->SetKey(kisayol.Degistirici, kisayol.Tus);
}

bool TfrmAna::TarihKisayolAl(const TKisayol& kisayol) {
  return TarihKisayol->SetKey(kisayol.Degistirici, kisayol.Tus);
}

void TfrmAna::KayitliKisayoluAl() {
  // Told once, where the clock speaks, in one balloon; the clock runs on
  // without the combinations, with the built-in voice's clips and without a
  // chime it cannot play.
  AnsiString metin = Sesler.Rapor();
  auto ekle = [&metin](const AnsiString& satir) {
    if (!satir.empty()) metin += (metin.empty() ? "" : "\r\n") + satir;
  };
  ekle(ZilYukle());
  auto reddi = [](const TKisayol& kisayol) {
    return Ansi(KisayolBaskasinda(kisayol) + " Saat, onsuz çalışmayı sürdürüyor.");
  };
  if (!KisayolAl(EkAyarlar.Kisayol)) ekle(reddi(EkAyarlar.Kisayol));
  if (!TarihKisayolAl(EkAyarlar.TarihKisayol)) ekle(reddi(EkAyarlar.TarihKisayol));
  if (!metin.empty()) BalonuGoster(metin, NIIF_INFO_);
}

void TfrmAna::KisayolBasildi(TObject* Sender) { adas1Click(Sender); }
