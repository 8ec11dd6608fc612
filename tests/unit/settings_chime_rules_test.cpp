// The chime's rules as tables: what `[Zil] Ses=` may name, which minutes are
// announced with the quarters, how many strikes an hour has, what an
// announcement plays, and when the chime starts so that it ends on second 00,
// also against the timing model of Windows' timers and clocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/timer.h"
#include "settings/Zil.h"
#include "sim_fixture.h"

namespace {

using K = TZilKarari;
using T = TZil::TTur;

TEST(ChimeSetting, NamesABuiltInChimeOrAPlainWaveFile) {
  struct Case {
    const char* value;
    std::optional<TZil> chime;
  };
  const Case cases[] = {
      {"", TZil{}},
      {"Ding-dong", TZil{T::Yerlesik, "Ding-dong"}},
      {"Küçük çan", TZil{T::Yerlesik, "Küçük çan"}},
      {"Gong", TZil{T::Yerlesik, "Gong"}},
      {"Üç nota", TZil{T::Yerlesik, "Üç nota"}},
      {"gong", std::nullopt},  // names are exact; a file needs its ".wav"
      {"Kucuk can", std::nullopt},
      {"Gong.wav", TZil{T::Dosya, "Gong.wav"}},
      {"Kuş sesi.WAV", TZil{T::Dosya, "Kuş sesi.WAV"}},
      {"saat 1.5.wav", TZil{T::Dosya, "saat 1.5.wav"}},
      {"zil.mp3", std::nullopt},
      {"zil", std::nullopt},
      {".wav", std::nullopt},
      {"alt\\zil.wav", std::nullopt},
      {"../zil.wav", std::nullopt},
      {"C:zil.wav", std::nullopt},
      {"zil.wav:gizli.wav", std::nullopt},
      {"NUL.wav", std::nullopt},
      {"com1.wav", std::nullopt},
      {"zil.wav ", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<TZil> chime = ZilCoz(c.value);
    EXPECT_EQ(chime, c.chime);
    if (chime) {
      EXPECT_EQ(ZilMetni(*chime), c.value) << "written back as read";
    }
  }
}

TEST(ChimeSetting, TheBuiltInChimesAndTheUsersFile) {
  for (const TYerlesikZil& z : kYerlesikZiller) {
    SCOPED_TRACE(z.Ad);
    const TYerlesikZil* found = YerlesikZil(*ZilCoz(z.Ad));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Kaynak, z.Kaynak);
    EXPECT_GT(z.Sure, 0);
    EXPECT_LE(z.Sure, 3000);
  }
  EXPECT_GT(kVurusSuresi, 0);
  EXPECT_LE(kVurusSuresi, 3000);
  EXPECT_EQ(YerlesikZil(TZil{}), nullptr);
  EXPECT_EQ(YerlesikZil(*ZilCoz("Gong.wav")), nullptr);

  EXPECT_EQ(ZilDosyasi("C:\\Users\\ali\\AppData\\Roaming", *ZilCoz("Gong.wav")),
            "C:\\Users\\ali\\AppData\\Roaming\\BeLMoRa RazI\\Ziller\\Gong.wav");
  EXPECT_EQ(ZilDosyasi("C:\\Users\\ali\\AppData\\Roaming", *ZilCoz("Gong")), "");
  EXPECT_EQ(ZilDosyasi("", *ZilCoz("Gong.wav")), "") << "no application data folder";
}

// The minutes of an hour a schedule announces.
std::vector<int> Announced(int schedule, bool quarters) {
  std::vector<int> minutes;
  for (int m = 0; m < 60; ++m)
    if (DakikaDuyurulur(schedule, quarters, m)) minutes.push_back(m);
  return minutes;
}

TEST(ChimeSchedule, TheQuartersAddToEverySchedule) {
  std::vector<int> everyMinute;
  for (int m = 0; m < 60; ++m) everyMinute.push_back(m);
  struct Case {
    int schedule;
    bool quarters;
    std::vector<int> minutes;
  };
  const Case cases[] = {
      {1, false, {0}},
      {1, true, {0, 15, 30, 45}},
      {2, false, {0, 30}},
      {2, true, {0, 15, 30, 45}},
      {3, false, {0, 10, 20, 30, 40, 50}},
      {3, true, {0, 10, 15, 20, 30, 40, 45, 50}},
      {4, false, everyMinute},
      {4, true, everyMinute},
      {0, false, {}},              // a schedule that is not one announces nothing...
      {0, true, {0, 15, 30, 45}},  // ...but the quarters are a setting of their own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("schedule " + std::to_string(c.schedule) + (c.quarters ? " with quarters" : ""));
    EXPECT_EQ(Announced(c.schedule, c.quarters), c.minutes);
  }
}

TEST(ChimeStrikes, TheHourOnATwelveHourDial) {
  const int hours[] = {0, 1, 11, 12, 13, 23};
  const int strikes[] = {12, 1, 11, 12, 1, 11};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(VurusSayisi(hours[i]), strikes[i]) << hours[i] << ":00";
}

TEST(ChimePlan, WhatAnAnnouncementPlays) {
  const TZil none, gong{T::Yerlesik, "Gong"}, file{T::Dosya, "zil.wav"};
  using D = TDuyuruTuru;
  struct Input {
    D kind;
    int hour, minute;
    TZil chime;
    bool chimesOnly, voiceOn, allowed;
  };
  struct Case {
    const char* name;
    Input in;
    TDuyuruPlani plan;
  };
  const Case cases[] = {
      {"no chime: today's announcement",
       {D::Zamanli, 14, 0, none, false, true, true},
       {false, 0, true}},
      {"chime, then the voice", {D::Zamanli, 14, 30, gong, false, true, true}, {true, 0, true}},
      {"a file of the user's too", {D::Zamanli, 14, 30, file, false, true, true}, {true, 0, true}},
      {"the voice muted keeps the chime",
       {D::Zamanli, 14, 30, gong, false, false, true},
       {true, 0, false}},
      {"the voice muted and no chime: silence",
       {D::Zamanli, 14, 30, none, false, false, true},
       {false, 0, false}},
      {"chimes only, on the hour: chime and strikes",
       {D::Zamanli, 14, 0, gong, true, true, true},
       {true, 2, false}},
      {"chimes only, midnight", {D::Zamanli, 0, 0, gong, true, true, true}, {true, 12, false}},
      {"chimes only, another minute: the chime",
       {D::Zamanli, 14, 15, gong, true, true, true},
       {true, 0, false}},
      {"chimes only with the voice muted",
       {D::Zamanli, 13, 0, gong, true, false, true},
       {true, 1, false}},
      {"chimes only, none chosen: strikes on the hour",
       {D::Zamanli, 23, 0, none, true, true, true},
       {false, 11, false}},
      {"chimes only, none chosen: nothing at :30",
       {D::Zamanli, 23, 30, none, true, true, true},
       {false, 0, false}},
      {"a quiet minute has no chime",
       {D::Zamanli, 14, 0, gong, false, true, false},
       {false, 0, false}},
      {"a quiet hour has no strikes",
       {D::Zamanli, 14, 0, gong, true, true, false},
       {false, 0, false}},
      {"a request speaks, with no chime",
       {D::Istek, 14, 0, gong, false, true, true},
       {false, 0, true}},
      {"a request speaks with chimes only too",
       {D::Istek, 14, 0, gong, true, true, true},
       {false, 0, true}},
      {"a request and the voice muted",
       {D::Istek, 14, 7, gong, true, false, true},
       {false, 0, false}},
      {"the boot greeting has no chime",
       {D::Acilis, 9, 0, gong, true, true, true},
       {false, 0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Input& in = c.in;
    const TDuyuruPlani plan =
        DuyuruPlani(in.kind, in.hour, in.minute, in.chime, in.chimesOnly, in.voiceOn, in.allowed);
    EXPECT_EQ(plan.Zil, c.plan.Zil);
    EXPECT_EQ(plan.Vurus, c.plan.Vurus);
    EXPECT_EQ(plan.Ses, c.plan.Ses);
  }
}

constexpr std::int64_t kMinute = 60000;
constexpr std::int64_t kDay = 86400000;

TEST(ChimeStart, EndsOnSecondZeroOrNotAtAll) {
  // A 2 s chime before 14:31:00; the event was due at tick 1000.
  constexpr std::int64_t k1431 = (14 * 60 + 31) * kMinute;
  constexpr std::int64_t kStart = k1431 - 2000;
  struct Case {
    const char* name;
    std::int64_t read;   // the time of day as read
    std::uint64_t tick;  // the tick count then
    bool idle, quiet;
    TZilZamani decision;
  };
  const Case cases[] = {
      {"on its start", kStart, 1000, true, false, {K::Cal, 60000}},
      {"well ahead: wait for it", kStart - 700, 1000, true, false, {K::Bekle, 700}},
      {"a minute's start ahead", k1431 - kMinute, 1000, true, false, {K::Bekle, 58000}},
      {"an early event", kStart - 15, 985, true, false, {K::Cal, 60015}},
      {"a clock a tick behind", kStart - 15, 1000, true, false, {K::Cal, 60015}},
      {"a clock two steps behind", kStart - 31, 1000, true, false, {K::Cal, 60031}},
      {"two ticks before is not early", kStart - 32, 1000, true, false, {K::Bekle, 32}},
      {"just before, but a late event: wait", kStart - 10, 1016, true, false, {K::Bekle, 10}},
      {"late by less than a tick", kStart + 15, 1015, true, false, {K::Cal, 59985}},
      {"read late by less than two", kStart + 31, 1015, true, false, {K::Cal, 59969}},
      {"late by two ticks: skipped", kStart + 32, 1032, true, false, {K::Atla, 59968}},
      {"a late timer", kStart + 900, 1900, true, false, {K::Atla, 59100}},
      {"read past the minute: the next one", k1431 + 5, 1000, true, false, {K::Bekle, 57995}},
      {"the clock set back: wait again", kStart - 10000, 1000, true, false, {K::Bekle, 10000}},
      {"a clip still playing", kStart, 1000, false, false, {K::Atla, 60000}},
      {"a quiet minute", kStart, 1000, true, true, {K::Atla, 60000}},
      {"early, over a run", kStart - 5, 995, false, false, {K::Atla, 60005}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TZilZamani z = ZilZamani({c.read, c.tick, 1000, 2000, c.idle, c.quiet});
    EXPECT_EQ(z.Karar, c.decision.Karar);
    EXPECT_EQ(z.BeklemeMs, c.decision.BeklemeMs);
  }
}

TEST(ChimeStart, TheMinuteAfterTheLastOfTheDayIsTheNextDaysFirst) {
  EXPECT_EQ(DuyurulacakDakika(kDay - 2000), kDay);
  EXPECT_EQ(DuyurulacakDakika(kDay - kMinute), kDay) << "a minute's own 00 looks to the next";
  EXPECT_EQ(ZilZamani({kDay - 3000, 1000, 1000, 3000, true, false}), (TZilZamani{K::Cal, 60000}));
}

// A chime's timer run as the clock runs it, on a timing of Windows' timers and
// clocks: each event asks ZilZamani, starts the chime when it says so and aims
// the timer where it says.
struct ChimeTiming {
  const char* name;
  sim::Timing timing;
};

void PrintTo(const ChimeTiming& timing, std::ostream* os) { *os << timing.name; }

class ChimeTimer : public SimTest, public testing::WithParamInterface<ChimeTiming> {
 protected:
  static constexpr std::int32_t kLength = 2100;
  // The virtual time of the start of the chime before 14:20:00, the first one
  // after the desktop's 14:19:55.
  static constexpr std::int64_t kFirstStart = 5000 - kLength;

  void SetUp() override {
    SimTest::SetUp();
    sim::SetTiming(GetParam().timing);
    starts_.clear();
    busyUntil_ = 0;
    timer_ = plat::Make<plat::TTimer>(&app());
    timer_->OnTimer = [this](plat::TObject*) { Event(); };
    Aim(1);
  }
  static void RunTo(std::int64_t virtualMs) {
    sim::Advance(static_cast<std::uint64_t>(virtualMs) - sim::Now());
  }
  // The minutes that had their chime, counted from 14:20 by the clock as read,
  // and where each chime ended against its minute by the exact clock.
  std::vector<std::int64_t> Chimed() const {
    std::vector<std::int64_t> minutes;
    for (const Start& s : starts_) minutes.push_back((s.minute - k1420) / kMinute);
    return minutes;
  }
  std::vector<std::int64_t> Ends() const {
    std::vector<std::int64_t> ends;
    for (const Start& s : starts_) ends.push_back(s.at + kLength - s.minute);
    return ends;
  }

 public:
  void BusyFor(std::uint64_t ms) { busyUntil_ = sim::Now() + ms; }

 private:
  std::uint64_t busyUntil_ = 0;  // the sequencer speaks until then
  static constexpr std::int64_t k1420 = (14 * 60 + 20) * kMinute;
  struct Start {
    std::int64_t at, minute;  // the exact time of day it started; its minute as read
  };
  static std::int64_t DayMs(plat::TDateTime t) { return std::llround(t * kDay) % kDay; }

  void Event() {
    const std::int64_t read = DayMs(plat::Time());
    const TZilZamani z = ZilZamani({read, plat::TickCount64(), aimedAt_ + timer_->Interval(),
                                    kLength, sim::Now() >= busyUntil_, false});
    if (z.Karar == K::Cal)
      starts_.push_back({DayMs(sim::WallClockAt(sim::Now())), DuyurulacakDakika(read)});
    Aim(z.BeklemeMs);
  }
  void Aim(std::uint32_t ms) {
    if (timer_->Interval() == ms) timer_->Restart();
    timer_->SetInterval(ms);
    timer_->SetEnabled(true);
    aimedAt_ = plat::TickCount64();
  }

  plat::TTimer* timer_ = nullptr;
  std::uint64_t aimedAt_ = 0;
  std::vector<Start> starts_;
};

TEST_P(ChimeTimer, EveryMinuteItsChimeEndingOnSecondZero) {
  RunTo(kFirstStart + 30 * kMinute - 1000);
  std::vector<std::int64_t> all;
  for (int m = 0; m < 30; ++m) all.push_back(m);
  EXPECT_EQ(Chimed(), all);
  // Never before its minute by more than a clock tick; after it by no more than
  // the clock the program reads is behind, and a clock tick either way.
  const auto lag = static_cast<std::int64_t>(GetParam().timing.ClockLagMs);
  EXPECT_THAT(Ends(), testing::Each(testing::AllOf(testing::Gt(-kSaatTanesiMs),
                                                   testing::Lt(lag + kZilPayiMs))));
}

TEST_P(ChimeTimer, AChimeThatCanNoLongerEndOnZeroIsSkipped) {
  struct Case {
    const char* name;
    std::function<void(ChimeTimer&)> disturb;  // a second before the chime of 14:22
    std::vector<std::int64_t> chimed;          // from 14:20, by the clock as read
  };
  const Case cases[] = {
      {"undisturbed", [](ChimeTimer&) {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"a late timer",
       [](ChimeTimer&) { sim::SetTimerLateness([n = 0]() mutable { return n++ == 0 ? 100 : 0; }); },
       {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"the clock set forward over its start",
       [](ChimeTimer&) { sim::ShiftWallClock(1.5 / 86400); },
       {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"the clock set back: it waits for its start again",
       [](ChimeTimer&) { sim::ShiftWallClock(-30.0 / 86400); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"a resume from sleep",
       [](ChimeTimer&) {
         sim::SetTimerLateness([n = 0]() mutable { return n++ == 0 ? 10 * 60000 + 500 : 0; });
       },
       {0, 1, 13, 14, 15}},
      {"a run under way",
       [](ChimeTimer& t) { t.BusyFor(5000); },
       {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    RunTo(kFirstStart + 2 * kMinute - 1000);
    c.disturb(*this);
    RunTo(kFirstStart + 16 * kMinute - 1000);
    EXPECT_EQ(Chimed(), c.chimed);
    const auto lag = static_cast<std::int64_t>(GetParam().timing.ClockLagMs);
    EXPECT_THAT(Ends(), testing::Each(testing::Lt(lag + kZilPayiMs))) << "never late";
  }
}

sim::Timing Lagging() {
  sim::Timing t = sim::WindowsTiming(false, 9000);
  t.ClockLagMs = 16;
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Timings, ChimeTimer,
    testing::Values(ChimeTiming{"Exact", sim::Timing{}},
                    ChimeTiming{"Windows", sim::WindowsTiming()},
                    ChimeTiming{"KeepingPhase", sim::WindowsTiming(true, 3000)},
                    ChimeTiming{"ClockReadATickBehind", Lagging()}),
    [](const testing::TestParamInfo<ChimeTiming>& info) { return std::string(info.param.name); });

}  // namespace
