// Voice packs: folders of WAVE files named by clip number ("3.wav"), beside
// the executable (a portable copy may bring some) and in the user's folder
// (the recorder's). A pack is outside input: each file is checked, and only
// the checked bytes, held in memory, are played; a clip whose file fails or
// is missing comes from the built-in voice.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "platform/wave.h"
#include "settings/SesParcalariEk.h"

inline constexpr const char* SesKlasoruAdi = "Sesler";
inline constexpr const char* PaketBilgiDosyaAdi = "Ses.ini";
inline constexpr std::size_t kPaketAdiSiniri = 64;  // characters

// A plain folder name (UTF-8) that names the same folder in every root: no
// separator, drive or stream mark, no "..", no device name, nothing Windows
// would drop from its end; at most kPaketAdiSiniri characters.
bool PaketAdiGecerli(std::string_view ad);

// Whether two names name the same pack folder, as Windows matches them.
bool AyniPaketAdi(std::string_view a, std::string_view b);
// Whether `a` comes before `b` in the order of names without regard to case,
// the order in which packs and chimes are listed.
bool AdSirasinda(std::string_view a, std::string_view b);

// The two places packs are found in (UTF-8; the user's is empty without an
// application data folder).
std::string ProgramSesKlasoru();
std::string KullaniciSesKlasoru();

struct TPaketYeri {
  std::string KlasorAdi;  // UTF-8
  std::string Klasor;     // its full path
  bool Kullanicinin = false;
};
// The packs in both places by folder name, sorted without regard to case;
// where both hold a folder of the same name, the user's.
std::vector<TPaketYeri> PaketleriBul(const std::string& programKlasoru,
                                     const std::string& kullaniciKlasoru);
// The pack of that name among them; none for a name PaketAdiGecerli refuses.
std::optional<TPaketYeri> PaketiSec(std::string_view ad, const std::vector<TPaketYeri>& paketler);

// Ses.ini's [Ses] Ad=, Yapan=, Lisans= (UTF-8; empty where missing).
struct TPaketBilgisi {
  std::string Ad, Yapan, Lisans;
};
TPaketBilgisi PaketBilgisiniOku(const std::string& klasor);

struct TPaketSesi {
  std::shared_ptr<const std::vector<std::uint8_t>> Goruntu;  // the checked WAVE image
  std::int32_t SureMs = 0;                                   // its real length
};
struct TSesSorunu {
  std::int32_t Numara = 0;
  std::string Dosya;       // "3.wav"
  plat::AnsiString Neden;  // "eksik", "bozuk", ...
};
// The clips of a group that a pack has no file for: a pack made before the
// group was is told so once, not once per clip.
struct TEksikGrup {
  TSesGrubu Grup;
  int Sayi = 0;
};
struct TSesPaketi {
  std::string KlasorAdi;
  TPaketBilgisi Bilgi;
  std::map<std::int32_t, TPaketSesi> Sesler;  // the clips that passed, by number
  // The others, in the tables' order, but for the files of a group that are
  // only missing: those are counted in EksikGruplar.
  std::vector<TSesSorunu> Sorunlar;
  std::vector<TEksikGrup> EksikGruplar;  // in the groups' order, a group with none left out

  // The name the user sees: Ses.ini's Ad, else the folder's name (UTF-8).
  std::string GorunenAd() const;
  // The pack's clip of that number; null where the built-in one plays.
  const TPaketSesi* Ses(std::int32_t numara) const;
  // Whether every clip of the group passed: a sentence of the group is
  // spoken in one voice, the pack's or the built-in one.
  bool GrupTam(TSesGrubu grup) const;
};

// One clip's file at `yol`, read and checked against its limit: the checked
// image, which is all that is ever played of it, or why it cannot play.
struct TSesDosyasi {
  std::optional<TPaketSesi> Ses;
  bool Eksik = false;      // there is no such file
  plat::AnsiString Sorun;  // "eksik", "bozuk", ... (empty with Ses)
};
TSesDosyasi SesDosyasiniOku(const std::string& yol, std::int32_t sinirMs);

// Reads and checks every clip of the pack at `yer`.
TSesPaketi SesPaketiniYukle(const TPaketYeri& yer);

// The reason the user reads for a file that failed its check.
plat::AnsiString SesSorunuMetni(plat::TWaveFault fault);
// The one line that tells the user of a pack's problems; empty without any.
// The groups' missing clips are not among them: the pack is whole for what
// it was made for.
plat::AnsiString PaketRaporu(const TSesPaketi& paket);
// "Günlük konuşma için 3 parça eksik", the line of the pack's problem list.
plat::AnsiString EksikGrupMetni(const TEksikGrup& eksik);
// The line for a chosen pack that is not there (or whose name is refused).
plat::AnsiString PaketYokRaporu(std::string_view ad);
