// The INI file's reader over any file of up to 4096 bytes: whatever a user's
// editor left there, every setting comes out within its range, a value is
// complained about once only, and what is then written reads back the same,
// without a complaint.
#include <cmath>
#include <cstdint>
#include <fstream>

#include "fuzz_support.h"
#include "settings/Ayarlar_ini.h"

namespace {

bool InRange(const TEkAyarlar& a) {
  auto time = [](int m) { return m >= 0 && m < 24 * 60 && m % 5 == 0; };
  return time(a.SessizBaslangic) && time(a.SessizBitis);
}

bool Same(const TEkAyarlar& a, const TEkAyarlar& b) {
  const bool sameMute = a.SusturmaBitisi.has_value() == b.SusturmaBitisi.has_value();
  return a.SessizSaatler == b.SessizSaatler && a.SessizBaslangic == b.SessizBaslangic &&
         a.SessizBitis == b.SessizBitis && a.YalnizHaftaIci == b.YalnizHaftaIci &&
         a.SessizkenBalon == b.SessizkenBalon && a.MesgulkenSessiz == b.MesgulkenSessiz &&
         a.YokkenSessiz == b.YokkenSessiz && sameMute;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return -1;
  fuzz::StartDesktopWithFile(nullptr, 0);
  AyarDosyasiniAc();
  // The settings and their reader, as the main window holds them.
  TEkAyarlar EkAyarlar;
  TEkAyarOkuyucu okuyucu;
  const auto EkAyarlariOku = [&] { return okuyucu.Oku(EkAyarlar); };
  {
    std::ofstream out(fuzz::Folder() / EkAyarDosyaAdi, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  EkAyarlariOku();
  FUZZ_EXPECT(InRange(EkAyarlar));
  const TEkAyarlar first = EkAyarlar;
  FUZZ_EXPECT(EkAyarlariOku().empty());
  FUZZ_EXPECT(Same(EkAyarlar, first));

  EkAyarlariYaz(first);
  EkAyarlar = TEkAyarlar{};
  okuyucu = TEkAyarOkuyucu{};
  FUZZ_EXPECT(EkAyarlariOku().empty());
  FUZZ_EXPECT(Same(EkAyarlar, first));
  if (first.SusturmaBitisi) {
    // Written to the minute: it reads back within half a minute.
    FUZZ_EXPECT(EkAyarlar.SusturmaBitisi);
    FUZZ_EXPECT(std::abs(*EkAyarlar.SusturmaBitisi - *first.SusturmaBitisi) * 1440 < 0.5001);
  }
  return 0;
}
