// Virtual time, the message queue, timers, message boxes and popup menus.
#include "platform/sim/desktop.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/scope_guard.h"
#include "platform/sim/faults.h"
#include "platform/text.h"

namespace sim {
namespace detail {
namespace {

// Timer ids keep growing across resets, so a timer object left over from an
// earlier desktop can never stop a timer of the current one.
std::uintptr_t nextTimer = 1;

// Message loops running now (advance, runPending, boxes, popups, nested
// loops): a fact of the call stack, so it outlives a reset.
int loopDepth = 0;

// Counts a loop however it ends (a halt throws through it).
auto LoopScope() {
  ++loopDepth;
  return plat::ScopeGuard([] { --loopDepth; });
}

// Runs the first posted call, if there is one.
bool RunPosted() {
  auto& posted = Desktop().Posted;
  if (posted.empty()) return false;
  auto call = std::move(posted.front());
  posted.pop_front();
  call();
  return true;
}

}  // namespace

DesktopModel::DesktopModel() {
  UtcBase = plat::EncodeDateTime(2004, 3, 5, 14, 19, 55);
  TickBase = 600000;
  const char* months[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                          "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
  const char* days[] = {"Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"};
  for (std::size_t i = 0; i < Locale.Months.size(); ++i) Locale.Months[i] = plat::Ansi(months[i]);
  for (std::size_t i = 0; i < Locale.Days.size(); ++i) Locale.Days[i] = plat::Ansi(days[i]);
  Locale.TimeSeparator = ":";
  Registry.Keys = {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                   "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
  ExePath = (std::filesystem::temp_directory_path() / "Torvi_Saat.exe").string();
  // COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
  // COLOR_BTNFACE, COLOR_BTNTEXT.
  SysColors = {{5, 0xFFFFFF},
               {8, 0},
               {13, plat::RGBColor(0, 120, 215)},
               {14, 0xFFFFFF},
               {15, plat::RGBColor(240, 240, 240)},
               {18, 0}};
}

DesktopModel& Desktop() {
  static DesktopModel d;
  return d;
}

std::uint64_t Coarse(std::uint64_t ms) {
  const Timing& t = Desktop().Clocks;
  if (t.GranuleUs == 0) return ms;
  const std::uint64_t us = ms * 1000;
  if (us < t.PhaseUs) return 0;
  return ((us - t.PhaseUs) / t.GranuleUs * t.GranuleUs + t.PhaseUs) / 1000;
}

namespace {

// The first clock tick at or after virtual time `ms`.
std::uint64_t NextTick(std::uint64_t ms) {
  const Timing& t = Desktop().Clocks;
  if (t.GranuleUs == 0) return ms;
  const std::uint64_t us = ms * 1000;
  const std::uint64_t k = us <= t.PhaseUs ? 0 : (us - t.PhaseUs + t.GranuleUs - 1) / t.GranuleUs;
  return (k * t.GranuleUs + t.PhaseUs + 999) / 1000;
}

}  // namespace

bool Step(std::uint64_t limit) {
  if (RunPosted()) return true;
  DesktopModel& d = Desktop();
  // A timer expires on the first clock tick at or after its due time and
  // fires after its lateness; among timers firing together the one due
  // first goes first, then the one armed first.
  Timer* next = nullptr;
  for (auto& [id, timer] : d.Timers) {
    if (!timer.FireAt && NextTick(timer.Due) <= limit) {
      const auto expiry = static_cast<std::int64_t>(NextTick(timer.Due));
      const std::int64_t late = d.Lateness ? d.Lateness() : 0;
      // An early event still comes after the call that armed it.
      timer.FireAt = static_cast<std::uint64_t>(
          std::max({expiry + late, static_cast<std::int64_t>(timer.ArmedAt) + 1,
                    static_cast<std::int64_t>(d.Now)}));
    }
    if (!timer.FireAt || *timer.FireAt > limit) continue;
    if (!next || *timer.FireAt < *next->FireAt ||
        (*timer.FireAt == *next->FireAt && timer.Due < next->Due))
      next = &timer;
  }
  if (!next) return false;
  d.Now = std::max(d.Now, *next->FireAt);
  if (d.Clocks.KeepPhase) {
    // One WM_TIMER at a time: expiries missed while it waited are dropped.
    do next->Due += next->Interval;
    while (next->Due <= Coarse(d.Now));
  } else {
    next->Due = Coarse(d.Now) + next->Interval;
  }
  next->FireAt.reset();
  next->ArmedAt = d.Now;
  next->Owner->Fire();
  return true;
}

void RunUntil(std::uint64_t until) {
  const auto counted = LoopScope();
  while (Step(until)) {
  }
  DesktopModel& d = Desktop();
  d.Now = std::max(d.Now, until);
}

}  // namespace detail

using detail::Desktop;

void Reset() {
  // The old state goes only after the new one is in place, so whatever its
  // destruction sets off already meets the fresh desktop.
  detail::DesktopModel old = std::exchange(Desktop(), detail::DesktopModel{});
}

std::uint64_t Now() { return Desktop().Now; }

void Advance(std::uint64_t ms) { detail::RunUntil(Desktop().Now + ms); }

void RunPending() {
  const auto counted = detail::LoopScope();
  while (detail::RunPosted()) {
  }
}

void SetTimeZone(const TimeZone& zone) { Desktop().Zone = zone; }

void SetWallClock(TDateTime value) {
  Desktop().UtcBase = plat::LocalToUtc(value);
  Desktop().WallBaseAt = Desktop().Now;
}

void ShiftWallClock(double days) { Desktop().UtcBase += days; }

TDateTime WallClockAt(std::uint64_t virtualMs) {
  const auto& d = Desktop();
  return plat::UtcToLocal(d.UtcBase +
                          (static_cast<double>(virtualMs) - static_cast<double>(d.WallBaseAt)) /
                              plat::kMsPerDay);
}

void SetTickCount(std::uint64_t ms) {
  Desktop().TickBase = ms;
  Desktop().TickBaseAt = Desktop().Now;
}

void SetTimerError(std::uint32_t code) { Desktop().TimerError = code; }

void RefuseTimers(std::uint32_t code, int count) {
  Desktop().RefusedTimerError = code;
  Desktop().RefusedTimers = count;
}

void SetTimerLateness(std::function<std::int32_t()> lateness) {
  Desktop().Lateness = std::move(lateness);
}

Timing WindowsTiming(bool keepPhase, std::uint32_t phaseUs) {
  return Timing{15625, phaseUs, 10, keepPhase, 0};
}

void SetTiming(const Timing& timing) {
  Desktop().Clocks = timing;
  // Timers already running keep their due times; only their expiry moves.
  for (auto& [id, timer] : Desktop().Timers) timer.FireAt.reset();
}

std::vector<Box>& Boxes() { return Desktop().Boxes; }
int OpenBoxes() { return Desktop().OpenBoxes; }
void SetBoxResponder(std::function<Answer(const Box&)> responder) {
  Desktop().BoxResponder = std::move(responder);
}

std::vector<Popup>& Popups() { return Desktop().Popups; }
void SetPopupResponder(std::function<PopupAnswer(const Popup&)> responder) {
  Desktop().PopupResponder = std::move(responder);
}

void FailFileOp(FileOp op, int code, int count) {
  auto& faults = Desktop().FileFaults[op];
  for (int i = 0; i < count; ++i) faults.push_back(code);
}

FileSystemModel& FileSystem() { return Desktop().Files; }

std::optional<int> TakeFileFault(FileOp op) {
  auto& faults = Desktop().FileFaults[op];
  if (faults.empty()) return std::nullopt;
  const int code = faults.front();
  faults.pop_front();
  return code;
}

}  // namespace sim

namespace plat::backend {

using sim::detail::Desktop;

namespace {

// What a coarse clock set to `base` at virtual time `baseAt` reads now: it
// never reads before the moment it was set.
std::uint64_t SinceSet(std::uint64_t baseAt, std::uint32_t lag) {
  const auto& d = Desktop();
  const std::uint64_t at = sim::detail::Coarse(d.Now > lag ? d.Now - lag : 0);
  return at > baseAt ? at - baseAt : 0;
}

}  // namespace

TDateTime UtcNow() {
  const auto& d = Desktop();
  return d.UtcBase +
         static_cast<double>(SinceSet(d.WallBaseAt, d.Clocks.ClockLagMs)) / plat::kMsPerDay;
}

TDateTime LocalNow() { return UtcToLocal(UtcNow()); }

int UtcOffsetMinutes(TDateTime utc) {
  const sim::TimeZone& zone = Desktop().Zone;
  if (!zone.EuropeanSummerTime) return zone.StandardMinutes;
  // 01:00 UTC on the last Sunday of the month: day 0 was a Saturday.
  int year, month, day;
  DecodeDate(utc, year, month, day);
  const auto lastSunday = [year](int m) {
    const TDateTime last = EncodeDateTime(year, m, 31, 1, 0, 0);
    const auto weekday = (static_cast<long long>(std::floor(last)) % 7 + 6) % 7;  // 0 = Sunday
    return last - static_cast<double>(weekday);
  };
  const bool summer = utc >= lastSunday(3) && utc < lastSunday(10);
  return zone.StandardMinutes + (summer ? 60 : 0);
}

std::uint64_t TickCount64() {
  const auto& d = Desktop();
  return d.TickBase + SinceSet(d.TickBaseAt, 0);
}

const LocaleNames& UserLocale() { return Desktop().Locale; }

std::uintptr_t StartTimer(TTimer& timer, std::uint32_t interval) {
  auto& d = Desktop();
  if (d.RefusedTimers > 0) {
    --d.RefusedTimers;
    throw EOSError("A timer cannot be started", d.RefusedTimerError, "");
  }
  if (const std::uint32_t code = d.TimerError)
    throw EOSError("A timer cannot be started", code, "");
  const std::uintptr_t id = sim::detail::nextTimer++;
  interval = std::max(interval, d.Clocks.MinimumMs);
  d.Timers[id] = {&timer, interval, sim::detail::Coarse(d.Now) + interval, d.Now, std::nullopt};
  return id;
}

void StopTimer(std::uintptr_t id) { Desktop().Timers.erase(id); }

void RunMessageLoop(const std::function<bool()>& done) {
  // At the top level the test drives time; a loop opened by an event runs
  // the queue until it is told to stop.
  if (sim::detail::loopDepth == 0) return;
  const auto counted = sim::detail::LoopScope();
  while (!done() && sim::detail::Step(std::numeric_limits<std::uint64_t>::max())) {
  }
}

void PostCall(std::function<void()> call) { Desktop().Posted.push_back(std::move(call)); }

int ShowMessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
  auto& d = Desktop();
  const sim::Box box{d.Now, Utf8(text), Utf8(caption), flags};
  d.Boxes.push_back(box);
  ++d.OpenBoxes;
  const ScopeGuard closed([] { --Desktop().OpenBoxes; });
  const sim::Answer answer = d.BoxResponder ? d.BoxResponder(box) : sim::Answer{};
  sim::detail::RunUntil(d.Now + answer.AfterMs);
  sim::detail::RefocusForeground();
  return answer.Result;
}

TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y) {
  auto& d = Desktop();
  sim::Popup popup{d.Now, x, y, {}, {}};
  for (const auto* item : menu.Items) {
    popup.Items.push_back(Utf8(item->Caption));
    std::vector<std::string> sub;
    for (const auto* subItem : item->Items) sub.push_back(Utf8(subItem->Caption));
    popup.SubItems.push_back(std::move(sub));
  }
  d.Popups.push_back(popup);
  const sim::PopupAnswer answer = d.PopupResponder ? d.PopupResponder(popup) : sim::PopupAnswer{};
  sim::detail::RunUntil(d.Now + answer.AfterMs);
  auto at = [](const std::vector<TMenuItem*>& items, int i) {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[i] : nullptr;
  };
  TMenuItem* item = at(menu.Items, answer.Index);
  // Opening a submenu chooses nothing yet: one of its items is chosen.
  return item && !item->Items.empty() ? at(item->Items, answer.SubIndex) : item;
}

}  // namespace plat::backend
