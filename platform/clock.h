// Local date and time, the user's locale, the tick count and the random generator.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "types.h"

namespace plat {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;
inline constexpr std::int64_t kMsPerDay = 86400000;
inline constexpr std::int64_t kMsPerMinute = 60000;
// A span of days in whole milliseconds, to the nearest.
inline std::int64_t DaysToMs(TDateTime days) { return std::llround(days * kMsPerDay); }

TDateTime Now();   // current local date and time, to the millisecond
TDateTime Time();  // current local time of day, as a fraction of a day
// The current instant as a UTC date and time, in the same days: one that a
// change of the local clock's offset (summer time) leaves in its place.
TDateTime UtcNow();
// How far the local clock is ahead of UTC at a UTC instant, in minutes
// (negative west of Greenwich), summer time included.
int UtcOffsetMinutes(TDateTime utc);
TDateTime UtcToLocal(TDateTime utc);
// The instant at which the local clock shows `local`. Of an hour the clock
// goes back over, the first time it shows; a time in the hour it skips is
// taken as if the clock had not yet moved on.
TDateTime LocalToUtc(TDateTime local);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec = 0);
// The calendar date of a date and time (to the millisecond, as it is formatted).
void DecodeDate(TDateTime value, int& year, int& month, int& day);

// Formats with the tokens dd, mmmm, yyyy, dddd, hh, mm (minutes after hh), ss;
// ":" stands for the locale's time separator; any other character stands as
// it is. Names and the separator come from the user's locale, in the
// program's Windows-1254, whatever the system's ANSI code page.
AnsiString FormatDateTime(std::string_view format, TDateTime value);

// Milliseconds since Windows started, 64 bits.
std::uint64_t TickCount64();

// Seeds the generator from the current time.
void Randomize();
// A whole number from 0 to bound - 1.
int Random(int bound);

}  // namespace plat
