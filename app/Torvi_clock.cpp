// TfrmAna: the one-second clock with the announcement schedule, the idle
// clips, and the tell-the-time request from the tray menu.
#include <cmath>
#include <cstdint>

#include "app/Torvi.h"
#include "app/Torvi_sureler.h"
#include "platform/errors.h"
#include "settings/Ayarlar.h"

using namespace plat;

namespace {

constexpr std::int64_t kGunMs = 86400000;
constexpr std::int32_t kBeklemeEsigi = 275;  // ticks between idle clips
// A second request within one minute of the last accepted one is refused.
constexpr std::int64_t kIstekPenceresiMs = 60000;
// How far past the whole second a tick aims: enough that a timer firing a
// little early, or a clock that reads a granule behind, still sees the new
// second; small enough that an announcement starts on time.
constexpr std::int64_t kTikPayiMs = 40;

std::int64_t Milisaniye(TDateTime gunler) { return std::llround(gunler * kGunMs); }

// One character of the text, counting from 1; empty past its end.
ShortString<1> Harf(const AnsiString& metin, std::size_t konum) {
  return konum <= metin.size() ? ShortString<1>(std::string_view(metin).substr(konum - 1, 1))
                               : ShortString<1>();
}

// Whether the schedule announces at the minute the clock digits hold.
bool TakvimUyar(int saatAyar) {
  switch (saatAyar) {
    case 1:  // every hour
      return DakikaOnlar == "0" && DakikaBirler == "0";
    case 2:  // every half hour
      return (DakikaOnlar == "0" || DakikaOnlar == "3") && DakikaBirler == "0";
    case 3:  // every ten minutes
      return DakikaBirler == "0";
    case 4:  // every minute
      return true;
    default:
      return false;
  }
}

}  // namespace

void TfrmAna::tmrSaatTimer(TObject* /*Sender*/) {
  const TDateTime simdi = Time();

  // A window timer counts its period from the moment it fired, so a plain
  // 1000 ms period creeps later by each firing's delay until a whole second
  // goes by without a tick, and with it, now and then, a minute's second 00.
  // Each tick therefore aims the next one just past the next whole second.
  const auto sonraki = static_cast<std::uint32_t>(1000 - Milisaniye(simdi) % 1000 + kTikPayiMs);
  if (tmrSaat->Interval() == sonraki) tmrSaat->Restart();
  tmrSaat->SetInterval(sonraki);

  txtSaat->SetText(FormatDateTime("hh:mm:ss", simdi));
  const AnsiString saat = txtSaat->Text();
  SaatOnlar = Harf(saat, 1);
  SaatBirler = Harf(saat, 2);
  DakikaOnlar = Harf(saat, 4);
  DakikaBirler = Harf(saat, 5);
  SaniyeOnlar = Harf(saat, 7);
  SaniyeBirler = Harf(saat, 8);

  // The idle clip waits for the first tick at which nothing is being spoken.
  ++BeklemeSayaci;
  if (BeklemeSayaci >= kBeklemeEsigi && !tmrSaatOku->Enabled()) {
    Randomize();
    SesCal(TSesNo(Random(2) == 0 ? "506" : "507"), kBeklemeSesSuresi);
    BeklemeSayaci = 0;
  }

  if (!(SaniyeOnlar == "0" && SaniyeBirler == "0") && !SimdiSoyle) return;

  // The boot greeting is given with the balloon and the voice, every minute,
  // whatever is stored; only the record in memory is changed.
  if (AcilisModu) {
    AyarKaydi.BalonGoster = "1";
    AyarKaydi.SaatAyar = "4";
    AyarKaydi.Sessiz = "0";
  }
  if (SimdiSoyle) SaatiBildir();
  if (!AcilisModu) AyarlariYukle();

  if (TakvimUyar(StrToInt(AyarKaydi.SaatAyar.view()))) SaatiBildir();
}

void TfrmAna::adas1Click(TObject* /*Sender*/) {
  SimdiSoyle = true;
  const TDateTime simdi = Now();
  // Measured on date and time, to the millisecond. A clock set back (a
  // negative distance, as after the change to winter time) holds nothing
  // back: the last request was not a minute ago.
  const std::int64_t fark = Milisaniye(simdi - SonIstek);
  if (fark >= 0 && fark <= kIstekPenceresiMs) {
    tmrSaatOku->SetEnabled(false);
    OkumaAdimi = 0;
    SimdiSoyle = false;
    SesCal(TSesNo("505"), kTekrarSesSuresi);
  }
  if (SimdiSoyle) SonIstek = simdi;
}
