// What the clock says, as data: a plan is the clips in the order they are
// played, each with the time until the next step. One function per way of
// saying the time, one for the date; the sequencer plays whichever it is
// given, step by step, so each wording is tested here as a table without a
// window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/SesParcalariEk.h"

struct TKonusmaAdimi {
  std::int32_t Ses = 0;     // the clip's number; 0 plays nothing
  std::int32_t SureMs = 0;  // until the next step, with the built-in voice
  // Plays nothing and leaves the interval as the step before set it, which
  // with a pack is that clip's own length: a units digit 0 of the formal style.
  bool AraligiKoru = false;

  friend bool operator==(const TKonusmaAdimi&, const TKonusmaAdimi&) = default;
};
using TKonusmaPlani = std::vector<TKonusmaAdimi>;

// The announcer's wording, "Saat, on dört, yirmi.", then the closing clip:
// from the introduction on, step for step as the clock has always said it.
// Empty for a time outside 0:00 to 23:59.
TKonusmaPlani ResmiSaatPlani(int saat, int dakika);

// The everyday wording on a 12-hour clock, "Saat ikiyi beş geçiyor.", with
// the part of the day before it when `gunBolumu` ("Akşam saat yedi buçuk.").
// Empty for a time outside 0:00 to 23:59.
TKonusmaPlani GunlukSaatPlani(int saat, int dakika, bool gunBolumu);

// "Bugün otuz bir Aralık iki bin yirmi altı, Perşembe.", the weekday that of
// the date. Empty for a date that does not exist or a year outside 1 to 9999.
TKonusmaPlani TarihPlani(int yil, int ay, int gun);

// The words a plan speaks, one sentence in UTF-8: the clips' words without
// their tune marks, a pause as a comma.
std::string PlanSozleri(const TKonusmaPlani& plan);

// Every clip a sentence of the group may speak: the group's own, and the
// clock's numbers it shares. A voice says the group's sentences only when
// it has them all, never in two voices at once.
std::vector<std::int32_t> GrubunSesleri(TSesGrubu grup);
