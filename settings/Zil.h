// The chime before the time, the clock that only strikes, and the quarter
// hours: the chime's setting, and when and what an announcement plays, as
// plain functions of their inputs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/short_string.h"
#include "platform/voice_player.h"
#include "resource_ids.h"

// A chime built into the exe: its name in the INI file and the window (UTF-8),
// its WAVE resource, and its length in ms, to the sample: the clock starts it
// exactly that long before the minute.
struct TYerlesikZil {
  const char* Ad;
  std::uint16_t Kaynak;
  std::int32_t Sure;
};

inline constexpr TYerlesikZil kYerlesikZiller[] = {
    {"Ding-dong", IDW_ZIL_DINGDONG, 2000},
    {"Küçük çan", IDW_ZIL_KUCUK_CAN, 1600},
    {"Gong", IDW_ZIL_GONG, 3000},
    {"Üç nota", IDW_ZIL_UC_NOTA, 2100},
};

// The hour strike, played once for each hour: the next stroke starts this long
// after one began, as its ring ends.
inline constexpr std::uint16_t kVurusKaynagi = IDW_ZIL_VURUS;
inline constexpr std::int32_t kVurusSuresi = 1500;

// The user's chimes: WAVE files in %APPDATA%\BeLMoRa RazI\Ziller\, checked as
// a voice pack's files are, none longer than this.
inline constexpr const char* kZilKlasoruAdi = "Ziller";
inline constexpr std::int32_t kEnUzunZilMs = 10000;

// `[Zil] Ses=`: none (empty, the default), a built-in chime by its name, or
// the name of a file of the user's, with its ".wav".
struct TZil {
  enum class TTur { Yok, Yerlesik, Dosya };
  TTur Tur = TTur::Yok;
  std::string Ad;  // the built-in chime's name / the file's name (UTF-8); empty for none
  bool operator==(const TZil&) const = default;
};

// The value as the INI file holds it.
inline const std::string& ZilMetni(const TZil& zil) { return zil.Ad; }
// Nothing unless the text is empty, a built-in chime's name exactly, or a
// file name ending in ".wav" that PaketAdiGecerli takes: a plain name, which
// joined to the folder names a file in it and nothing else.
std::optional<TZil> ZilCoz(std::string_view metin);
// The built-in chime the setting names; none for a file or no chime.
const TYerlesikZil* YerlesikZil(const TZil& zil);
// The path (UTF-8) of the user's chime under the user's application data
// folder `appData` (plat::AppDataDir()); empty for a built-in chime, none, or
// no such folder.
std::string ZilDosyasi(const std::string& appData, const TZil& zil);
// The names of the user's chimes under `appData`, as the window lists them:
// each file whose name ZilCoz takes as a file's, in the order of their names
// without regard to case.
std::vector<std::string> KullaniciZilleri(const std::string& appData);

// A chime ready to play: the built-in one's resource, or the user's file
// read and checked; its length 0 when there is nothing to play.
struct TZilSesi {
  const TYerlesikZil* Yerlesik = nullptr;
  plat::TVoicePlayer::Copy Goruntu;  // the user's file, to its last sample
  std::int32_t Sure = 0;             // ms
  plat::AnsiString Sorun;            // why a user's file cannot play; empty when it can
};
TZilSesi ZilSesiniOku(const std::string& appData, const TZil& zil);

// Whether a minute of the hour (0 to 59) is announced, by the schedule of the
// settings window ("1" every hour, "2" every half hour, "3" every ten minutes,
// "4" every minute, as a number; anything else announces nothing) and
// `[Takvim] Ceyrekler=`: the quarters add :15, :30 and :45 to any schedule.
bool DakikaDuyurulur(int saatAyar, bool ceyrekler, int dakika);

// How many times an hour of the day (0 to 23) is struck: its hour on a
// 12-hour dial, midnight and noon 12.
int VurusSayisi(int saat);

enum class TDuyuruTuru {
  Zamanli,  // a minute of the schedule
  Istek,    // "Saati Söyle..!" or the hotkey
  Acilis,   // the boot greeting
};

// What an announcement plays: the chime, which ends on second 00; from 00 the
// hour's strikes, or the voice.
struct TDuyuruPlani {
  bool Zil = false;
  int Vurus = 0;
  bool Ses = false;
  bool operator==(const TDuyuruPlani&) const = default;
};

// The plan for an announcement at `saat`:`dakika`. `yalnizZil`: `[Zil]
// Yalniz=1`, only chimes and strikes at scheduled minutes. `sesAcik`: the
// settings let the voice speak ("Razi Bilgisini Konuşarak Söylemesin.." is
// off), which silences the voice only. `izin`: the quiet rules let the
// announcement make a sound (TBildirimIzni::Konus). A request and the boot
// greeting speak as they always have, never with a chime.
TDuyuruPlani DuyuruPlani(TDuyuruTuru tur, int saat, int dakika, const TZil& zil, bool yalnizZil,
                         bool sesAcik, bool izin);

// The system's clock tick (15.625 ms by default), rounded up: timer events and
// the clocks the program reads move in these steps.
inline constexpr std::int64_t kSaatTanesiMs = 16;

// The minute a chime started at `gunMs` (ms after midnight, as read) comes
// before: the next whole minute, in ms after midnight (86 400 000 for the
// first minute of the next day).
std::int64_t DuyurulacakDakika(std::int64_t gunMs);

// A moment at which the chime's timer fires, and what holds then.
struct TZilAni {
  std::int64_t GunMs = 0;      // the time of day as read, ms after midnight
  std::uint64_t Tik = 0;       // the tick count now
  std::uint64_t Beklenen = 0;  // the tick count the event was due at (its aim plus interval)
  std::int32_t ZilMs = 0;      // the chime's length, more than 0 and less than a minute
  bool Bos = false;            // the sequencer is idle and no clip is playing
  bool Sessiz = false;         // a quiet rule holds at the announced minute
};

enum class TZilKarari {
  Cal,    // start the chime now: it ends on second 00 of the announced minute
  Bekle,  // its start is ahead
  Atla,   // no chime for this minute
};

struct TZilZamani {
  TZilKarari Karar;
  // Where to aim the chime's timer next: the start ahead, or after a start or
  // a skip, the start for the minute after.
  std::uint32_t BeklemeMs = 0;
  bool operator==(const TZilZamani&) const = default;
};

// How far from its start, either way, the chime still starts: an event
// expires on the clock tick after it was due, and the clock reads in those
// ticks, up to one behind.
inline constexpr std::int64_t kZilPayiMs = 2 * kSaatTanesiMs;

// Whether the chime for the next minute starts now. It starts its own length
// before the minute, so the voice keeps second 00. An event that came when it
// was due (by the tick count, as the one-second tick's guard asks) and reads
// less than kZilPayiMs before that start is the start itself; a late event
// that reads before it waits for it. An event that reads less than kZilPayiMs
// after the start is on time, and the voice's start at 00 cuts only the
// silent close of the chime. Later than that it could no longer end on 00
// (a late timer, a clock changed, a resume from sleep): it is skipped, never
// late. It starts only over silence (`Bos`) and outside the quiet rules;
// otherwise that minute has no chime.
TZilZamani ZilZamani(const TZilAni& an);
