// How late the talking clock speaks after a minute boundary, and how many
// announcements it loses, when window timer events come late: the clock as
// it runs (each tick aims just past the next whole second) beside a plain
// 1000 ms period, on the simulated desktop in virtual time.
//
//   bench_punctuality [days] [seed]     (default: 7 days, seed 42)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Torvi.h"
#include "bench/late_timers.h"
#include "platform/application.h"
#include "platform/sim/sim.h"
#include "settings/Ayarlar.h"

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr std::int64_t kMsPerMinute = 60000;

std::int64_t WallMs(plat::TDateTime t) { return std::llround(t * kMsPerDay); }

struct Figures {
  std::vector<std::int64_t> tickLate;   // ms after the boundary, of the tick that saw second 00
  std::vector<std::int64_t> introLate;  // ms after the boundary, of each introduction clip
  // The same, of the runs that did not begin with the interval an idle clip left.
  std::vector<std::int64_t> introLateNoIdle;
  long minutes = 0;
  long missed = 0;
  long missedOnTheHour = 0;
};

// One run of the program over `days`, announcing every minute with speech
// on and the balloon off.
Figures Run(bool plainPeriod, int days, unsigned seed) {
  ResetTorviUnit();
  ResetAyarlarUnit();
  sim::reset();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("belmora-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  sim::setExePath((dir / "Torvi_Saat.exe").string());
  {
    // Records 1 to 4: every minute, no balloon, speech on.
    const char record[8] = {1, '4', 1, '0', 1, '0', 1, '0'};
    std::string bytes(8, '\0');
    for (int n = 1; n <= 4; ++n) bytes.append(record, sizeof record);
    std::ofstream(dir / AyarDosyaAdi, std::ios::binary) << bytes;
  }
  sim::setTimerLateness(LateTimers(seed));
  const plat::TDateTime start = plat::EncodeDateTime(2004, 3, 1, 0, 0, 0) - 30.0 / 86400;
  sim::setWallClock(start);

  Figures f;
  {
    auto app = std::make_unique<plat::TApplication>();
    TorviSaat(*app);

    const auto tick = frmAna->tmrSaat->OnTimer;
    frmAna->tmrSaat->OnTimer = [&](plat::TObject* sender) {
      tick(sender);
      // A plain period counts 1000 ms from each (late) event.
      if (plainPeriod) {
        frmAna->tmrSaat->SetInterval(1000);
        frmAna->tmrSaat->Restart();
      }
      if (SaniyeOnlar == "0" && SaniyeBirler == "0")
        f.tickLate.push_back(WallMs(plat::Now()) % kMsPerMinute);
    };
    sim::advance(static_cast<std::uint64_t>(days) * 86400000 + 30000);

    const std::int64_t wallAtZero = WallMs(start);
    const std::int64_t firstMinute = WallMs(start + 30.0 / 86400);
    std::vector<bool> spoken(static_cast<std::size_t>(days) * 1440, false);
    const auto& sounds = sim::sounds();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
      if (sounds[i].Name != "#100") continue;
      const std::int64_t wall = wallAtZero + static_cast<std::int64_t>(sounds[i].At);
      f.introLate.push_back(wall % kMsPerMinute);
      const bool afterIdleClip =
          i > 0 && (sounds[i - 1].Name == "#506" || sounds[i - 1].Name == "#507");
      if (!afterIdleClip) f.introLateNoIdle.push_back(wall % kMsPerMinute);
      const auto minute = static_cast<std::size_t>((wall - firstMinute) / kMsPerMinute);
      if (minute < spoken.size()) spoken[minute] = true;
    }
    f.minutes = static_cast<long>(spoken.size());
    for (long m = 0; m < f.minutes; ++m) {
      if (spoken[static_cast<std::size_t>(m)]) continue;
      ++f.missed;
      f.missedOnTheHour += m % 60 == 0;
    }
    ResetTorviUnit();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return f;
}

std::int64_t Median(std::vector<std::int64_t> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}
std::int64_t Worst(const std::vector<std::int64_t>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
  const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const auto seed = static_cast<unsigned>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 42);
  const Figures armed = Run(false, days, seed);
  const Figures plain = Run(true, days, seed);

  std::printf(
      "Simulated %d day(s), announcing every minute; timer events late by 0-16 ms,\n"
      "1 in 500 by 100-800 ms (seed %u). Milliseconds after the minute boundary.\n\n",
      days, seed);
  std::printf("%-40s %16s %16s\n", "", "clock as it runs", "plain 1000 ms");
  auto row = [](const char* name, long a, long b) {
    std::printf("%-40s %16ld %16ld\n", name, a, b);
  };
  row("tick at second 00, median", Median(armed.tickLate), Median(plain.tickLate));
  row("tick at second 00, worst", Worst(armed.tickLate), Worst(plain.tickLate));
  row("introduction clip, median", Median(armed.introLate), Median(plain.introLate));
  row("introduction clip, worst", Worst(armed.introLate), Worst(plain.introLate));
  row("  runs not after an idle clip, median", Median(armed.introLateNoIdle),
      Median(plain.introLateNoIdle));
  row("  runs not after an idle clip, worst", Worst(armed.introLateNoIdle),
      Worst(plain.introLateNoIdle));
  row("  runs after an idle clip",
      static_cast<long>(armed.introLate.size() - armed.introLateNoIdle.size()),
      static_cast<long>(plain.introLate.size() - plain.introLateNoIdle.size()));
  row("minutes", armed.minutes, plain.minutes);
  row("announcements missed", armed.missed, plain.missed);
  row("  of them on the hour", armed.missedOnTheHour, plain.missedOnTheHour);
  std::printf(
      "\nA run that follows an idle clip starts with the 2150 ms interval the clip left,\n"
      "so its introduction comes twice 2150 ms after the tick.\n");
  return 0;
}
