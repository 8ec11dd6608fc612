// The one-second clock in virtual time: the schedule, the tell-the-time
// request, boot mode, the idle clips, and a clock that keeps its seconds
// when its timer events come late.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/application.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "seconds_seen.h"
#include "settings/Ayarlar.h"
#include "tests/support/late_timers.h"
#include "tests/support/spoken_time.h"

namespace {

using plat::TDateTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ClockFixture : public ProgramTest {
 protected:
  static void Request() { frmAna->adas1Click(frmAna->adas1); }

  // Balloons shown (the balloon's NIM_MODIFY; the tray icon's records are short).
  static int Balloons(std::size_t fromCall = 0) {
    int n = 0;
    for (std::size_t i = fromCall; i < sim::Shell().Calls.size(); ++i)
      n += sim::Shell().Calls[i].Message == plat::NIM_MODIFY_ &&
           sim::Shell().Calls[i].Record.size() == sizeof(plat::NotifyIconDataV2);
    return n;
  }
  static bool IsIdleClip(const sim::SoundCall& s) { return s.Name == "#506" || s.Name == "#507"; }
  // A fresh desktop, on `timing`, for the next case of a table.
  void Fresh(const sim::Timing& timing = sim::WindowsTiming()) const {
    ResetProgramState();
    sim::Reset();
    sim::SetTiming(timing);
    sim::SetExePath((dir() / "Torvi_Saat.exe").string());
  }
};

// ---- The schedule ---------------------------------------------------------

struct ScheduleCase {
  const char* saatAyar;
  std::vector<std::string> minutes;  // hh:mm of the announcements from 13:59:30 to 14:40:30
};

class ClockSchedule : public ClockFixture, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ClockSchedule, AnnouncesAtSecondZeroOfTheMinutesThatFitOnly) {
  Store(GetParam().saatAyar, "1", "0");
  Start(At(13, 59, 30));
  RunTo(At(14, 40, 30));
  EXPECT_EQ(SpokenMinutes(), GetParam().minutes);
  EXPECT_EQ(Balloons(), static_cast<int>(GetParam().minutes.size()));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

std::vector<std::string> EveryMinute() {
  std::vector<std::string> all;
  for (int m = 0; m <= 40; ++m) all.push_back(plat::FormatDateTime("hh:mm", At(14, m, 0)));
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    ClockSchedules, ClockSchedule,
    ::testing::Values(ScheduleCase{"1", {"14:00"}}, ScheduleCase{"2", {"14:00", "14:30"}},
                      ScheduleCase{"3", {"14:00", "14:10", "14:20", "14:30", "14:40"}},
                      ScheduleCase{"4", EveryMinute()}, ScheduleCase{"5", {}},
                      ScheduleCase{"0", {}}));

TEST_F(ClockFixture, ScheduleNotANumberEndsEachFullMinuteTickWithTheError) {
  Store("", "0", "0");
  Start(At(14, 19, 55));
  RunTo(At(14, 20, 30) + 0.5 / 86400);
  // Once as the clock starts, with the load before its first tick, and at
  // the full minute.
  ASSERT_THAT(BoxTexts(),
              ElementsAre("'' is not a valid integer value.", "'' is not a valid integer value."));
  EXPECT_EQ(sim::Boxes()[1].Caption, "BeLMoRa RazI 1.0");
  EXPECT_EQ(frmAna->txtSaat->Text(), "14:20:30") << "the ticks after the error go on";

  // A request is still announced: it comes before the reload in its tick.
  Request();
  RunTo(At(14, 20, 45));
  EXPECT_THAT(Spoken(), ElementsAre("14:20:31"));
  EXPECT_EQ(sim::Boxes().size(), 3u);
}

// ---- Requests -------------------------------------------------------------

struct RequestCase {
  const char* saatAyar;
  TDateTime at;
};

class ClockRequest : public ClockFixture, public ::testing::WithParamInterface<RequestCase> {};

// The schedule is the minute's own tick's: a request's tick shows one
// balloon, whether or not its minute is on the schedule.
TEST_P(ClockRequest, IsAnnouncedOnceAtTheNextTick) {
  const auto& c = GetParam();
  Store(c.saatAyar, "1", "0");
  Start(c.at - 50.0 / 86400);
  RunTo(c.at - 0.5 / 86400);
  const auto sounds = sim::Sounds().size();
  const auto calls = sim::Shell().Calls.size();
  Request();
  EXPECT_TRUE(SimdiSoyle);
  RunTo(c.at + 20.0 / 86400);
  EXPECT_THAT(Spoken(sounds), ElementsAre(plat::FormatDateTime("hh:mm:ss", c.at)));
  EXPECT_EQ(Balloons(calls), 1);
  EXPECT_FALSE(SimdiSoyle);
}

INSTANTIATE_TEST_SUITE_P(ClockRequests, ClockRequest,
                         ::testing::Values(RequestCase{"3", At(14, 7, 35)},
                                           RequestCase{"4", At(14, 7, 35)},
                                           RequestCase{"3", At(14, 20, 35)},
                                           RequestCase{"1", At(14, 0, 40)},
                                           RequestCase{"5", At(14, 20, 35)}));

TEST_F(ClockFixture, RequestJustBeforeTheMinuteTurnsSpeaksTheMinuteItStartedIn) {
  Store("5", "0", "0");
  Start(At(14, 28, 50));
  RunTo(At(14, 29, 57) + 0.5 / 86400);
  const auto sounds = sim::Sounds().size();
  Request();
  // The minute's tens are spoken at 14:29:59.99, its units after 14:30:00.
  RunTo(At(14, 30, 20));
  EXPECT_THAT(Clips(sounds), ElementsAre("#100", "#10", "#4", "#20", "#9", "#501"));
}

TEST_F(ClockFixture, RequestWithinAMinuteOfTheLastAcceptedIsAnsweredWithItsOwnClip) {
  struct Case {
    std::uint64_t gapMs;
    bool accepted;
  } cases[] = {{5000, false}, {30000, false}, {60000, false}, {61000, true}};
  Store("5", "1", "0");
  Start(At(14, 19, 55));
  RunTo(At(14, 20, 10) + 0.3 / 86400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gapMs);
    BeklemeSayaci = 0;  // no idle clip in the way
    Request();
    const TDateTime first = SonIstek;
    sim::Advance(c.gapMs);
    const auto sounds = sim::Sounds().size();
    const auto requestAt = sim::Now();
    const TDateTime requestWall = plat::Now();
    Request();
    sim::Advance(20000);
    if (c.accepted) {
      EXPECT_EQ(SonIstek, requestWall);
      ASSERT_FALSE(Clips(sounds).empty());
      EXPECT_EQ(Clips(sounds).front(), "#100");
    } else {
      EXPECT_EQ(SonIstek, first) << "a refusal does not move the window";
      EXPECT_THAT(Clips(sounds), ElementsAre("#505"));
      EXPECT_EQ(sim::Sounds()[sounds].At, requestAt);
      EXPECT_FALSE(frmAna->tmrSaatOku->Enabled());
      EXPECT_EQ(OkumaAdimi, 0);
      EXPECT_EQ(frmAna->tmrSaatOku->Interval(), 5500u);
      EXPECT_FALSE(SimdiSoyle);
      // Cut off in mid-speech, the first announcement leaves its balloon's icon.
      EXPECT_EQ(sim::Shell().Find(frmAna->Baloncuk->BalloonData().hWnd, 0) != nullptr,
                c.gapMs == 5000);
    }
    sim::Advance(120000);
  }
}

TEST_F(ClockFixture, TwoRequestsBetweenTwoTicksGiveOnlyTheRefusal) {
  Store("5", "1", "0");
  Start(At(14, 19, 55));
  RunTo(At(14, 20, 10) + 0.2 / 86400);
  const auto sounds = sim::Sounds().size();
  Request();
  sim::Advance(300);
  Request();
  sim::Advance(20000);
  EXPECT_THAT(Clips(sounds), ElementsAre("#505"));
  EXPECT_EQ(Balloons(), 0);
}

struct WindowStep {
  TDateTime at;  // reached by running the clock, or by setting it when far off
  bool accepted;
};
struct WindowCase {
  const char* name;
  TDateTime start;
  std::vector<WindowStep> steps;
};

class ClockWindow : public ClockFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ClockWindow, IsMeasuredOnDateAndTime) {
  Store("5", "0", "0");
  Start(GetParam().start);
  for (const auto& step : GetParam().steps) {
    SCOPED_TRACE(plat::FormatDateTime("dd hh:mm:ss", step.at));
    const double ahead = (step.at - plat::Now()) * kMsPerDay;
    if (ahead >= 0 && ahead < 5 * 60000)
      RunTo(step.at);
    else
      sim::SetWallClock(step.at);
    const TDateTime before = SonIstek;
    const auto sounds = sim::Sounds().size();
    Request();
    sim::Advance(2000);
    if (step.accepted)
      EXPECT_NEAR(SonIstek, step.at, 0.5 / kMsPerDay);
    else
      EXPECT_EQ(SonIstek, before);
    const auto clips = Clips(sounds);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "#505"), step.accepted ? 0 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClockWindows, ClockWindow,
    ::testing::Values(
        WindowCase{"AcrossMidnight",
                   At(23, 59, 20),
                   {{At(23, 59, 30), true}, {At(0, 0, 20, 6), false}, {At(0, 0, 40, 6), true}}},
        WindowCase{"FirstRequestOfARun", At(0, 0, 20), {{At(0, 0, 30), true}}},
        WindowCase{"ADayLater", At(14, 59, 50), {{At(15, 0, 0), true}, {At(14, 0, 0, 6), true}}},
        // After the change to winter time the last request lies in the future.
        WindowCase{"ClockSetBack",
                   At(14, 19, 55),
                   {{At(14, 20, 10), true}, {At(13, 20, 20), true}, {At(13, 20, 50), false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Boot mode ------------------------------------------------------------

TEST_F(ClockFixture, BootModeGreetsAtTheFirstTickThenTheStoredSettingsRule) {
  Store("1", "0", "0");  // hourly, no balloon
  const std::string stored = StoredBytes();
  sim::SetTickCount(30000);  // Windows started half a minute ago
  Start(At(7, 44, 50));
  sim::Advance(3499);
  EXPECT_THAT(sim::Sounds(), IsEmpty());
  sim::Advance(2);
  // The greeting is the boot request's: the schedule "every minute" waits
  // for its minute's own tick.
  EXPECT_EQ(Balloons(), 1);
  EXPECT_FALSE(AcilisModu);
  EXPECT_EQ(AyarKaydi.SaatAyar, "4");
  EXPECT_EQ(AyarKaydi.BalonGoster, "1");
  EXPECT_EQ(AyarKaydi.Sessiz, "0");

  // The greeting and 07:44, although the minute turns during the greeting.
  sim::Advance(20000);
  ASSERT_THAT(Clips(), ElementsAre("#500", "#100", "#1000", "#7", "#40", "#4", "#501"));
  EXPECT_EQ(sim::Sounds()[0].At, 3500u) << "the greeting starts in the first tick";
  EXPECT_EQ(AyarKaydi.SaatAyar, "1") << "07:45:00 brought the stored settings back";
  EXPECT_EQ(AyarKaydi.BalonGoster, "0");
  const auto sounds = sim::Sounds().size();
  RunTo(At(8, 0, 30));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("08:00"));
  EXPECT_EQ(Balloons(), 1);
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  EXPECT_EQ(StoredBytes(), stored);
}

// ---- Idle clips -----------------------------------------------------------

TEST_F(ClockFixture, IdleClipEvery275TicksAlsoWithSpeechOff) {
  Store("4", "0", "1");  // every minute, but speech off: only the idle clips are heard
  Start(At(14, 19, 55));
  RunTo(At(14, 34, 0));
  const auto& sounds = sim::Sounds();
  ASSERT_EQ(sounds.size(), 3u);
  // The first tick at 14:19:58.5 starts the count; the next ones fall just
  // past each whole second.
  EXPECT_EQ(plat::FormatDateTime("hh:mm:ss", WallAt(sounds[0].At)), "14:24:32");
  for (std::uint64_t i = 0; i < sounds.size(); ++i) {
    EXPECT_TRUE(IsIdleClip(sounds[i])) << sounds[i].Name;
    EXPECT_EQ(sounds[i].At - sounds[0].At, i * 275000);
  }
}

TEST_F(ClockFixture, IdleClipWaitsForTheSpeechToEnd) {
  Store("5", "0", "0");
  Start(At(14, 19, 55));
  RunTo(At(14, 24, 30) + 0.5 / 86400);
  Request();  // spoken from 14:24:31 to about 14:24:39, over the 275th tick
  RunTo(At(14, 34, 0));
  std::vector<std::string> idle;
  for (const auto& s : sim::Sounds())
    if (IsIdleClip(s)) idle.push_back(plat::FormatDateTime("hh:mm:ss", WallAt(s.At)));
  EXPECT_THAT(idle, ElementsAre("14:24:40", "14:29:15", "14:33:50"));
  EXPECT_THAT(Spoken(), ElementsAre("14:24:31"));
}

// The clips that matter here, from sound `from` on: "#100" (a run begins),
// "#505" and "idle", each with the second it started in.
std::vector<std::string> Heard(std::size_t from) {
  std::vector<std::string> heard;
  for (std::size_t i = from; i < sim::Sounds().size(); ++i) {
    const auto& s = sim::Sounds()[i];
    const bool idle = s.Name == "#506" || s.Name == "#507";
    if (idle || s.Name == "#100" || s.Name == "#505")
      heard.push_back((idle ? std::string("idle") : s.Name) + " " +
                      plat::FormatDateTime("hh:mm:ss", sim::WallClockAt(s.At)));
  }
  return heard;
}

struct IdleCase {
  const char* name;
  const char* saatAyar;
  TDateTime due;  // the tick at which the idle clip comes due
  bool request;   // a request waits for that tick
  std::vector<std::string> heard;
};

class ClockIdle : public ClockFixture, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(ClockIdle, TheIdleClipGivesWayToTheTimeAndTheTimeStartsOnItsSecond) {
  const auto& c = GetParam();
  Store(c.saatAyar, "0", "0");
  Start(c.due - 40.0 / 86400);
  RunTo(c.due - 0.5 / 86400);
  BeklemeSayaci = 274;
  if (c.request) Request();
  const auto sounds = sim::Sounds().size();
  RunTo(c.due + 20.0 / 86400);
  EXPECT_EQ(Heard(sounds), c.heard);
  // Each run's first clip within a clock tick or two of its second.
  for (std::size_t i = sounds; i < sim::Sounds().size(); ++i)
    if (sim::Sounds()[i].Name == "#100") {
      const auto ms = std::llround(sim::WallClockAt(sim::Sounds()[i].At) * kMsPerDay) % 1000;
      EXPECT_LE(ms, 20) << "introduction " << ms << " ms after its second";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClockIdles, ClockIdle,
    ::testing::Values(
        IdleCase{"HourlyAfterAnIdleClip",
                 "1",
                 At(14, 59, 50),
                 false,
                 {"idle 14:59:50", "#100 15:00:00"}},
        IdleCase{"EveryMinuteInTheLastSeconds",
                 "4",
                 At(14, 20, 58),
                 false,
                 {"#100 14:21:00", "idle 14:21:09"}},
        IdleCase{"HourlyJustBeforeTheHour",
                 "1",
                 At(14, 59, 58),
                 false,
                 {"#100 15:00:00", "idle 15:00:09"}},
        IdleCase{"HourlyMidHourNothingDue", "1", At(14, 20, 58), false, {"idle 14:20:58"}},
        IdleCase{"ARequestWaits", "5", At(14, 20, 58), true, {"#100 14:20:58", "idle 14:21:07"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockFixture, IdleClipWaitsForTheRefusalClipToEnd) {
  Store("5", "0", "0");
  Start(At(14, 20, 10));
  RunTo(At(14, 20, 50) + 0.5 / 86400);
  Request();
  RunTo(At(14, 20, 55) + 0.5 / 86400);
  const auto sounds = sim::Sounds().size();
  Request();  // refused: 5.5 s of its own clip
  BeklemeSayaci = 274;
  RunTo(At(14, 21, 10));
  EXPECT_THAT(Heard(sounds), ElementsAre("#505 14:20:55", "idle 14:21:01"));
}

TEST_F(ClockFixture, TheFirstRequestIsAnsweredBeforeTheFirstFullMinute) {
  Store("5", "1", "0");
  Start(At(14, 19, 30));
  RunTo(At(14, 19, 35) + 0.5 / 86400);
  Request();
  RunTo(At(14, 19, 50));
  EXPECT_THAT(Spoken(), ElementsAre("14:19:36"));
  EXPECT_EQ(Balloons(), 1);
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

// What the voice said, minute by minute: the time of each run.
std::vector<std::string> SaidMinutes() {
  std::vector<std::string> said;
  for (std::size_t i = 0; i < sim::Sounds().size(); ++i)
    if (sim::Sounds()[i].Name == "#100") said.push_back(SpokenTime(sim::Sounds(), i));
  return said;
}

TEST_F(ClockFixture, AMinuteThatTurnsDuringASpokenTimeIsSpokenToo) {
  struct Case {
    const char* name;
    bool boot;
    TDateTime start, request;
    std::vector<std::string> said;
  } cases[] = {
      // The run of the request is in its digits at 15:00: the hour follows it.
      {"request at 14:59:55",
       false,
       At(14, 59, 0),
       At(14, 59, 54) + 0.5 / 86400,
       {"14:59", "15:00"}},
      // The greeting is let finish; the time after it is the new hour's.
      {"boot at 14:59:50", true, At(14, 59, 50), 0, {"15:00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Store("1", "1", "0");
    if (c.boot) sim::SetTickCount(30000);
    Start(c.start);
    if (!c.boot) {
      RunTo(c.request);
      Request();
    }
    RunTo(At(15, 0, 30));
    EXPECT_EQ(SaidMinutes(), c.said);
    // The last balloon shows the minute spoken last, and stays while it is spoken.
    const auto& tray = sim::Shell();
    ASSERT_FALSE(tray.Calls.empty());
    ASSERT_FALSE(sim::Sounds().empty());
    EXPECT_EQ(tray.Calls.back().Message, plat::NIM_DELETE_);
    EXPECT_GT(tray.Calls.back().At, sim::Sounds().back().At);
    ResetProgramState();
  }
}

// A tick that arrives just before the second it was aimed at, or a clock
// that reads a step behind, must not take the second before for it: the
// tick aimed at 15:00:01 would see 15:00:00 a second time.
TEST_F(ClockFixture, ATickJustBeforeItsSecondWaitsForIt) {
  struct Case {
    const char* name;
    std::int32_t early;   // ms every timer event comes early
    std::uint32_t lagMs;  // the local time reads this much behind
  } cases[] = {{"early tick", 12, 0}, {"clock a step behind", 0, 16}, {"both", 9, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto timing = sim::WindowsTiming();
    timing.ClockLagMs = c.lagMs;
    Fresh(timing);
    Store("1", "1", "0");
    Start(At(14, 59, 40));
    RunTo(At(14, 59, 59) + 0.5 / 86400);
    const std::int32_t early = c.early;
    sim::SetTimerLateness([early] { return -early; });
    RunTo(At(15, 0, 30));
    EXPECT_THAT(SpokenMinutes(), ElementsAre("15:00"));
    EXPECT_EQ(Balloons(), 1);
    ResetProgramState();
  }
}

// ---- Punctuality ----------------------------------------------------------

struct WeekCase {
  const char* saatAyar;
  int perDay;
};

class ClockWeek : public ClockFixture, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(ClockWeek, LateTimerEventsLoseNoSecondAndNoAnnouncement) {
  Store(GetParam().saatAyar, "0", "0");
  sim::SetTimerLateness(LateTimers(42));
  Start(At(23, 59, 50, 1));
  // Every second of the week is seen by exactly one tick.
  SecondsSeen seen;
  RunTo(At(0, 0, 0, 9) - 0.5 / 86400);
  EXPECT_EQ(seen.skipped, 0);
  EXPECT_EQ(seen.twice, 0);
  EXPECT_GT(seen.ticks, 7 * 86400);
  EXPECT_EQ(static_cast<int>(Spoken().size()), 7 * GetParam().perDay);
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ClockWeeks, ClockWeek,
                         ::testing::Values(WeekCase{"1", 24}, WeekCase{"2", 48}, WeekCase{"3", 144},
                                           WeekCase{"4", 1440}));

}  // namespace
