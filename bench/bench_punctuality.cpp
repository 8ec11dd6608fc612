// How late the talking clock speaks after a minute boundary, and whether it
// loses or mixes an announcement, when the desktop keeps time as Windows
// does (timers expiring on the 15.625 ms clock tick, the clocks read in the
// same steps, a 10 ms shortest interval) and a busy message loop delays
// timer events (0 to 4 ms, 1 in 500 by 100 to 800 ms). The clock as it runs
// is measured beside a plain 1000 ms period on the same model and seed, for
// each schedule, once with late events moving a timer's later expiries and
// once with them keeping their phase (as Wine's timers do).
//
//   bench_punctuality [days] [seed] [schedule]
//     days 7, seed 42, schedule 1 (hourly), 2, 3, 4 (every minute) or all (default)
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
#include "app/Torvi_state.h"
#include "bench/bench_desktop.h"
#include "platform/application.h"
#include "platform/sim/sim.h"
#include "settings/Ayarlar.h"
#include "tests/support/late_timers.h"
#include "tests/support/spoken_time.h"

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr std::int64_t kMsPerMinute = 60000;

std::int64_t WallMs(plat::TDateTime t) { return std::llround(t * kMsPerDay); }

struct Figures {
  std::vector<std::int64_t> tickLate;   // ms after the boundary, of the tick that saw second 00
  std::vector<std::int64_t> introLate;  // ms after the boundary, of each due minute's introduction
  long runs = 0, runsAfterIdle = 0;
  long due = 0, missed = 0, otherMinute = 0;
  long secondZeroUnseen = 0, secondZeroTwice = 0;
};

bool Due(int schedule, long minuteOfDay) {
  const long m = minuteOfDay % 60;
  switch (schedule) {
    case 1:
      return m == 0;
    case 2:
      return m % 30 == 0;
    case 3:
      return m % 10 == 0;
    default:
      return true;
  }
}

// One run of the program over `days` with the schedule, balloon and speech on.
Figures Run(int schedule, bool plainPeriod, bool keepPhase, int days, unsigned seed) {
  const TBenchDesktop desktop(schedule, keepPhase, seed);
  const plat::TDateTime start = desktop.Start;

  Figures f;
  struct Balloon {
    std::uint64_t at;
    std::string minute;
  };
  std::vector<Balloon> balloons;
  {
    auto app = std::make_unique<plat::TApplication>();
    TorviSaat(*app);
    frmAna->Baloncuk->OnShow = [&](plat::TObject*) {
      const std::string text = frmAna->Baloncuk->TipInfo;  // ... <<hh:mm:ss>>
      balloons.push_back({sim::Now(), text.substr(text.size() - 10, 5)});
    };

    std::int64_t lastSecond = -1;
    const auto tick = [&, handler = frmAna->tmrSaat->OnTimer](plat::TObject* sender) {
      const auto before = frmAna->txtSaat->Text();
      handler(sender);
      const auto seen = frmAna->txtSaat->Text();
      if (seen == before) return;  // a tick that waited for its second
      const std::int64_t second = WallMs(plat::Now()) / 1000;
      if (lastSecond >= 0 && second == lastSecond) ++f.secondZeroTwice;
      if (SaniyeOnlar == "0" && SaniyeBirler == "0")
        f.tickLate.push_back(WallMs(sim::WallClockAt(sim::Now())) % kMsPerMinute);
      lastSecond = second;
    };
    // A plain period: a timer of 1000 ms that nothing re-arms drives the
    // clock's tick, and the clock's own aiming of tmrSaat goes nowhere.
    plat::TTimer* plain = nullptr;
    if (plainPeriod) {
      frmAna->tmrSaat->OnTimer = nullptr;
      plain = plat::Make<plat::TTimer>(frmAna);
      plain->SetEnabled(false);
      plain->SetInterval(1000);
      plain->OnTimer = [&](plat::TObject*) { tick(frmAna->tmrSaat); };
      frmAna->tmrTray->OnTimer = [&, splash = frmAna->tmrTray->OnTimer](plat::TObject* sender) {
        splash(sender);
        plain->SetEnabled(true);
      };
    } else {
      frmAna->tmrSaat->OnTimer = tick;
    }
    sim::Advance(static_cast<std::uint64_t>(days) * 86400000 + 30000);
    ResetProgramState();
  }
  const auto& sounds = sim::Sounds();
  std::vector<std::size_t> intros;
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i].Name != "#100") continue;
    intros.push_back(i);
    ++f.runs;
    f.runsAfterIdle += i > 0 && (sounds[i - 1].Name == "#506" || sounds[i - 1].Name == "#507");
  }
  const std::int64_t wallAtZero = WallMs(start);
  const std::int64_t firstMinute = WallMs(plat::EncodeDateTime(2004, 3, 1, 0, 0, 0));
  const long minutes = static_cast<long>(days) * 1440;
  std::size_t b = 0, r = 0;
  for (long m = 0; m < minutes; ++m) {
    if (!Due(schedule, m)) continue;
    ++f.due;
    const std::int64_t boundary = firstMinute + m * kMsPerMinute;
    // The balloon of this minute, then the first run after it.
    while (b < balloons.size() && wallAtZero + static_cast<std::int64_t>(balloons[b].at) < boundary)
      ++b;
    if (b == balloons.size() ||
        wallAtZero + static_cast<std::int64_t>(balloons[b].at) >= boundary + kMsPerMinute) {
      ++f.missed;
      continue;
    }
    while (r < intros.size() && sounds[intros[r]].At < balloons[b].at) ++r;
    const std::uint64_t nextBalloon = b + 1 < balloons.size() ? balloons[b + 1].at
                                      : sounds.empty()        ? 0
                                                              : sounds.back().At + 1;
    if (r == intros.size() || sounds[intros[r]].At >= nextBalloon) {
      ++f.missed;
      continue;
    }
    f.introLate.push_back(wallAtZero + static_cast<std::int64_t>(sounds[intros[r]].At) - boundary);
    f.otherMinute += SpokenTime(sounds, intros[r]) != balloons[b].minute;
  }
  f.secondZeroUnseen = static_cast<long>(minutes) - static_cast<long>(f.tickLate.size());
  return f;
}

void Table(int schedule, bool keepPhase, int days, unsigned seed) {
  static const char* kNames[] = {"", "every hour", "every half hour", "every 10 minutes",
                                 "every minute"};
  const Figures a = Run(schedule, false, keepPhase, days, seed);
  const Figures p = Run(schedule, true, keepPhase, days, seed);
  std::printf("\n%s, late events %s\n", kNames[schedule],
              keepPhase ? "keep the timer's phase" : "move the later expiries");
  std::printf("  %-44s %14s %14s\n", "", "clock", "plain 1000 ms");
  auto row = [](const char* name, long x, long y) {
    std::printf("  %-44s %14ld %14ld\n", name, x, y);
  };
  auto spread = [&](const char* name, const std::vector<std::int64_t>& x,
                    const std::vector<std::int64_t>& y) {
    const std::string base(name);
    row((base + ", median").c_str(), Percentile(x, 0.5), Percentile(y, 0.5));
    row((base + ", 99th percentile").c_str(), Percentile(x, 0.99), Percentile(y, 0.99));
    row((base + ", worst").c_str(), Percentile(x, 1.0), Percentile(y, 1.0));
  };
  spread("tick at second 00 (ms)", a.tickLate, p.tickLate);
  spread("introduction clip (ms)", a.introLate, p.introLate);
  row("runs", a.runs, p.runs);
  row("  of them after an idle clip", a.runsAfterIdle, p.runsAfterIdle);
  row("announcements due", a.due, p.due);
  row("  missed", a.missed, p.missed);
  row("  spoken with another minute than the balloon", a.otherMinute, p.otherMinute);
  row("minutes whose second 00 no tick saw", a.secondZeroUnseen, p.secondZeroUnseen);
  row("seconds seen by two ticks", a.secondZeroTwice, p.secondZeroTwice);
}

}  // namespace

int main(int argc, char** argv) {
  const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const auto seed = static_cast<unsigned>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 42);
  const std::string which = argc > 3 ? argv[3] : "all";
  std::printf(
      "Simulated %d day(s) per run, seed %u. Milliseconds after the minute boundary; an\n"
      "announcement is due at second 00 of each minute its schedule names.\n",
      days, seed);
  for (const bool keepPhase : {false, true})
    for (int schedule = 1; schedule <= 4; ++schedule)
      if (which == "all" || which == std::to_string(schedule))
        Table(schedule, keepPhase, days, seed);
  return 0;
}
