#include <cmath>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/win32/utf8.h"

namespace plat::backend {
namespace {

// One item of the user's locale, in the program's own Windows-1254 rather
// than the system's ANSI code page: a Turkish user of an English or German
// Windows (code page 1252) keeps the letters of "Aralık" and "Perşembe".
AnsiString LocaleText(LCTYPE item) {
  const int wideLength = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, nullptr, 0);
  if (wideLength <= 1) return {};
  std::wstring wide(wideLength, L'\0');
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, wide.data(), wideLength);
  wide.resize(wideLength - 1);
  return win32::AnsiText(wide);
}

LocaleNames ReadUserLocale() {
  LocaleNames names;
  for (int m = 0; m < 12; ++m) names.Months[m] = LocaleText(LOCALE_SMONTHNAME1 + m);
  // The locale's week starts on Monday (SDAYNAME1); ours on Sunday.
  for (int d = 0; d < 7; ++d) names.Days[d] = LocaleText(LOCALE_SDAYNAME1 + (d + 6) % 7);
  if (AnsiString separator = LocaleText(LOCALE_STIME); !separator.empty())
    names.TimeSeparator = separator;
  return names;
}

TDateTime FromSystemTime(const SYSTEMTIME& t) {
  return EncodeDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

SYSTEMTIME ToSystemTime(TDateTime value) {
  const std::int64_t all = std::llround(value * kMsPerDay);
  const std::int64_t ms = (all % kMsPerDay + kMsPerDay) % kMsPerDay;
  int year, month, day;
  DecodeDate(value, year, month, day);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(ms / 3600000);
  t.wMinute = static_cast<WORD>(ms / 60000 % 60);
  t.wSecond = static_cast<WORD>(ms / 1000 % 60);
  t.wMilliseconds = static_cast<WORD>(ms % 1000);
  return t;
}

}  // namespace

TDateTime LocalNow() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return FromSystemTime(t);
}

TDateTime UtcNow() {
  SYSTEMTIME t;
  GetSystemTime(&t);
  return FromSystemTime(t);
}

int UtcOffsetMinutes(TDateTime utc) {
  // The time zone's rules for that instant's year, summer time included.
  const SYSTEMTIME u = ToSystemTime(utc);
  SYSTEMTIME local;
  // Should the rules be unreadable, the offset the clock has now.
  const TDateTime yerel = SystemTimeToTzSpecificLocalTime(nullptr, &u, &local)
                              ? FromSystemTime(local) - FromSystemTime(u)
                              : LocalNow() - UtcNow();
  return static_cast<int>(std::llround(yerel * 1440));
}

std::uint64_t TickCount64() { return GetTickCount64(); }

const LocaleNames& UserLocale() {
  // Read once: the names and separator are the same for every announcement.
  static const LocaleNames names = ReadUserLocale();
  return names;
}

}  // namespace plat::backend
