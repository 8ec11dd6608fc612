// When the clock keeps quiet: plain functions of the settings, the time and
// the shell's answer, so each rule is seen on its own.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/shell.h"
#include "settings/Ayarlar_ini.h"

// Whether the moment lies in the quiet hours: the minute they start is
// quiet, the minute they end is not.
bool SessizSaatte(const TEkAyarlar& ayarlar, plat::TDateTime simdi);

// Whether "Sessiz Kal" holds at that instant (UTC). A time past is none, and
// so is one further ahead than the longest the menu offers (a clock set back).
bool Susturulmus(const TEkAyarlar& ayarlar, plat::TDateTime simdiUtc);

struct TBildirimIzni {
  bool Konus;                     // the voice may speak (and an idle clip play)
  bool Balon;                     // the balloon may show
  std::uint32_t BalonBayraklari;  // the balloon's info flags (NIIF_*)
};

// What an announcement at the instant `anUtc` may do, the quiet hours read
// on the local clock then. A request (`zamanli` false) is answered in
// full: the user asked. A scheduled one, and an idle clip, keep quiet in the
// quiet hours and while muted (the balloon as chosen), and say nothing at
// all over the user's work or while nobody is there, as chosen. `sesAcik`:
// the settings let the voice speak at all.
TBildirimIzni BildirimIzni(const TEkAyarlar& ayarlar, plat::TDateTime anUtc,
                           plat::TUserNotificationState durum, bool zamanli, bool sesAcik);

// The choices of "Sessiz Kal".
enum class TSusturma { BirSaat, UcSaat, SessizSaatSonu };

// The time of day (minutes after midnight) at which the quiet hours end, or
// 07:00 when none are set: where "until the end of the quiet hours" ends.
int SessizlikSonu(const TEkAyarlar& ayarlar);

// The instant (UTC) a mute chosen at the instant `simdiUtc` ends: an hour or
// three of real time, or the end of the quiet hours at its next coming on
// the local clock; on a whole minute, never before the time asked for.
plat::TDateTime SusturmaSonu(const TEkAyarlar& ayarlar, plat::TDateTime simdiUtc, TSusturma secim);

// "07:00'ye", "15:00'e", "15:30'a", "16:00'ya": a time of day with the
// ending that follows its last spoken number.
std::string SaateKadar(int dakika);
