// How long the speech gives each voice clip, in ms: the next clip starts
// this long after one began, whether it has ended or not, so each is at
// least as long as its recording. The sequencer passes these to SesCal, and
// the check of the exe's recordings measures each clip against them.
#pragma once

#include <cstdint>

struct TRakamSuresi {
  std::int32_t Sayi, Sure;
};

// SesSuresi's table: the digits and tens by the number they speak; 0 is the
// zero clip "1000".
inline constexpr TRakamSuresi kRakamSureleri[] = {
    {0, 690}, {1, 510}, {2, 450},  {3, 600},  {4, 610},  {5, 570},  {6, 720},  {7, 500},
    {8, 740}, {9, 710}, {10, 340}, {20, 610}, {30, 650}, {40, 640}, {50, 540},
};

// The number's duration from the table; 0 for a number it lacks.
constexpr std::int32_t RakamSuresi(std::int32_t sayi) {
  for (const auto& r : kRakamSureleri)
    if (r.Sayi == sayi) return r.Sure;
  return 0;
}

inline constexpr std::int32_t kGirisSesSuresi = 1000;    // "100", the introduction
inline constexpr std::int32_t kKapanisSesSuresi = 4000;  // "501", the closing clip
inline constexpr std::int32_t kBeklemeSesSuresi = 2150;  // "506" and "507", the idle clips
inline constexpr std::int32_t kTekrarSesSuresi = 5500;   // "505", a refused request

// The boot greetings by the part of the day.
inline constexpr std::int32_t kGeceSelamiSuresi = 12500;  // "504", 22 to 4 o'clock
inline constexpr std::int32_t kSabahSelamiSuresi = 8500;  // "500", 5 to 10
inline constexpr std::int32_t kOgleSelamiSuresi = 8600;   // "502", 11 to 15
inline constexpr std::int32_t kAksamSelamiSuresi = 8500;  // "503", 16 to 21
