#include "settings/SesKaynagi.h"

#include <algorithm>

#include "platform/kernel.h"

using namespace plat;

void TSesKaynagi::Yukle(std::string_view paketAdi) {
  paket_ = {};
  rapor_ = {};
  if (paketAdi.empty()) return;
  const auto yer = PaketiSec(paketAdi, PaketleriBul(ProgramSesKlasoru(), KullaniciSesKlasoru()));
  if (!yer) {
    rapor_ = PaketYokRaporu(paketAdi);
    return;
  }
  paket_ = SesPaketiniYukle(*yer);
  rapor_ = PaketRaporu(paket_);
}

std::int32_t TSesKaynagi::AdimSuresi(std::int32_t numara, std::int32_t yerlesik) const {
  const TPaketSesi* ses = paket_.Ses(numara);
  return ses ? ses->SureMs + kPaketSesAraligiMs : yerlesik;
}

std::int32_t TSesKaynagi::SesUzunlugu(std::int32_t numara, std::int32_t yerlesik) const {
  const TPaketSesi* ses = paket_.Ses(numara);
  return ses ? ses->SureMs : yerlesik;
}

bool TSesKaynagi::TekSesten(std::span<const std::int32_t> numaralar) const {
  return paket_.Sesler.empty() || std::ranges::all_of(numaralar, [this](std::int32_t numara) {
           return paket_.Ses(numara) != nullptr;
         });
}

bool TSesKaynagi::Cal(TVoicePlayer& oynatici, std::int32_t numara, int duzey) const {
  if (const TPaketSesi* ses = paket_.Ses(numara)) return oynatici.PlayImage(ses->Goruntu, duzey);
  const std::string ad = "#" + std::to_string(numara);
  return oynatici.Play(ad.c_str(), HInstance(), duzey);
}
