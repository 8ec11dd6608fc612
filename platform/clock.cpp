#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/backend.h"

namespace plat {
namespace {

// Days from 1970-01-01 for a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr std::int64_t kUnixEpochDays = 25569;  // 1970-01-01 counted from 1899-12-30

std::string TwoDigits(int v) {
  return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

std::uint32_t randomSeed = 0;

}  // namespace

TDateTime Now() { return backend::LocalNow(); }

TDateTime UtcNow() { return backend::UtcNow(); }

int UtcOffsetMinutes(TDateTime utc) { return backend::UtcOffsetMinutes(utc); }

TDateTime UtcToLocal(TDateTime utc) { return utc + UtcOffsetMinutes(utc) / 1440.0; }

TDateTime LocalToUtc(TDateTime local) {
  // The offsets a day either side are those before and after any change near it.
  const int once = UtcOffsetMinutes(local - 1), sonra = UtcOffsetMinutes(local + 1);
  for (const int offset : {std::max(once, sonra), std::min(once, sonra)}) {
    const TDateTime utc = local - offset / 1440.0;
    if (UtcOffsetMinutes(utc) == offset) return utc;
  }
  return local - once / 1440.0;
}

TDateTime Time() {
  const TDateTime now = Now();
  return now - std::floor(now);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  const auto days = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDays);
  return days + (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  const auto days = static_cast<std::int64_t>(
      std::floor(std::llround(value * kMsPerDay) / static_cast<double>(kMsPerDay)));
  CivilFromDays(days - kUnixEpochDays, year, month, day);
}

AnsiString FormatDateTime(std::string_view format, TDateTime value) {
  // Rounded to the millisecond first, so 14:19:59.9996 reads 14:20:00.
  const auto totalMs = static_cast<std::int64_t>(std::llround(value * kMsPerDay));
  std::int64_t days = totalMs / kMsPerDay;
  std::int64_t ms = totalMs % kMsPerDay;
  if (ms < 0) ms += kMsPerDay, --days;
  int year, month, day;
  CivilFromDays(days - kUnixEpochDays, year, month, day);
  const int weekday = static_cast<int>(((days % 7) + 7 + 6) % 7);  // 0 = Sunday
  const int hour = static_cast<int>(ms / 3600000), minute = static_cast<int>(ms / 60000 % 60),
            second = static_cast<int>(ms / 1000 % 60);
  const auto& locale = backend::UserLocale();

  AnsiString out;
  bool afterHour = false;
  auto starts = [&](std::size_t i, std::string_view token) {
    return format.substr(i, token.size()) == token;
  };
  for (std::size_t i = 0; i < format.size();) {
    if (starts(i, "dddd")) {
      out += locale.Days[weekday], i += 4;
    } else if (starts(i, "dd")) {
      out += TwoDigits(day), i += 2;
    } else if (starts(i, "mmmm")) {
      out += locale.Months[month - 1], i += 4;
    } else if (starts(i, "mm")) {
      out += afterHour ? TwoDigits(minute) : TwoDigits(month), i += 2;
      afterHour = false;
    } else if (starts(i, "yyyy")) {
      out += std::to_string(year), i += 4;
    } else if (starts(i, "hh")) {
      out += TwoDigits(hour), i += 2;
      afterHour = true;
    } else if (starts(i, "ss")) {
      out += TwoDigits(second), i += 2;
    } else if (format[i] == ':') {
      out += locale.TimeSeparator, ++i;
    } else {
      out += format[i++];
    }
  }
  return out;
}

std::uint64_t TickCount64() { return backend::TickCount64(); }

void Randomize() { randomSeed = static_cast<std::uint32_t>(std::llround(Time() * kMsPerDay)); }

int Random(int bound) {
  // The classic linear congruential generator of the run time.
  randomSeed = randomSeed * 0x08088405u + 1u;
  return static_cast<int>(
      (static_cast<std::uint64_t>(randomSeed) * static_cast<std::uint32_t>(bound)) >> 32);
}

}  // namespace plat
