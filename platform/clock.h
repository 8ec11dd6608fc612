// Local date and time, the user's locale, the tick count and the random generator.
#pragma once

#include <cstdint>
#include <string_view>

#include "types.h"

namespace plat {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

TDateTime Now();   // current local date and time, to the millisecond
TDateTime Time();  // current local time of day, as a fraction of a day
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec = 0);
// The calendar date of a date and time (to the millisecond, as it is formatted).
void DecodeDate(TDateTime value, int& year, int& month, int& day);

// Formats with the tokens dd, mmmm, yyyy, dddd, hh, mm (minutes after hh), ss;
// ":" stands for the locale's time separator; any other character stands as
// it is. Names and the separator come from the user's locale, in the
// system's ANSI code page.
AnsiString FormatDateTime(std::string_view format, TDateTime value);

// Milliseconds since Windows started, 64 bits.
std::uint64_t TickCount64();

// Seeds the generator from the current time.
void Randomize();
// A whole number from 0 to bound - 1.
int Random(int bound);

}  // namespace plat
