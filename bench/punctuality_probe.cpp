// punctuality_probe: the instruments of bench/punctuality_wine.sh, run under
// Wine beside the clock. Each prints one line per event, moments in ns since
// 1970 on the same clock as the Linux side's `date +%s%N`, which names the
// sound capture's files.
//
//   floor MINUTES   plays a short WAVE with PlaySound at seconds 15, 25, 35
//                   and 45 of each minute (clear of the clock's own runs) and
//                   prints "call NS" for each call: the capture file that
//                   opening makes tells how long a call takes to reach the
//                   sound device, which no clock can beat. One call before
//                   the first, printed as "warm-up NS", loads the sound system.
//   ticks HWND MINUTES
//                   reads the clock's edit box (HWND), which each tick sets to
//                   the time it read, every millisecond from 150 ms before
//                   each second 00 until it shows second 00, and prints
//                   "tick MINUTE NS TEXT" (MINUTE in s since 1970), or
//                   "tick MINUTE none" when 5 s go by without it.
#include <windows.h>
// mmsystem.h needs windows.h before it.
#include <mmsystem.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <numbers>
#include <string>
#include <vector>

#include "platform/win32/utf8.h"

namespace {

using plat::win32::Narrow;

constexpr std::int64_t kMs = 1000000;  // ns
constexpr std::int64_t kSecond = 1000 * kMs;
constexpr std::int64_t kMinute = 60 * kSecond;
// Between FILETIME's 1601 and 1970, in its 100 ns units.
constexpr std::int64_t kUnixEpoch = 116444736000000000;

std::int64_t NowNs() {
  FILETIME ft{};
  GetSystemTimePreciseAsFileTime(&ft);
  const auto units = (static_cast<std::int64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return (units - kUnixEpoch) * 100;
}

// Sleeps to within a millisecond of the moment, then spins onto it.
void WaitUntil(std::int64_t at) {
  for (std::int64_t left; (left = at - NowNs()) > 0;)
    if (left > 2 * kMs) Sleep(static_cast<DWORD>(left / kMs - 1));
}

void Print(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// 200 ms of a quiet 1 kHz tone in the introduction clip's format (44.1 kHz,
// stereo, 16 bits), so the device is opened as for the clock's clip.
std::vector<char> Tone() {
  constexpr std::uint32_t kRate = 44100, kFrames = kRate / 5;
  constexpr std::uint16_t kChannels = 2, kBits = 16, kAlign = kChannels * kBits / 8;
  constexpr std::uint32_t kData = kFrames * kAlign;
  std::vector<char> wave(44 + kData);
  char* p = wave.data();
  auto put = [&p](const void* data, std::size_t size) {
    std::memcpy(p, data, size);
    p += size;
  };
  auto u32 = [&put](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&put](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  u32(36 + kData);
  put("WAVEfmt ", 8);
  u32(16);
  u16(WAVE_FORMAT_PCM);
  u16(kChannels);
  u32(kRate);
  u32(kRate * kAlign);
  u16(kAlign);
  u16(kBits);
  put("data", 4);
  u32(kData);
  for (std::uint32_t i = 0; i < kFrames; ++i) {
    const auto sample =
        static_cast<std::int16_t>(2000 * std::sin(2 * std::numbers::pi * 1000 * i / kRate));
    for (int c = 0; c < kChannels; ++c) u16(static_cast<std::uint16_t>(sample));
  }
  return wave;
}

int Floor(int minutes) {
  static const std::vector<char> wave = Tone();
  auto play = [](const char* what) {
    const std::int64_t at = NowNs();
    if (!PlaySoundA(wave.data(), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT)) return false;
    Print(std::string(what) + " " + std::to_string(at));
    return true;
  };
  if (!play("warm-up")) return 1;
  const std::int64_t first = NowNs() / kMinute * kMinute + kMinute;
  for (int m = 0; m < minutes; ++m)
    for (int second : {15, 25, 35, 45}) {
      WaitUntil(first + m * kMinute + second * kSecond);
      if (!play("call")) return 1;
    }
  Sleep(1000);  // the last tone plays out
  return 0;
}

// The edit box answers WM_GETTEXT itself; SendMessageTimeout so that a clock
// that hangs does not hang the probe.
std::wstring TextOf(HWND window) {
  wchar_t text[64] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                           1000, &copied))
    return {};
  return text;
}

int Ticks(HWND edit, int minutes) {
  if (!IsWindow(edit)) return 1;
  const std::int64_t first = NowNs() / kMinute * kMinute + kMinute;
  for (int m = 0; m < minutes; ++m) {
    const std::int64_t minute = first + m * kMinute;
    WaitUntil(minute - 150 * kMs);
    std::string line = "tick " + std::to_string(minute / kSecond);
    for (;;) {
      const std::wstring text = TextOf(edit);
      const std::int64_t seen = NowNs();
      if (text.size() == 8 && text.compare(6, 2, L"00") == 0) {
        line += " " + std::to_string(seen) + " " + Narrow(text);
        break;
      }
      if (!IsWindow(edit)) return 1;
      if (seen > minute + 5 * kSecond) {
        line += " none";
        break;
      }
      Sleep(1);
    }
    Print(line);
  }
  return 0;
}

int Usage() {
  std::fputs("usage: punctuality_probe floor MINUTES | ticks HWND MINUTES\n", stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"floor" && argc == 3) return Floor(_wtoi(argv[2]));
  if (command == L"ticks" && argc == 4)
    return Ticks(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(argv[2], nullptr, 0))),
                 _wtoi(argv[3]));
  return Usage();
}
