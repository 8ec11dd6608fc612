// How close to second 00 the chime ends, and how late the voice after it
// then starts, on the timing model the punctuality benchmark uses (timers on
// the 15.625 ms clock tick, a busy message loop delaying events 0 to 4 ms,
// 1 in 500 by 100 to 800 ms), for each schedule, with the quarters and
// without, once with late events moving a timer's later expiries and once
// keeping their phase (as Wine's timers do).
//
//   bench_chime [days] [seed]
//     days 7, seed 42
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
#include "bench/bench_desktop.h"
#include "platform/application.h"
#include "platform/sim/sim.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"
#include "settings/Zil.h"
#include "tests/support/late_timers.h"

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr std::int64_t kMsPerMinute = 60000;
constexpr const char* kChime = "#1100";  // "Ding-dong"
constexpr std::int64_t kChimeMs = 2000;

std::int64_t WallMs(plat::TDateTime t) { return std::llround(t * kMsPerDay); }
// From the nearest minute's boundary, either way.
std::int64_t FromMinute(std::int64_t ms) {
  return (ms + kMsPerMinute / 2) % kMsPerMinute - kMsPerMinute / 2;
}

struct Figures {
  std::vector<std::int64_t> chimeEnd;   // ms from second 00, of each chime's end
  std::vector<std::int64_t> introLate;  // ms after second 00, of each introduction after a chime
  long due = 0;                         // announced minutes
  long chimes = 0;
  long introsWithoutChime = 0;
};

Figures Run(int schedule, bool quarters, bool keepPhase, int days, unsigned seed) {
  const TBenchDesktop desktop(schedule, keepPhase, seed,
                              std::string("[Zil]\r\nSes=Ding-dong\r\n[Takvim]\r\nCeyrekler=") +
                                  (quarters ? "1" : "0") + "\r\n");
  {
    auto app = std::make_unique<plat::TApplication>();
    TorviSaat(*app);
    sim::Advance(static_cast<std::uint64_t>(days) * 86400000 + 30000);
    ResetProgramState();
  }
  Figures f;
  for (long m = 0; m < static_cast<long>(days) * 1440; ++m)
    f.due += DakikaDuyurulur(schedule, quarters, static_cast<int>(m % 60));
  bool chimed = false;
  for (const auto& s : sim::Sounds()) {
    const std::int64_t at = WallMs(sim::WallClockAt(s.At));
    if (s.Name == kChime) {
      ++f.chimes;
      f.chimeEnd.push_back(FromMinute(at + kChimeMs));
      chimed = true;
    } else if (s.Name == "#100") {
      if (chimed)
        f.introLate.push_back(FromMinute(at));
      else
        ++f.introsWithoutChime;
      chimed = false;
    }
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const auto seed = static_cast<unsigned>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 42);
  std::printf(
      "Simulated %d day(s) per run, seed %u, the chime \"Ding-dong\" (%lld ms). Milliseconds\n"
      "from second 00: the chime's end (below 0: before it), the introduction after it;\n"
      "median / 99th percentile / worst.\n",
      days, seed, static_cast<long long>(kChimeMs));
  static const char* kNames[] = {"", "every hour", "every half hour", "every 10 minutes",
                                 "every minute"};
  for (const bool keepPhase : {false, true}) {
    std::printf("\nlate events %s\n",
                keepPhase ? "keep the timer's phase" : "move the later expiries");
    std::printf("  %-30s %20s %20s %8s %8s %10s\n", "", "chime's end", "introduction", "due",
                "chimed", "no chime");
    for (int schedule = 1; schedule <= 4; ++schedule)
      for (const bool quarters : {false, true}) {
        const Figures f = Run(schedule, quarters, keepPhase, days, seed);
        const auto spread = [](const std::vector<std::int64_t>& v) {
          return std::to_string(Percentile(v, 0.5)) + " / " + std::to_string(Percentile(v, 0.99)) +
                 " / " + std::to_string(Percentile(v, 1.0));
        };
        const std::string name = std::string(kNames[schedule]) + (quarters ? ", quarters" : "");
        std::printf("  %-30s %20s %20s %8ld %8ld %10ld\n", name.c_str(), spread(f.chimeEnd).c_str(),
                    spread(f.introLate).c_str(), f.due, f.chimes, f.introsWithoutChime);
      }
  }
  return 0;
}
