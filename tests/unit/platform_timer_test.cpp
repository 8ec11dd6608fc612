// Window timers and the message queue in virtual time: countdowns, drift,
// ordering, and timers that go on inside message boxes and popup menus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "sim_fixture.h"

namespace {

using plat::TTimer;

class PlatformTimer : public SimTest {
 protected:
  // A timer owned by the application that notes the virtual time of each event.
  TTimer* Recording(std::vector<std::uint64_t>& fired, std::uint32_t interval = 1000) {
    auto* t = plat::Make<TTimer>(&app());
    t->SetInterval(interval);
    t->OnTimer = [&fired](plat::TObject*) { fired.push_back(sim::Now()); };
    return t;
  }
  // A timer that notes its name in a shared log.
  TTimer* Logging(std::vector<std::string>& log, std::string name, std::uint32_t interval) {
    auto* t = plat::Make<TTimer>(&app());
    t->SetInterval(interval);
    t->OnTimer = [&log, name](plat::TObject*) { log.push_back(name); };
    return t;
  }
};

TEST_F(PlatformTimer, PropertyChangesAndTheCountdown) {
  struct Case {
    const char* name;
    std::function<void(TTimer&)> script;  // starts at 0 with a running 1000 ms timer
    std::vector<std::uint64_t> fired;
  } cases[] = {
      {"runs on its interval", [](TTimer&) { sim::Advance(3000); }, {1000, 2000, 3000}},
      {"another interval restarts the countdown",
       [](TTimer& t) {
         sim::Advance(600);
         t.SetInterval(500);
         sim::Advance(2000);
       },
       {1100, 1600, 2100, 2600}},
      {"the same interval changes nothing",
       [](TTimer& t) {
         sim::Advance(600);
         t.SetInterval(1000);
         sim::Advance(1400);
       },
       {1000, 2000}},
      {"an interval set while stopped is only stored",
       [](TTimer& t) {
         t.SetEnabled(false);
         sim::Advance(600);
         t.SetInterval(500);
         sim::Advance(1400);
         t.SetEnabled(true);
         sim::Advance(1000);
       },
       {2500, 3000}},
      {"enabling a running timer changes nothing",
       [](TTimer& t) {
         sim::Advance(600);
         t.SetEnabled(true);
         sim::Advance(1400);
       },
       {1000, 2000}},
      {"disabling a stopped timer changes nothing",
       [](TTimer& t) {
         t.SetEnabled(false);
         sim::Advance(600);
         t.SetEnabled(false);
         t.SetEnabled(true);
         sim::Advance(2000);
       },
       {1600, 2600}},
      {"restart counts down again",
       [](TTimer& t) {
         sim::Advance(600);
         t.Restart();
         sim::Advance(1600);
       },
       {1600}},
      {"restart of a stopped timer does not start it",
       [](TTimer& t) {
         t.SetEnabled(false);
         t.Restart();
         sim::Advance(3000);
       },
       {}},
      {"interval 0 stops the events",
       [](TTimer& t) {
         sim::Advance(1500);
         t.SetInterval(0);
         sim::Advance(3000);
       },
       {1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t start = sim::Now();
    std::vector<std::uint64_t> fired;
    TTimer* t = Recording(fired);
    c.script(*t);
    for (auto& at : fired) at -= start;
    EXPECT_EQ(fired, c.fired);
    delete t;  // NOLINT: owned by the application; taken out before the next case
  }
}

TEST_F(PlatformTimer, LateEventsDriftTheNextOnes) {
  sim::SetTimerLateness([] { return 15u; });
  std::vector<std::uint64_t> fired;
  Recording(fired);
  sim::Advance(3100);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{1015, 2030, 3045}));
  EXPECT_EQ(sim::Now(), 3100u);
}

// The Windows timing the program's tests run on: events on the 15.625 ms
// clock tick, at least 10 ms apart, the clocks read in the same steps, and
// a late event moving the later expiries or, keeping the phase, not.
TEST_F(PlatformTimer, WindowsTimingExpiresOnTheClockTick) {
  struct Case {
    const char* name;
    bool keepPhase;
    std::uint32_t interval;
    std::uint32_t lateFirst;  // ms the first event is held back
    std::vector<std::uint64_t> fired;
  } cases[] = {
      {"a second is 64 ticks", false, 1000, 0, {1000, 2000, 3000}},
      {"the next tick after 100 ms", false, 100, 0, {110, 219, 329, 438}},
      {"no interval below 10 ms", false, 1, 0, {16, 32, 47, 63}},
      {"a late event moves the next", false, 1000, 300, {1300, 2297, 3297}},
      {"or keeps the phase", true, 1000, 300, {1300, 2000, 3000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Reset();
    sim::SetTiming(sim::WindowsTiming(c.keepPhase));
    bool first = true;
    sim::SetTimerLateness([&first, &c] { return std::exchange(first, false) ? c.lateFirst : 0u; });
    std::vector<std::uint64_t> fired;
    TTimer* t = Recording(fired, c.interval);
    sim::Advance(c.fired.back());
    EXPECT_EQ(fired, c.fired);
    delete t;  // NOLINT: owned by the application; taken out before the next case
  }
  // The local time and the tick count stand still between clock ticks.
  sim::Reset();
  sim::SetTiming(sim::WindowsTiming());
  const auto wall = plat::Now();
  const auto ticks = plat::TickCount64();
  sim::Advance(15);
  EXPECT_EQ(plat::Now(), wall);
  EXPECT_EQ(plat::TickCount64(), ticks);
  sim::Advance(1);
  EXPECT_EQ(plat::TickCount64(), ticks + 15);
  EXPECT_GT(plat::Now(), wall);
}

TEST_F(PlatformTimer, PostedMessagesOfTheSameMomentRunBeforeTimerEvents) {
  std::vector<std::string> log;
  TTimer* first = Logging(log, "first", 1000);
  Logging(log, "second", 1000);
  first->OnTimer = [&log](plat::TObject*) {
    log.push_back("first");
    plat::backend::PostCall([&log] { log.push_back("posted"); });
  };
  sim::Advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "posted", "second"}));
}

TEST_F(PlatformTimer, TimersFiringTogetherGoByDueTimeThenArmingOrder) {
  std::vector<std::string> log;
  // All due at 1000: the one armed first goes first, whatever the creation order.
  TTimer* a = Logging(log, "a", 1000);
  Logging(log, "b", 1000);
  a->Restart();             // armed again after b
  Logging(log, "c", 1000);  // armed after a
  sim::Advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(PlatformTimer, TheSameFiringTimeFromDifferentDueTimesGoesByDueTime) {
  std::vector<std::string> log;
  bool first = true;
  sim::SetTimerLateness([&first] { return std::exchange(first, false) ? 100u : 0u; });
  Logging(log, "due at 1100", 1100);  // armed first
  Logging(log, "due at 1000", 1000);
  sim::Advance(1000);  // "due at 1000" comes due and is 100 ms late
  EXPECT_TRUE(log.empty());
  sim::Advance(100);  // the other comes due on time: both fire at 1100
  EXPECT_EQ(log, (std::vector<std::string>{"due at 1000", "due at 1100"}));
}

TEST_F(PlatformTimer, AStoppedOrRestartedTimerDoesNotFireStale) {
  std::vector<std::string> log;
  TTimer* victim = Logging(log, "victim", 1000);
  TTimer* killer = Logging(log, "killer", 1000);
  // Both due at 1000; the killer is armed later, so the victim would go second...
  victim->Restart();
  killer->OnTimer = [&](plat::TObject*) {
    log.push_back("killer");
    victim->SetEnabled(false);
  };
  sim::Advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"killer"}));

  // Come due but late: its event is waiting when it is restarted.
  log.clear();
  killer->SetEnabled(false);
  sim::SetTimerLateness([] { return 300u; });
  victim->SetEnabled(true);  // due at 2000, fires at 2300
  sim::Advance(1100);        // 2100: due, not fired yet
  victim->SetInterval(500);  // due at 2600
  sim::Advance(200);
  EXPECT_TRUE(log.empty());
  sim::Advance(700);
  EXPECT_EQ(log, (std::vector<std::string>{"victim"}));
  EXPECT_EQ(sim::Now(), 3000u);
}

TEST_F(PlatformTimer, TimersGoOnInsideAMessageBox) {
  std::vector<std::uint64_t> fired;
  std::vector<int> openDuring;
  TTimer* ticker = Recording(fired);
  ticker->OnTimer = [&](plat::TObject*) {
    fired.push_back(sim::Now());
    openDuring.push_back(sim::OpenBoxes());
  };
  sim::SetBoxResponder([](const sim::Box&) { return sim::Answer{1, 3500}; });
  TTimer* opener = plat::Make<TTimer>(&app());
  opener->SetInterval(500);
  int result = 0;
  opener->OnTimer = [&](plat::TObject*) {
    opener->SetEnabled(false);
    result = app().MessageBox("Soru", "Baslik", plat::MB_OK_);
  };
  sim::Advance(2000);
  // The box was open from 500 to 4000: the advance returns when it closes.
  EXPECT_EQ(sim::Now(), 4000u);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(openDuring, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(sim::OpenBoxes(), 0);
  ASSERT_EQ(sim::Boxes().size(), 1u);
  EXPECT_EQ(sim::Boxes()[0].At, 500u);
}

TEST_F(PlatformTimer, TimersGoOnInsideAPopupMenuAndTheChoiceRunsAfterIt) {
  std::vector<std::string> log;
  Logging(log, "tick", 1000);
  plat::TPopupMenu menu(nullptr);
  for (const char* caption : {"Bir", "-", "Üç"}) {
    auto* item = plat::Make<plat::TMenuItem>(&menu);
    item->Caption = plat::Ansi(caption);
    item->OnClick = [&log, caption](plat::TObject*) {
      log.push_back(std::string("click ") + caption + " at " + std::to_string(sim::Now()));
    };
    menu.Items.push_back(item);
  }
  sim::SetPopupResponder([](const sim::Popup&) { return sim::PopupAnswer{2, 2500}; });
  TTimer* opener = plat::Make<TTimer>(&app());
  opener->SetInterval(300);
  opener->OnTimer = [&](plat::TObject*) {
    opener->SetEnabled(false);
    menu.Popup(40, 50);
    log.push_back("closed");
  };
  sim::Advance(1000);
  EXPECT_EQ(sim::Now(), 2800u);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "closed", "click Üç at 2800"}));
  ASSERT_EQ(sim::Popups().size(), 1u);
  EXPECT_EQ(sim::Popups()[0].At, 300u);
  EXPECT_EQ(sim::Popups()[0].X, 40);
  EXPECT_EQ(sim::Popups()[0].Y, 50);
  EXPECT_EQ(sim::Popups()[0].Items, (std::vector<std::string>{"Bir", "-", "Üç"}));
}

TEST_F(PlatformTimer, MessageLoops) {
  // At the top level the test drives time: the application's loop returns.
  app().Run();
  EXPECT_EQ(sim::Now(), 0u);

  // A loop opened by an event runs the queue, timers included, until it is done.
  std::vector<std::uint64_t> fired;
  Recording(fired, 100);
  TTimer* opener = plat::Make<TTimer>(&app());
  opener->SetInterval(50);
  opener->OnTimer = [&](plat::TObject*) {
    opener->SetEnabled(false);
    plat::backend::RunMessageLoop([&] { return fired.size() == 3; });
  };
  sim::Advance(60);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 200, 300}));
  EXPECT_EQ(sim::Now(), 300u);

  // runPending runs what was posted, without moving time or firing timers.
  int ran = 0;
  plat::backend::PostCall([&] { plat::backend::PostCall([&] { ++ran; }); });
  sim::RunPending();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(sim::Now(), 300u);
  EXPECT_EQ(fired.size(), 3u);
}

// The system has no timer left to give: the timer says so with the code, and
// does not pass for running; once the system gives one again it starts.
TEST_F(PlatformTimer, ATimerTheSystemWillNotStartSaysSoAndStaysDisabled) {
  constexpr std::uint32_t kNotEnoughQuota = 1816;
  std::vector<std::uint64_t> fired;
  TTimer* timer = Recording(fired);
  timer->SetEnabled(false);
  sim::SetTimerError(kNotEnoughQuota);
  try {
    timer->SetEnabled(true);
    ADD_FAILURE() << "no exception";
  } catch (const plat::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), kNotEnoughQuota);
    EXPECT_EQ(e.Message(), "A timer cannot be started (1816)");
  }
  EXPECT_FALSE(timer->Enabled());
  sim::Advance(3000);
  EXPECT_TRUE(fired.empty());

  sim::SetTimerError(0);
  timer->SetEnabled(true);
  sim::Advance(1000);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{4000}));
}

}  // namespace

// A restart starts the replacement before it lets the running timer go: a
// refused one leaves that timer running at its period, reading so, and the
// next restart the system gives takes over.
TEST_F(PlatformTimer, ARefusedRestartLeavesTheRunningTimer) {
  constexpr std::uint32_t kNotEnoughQuota = 1816;
  struct Case {
    const char* name;
    std::function<void(TTimer&)> restart;
    std::uint32_t interval;  // once the restart is given, at 2600
    std::vector<std::uint64_t> fired;
  } cases[] = {
      {"restart", [](TTimer& t) { t.Restart(); }, 1000, {1000, 2000, 3600}},
      {"another interval",
       [](TTimer& t) { t.SetInterval(400); },
       400,
       {1000, 2000, 3000, 3400, 3800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Reset();
    std::vector<std::uint64_t> fired;
    TTimer* t = Recording(fired);
    sim::Advance(600);
    sim::RefuseTimers(kNotEnoughQuota);
    try {
      c.restart(*t);
      ADD_FAILURE() << "no exception";
    } catch (const plat::EOSError& e) {
      EXPECT_EQ(e.ErrorCode(), kNotEnoughQuota);
    }
    EXPECT_TRUE(t->Enabled());
    EXPECT_EQ(t->Interval(), 1000u);
    sim::Advance(2000);  // 2600
    c.restart(*t);
    EXPECT_EQ(t->Interval(), c.interval);
    sim::Advance(1400);
    EXPECT_EQ(fired, c.fired);
    delete t;  // NOLINT: owned by the application; taken out before the next case
  }
}
