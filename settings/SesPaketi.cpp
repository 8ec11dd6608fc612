#include "settings/SesPaketi.h"

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "platform/ini_text.h"
#include "platform/kernel.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "settings/Ayarlar.h"
#include "settings/SesParcalari.h"

using namespace plat;

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Windows matches file names without regard to case: for the names that
// matter here (device names, one pack in two places) the ASCII letters.
bool AyniAd(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Upper(x) == Upper(y); });
}

bool AygitAdi(std::string_view ad) {
  // "CON", "con.txt", "Com1 .wav": the name before the first dot, without
  // the blanks Windows drops from its end.
  std::string_view kok = ad.substr(0, ad.find('.'));
  kok = kok.substr(0, kok.find_last_not_of(' ') + 1);
  static constexpr std::array<std::string_view, 6> kAdlar = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  for (const auto n : kAdlar)
    if (AyniAd(kok, n)) return true;
  return kok.size() == 4 && (AyniAd(kok.substr(0, 3), "COM") || AyniAd(kok.substr(0, 3), "LPT")) &&
         kok[3] >= '1' && kok[3] <= '9';
}

std::size_t KarakterSayisi(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The most a clip's file may hold: its limit at the largest format taken
// (48 000 Hz, 16-bit stereo), and room for the chunks besides the samples.
std::size_t DosyaSiniri(std::int32_t sinirMs) {
  return static_cast<std::size_t>(sinirMs) * 192 + 64 * 1024;
}

bool DosyaYok(int code) { return code == ERROR_FILE_NOT_FOUND_ || code == ERROR_PATH_NOT_FOUND_; }

// A few names in a text file: far more than any pack's Ses.ini holds.
constexpr std::size_t kBilgiDosyaSiniri = 64 * 1024;

AnsiString OkumaSorunu(int code) {
  if (DosyaYok(code)) return Ansi("eksik");
  if (code == ERROR_FILE_TOO_LARGE_) return Ansi("çok büyük");
  return Ansi("okunamadı");
}

// Well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing past U+10FFFF.
bool Utf8Gecerli(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t ek = b < 0x80   ? 0
                           : b < 0xC2 ? 4
                           : b < 0xE0 ? 1
                           : b < 0xF0 ? 2
                           : b < 0xF5 ? 3
                                      : 4;
    if (ek == 4 || ek >= s.size() - i) return false;
    for (std::size_t k = 1; k <= ek; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    if (ek >= 2) {
      const auto c = static_cast<unsigned char>(s[i + 1]);
      if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c >= 0xA0) || (b == 0xF0 && c < 0x90) ||
          (b == 0xF4 && c >= 0x90))
        return false;
    }
    i += 1 + ek;
  }
  return true;
}

// Notepad saves UTF-8 without a byte-order mark, which the profile API
// would read in the ANSI code page: such a file's [Ses] is read here, as
// the profile API reads a section. None for a file that is no UTF-8 (or
// only ASCII, which the profile API reads the same).
std::optional<TPaketBilgisi> Utf8BilgiOku(const std::vector<std::uint8_t>& bytes) {
  std::string_view metin(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool bom = metin.starts_with("\xEF\xBB\xBF");
  if (bom) metin.remove_prefix(3);
  const bool ascii = std::all_of(metin.begin(), metin.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if ((ascii && !bom) || !Utf8Gecerli(metin)) return std::nullopt;

  auto oku = [metin](std::string_view anahtar) {
    return std::string(IniValue(metin, "Ses", anahtar).value_or(""));
  };
  return TPaketBilgisi{oku("Ad"), oku("Yapan"), oku("Lisans")};
}

}  // namespace

bool PaketAdiGecerli(std::string_view ad) {
  if (ad.empty() || KarakterSayisi(ad) > kPaketAdiSiniri) return false;
  // A trailing dot also refuses "." and "..".
  if (ad.find("..") != std::string_view::npos) return false;
  if (ad.back() == '.' || ad.back() == ' ') return false;
  for (const char c : ad)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      return false;
  return !AygitAdi(ad);
}

bool AyniPaketAdi(std::string_view a, std::string_view b) { return AyniAd(a, b); }

bool AdSirasinda(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Upper(x) < Upper(y); });
}

std::string ProgramSesKlasoru() { return ExtractFileDir(ExeName()) + "\\" + SesKlasoruAdi; }

std::string KullaniciSesKlasoru() {
  const std::string appData = AppDataDir();
  if (appData.empty()) return {};
  return appData + "\\" + AyarKlasoruAdi + "\\" + SesKlasoruAdi;
}

std::vector<TPaketYeri> PaketleriBul(const std::string& programKlasoru,
                                     const std::string& kullaniciKlasoru) {
  std::vector<TPaketYeri> paketler;
  // The user's first, so that the program's of the same name is left out.
  for (const bool kullanicinin : {true, false}) {
    const std::string& kok = kullanicinin ? kullaniciKlasoru : programKlasoru;
    if (kok.empty()) continue;
    for (auto& ad : ListSubfolders(kok)) {
      if (!PaketAdiGecerli(ad) ||
          std::any_of(paketler.begin(), paketler.end(),
                      [&](const TPaketYeri& p) { return AyniAd(p.KlasorAdi, ad); }))
        continue;
      paketler.push_back({ad, kok + "\\" + ad, kullanicinin});
    }
  }
  std::sort(paketler.begin(), paketler.end(), [](const TPaketYeri& a, const TPaketYeri& b) {
    return AdSirasinda(a.KlasorAdi, b.KlasorAdi);
  });
  return paketler;
}

std::optional<TPaketYeri> PaketiSec(std::string_view ad, const std::vector<TPaketYeri>& paketler) {
  if (!PaketAdiGecerli(ad)) return std::nullopt;
  for (const auto& p : paketler)
    if (AyniAd(p.KlasorAdi, ad)) return p;
  return std::nullopt;
}

TPaketBilgisi PaketBilgisiniOku(const std::string& klasor) {
  const std::string dosya = klasor + "\\" + PaketBilgiDosyaAdi;
  // The profile API reads the whole file at every call, however large: it
  // is given only a file read whole within the cap.
  const TFileBytes okunan = ReadWholeFile(dosya, kBilgiDosyaSiniri);
  if (okunan.Error != 0) return {};
  if (auto bilgi = Utf8BilgiOku(okunan.Bytes)) return *bilgi;
  auto oku = [&](const char* anahtar) {
    return ReadProfileString(dosya, "Ses", anahtar).value_or(std::string());
  };
  return {oku("Ad"), oku("Yapan"), oku("Lisans")};
}

std::string TSesPaketi::GorunenAd() const { return Bilgi.Ad.empty() ? KlasorAdi : Bilgi.Ad; }

const TPaketSesi* TSesPaketi::Ses(std::int32_t numara) const {
  const auto it = Sesler.find(numara);
  return it == Sesler.end() ? nullptr : &it->second;
}

TSesPaketi SesPaketiniYukle(const TPaketYeri& yer) {
  TSesPaketi paket;
  paket.KlasorAdi = yer.KlasorAdi;
  paket.Bilgi = PaketBilgisiniOku(yer.Klasor);
  // Whether the file is missing. A missing clip of a group is only counted;
  // one that fails its check is told as any other.
  auto oku = [&](const TSesParcasi& parca, bool eksikSorundur) {
    const std::string dosya = std::to_string(parca.Numara) + ".wav";
    TSesDosyasi okunan = SesDosyasiniOku(yer.Klasor + "\\" + dosya, parca.SinirMs);
    if (okunan.Ses)
      paket.Sesler[parca.Numara] = std::move(*okunan.Ses);
    else if (eksikSorundur || !okunan.Eksik)
      paket.Sorunlar.push_back({parca.Numara, dosya, okunan.Sorun});
    return okunan.Eksik;
  };
  for (const auto& parca : kSesParcalari) oku(parca, true);
  for (const TSesGrubu grup : {TSesGrubu::GunlukKonusma, TSesGrubu::Tarih}) {
    TEksikGrup eksik{grup, 0};
    for (const auto& ek : kEkSesParcalari)
      if (ek.Grup == grup && oku(ek.Parca, false)) ++eksik.Sayi;
    if (eksik.Sayi > 0) paket.EksikGruplar.push_back(eksik);
  }
  return paket;
}

bool TSesPaketi::GrupTam(TSesGrubu grup) const {
  return std::all_of(
      std::begin(kEkSesParcalari), std::end(kEkSesParcalari),
      [&](const TEkSesParcasi& ek) { return ek.Grup != grup || Ses(ek.Parca.Numara); });
}

TSesDosyasi SesDosyasiniOku(const std::string& yol, std::int32_t sinirMs) {
  TSesDosyasi sonuc;
  TFileBytes okunan = ReadWholeFile(yol, DosyaSiniri(sinirMs));
  if (okunan.Error != 0) {
    sonuc.Eksik = DosyaYok(okunan.Error);
    sonuc.Sorun = OkumaSorunu(okunan.Error);
    return sonuc;
  }
  const TWaveCheck wave = CheckWave(okunan.Bytes, sinirMs);
  if (!wave) {
    sonuc.Sorun = SesSorunuMetni(wave.Fault);
    return sonuc;
  }
  // What follows the RIFF chunk is no part of the sound.
  okunan.Bytes.resize(wave.ImageSize);
  sonuc.Ses = TPaketSesi{std::make_shared<const std::vector<std::uint8_t>>(std::move(okunan.Bytes)),
                         static_cast<std::int32_t>(wave.LengthMs)};
  return sonuc;
}

AnsiString SesSorunuMetni(TWaveFault fault) {
  switch (fault) {
    case TWaveFault::None:
      return {};
    case TWaveFault::Unsupported:
      return Ansi("biçimi desteklenmiyor");
    case TWaveFault::Damaged:
      return Ansi("bozuk");
    case TWaveFault::Empty:
      return Ansi("boş");
    case TWaveFault::TooLong:
      return Ansi("çok uzun");
  }
  return Ansi("bozuk");
}

AnsiString PaketRaporu(const TSesPaketi& paket) {
  if (paket.Sorunlar.empty()) return {};
  return Ansi("Ses paketi \"" + paket.GorunenAd() + "\": " + std::to_string(paket.Sorunlar.size()) +
              " parça okunamadı, yerleşik ses kullanılıyor.");
}

AnsiString EksikGrupMetni(const TEksikGrup& eksik) {
  return Ansi(std::string(SesGrubuAdi(eksik.Grup)) + " için " + std::to_string(eksik.Sayi) +
              " parça eksik");
}

AnsiString PaketYokRaporu(std::string_view ad) {
  // The name as the INI file gives it, cut short: it may be anything.
  std::string kisa(ad.substr(0, kPaketAdiSiniri));
  return Ansi("Ses paketi \"" + kisa + "\" bulunamadı, yerleşik ses kullanılıyor.");
}
