// The settings that came after the settings file, in an INI file of their
// own beside it ("Belmora Razi.ini"), so the 40-byte file stays as it is and
// a user can read and edit these in any text editor. This unit owns the
// file's keys, their defaults and their checks.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/types.h"
#include "settings/Kisayol.h"
#include "settings/Zil.h"

// How the time is said: as the announcer says it ("Saat, on dört, kırk
// beş.") or as people say it at home ("Saat üçe çeyrek var.").
enum class TKonusmaBicimi : std::uint8_t { Resmi, Gunluk };

struct TEkAyarlar {
  // Quiet hours, in minutes after midnight, in 5-minute steps. A range whose
  // end is not after its start runs across midnight and belongs to the day
  // it starts on (the same start and end: the whole day).
  bool SessizSaatler = false;
  int SessizBaslangic = 22 * 60;
  int SessizBitis = 7 * 60;
  bool YalnizHaftaIci = false;  // only ranges that start Monday to Friday
  // Whether the balloon still shows at a scheduled minute kept quiet by the
  // quiet hours or the mute.
  bool SessizkenBalon = false;
  // Scheduled minutes say nothing over a presentation, a game or another
  // program that fills the screen / while nobody is there (locked screen,
  // screen saver, another user switched in).
  bool MesgulkenSessiz = true;
  bool YokkenSessiz = false;
  // "Sessiz Kal" from the tray: quiet until then, an instant in UTC, so
  // that the local clock's change to or from summer time leaves it in place.
  std::optional<plat::TDateTime> SusturmaBitisi;
  // The voice's own level in percent, 0 to 100; 100 plays the clips as recorded.
  int SesDuzeyi = 100;
  // The key combination that tells the time from anywhere; none unless chosen.
  TKisayol Kisayol;
  // The voice pack's folder name; empty: the built-in voice. Kept as the file
  // gives it: a name that is refused is as a pack that is not there.
  std::string SesPaketi;
  // The way the time is said, and in the everyday way whether the part of
  // the day comes first ("Akşam saat ...").
  TKonusmaBicimi Bicim = TKonusmaBicimi::Resmi;
  bool GunBolumu = true;
  // The key combination that tells the date; none unless chosen.
  TKisayol TarihKisayol;

  // The chime before the time (none unless chosen); only chimes and the
  // hour's strikes at the scheduled minutes; the quarter hours announced too.
  TZil Zil;
  bool YalnizZil = false;
  bool Ceyrekler = false;
};

inline constexpr const char* EkAyarDosyaAdi = "Belmora Razi.ini";

// The INI file's path: in the folder of the settings file in use.
std::string EkAyarDosyasi();

// Reads the file for its owner (the main window), remembering what it has
// complained about.
class TEkAyarOkuyucu {
 public:
  // Reads the file into `ayarlar`. A missing file or key gives its default; a
  // value that cannot be read gives its default too, and its complaint is
  // returned the first time this reader meets that value, never again.
  std::vector<plat::AnsiString> Oku(TEkAyarlar& ayarlar);

 private:
  // The values already complained about, as "section/key=value".
  std::set<std::string> bildirilenler_;
};

// Writes the settings as the whole file (a new file, then a replace); raises
// EInOutError when it cannot, and the file then stays as it was.
void EkAyarlariYaz(const TEkAyarlar& ayarlar);

// Copies the file beside the settings file in use into `klasor` (UTF-8),
// every value as it stands, through the same whole-file write, for the
// settings file's move there; nothing when there is no file. Raises
// EInOutError when it cannot, and neither file is changed then.
void EkAyarlariTasi(const std::string& klasor);

// A time of day in minutes after midnight as "hh:mm", and back (none unless
// it is a time of the day in 5-minute steps).
std::string SaatMetni(int dakika);
std::optional<int> SaatDakikasi(std::string_view metin);
