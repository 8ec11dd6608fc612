// The punctuality benches' simulated desktop: Windows' timing, a busy
// message loop (tests/support/late_timers.h), the settings file with a
// schedule and the balloon and speech on, an INI file if given, and the
// wall clock 30.123 s before 2004-03-01 00:00:00, so that the whole seconds
// fall between clock ticks. The folder goes with the object. And the
// percentiles their tables print.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/Torvi.h"
#include "platform/sim/sim.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"
#include "tests/support/late_timers.h"

class TBenchDesktop {
 public:
  TBenchDesktop(int schedule, bool keepPhase, unsigned seed, const std::string& ini = {})
      : dir_(std::filesystem::temp_directory_path() /
             ("belmora-bench-" + std::to_string(std::random_device{}()))) {
    ResetProgramState();
    sim::Reset();
    sim::SetTiming(sim::WindowsTiming(keepPhase, 7000));
    std::filesystem::create_directories(dir_);
    sim::SetExePath((dir_ / "Torvi_Saat.exe").string());
    const char record[8] = {1, static_cast<char>('0' + schedule), 1, '1', 1, '0', 1, '0'};
    std::string bytes(8, '\0');
    for (int n = 1; n <= 4; ++n) bytes.append(record, sizeof record);
    std::ofstream(dir_ / AyarDosyaAdi, std::ios::binary) << bytes;
    if (!ini.empty()) std::ofstream(dir_ / EkAyarDosyaAdi, std::ios::binary) << ini;
    sim::SetTimerLateness(LateTimers(seed));
    sim::SetWallClock(Start);
  }
  ~TBenchDesktop() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TBenchDesktop(const TBenchDesktop&) = delete;
  TBenchDesktop& operator=(const TBenchDesktop&) = delete;

  const plat::TDateTime Start = plat::EncodeDateTime(2004, 3, 1, 0, 0, 0) - 30123.0 / 86400000.0;

 private:
  std::filesystem::path dir_;
};

// The value below which a share `p` (0 to 1) of the figures lie; 0 for none.
inline std::int64_t Percentile(std::vector<std::int64_t> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}
