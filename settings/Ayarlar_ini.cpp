#include "settings/Ayarlar_ini.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/errors.h"
#include "platform/kernel.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "settings/Ayarlar.h"

using namespace plat;

namespace {

constexpr std::int64_t kGunDakika = 24 * 60;

std::string IkiHane(int n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::optional<int> Sayi(std::string_view metin) {
  if (metin.empty() || metin.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : metin) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

template <bool TEkAyarlar::*Alan>
bool BayrakOku(std::string_view metin, TEkAyarlar& a) {
  if (metin != "0" && metin != "1") return false;
  a.*Alan = metin == "1";
  return true;
}
template <bool TEkAyarlar::*Alan>
std::string BayrakYaz(const TEkAyarlar& a) {
  return a.*Alan ? "1" : "0";
}

template <int TEkAyarlar::*Alan>
bool SaatOku(std::string_view metin, TEkAyarlar& a) {
  const auto dakika = SaatDakikasi(metin);
  if (dakika) a.*Alan = *dakika;
  return dakika.has_value();
}
template <int TEkAyarlar::*Alan>
std::string SaatYaz(const TEkAyarlar& a) {
  return SaatMetni(a.*Alan);
}

constexpr std::string_view kHerGun = "HerGun", kHaftaIci = "HaftaIci";

bool GunlerOku(std::string_view metin, TEkAyarlar& a) {
  if (metin != kHerGun && metin != kHaftaIci) return false;
  a.YalnizHaftaIci = metin == kHaftaIci;
  return true;
}
std::string GunlerYaz(const TEkAyarlar& a) {
  return std::string(a.YalnizHaftaIci ? kHaftaIci : kHerGun);
}

// "hh:mm" on any minute of the day.
std::optional<int> GunDakikasi(std::string_view metin) {
  if (metin.size() != 5 || metin[2] != ':') return std::nullopt;
  const auto saat = Sayi(metin.substr(0, 2)), dakika = Sayi(metin.substr(3, 2));
  if (!saat || !dakika || *saat > 23 || *dakika > 59) return std::nullopt;
  return *saat * 60 + *dakika;
}

// "+hh:mm" or "-hh:mm": the local clock's lead on UTC, in minutes.
std::optional<int> Fark(std::string_view metin) {
  if (metin.size() != 6 || (metin[0] != '+' && metin[0] != '-')) return std::nullopt;
  const auto dakika = GunDakikasi(metin.substr(1));
  if (!dakika || *dakika > 14 * 60) return std::nullopt;
  return metin[0] == '-' ? -*dakika : *dakika;
}

// The local date and time of the mute's end with the local clock's offset
// then, "yyyy-mm-dd hh:mm +hh:mm", or empty for none. A file written before
// the offset was kept gives the local time alone. Its minute is any minute,
// as the mute's end is chosen; only the quiet hours keep to 5-minute steps.
bool SusturmaOku(std::string_view metin, TEkAyarlar& a) {
  if (metin.empty()) {
    a.SusturmaBitisi.reset();
    return true;
  }
  if ((metin.size() != 16 && (metin.size() != 23 || metin[16] != ' ')) || metin[4] != '-' ||
      metin[7] != '-' || metin[10] != ' ')
    return false;
  const auto yil = Sayi(metin.substr(0, 4)), ay = Sayi(metin.substr(5, 2)),
             gun = Sayi(metin.substr(8, 2));
  const auto saat = GunDakikasi(metin.substr(11, 5));
  const auto fark = metin.size() == 23 ? Fark(metin.substr(17)) : std::optional<int>(0);
  if (!yil || !ay || !gun || !saat || !fark || *yil < 2000 || *ay < 1 || *ay > 12 || *gun < 1)
    return false;
  const TDateTime tarih = EncodeDateTime(*yil, *ay, *gun, 0, 0, 0);
  int y, m, d;
  DecodeDate(tarih, y, m, d);
  if (d != *gun) return false;  // the 31st of a month of 30 days
  const TDateTime yerel = tarih + static_cast<double>(*saat) / kGunDakika;
  a.SusturmaBitisi =
      metin.size() == 23 ? yerel - static_cast<double>(*fark) / kGunDakika : LocalToUtc(yerel);
  return true;
}
std::string SusturmaYaz(const TEkAyarlar& a) {
  if (!a.SusturmaBitisi) return "";
  const int fark = UtcOffsetMinutes(*a.SusturmaBitisi);
  const auto dakikalar = std::llround(*a.SusturmaBitisi * kGunDakika) + fark;
  int y, m, d;
  DecodeDate(static_cast<double>(dakikalar) / kGunDakika, y, m, d);
  return std::to_string(y) + "-" + IkiHane(m) + "-" + IkiHane(d) + " " +
         SaatMetni(static_cast<int>(dakikalar % kGunDakika)) + " " + (fark < 0 ? "-" : "+") +
         SaatMetni(std::abs(fark));
}

bool DuzeyOku(std::string_view metin, TEkAyarlar& a) {
  const auto duzey = Sayi(metin);
  if (!duzey || *duzey > 100) return false;
  a.SesDuzeyi = *duzey;
  return true;
}
std::string DuzeyYaz(const TEkAyarlar& a) { return std::to_string(a.SesDuzeyi); }

template <TKisayol TEkAyarlar::*Alan>
bool KisayolOku(std::string_view metin, TEkAyarlar& a) {
  const auto kisayol = KisayolCoz(metin);
  if (kisayol) a.*Alan = *kisayol;
  return kisayol.has_value();
}
template <TKisayol TEkAyarlar::*Alan>
std::string KisayolYaz(const TEkAyarlar& a) {
  return KisayolMetni(a.*Alan);
}

bool BicimOku(std::string_view metin, TEkAyarlar& a) {
  if (metin == "Resmi")
    a.Bicim = TKonusmaBicimi::Resmi;
  else if (metin == "Gunluk")
    a.Bicim = TKonusmaBicimi::Gunluk;
  else
    return false;
  return true;
}
std::string BicimYaz(const TEkAyarlar& a) {
  return a.Bicim == TKonusmaBicimi::Gunluk ? "Gunluk" : "Resmi";
}

bool PaketOku(std::string_view metin, TEkAyarlar& a) {
  a.SesPaketi = metin;
  return true;
}
std::string PaketYaz(const TEkAyarlar& a) { return a.SesPaketi; }

bool ZilOku(std::string_view metin, TEkAyarlar& a) {
  const auto zil = ZilCoz(metin);
  if (zil) a.Zil = *zil;
  return zil.has_value();
}
std::string ZilYaz(const TEkAyarlar& a) { return ZilMetni(a.Zil); }

struct TIniAnahtari {
  const char* Bolum;
  const char* Ad;
  // Takes the text into the settings; false, leaving them, when it cannot be read.
  bool (*Oku)(std::string_view metin, TEkAyarlar& ayarlar);
  std::string (*Yaz)(const TEkAyarlar& ayarlar);
};

// Every key of the file, in the order it is written.
constexpr TIniAnahtari kAnahtarlar[] = {
    {"Sessizlik", "SessizSaatler", BayrakOku<&TEkAyarlar::SessizSaatler>,
     BayrakYaz<&TEkAyarlar::SessizSaatler>},
    {"Sessizlik", "Baslangic", SaatOku<&TEkAyarlar::SessizBaslangic>,
     SaatYaz<&TEkAyarlar::SessizBaslangic>},
    {"Sessizlik", "Bitis", SaatOku<&TEkAyarlar::SessizBitis>, SaatYaz<&TEkAyarlar::SessizBitis>},
    {"Sessizlik", "Gunler", GunlerOku, GunlerYaz},
    {"Sessizlik", "SessizkenBalon", BayrakOku<&TEkAyarlar::SessizkenBalon>,
     BayrakYaz<&TEkAyarlar::SessizkenBalon>},
    {"Sessizlik", "MesgulkenSessiz", BayrakOku<&TEkAyarlar::MesgulkenSessiz>,
     BayrakYaz<&TEkAyarlar::MesgulkenSessiz>},
    {"Sessizlik", "YokkenSessiz", BayrakOku<&TEkAyarlar::YokkenSessiz>,
     BayrakYaz<&TEkAyarlar::YokkenSessiz>},
    {"Sessizlik", "SessizKalBitis", SusturmaOku, SusturmaYaz},
    {"Ses", "Duzey", DuzeyOku, DuzeyYaz},
    {"Kisayol", "SaatiSoyle", KisayolOku<&TEkAyarlar::Kisayol>, KisayolYaz<&TEkAyarlar::Kisayol>},
    {"Ses", "Paket", PaketOku, PaketYaz},
    {"Ses", "Bicim", BicimOku, BicimYaz},
    {"Ses", "GunBolumu", BayrakOku<&TEkAyarlar::GunBolumu>, BayrakYaz<&TEkAyarlar::GunBolumu>},
    {"Ses", "TarihKisayol", KisayolOku<&TEkAyarlar::TarihKisayol>,
     KisayolYaz<&TEkAyarlar::TarihKisayol>},
    {"Zil", "Ses", ZilOku, ZilYaz},
    {"Zil", "Yalniz", BayrakOku<&TEkAyarlar::YalnizZil>, BayrakYaz<&TEkAyarlar::YalnizZil>},
    {"Takvim", "Ceyrekler", BayrakOku<&TEkAyarlar::Ceyrekler>, BayrakYaz<&TEkAyarlar::Ceyrekler>},
};

void DosyaYaz(const std::string& dosya, const std::vector<TProfileEntry>& girdiler) {
  if (const int kod = WriteProfileFile(dosya, girdiler)) throw EInOutError(kod);
}

}  // namespace

std::string EkAyarDosyasi() { return AyarKlasoru() + "\\" + EkAyarDosyaAdi; }

std::string SaatMetni(int dakika) { return IkiHane(dakika / 60) + ":" + IkiHane(dakika % 60); }

std::optional<int> SaatDakikasi(std::string_view metin) {
  const auto dakika = GunDakikasi(metin);
  if (!dakika || *dakika % 5 != 0) return std::nullopt;
  return dakika;
}

std::vector<AnsiString> TEkAyarOkuyucu::Oku(TEkAyarlar& ayarlar) {
  const std::string dosya = EkAyarDosyasi();
  const TEkAyarlar varsayilan;
  TEkAyarlar okunan;
  std::vector<AnsiString> yakinmalar;
  for (const auto& anahtar : kAnahtarlar) {
    const auto metin = ReadProfileString(dosya, anahtar.Bolum, anahtar.Ad);
    if (!metin || anahtar.Oku(*metin, okunan)) continue;
    const std::string kimlik = std::string(anahtar.Bolum) + "/" + anahtar.Ad + "=" + *metin;
    if (!bildirilenler_.insert(kimlik).second) continue;
    yakinmalar.push_back(Ansi(std::string(EkAyarDosyaAdi) + ": [" + anahtar.Bolum + "] " +
                              anahtar.Ad + "=" + *metin + " okunamadı; yerine \"" +
                              anahtar.Yaz(varsayilan) + "\" kullanılıyor"));
  }
  ayarlar = okunan;
  return yakinmalar;
}

void EkAyarlariYaz(const TEkAyarlar& ayarlar) {
  // Beside a settings file that may only be read, the folder may refuse the
  // file too: both go to the user's folder.
  YazilabilirKlasoreGec();
  std::vector<TProfileEntry> girdiler;
  for (const auto& anahtar : kAnahtarlar)
    girdiler.push_back({anahtar.Bolum, anahtar.Ad, anahtar.Yaz(ayarlar)});
  DosyaYaz(EkAyarDosyasi(), girdiler);
}

void EkAyarlariTasi(const std::string& klasor) {
  const std::string dosya = EkAyarDosyasi();
  if (!FileExists(dosya)) return;
  // A value that cannot be read goes as it is: its reader tells the user.
  std::vector<TProfileEntry> girdiler;
  for (const auto& anahtar : kAnahtarlar)
    if (auto metin = ReadProfileString(dosya, anahtar.Bolum, anahtar.Ad))
      girdiler.push_back({anahtar.Bolum, anahtar.Ad, std::move(*metin)});
  DosyaYaz(klasor + "\\" + EkAyarDosyaAdi, girdiler);
}
