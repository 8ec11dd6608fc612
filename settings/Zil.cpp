#include "settings/Zil.h"

#include <algorithm>
#include <array>

#include "settings/Ayarlar.h"

namespace {

constexpr std::int64_t kDakikaMs = 60000;
constexpr std::string_view kWav = ".wav";

char Buyuk(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool AyniHarfler(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Buyuk(x) == Buyuk(y); });
}

// Windows opens a device for these names in any folder, whatever follows the
// first dot, and whatever spaces end the name before it. The superscript
// digits (UTF-8) count as digits there.
bool AygitAdi(std::string_view ad) {
  std::string_view kok = ad.substr(0, ad.find('.'));
  while (!kok.empty() && kok.back() == ' ') kok.remove_suffix(1);
  static constexpr std::array<std::string_view, 6> kAdlar = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  if (std::any_of(kAdlar.begin(), kAdlar.end(),
                  [kok](std::string_view a) { return AyniHarfler(kok, a); })) {
    return true;
  }
  if (kok.size() < 4 ||
      !(AyniHarfler(kok.substr(0, 3), "COM") || AyniHarfler(kok.substr(0, 3), "LPT")))
    return false;
  const std::string_view hane = kok.substr(3);
  return (hane.size() == 1 && hane[0] >= '0' && hane[0] <= '9') || hane == "\xC2\xB9" ||
         hane == "\xC2\xB2" || hane == "\xC2\xB3";
}

}  // namespace

bool DuzDosyaAdi(std::string_view ad) {
  if (ad.empty() || ad.find("..") != std::string_view::npos) return false;
  const bool yasakHarf = std::any_of(ad.begin(), ad.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
  });
  if (yasakHarf || ad.back() == '.' || ad.back() == ' ') return false;
  return !AygitAdi(ad);
}

std::optional<TZil> ZilCoz(std::string_view metin) {
  if (metin.empty()) return TZil{};
  for (const TYerlesikZil& z : kYerlesikZiller)
    if (metin == z.Ad) return TZil{TZil::TTur::Yerlesik, std::string(metin)};
  const bool wav =
      metin.size() > kWav.size() && AyniHarfler(metin.substr(metin.size() - kWav.size()), kWav);
  if (!wav || !DuzDosyaAdi(metin)) return std::nullopt;
  return TZil{TZil::TTur::Dosya, std::string(metin)};
}

const TYerlesikZil* YerlesikZil(const TZil& zil) {
  if (zil.Tur != TZil::TTur::Yerlesik) return nullptr;
  for (const TYerlesikZil& z : kYerlesikZiller)
    if (zil.Ad == z.Ad) return &z;
  return nullptr;
}

std::string ZilDosyasi(const std::string& appData, const TZil& zil) {
  if (zil.Tur != TZil::TTur::Dosya || appData.empty()) return {};
  return appData + "\\" + AyarKlasoruAdi + "\\" + kZilKlasoruAdi + "\\" + zil.Ad;
}

bool DakikaDuyurulur(int saatAyar, bool ceyrekler, int dakika) {
  if (ceyrekler && dakika % 15 == 0) return true;
  switch (saatAyar) {
    case 1:
      return dakika == 0;
    case 2:
      return dakika % 30 == 0;
    case 3:
      return dakika % 10 == 0;
    case 4:
      return true;
    default:
      return false;
  }
}

int VurusSayisi(int saat) { return saat % 12 == 0 ? 12 : saat % 12; }

TDuyuruPlani DuyuruPlani(TDuyuruTuru tur, int saat, int dakika, const TZil& zil, bool yalnizZil,
                         bool sesAcik, bool izin) {
  if (!izin) return {};
  if (tur != TDuyuruTuru::Zamanli) return {false, 0, sesAcik};
  const bool zilVar = zil.Tur != TZil::TTur::Yok;
  if (!yalnizZil) return {zilVar, 0, sesAcik};
  return {zilVar, dakika == 0 ? VurusSayisi(saat) : 0, false};
}

std::int64_t DuyurulacakDakika(std::int64_t gunMs) { return (gunMs / kDakikaMs + 1) * kDakikaMs; }

TZilZamani ZilZamani(const TZilAni& an) {
  const std::int64_t baslangic = DuyurulacakDakika(an.GunMs) - an.ZilMs;
  const std::int64_t kalan = baslangic - an.GunMs;  // below 0: late by that much
  const bool zamaninda = an.Tik < an.Beklenen + static_cast<std::uint64_t>(kSaatTanesiMs);
  const bool baslangicta = kalan > 0 ? kalan < kZilPayiMs && zamaninda : -kalan < kZilPayiMs;
  if (kalan > 0 && !baslangicta) return {TZilKarari::Bekle, static_cast<std::uint32_t>(kalan)};
  const auto sonraki = static_cast<std::uint32_t>(kalan + kDakikaMs);
  if (!baslangicta || !an.Bos || an.Sessiz) return {TZilKarari::Atla, sonraki};
  return {TZilKarari::Cal, sonraki};
}
