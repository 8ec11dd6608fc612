#include "settings/Zil.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "settings/Ayarlar.h"
#include "settings/SesPaketi.h"

using namespace plat;

namespace {

constexpr std::string_view kWav = ".wav";

bool WavIleBiter(std::string_view ad) {
  return ad.size() > kWav.size() && AyniPaketAdi(ad.substr(ad.size() - kWav.size()), kWav);
}

}  // namespace

std::optional<TZil> ZilCoz(std::string_view metin) {
  if (metin.empty()) return TZil{};
  for (const TYerlesikZil& z : kYerlesikZiller)
    if (metin == z.Ad) return TZil{TZil::TTur::Yerlesik, std::string(metin)};
  // A file's name is refused as a pack's folder name would be.
  if (!WavIleBiter(metin) || !PaketAdiGecerli(metin)) return std::nullopt;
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

std::vector<std::string> KullaniciZilleri(const std::string& appData) {
  std::vector<std::string> adlar;
  if (appData.empty()) return adlar;
  for (std::string& ad : ListFiles(appData + "\\" + AyarKlasoruAdi + "\\" + kZilKlasoruAdi)) {
    const auto zil = ZilCoz(ad);
    if (zil && zil->Tur == TZil::TTur::Dosya) adlar.push_back(std::move(ad));
  }
  std::sort(adlar.begin(), adlar.end(), AdSirasinda);
  return adlar;
}

TZilSesi ZilSesiniOku(const std::string& appData, const TZil& zil) {
  TZilSesi ses;
  if ((ses.Yerlesik = YerlesikZil(zil))) {
    ses.Sure = ses.Yerlesik->Sure;
    return ses;
  }
  if (zil.Tur != TZil::TTur::Dosya) return ses;
  const auto sorun = [&](const AnsiString& neden) {
    ses.Sorun = Ansi("Zil \"" + zil.Ad + "\" ") + neden + Ansi("; saat zilsiz konuşuyor.");
    return ses;
  };
  const std::string yol = ZilDosyasi(appData, zil);
  if (yol.empty()) return sorun(Ansi("bulunamadı"));
  TSesDosyasi okunan = SesDosyasiniOku(yol, kEnUzunZilMs);
  if (!okunan.Ses) return sorun(okunan.Sorun);
  ses.Goruntu = std::move(okunan.Ses->Goruntu);
  ses.Sure = okunan.Ses->SureMs;
  return ses;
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

std::int64_t DuyurulacakDakika(std::int64_t gunMs) {
  return (gunMs / kMsPerMinute + 1) * kMsPerMinute;
}

TZilZamani ZilZamani(const TZilAni& an) {
  const std::int64_t baslangic = DuyurulacakDakika(an.GunMs) - an.ZilMs;
  const std::int64_t kalan = baslangic - an.GunMs;  // below 0: late by that much
  const bool zamaninda = an.Tik < an.Beklenen + static_cast<std::uint64_t>(kSaatTanesiMs);
  const bool baslangicta = kalan > 0 ? kalan < kZilPayiMs && zamaninda : -kalan < kZilPayiMs;
  if (kalan > 0 && !baslangicta) return {TZilKarari::Bekle, static_cast<std::uint32_t>(kalan)};
  const auto sonraki = static_cast<std::uint32_t>(kalan + kMsPerMinute);
  if (!baslangicta || !an.Bos || an.Sessiz) return {TZilKarari::Atla, sonraki};
  return {TZilKarari::Cal, sonraki};
}
