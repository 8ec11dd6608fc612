// The clock at rest on the simulated desktop: how long its start takes to
// the tray icon, how often its timers fire while it waits, what its own code
// costs per hour of waiting, and whether its heap stays flat over a day.
// Virtual time, so a day takes a moment. The CPU figure is the thread's time
// inside the program's timer handlers, the platform calls they make
// included; the simulated desktop's loop between them is not counted, nor
// anything Windows itself would spend.
//
//   footprint_native        prints name=value lines
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Torvi.h"
#include "platform/application.h"
#include "platform/shell.h"
#include "platform/sim/sim.h"
#include "platform/timer.h"
#include "settings/Ayarlar.h"

namespace {

constexpr std::uint64_t kMinute = 60000, kHour = 60 * kMinute;

std::uint64_t timerEvents = 0;
double handlerSeconds = 0;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Every event of the timer from now on adds the time its handler takes.
void TimeHandler(plat::TTimer& timer) {
  timer.OnTimer = [handler = timer.OnTimer](plat::TObject* sender) {
    const double began = ThreadCpuSeconds();
    handler(sender);
    handlerSeconds += ThreadCpuSeconds() - began;
  };
}

// Virtual ms from `since` to the shell's first accepted add; 0 when none came.
std::uint64_t FirstIconAt(std::uint64_t since) {
  for (const auto& call : sim::Shell().Calls)
    if (call.Message == plat::NIM_ADD_ && call.Result) return call.At - since;
  return 0;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The desktop's own records of shell calls and sounds grow with every
// announcement; they are the test's, not the program's, and go.
void DropRecords() {
  sim::Shell().Calls.clear();
  sim::Sounds().clear();
}

// The simulated module makes each clip when it is first read; the exe
// carries them in its image, which is no heap. All of them are made before
// the program starts, and the heap they take is left out of its figures.
std::size_t MakeEveryClip() {
  const std::size_t before = HeapInUse();
  for (const int clip :
       {1,   2,   3,   4,   5,   6,   7,   8,   9,    10,   20,   30,   40,   50,  100,
        500, 501, 502, 503, 504, 505, 506, 507, 1000, 1100, 1101, 1102, 1103, 1150})
    sim::WaveResource("#" + std::to_string(clip));
  return HeapInUse() - before;
}

struct Run {
  explicit Run(char schedule) {
    sim::Reset();
    ResetProgramState();
    clipHeap = MakeEveryClip();
    dir = std::filesystem::temp_directory_path() / "belmora-footprint";
    std::filesystem::create_directories(dir);
    sim::SetExePath((dir / "Torvi_Saat.exe").string());
    // The schedule, balloon on, speech on, as a save leaves them.
    const std::string record{'\1', schedule, '\1', '1', '\1', '0', '\1', '0'};
    std::ofstream(dir / AyarDosyaAdi, std::ios::binary)
        << std::string(8, '\0') + record + record + record + record;
    // Starts at 14:20:05, so the first whole hour comes after 40 minutes.
    sim::SetWallClock(plat::EncodeDateTime(2026, 3, 2, 14, 20, 5));
    sim::SetTimerLateness([] {
      ++timerEvents;
      return 0u;
    });
    app = std::make_unique<plat::TApplication>();
    const std::uint64_t started = sim::Now();
    TorviSaat(*app);
    sim::Advance(10000);
    trayIconMs = FirstIconAt(started);
    for (plat::TTimer* timer : {frmAna->tmrSaat, frmAna->tmrSaatOku, frmAna->tmrTray})
      TimeHandler(*timer);
  }
  ~Run() {
    app.reset();
    ResetProgramState();
    std::filesystem::remove_all(dir);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Timer events per second over `ms` of virtual time from now.
  static double EventsPerSecond(std::uint64_t ms) {
    const std::uint64_t before = timerEvents;
    sim::Advance(ms);
    return static_cast<double>(timerEvents - before) * 1000.0 / static_cast<double>(ms);
  }

  std::filesystem::path dir;
  std::unique_ptr<plat::TApplication> app;
  std::uint64_t trayIconMs = 0;
  std::size_t clipHeap = 0;  // the simulated module's clips
};

}  // namespace

int main() {
  {
    Run hourly('1');
    std::printf("native_tray_icon_ms=%llu\n", static_cast<unsigned long long>(hourly.trayIconMs));
    DropRecords();
    const std::size_t started = HeapInUse() - hourly.clipHeap;
    // A quiet half hour (no whole hour in it), then the hour with its announcement.
    std::printf("native_wakeups_idle=%.3f\n", Run::EventsPerSecond(30 * kMinute));
    const double before = handlerSeconds;
    std::printf("native_wakeups_hourly=%.3f\n", Run::EventsPerSecond(kHour));
    std::printf("native_cpu_ms_per_hour=%.1f\n", (handlerSeconds - before) * 1000.0);
    DropRecords();
    const std::size_t afterHour = HeapInUse() - hourly.clipHeap;
    for (int h = 0; h < 24; ++h) {
      sim::Advance(kHour);
      DropRecords();
    }
    std::printf("native_heap_after_start_kb=%.1f\n", static_cast<double>(started) / 1024);
    std::printf("native_heap_after_hour_kb=%.1f\n", static_cast<double>(afterHour) / 1024);
    std::printf("native_heap_after_day_kb=%.1f\n",
                static_cast<double>(HeapInUse() - hourly.clipHeap) / 1024);
  }
  {
    Run everyMinute('4');
    std::printf("native_wakeups_every_minute=%.3f\n", Run::EventsPerSecond(kHour));
  }
  return 0;
}
