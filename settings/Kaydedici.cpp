#include "settings/Kaydedici.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/text.h"

using namespace plat;

namespace {

constexpr double kTamOlcek = 32768;
constexpr std::size_t kBlok = kKayitHizi / 100;  // 10 ms

double Desibel(double db) { return std::pow(10.0, db / 20); }

// The mean of the squares of the samples.
double KareOrtalamasi(std::span<const std::int16_t> ornekler) {
  if (ornekler.empty()) return 0;
  double toplam = 0;
  for (const std::int16_t s : ornekler) toplam += static_cast<double>(s) * s;
  return toplam / static_cast<double>(ornekler.size());
}

int Tepe(std::span<const std::int16_t> ornekler) {
  int tepe = 0;
  for (const std::int16_t s : ornekler) tepe = std::max(tepe, std::abs(int{s}));
  return tepe;
}

// Three samples in a row at full scale: the input ran out of range.
bool Kirpilmis(std::span<const std::int16_t> ornekler) {
  int dizi = 0;
  for (const std::int16_t s : ornekler) {
    dizi = (s >= 32767 || s <= -32767) ? dizi + 1 : 0;
    if (dizi >= 3) return true;
  }
  return false;
}

std::vector<std::int16_t> Kazancla(std::span<const std::int16_t> ornekler, double kazanc) {
  std::vector<std::int16_t> cikan(ornekler.size());
  std::transform(ornekler.begin(), ornekler.end(), cikan.begin(), [&](std::int16_t s) {
    return static_cast<std::int16_t>(std::clamp(std::lround(s * kazanc), -32768L, 32767L));
  });
  return cikan;
}

}  // namespace

TAralik SessizUclar(std::span<const std::int16_t> ornekler) {
  const std::size_t bloklar = (ornekler.size() + kBlok - 1) / kBlok;
  const double esik = std::pow(Desibel(kSesEsigiDb) * kTamOlcek, 2);
  auto sesli = [&](std::size_t b) {
    return KareOrtalamasi(
               ornekler.subspan(b * kBlok, std::min(kBlok, ornekler.size() - b * kBlok))) >= esik;
  };
  // Where a run of kSesTutmaBlok blocks of sound starts, from the front or the back.
  auto ilkDizi = [&](auto blok) -> std::optional<std::size_t> {
    for (std::size_t i = 0, dizi = 0; i < bloklar; ++i) {
      dizi = sesli(blok(i)) ? dizi + 1 : 0;
      if (dizi == kSesTutmaBlok) return i + 1 - kSesTutmaBlok;
    }
    return std::nullopt;
  };
  const auto bas = ilkDizi([](std::size_t i) { return i; });
  if (!bas) return {};
  const auto sondan = *ilkDizi([&](std::size_t i) { return bloklar - 1 - i; });
  const std::size_t ilk = *bas == 0 ? 0 : *bas - 1;
  const std::size_t son = std::min(bloklar, bloklar - sondan + 1);
  return {ilk * kBlok, std::min(ornekler.size(), son * kBlok)};
}

double DuzeyKazanci(std::span<const std::int16_t> ornekler) {
  const double rms = std::sqrt(KareOrtalamasi(ornekler));
  const int tepe = Tepe(ornekler);
  if (rms == 0 || tepe == 0) return 1;
  const double rmsIcin = Desibel(kHedefRmsDb) * kTamOlcek / rms;
  // Rounded down to a whole sample, so that no rounded peak passes it.
  const double tepeIcin = std::floor(Desibel(kTepeSiniriDb) * kTamOlcek) / tepe;
  return std::min(rmsIcin, tepeIcin);
}

TKayit KaydiIsle(std::span<const std::int16_t> ham, std::int32_t sinirMs) {
  TKayit kayit;
  if (ham.empty()) return kayit;
  const TAralik aralik = SessizUclar(ham);
  const std::size_t sinir = static_cast<std::size_t>(sinirMs) * kKayitHizi / 1000;
  const auto ses = ham.subspan(aralik.Bas, std::min(aralik.Son - aralik.Bas, sinir));
  if (ses.empty() || KareOrtalamasi(ses) < std::pow(Desibel(kCokSessizDb) * kTamOlcek, 2)) {
    kayit.Durum = TKayitDurumu::CokSessiz;
    if (ses.empty()) return kayit;
  } else {
    kayit.Durum = Kirpilmis(ses) ? TKayitDurumu::Kirpik : TKayitDurumu::Hazir;
  }
  kayit.Ornekler = Kazancla(ses, DuzeyKazanci(ses));
  kayit.SureMs = static_cast<std::int32_t>((ses.size() * 1000 + kKayitHizi - 1) / kKayitHizi);
  return kayit;
}

int DuzeyOlcusu(std::span<const std::int16_t> ornekler) {
  const int tepe = Tepe(ornekler);
  if (tepe == 0) return 0;
  const double db = 20 * std::log10(tepe / kTamOlcek);
  return static_cast<int>(
      std::clamp(std::lround((db - kOlcerTabaniDb) * 100 / -kOlcerTabaniDb), 0L, 100L));
}

AnsiString KayitDurumuMetni(const TKayit& kayit) {
  switch (kayit.Durum) {
    case TKayitDurumu::Yok:
      return Ansi("Kaydedilmedi");
    case TKayitDurumu::CokSessiz:
      return Ansi("Çok sessiz: daha yakından konuşun");
    case TKayitDurumu::Kirpik:
      return Ansi("Çok yüksek, ses bozuldu: biraz uzaktan konuşun");
    case TKayitDurumu::Hazir:
      break;
  }
  const std::int32_t onda = (kayit.SureMs + 50) / 100;
  return Ansi(std::to_string(onda / 10) + "," + std::to_string(onda % 10) + " saniye");
}
