// The plans of the two wordings of the time and of the date.
#include "app/Konusma.h"

#include <chrono>

#include "app/Torvi_durations.h"
#include "settings/SesParcalari.h"
#include "settings/SesParcalariEk.h"

namespace {

// The comma before the weekday.
constexpr std::int32_t kHaftaGunuOncesiMs = 300;
// Before the formal style's closing clip.
constexpr std::int32_t kKapanisOncesiMs = 1000;

bool SaatGecerli(int saat, int dakika) {
  return saat >= 0 && saat <= 23 && dakika >= 0 && dakika <= 59;
}

// A clip of the clock's numbers, the digits 1 to 9 and the tens 10 to 50
// (0 is the zero clip "1000"), at its step in the formal style.
TKonusmaAdimi Rakam(int sayi) { return {sayi == 0 ? 1000 : sayi, RakamSuresi(sayi)}; }

TKonusmaAdimi Ek(std::int32_t ses) {
  const TEkSesParcasi* parca = EkSesParcasi(ses);
  return {ses, parca ? parca->SureMs : 0};
}

// The words of clip `ses` as the recorder shows them; empty for none.
const char* SesMetni(std::int32_t ses) {
  if (const TSesParcasi* p = SesParcasi(ses)) return p->Metin;
  if (const TEkSesParcasi* p = EkSesParcasi(ses)) return p->Parca.Metin;
  return "";
}

// 1 to 9999 in words: "bin" and "yüz" go without "bir", as they are said.
void Sayi(TKonusmaPlani& plan, int sayi) {
  const int binler = sayi / 1000, yuzler = sayi / 100 % 10, onlar = sayi / 10 % 10,
            birler = sayi % 10;
  if (binler > 1) plan.push_back(Rakam(binler));
  if (binler > 0) plan.push_back(Ek(kBinSesi));
  if (yuzler > 1) plan.push_back(Rakam(yuzler));
  if (yuzler > 0) plan.push_back(Ek(kYuzSesi));
  if (onlar > 0) plan.push_back(onlar > 5 ? Ek(BuyukOnlarSesi(onlar * 10)) : Rakam(onlar * 10));
  if (birler > 0) plan.push_back(Rakam(birler));
}

// The minutes before "geçiyor" or "var", 1 to 29.
void Dakika(TKonusmaPlani& plan, int dakika) {
  if (dakika == 15) {
    plan.push_back(Ek(kCeyrekSesi));
  } else if (dakika == 10) {
    plan.push_back(Ek(kOnDakikaSesi));
  } else if (dakika == 20) {
    plan.push_back(Ek(kYirmiDakikaSesi));
  } else {
    Sayi(plan, dakika);
  }
}

// "Saat," with the part of the day that the time falls in, when asked for.
std::int32_t GirisSesi(int saat, bool gunBolumu) {
  if (!gunBolumu) return kSaatSesi;
  if (saat <= 4 || saat >= 22) return kGeceSaatSesi;
  if (saat <= 11) return kSabahSaatSesi;
  if (saat == 12) return kOglenSaatSesi;
  if (saat <= 16) return kOgledenSonraSaatSesi;
  return kAksamSaatSesi;
}

int OnIkiSaatlik(int saat) { return saat % 12 == 0 ? 12 : saat % 12; }

}  // namespace

TKonusmaPlani ResmiSaatPlani(int saat, int dakika) {
  if (!SaatGecerli(saat, dakika)) return {};
  TKonusmaPlani plan{{100, kGirisSesSuresi}};
  // A tens digit 0 is the zero clip; a units digit 0 is not spoken, and the
  // next clip follows after the interval the tens set.
  auto ikiHane = [&plan](int sayi) {
    plan.push_back(Rakam(sayi / 10 * 10));
    if (sayi % 10 != 0)
      plan.push_back(Rakam(sayi % 10));
    else
      plan.push_back({0, plan.back().SureMs, true});
  };
  ikiHane(saat);
  ikiHane(dakika);
  plan.push_back({0, kKapanisOncesiMs});
  plan.push_back({501, kKapanisSesSuresi});
  return plan;
}

TKonusmaPlani GunlukSaatPlani(int saat, int dakika, bool gunBolumu) {
  if (!SaatGecerli(saat, dakika)) return {};
  // Midnight has a name of its own, and it says the part of the day.
  if (saat == 0 && dakika == 0 && gunBolumu) return {Ek(kGeceYarisiSesi)};
  TKonusmaPlani plan{Ek(GirisSesi(saat, gunBolumu))};
  const int simdiki = OnIkiSaatlik(saat);
  if (dakika == 0) {
    plan.push_back(Ek(TamSaatSesi(simdiki)));
  } else if (dakika == 30) {
    plan.push_back(Ek(simdiki == 12 ? kYarimSesi : BucukSesi(simdiki)));
  } else if (dakika < 30) {
    plan.push_back(Ek(BelirtmeSaatSesi(simdiki)));
    Dakika(plan, dakika);
    plan.push_back(Ek(kGeciyorSesi));
  } else {
    // The part of the day stays that of the time now: 11:45 is "Sabah saat
    // on ikiye çeyrek var."
    plan.push_back(Ek(YonelmeSaatSesi(OnIkiSaatlik(saat + 1))));
    Dakika(plan, 60 - dakika);
    plan.push_back(Ek(kVarSesi));
  }
  return plan;
}

TKonusmaPlani TarihPlani(int yil, int ay, int gun) {
  using namespace std::chrono;
  if (yil < 1 || yil > 9999 || ay < 1 || ay > 12 || gun < 1 || gun > 31) return {};
  const year_month_day tarih{year{yil}, month{static_cast<unsigned>(ay)},
                             day{static_cast<unsigned>(gun)}};
  if (!tarih.ok()) return {};
  TKonusmaPlani plan{Ek(kBugunSesi)};
  Sayi(plan, gun);
  plan.push_back(Ek(AySesi(ay)));
  Sayi(plan, yil);
  plan.push_back({0, kHaftaGunuOncesiMs});
  plan.push_back(Ek(HaftaGunuSesi(static_cast<int>(weekday{sys_days{tarih}}.iso_encoding()))));
  return plan;
}

std::string PlanSozleri(const TKonusmaPlani& plan) {
  std::string sozler;
  for (const TKonusmaAdimi& adim : plan) {
    if (adim.Ses == 0) {
      if (!adim.AraligiKoru && !sozler.empty()) sozler += ',';
      continue;
    }
    std::string soz = SesMetni(adim.Ses);
    // The comma that asks for a rising tune is no pause.
    if (!soz.empty() && soz.back() == ',') soz.pop_back();
    if (!sozler.empty()) sozler += ' ';
    sozler += soz;
  }
  return sozler;
}

std::vector<std::int32_t> GrubunSesleri(TSesGrubu grup) {
  std::vector<std::int32_t> sesler;
  for (const TEkSesParcasi& p : kEkSesParcalari)
    if (p.Grup == grup) sesler.push_back(p.Parca.Numara);
  // The digits, and the tens: a date's day and year take them all; the
  // everyday minutes ("on yedi", "yirmi beş") only the two below thirty.
  for (int sayi = 1; sayi <= 9; ++sayi) sesler.push_back(sayi);
  for (int onlar = 10; onlar <= (grup == TSesGrubu::Tarih ? 50 : 20); onlar += 10)
    sesler.push_back(onlar);
  return sesler;
}
