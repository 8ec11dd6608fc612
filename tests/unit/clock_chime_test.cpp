// The chime that ends on second 00, the clock that only strikes, and the
// quarter hours, through the whole program on the timing model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/application.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"
#include "settings/Zil.h"
#include "wave_images.h"

namespace {

using plat::TDateTime;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kDingDong = "#1100";  // 2000 ms
constexpr const char* kVurus = "#1150";
constexpr double kMs = 1.0 / kMsPerDay;

class ChimeClock : public ProgramTest {
 protected:
  void Ini(const std::string& lines) const { WriteFile(dir() / EkAyarDosyaAdi, lines); }
  static void Request() { frmAna->adas1Click(frmAna->adas1); }

  // The minutes (hh:mm) whose chime `name` ended within kZilPayiMs of their
  // second 00, and how many chimes did not.
  struct Chimes {
    std::vector<std::string> minutes;
    int offBeat = 0;
  };
  static Chimes ChimesOf(const char* name, std::int32_t lengthMs, std::size_t fromSound = 0) {
    Chimes c;
    for (std::size_t i = fromSound; i < sim::Sounds().size(); ++i) {
      if (sim::Sounds()[i].Name != name) continue;
      const auto end = std::llround(WallAt(sim::Sounds()[i].At) * kMsPerDay) + lengthMs;
      const auto fromMinute = (end + 30000) % 60000 - 30000;
      if (std::abs(fromMinute) < kZilPayiMs)
        c.minutes.push_back(
            plat::FormatDateTime("hh:mm", static_cast<double>(end - fromMinute) / kMsPerDay));
      else
        ++c.offBeat;
    }
    return c;
  }
  static int Count(const char* name, std::size_t fromSound = 0) {
    int n = 0;
    for (std::size_t i = fromSound; i < sim::Sounds().size(); ++i)
      n += sim::Sounds()[i].Name == name;
    return n;
  }
  // Calls that stop the sound playing.
  static int Stops(std::size_t fromSound = 0) { return Count("", fromSound); }
};

// ---- Before the minute, on each schedule, with and without the quarters ----

struct ScheduleCase {
  const char* saatAyar;
  bool ceyrekler;
  std::vector<std::string> minutes;  // announced from 13:59:30 to 14:46:30
};

class ChimeSchedule : public ChimeClock, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ChimeSchedule, EachAnnouncedMinuteIsChimedToSecondZeroAndThenSpoken) {
  const auto& c = GetParam();
  Store(c.saatAyar, "1", "0");
  Ini(std::string("[Zil]\r\nSes=Ding-dong\r\n[Takvim]\r\nCeyrekler=") + (c.ceyrekler ? "1" : "0") +
      "\r\n");
  Start(At(13, 59, 30));
  RunTo(At(14, 46, 30));
  const Chimes chimes = ChimesOf(kDingDong, 2000);
  EXPECT_EQ(chimes.minutes, c.minutes);
  EXPECT_EQ(chimes.offBeat, 0);
  EXPECT_EQ(SpokenMinutes(), c.minutes);
}

std::vector<std::string> EveryMinute() {
  std::vector<std::string> all;
  for (int m = 0; m <= 46; ++m) all.push_back(plat::FormatDateTime("hh:mm", At(14, m, 0)));
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    ChimeSchedules, ChimeSchedule,
    ::testing::Values(
        ScheduleCase{"1", false, {"14:00"}}, ScheduleCase{"2", false, {"14:00", "14:30"}},
        ScheduleCase{"3", false, {"14:00", "14:10", "14:20", "14:30", "14:40"}},
        ScheduleCase{"4", false, EveryMinute()},
        ScheduleCase{"1", true, {"14:00", "14:15", "14:30", "14:45"}},
        ScheduleCase{"2", true, {"14:00", "14:15", "14:30", "14:45"}},
        ScheduleCase{"3", true, {"14:00", "14:10", "14:15", "14:20", "14:30", "14:40", "14:45"}},
        ScheduleCase{"4", true, EveryMinute()},
        ScheduleCase{"0", true, {"14:00", "14:15", "14:30", "14:45"}}));

TEST_F(ChimeClock, WithoutTheKeysTheClockIsAsBefore) {
  Store("4", "1", "0");
  Start(At(13, 59, 30));
  RunTo(At(14, 16, 30));
  EXPECT_FALSE(frmAna->tmrZil->Enabled());
  for (const auto& s : sim::Sounds()) EXPECT_NE(s.Name.substr(0, 3), "#11") << s.Name;
  EXPECT_EQ(SpokenMinutes().size(), 17u);
}

// ---- Skipped, never late ---------------------------------------------------

// Each disturbance comes at 14:00:57.5, half a second before the chime for
// 14:01 is due to start; that minute has no chime, the next one has.
struct SkipCase {
  const char* name;
  int lateMs;         // the timer events that follow come this late (a resume, a busy loop)
  double shiftMs;     // the clock is set on by this much
  bool chimedAt1401;  // a clock set back only waits longer
};

class ChimeSkip : public ChimeClock, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(ChimeSkip, AChimeThatCanNoLongerEndOnTheMinuteIsLeftOut) {
  const auto& c = GetParam();
  Store("4", "1", "0");
  Ini("[Zil]\r\nSes=Ding-dong\r\n");
  // The events due in the next second come late.
  std::uint64_t lateUntil = 0;
  sim::SetTimerLateness([&] { return sim::Now() < lateUntil ? c.lateMs : 0; });
  Start(At(14, 0, 30));
  RunTo(At(14, 0, 57) + 500 * kMs);
  lateUntil = sim::Now() + 1000;
  if (c.shiftMs != 0) sim::ShiftWallClock(c.shiftMs * kMs);
  RunTo(At(14, 2, 30));
  const Chimes chimes = ChimesOf(kDingDong, 2000);
  EXPECT_EQ(chimes.offBeat, 0);
  if (c.chimedAt1401)
    EXPECT_THAT(chimes.minutes, ElementsAre("14:01", "14:02"));
  else
    EXPECT_THAT(chimes.minutes, ElementsAre("14:02"));
}

INSTANTIATE_TEST_SUITE_P(ChimeSkips, ChimeSkip,
                         ::testing::Values(SkipCase{"LateTimer", 600, 0, false},
                                           SkipCase{"Resume", 4000, 0, false},
                                           SkipCase{"ClockSetOn", 0, 1000, false},
                                           SkipCase{"ClockSetBack", 0, -5000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Over silence only ------------------------------------------------------

TEST_F(ChimeClock, ARunUnderWayKeepsTheChimeOutAndTheMinuteIsStillSpoken) {
  Store("4", "1", "0");
  Ini("[Zil]\r\nSes=Ding-dong\r\n");
  Start(At(14, 0, 30));
  RunTo(At(14, 0, 52) + 500 * kMs);
  Request();  // spoken from 14:00:53 until after 14:00:58
  RunTo(At(14, 2, 30));
  EXPECT_THAT(ChimesOf(kDingDong, 2000).minutes, ElementsAre("14:02"));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:00", "14:01", "14:02"));
}

TEST_F(ChimeClock, AnIdleClipDueJustBeforeTheChimeWaitsUntilAfterTheAnnouncement) {
  Store("1", "1", "0");
  Ini("[Zil]\r\nSes=Ding-dong\r\n");
  Start(At(13, 59, 30));
  // Due at the tick of 13:59:56: its 2150 ms would run past the chime's start.
  RunTo(At(13, 59, 55) + 500 * kMs);
  BeklemeSayaci = 1000;
  const auto from = sim::Sounds().size();
  RunTo(At(14, 0, 30));
  EXPECT_THAT(ChimesOf(kDingDong, 2000).minutes, ElementsAre("14:00"));
  const auto clips = Clips(from);
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front(), kDingDong) << "nothing before the chime";
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:00"));
}

// ---- The hour's strikes ----------------------------------------------------

struct StrikeCase {
  int hour;
  const char* ses;  // the chime, or none
  int strikes;
};

class ChimeStrikes : public ChimeClock, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ChimeStrikes, OnlyChimesStrikeTheHourOnATwelveHourDialAndSayNothing) {
  const auto& c = GetParam();
  Store("1", "1", "0");
  Ini(std::string("[Zil]\r\nSes=") + c.ses + "\r\nYalniz=1\r\n");
  const TDateTime hour = c.hour == 0 ? At(0, 0, 0) : At(c.hour, 0, 0);
  Start(hour - 30000 * kMs);
  RunTo(hour + 30000 * kMs);
  EXPECT_EQ(Count(kVurus), c.strikes);
  EXPECT_EQ(ChimesOf(kDingDong, 2000).minutes.size(), std::string(c.ses).empty() ? 0u : 1u);
  EXPECT_THAT(Spoken(), IsEmpty());
  // The first stroke on second 00, the next as each one's ring ends.
  std::vector<std::int64_t> at;
  for (const auto& s : sim::Sounds())
    if (s.Name == kVurus) at.push_back(std::llround((WallAt(s.At) - hour) * kMsPerDay));
  ASSERT_FALSE(at.empty());
  EXPECT_LT(at.front(), 40);
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], kVurusSuresi, 20);
}

INSTANTIATE_TEST_SUITE_P(ChimeStrikeHours, ChimeStrikes,
                         ::testing::Values(StrikeCase{0, "Ding-dong", 12},
                                           StrikeCase{1, "Ding-dong", 1},
                                           StrikeCase{12, "Ding-dong", 12}, StrikeCase{13, "", 1},
                                           StrikeCase{23, "", 11}));

TEST_F(ChimeClock, OnlyChimesAtAnotherMinuteIsTheChimeAloneAndARequestStillSpeaks) {
  Store("2", "1", "0");
  Ini("[Zil]\r\nSes=Ding-dong\r\nYalniz=1\r\n");
  Start(At(14, 29, 30));
  RunTo(At(14, 30, 30));
  EXPECT_THAT(ChimesOf(kDingDong, 2000).minutes, ElementsAre("14:30"));
  EXPECT_EQ(Count(kVurus), 0);
  EXPECT_THAT(Spoken(), IsEmpty());
  Request();
  RunTo(At(14, 30, 45));
  EXPECT_THAT(Spoken(), ElementsAre("14:30:31"));
}

TEST_F(ChimeClock, ARequestDuringTheStrikesEndsThemAndSpeaks) {
  Store("1", "1", "0");
  Ini("[Zil]\r\nYalniz=1\r\n");
  Start(At(22, 59, 30));
  RunTo(At(23, 0, 5) + 500 * kMs);  // 11 strikes, until 23:00:16.5
  Request();
  RunTo(At(23, 0, 30));
  EXPECT_LE(Count(kVurus), 5) << "none after the answer";
  EXPECT_THAT(Spoken(), ElementsAre("23:00:06"));
}

// The hour was struck on its own tick; a request later in that minute is
// answered (the balloon, the voice being off) and strikes nothing again.
TEST_F(ChimeClock, ARequestInTheStruckMinuteStrikesNothingAgain) {
  Store("1", "1", "1");
  Ini("[Zil]\r\nYalniz=1\r\n");
  Start(At(9, 59, 30));
  RunTo(At(10, 0, 40));
  ASSERT_EQ(Count(kVurus), 10);
  const auto balloons = sim::Shell().Calls.size();
  Request();
  RunTo(At(10, 1, 30));
  EXPECT_EQ(Count(kVurus), 10);
  EXPECT_GT(sim::Shell().Calls.size(), balloons) << "the request is answered";
}

// The nights the clock changes (a zone at UTC+1 with summer time): going
// back at 03:00 it shows 02:00 again and strikes two; going forward at 02:00
// it shows 03:00 and strikes three. Each hour has its one chime.
struct DstStrikeCase {
  const char* name;
  TDateTime before;  // local, 30 s before the change
  int strikes;
};

class ChimeDst : public ChimeClock, public ::testing::WithParamInterface<DstStrikeCase> {};

TEST_P(ChimeDst, TheHourTheClockShowsIsStruckOnce) {
  sim::SetTimeZone({60, true});
  Store("1", "1", "1");
  Ini("[Zil]\r\nSes=Ding-dong\r\nYalniz=1\r\n");
  Start(GetParam().before);
  sim::Advance(60000);
  EXPECT_EQ(Count(kVurus), GetParam().strikes);
  EXPECT_EQ(Count(kDingDong), 1);
  // The chime ends and the first stroke starts on the instant of the change.
  const std::uint64_t change = 30000;
  std::vector<std::uint64_t> at;
  for (const auto& s : sim::Sounds()) at.push_back(s.At);
  ASSERT_GE(at.size(), 2u);
  EXPECT_NEAR(static_cast<double>(at[0]), change - 2000.0, kZilPayiMs);
  EXPECT_NEAR(static_cast<double>(at[1]), static_cast<double>(change), 40);
  sim::Advance(3600000);
  EXPECT_EQ(Count(kDingDong), 2) << "and the next hour its own";
}

INSTANTIATE_TEST_SUITE_P(
    ChimeDsts, ChimeDst,
    ::testing::Values(DstStrikeCase{"Back", plat::EncodeDateTime(2004, 10, 31, 2, 59, 30), 2},
                      DstStrikeCase{"Forward", plat::EncodeDateTime(2004, 3, 28, 1, 59, 30), 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Quiet, muted, asked for -----------------------------------------------

struct QuietCase {
  const char* name;
  const char* quiet;  // the quiet hours
  bool chimed;
};

class ChimeQuiet : public ChimeClock, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(ChimeQuiet, TheQuietRulesOfTheAnnouncedMinuteDecide) {
  Store("1", "1", "0");
  Ini(std::string("[Zil]\r\nSes=Ding-dong\r\n[Sessizlik]\r\nSessizSaatler=1\r\n") +
      GetParam().quiet);
  Start(At(13, 59, 30));
  RunTo(At(14, 0, 30));
  EXPECT_EQ(ChimesOf(kDingDong, 2000).minutes.size(), GetParam().chimed ? 1u : 0u);
  EXPECT_EQ(SpokenMinutes().size(), GetParam().chimed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ChimeQuietMinutes, ChimeQuiet,
    ::testing::Values(QuietCase{"QuietFromTheMinute", "Baslangic=14:00\r\nBitis=15:00\r\n", false},
                      QuietCase{"QuietUntilTheMinute", "Baslangic=13:00\r\nBitis=14:00\r\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChimeClock, TheVoicesMuteLeavesTheChimeAndTheBalloonSilent) {
  Store("1", "1", "1");  // "Razi Bilgisini Konuşarak Söylemesin.."
  Ini("[Zil]\r\nSes=Ding-dong\r\n");
  Start(At(13, 59, 30));
  RunTo(At(14, 0, 30));
  EXPECT_THAT(ChimesOf(kDingDong, 2000).minutes, ElementsAre("14:00"));
  EXPECT_THAT(Spoken(), IsEmpty());
  EXPECT_NE(frmAna->Baloncuk->InfoFlags & plat::NIIF_NOSOUND_, 0u) << "the chime is its sound";
}

TEST_F(ChimeClock, ARequestNeverChimes) {
  Store("1", "1", "0");
  Ini("[Zil]\r\nSes=Ding-dong\r\n");
  Start(At(14, 10, 0));
  RunTo(At(14, 10, 20));
  Request();
  RunTo(At(14, 10, 40));
  EXPECT_THAT(Clips().front(), "#100");
  EXPECT_EQ(Count(kDingDong), 0);
}

// A chime under way, at 13:59:59, is stopped at once by each of these.
struct StopCase {
  const char* name;
  void (*act)();
  bool spoken;  // the minute is then spoken
};

class ChimeStop : public ChimeClock, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ChimeStop, AChimePlayingStopsAtOnce) {
  // The chime as long as the built-in one: two seconds.
  sim::SetWaveResource(kDingDong,
                       wave::Riff({wave::Chunk("fmt ", wave::FormatBody(wave::Pcm(1, 8000, 16))),
                                   wave::Chunk("data", wave::Bytes(32000, 1))}));
  Store("1", "1", "0");
  Ini("[Zil]\r\nSes=Ding-dong\r\n");
  Start(At(13, 59, 30));
  RunTo(At(13, 59, 59));
  ASSERT_EQ(Count(kDingDong), 1);
  const auto from = sim::Sounds().size();
  GetParam().act();
  EXPECT_EQ(Stops(from), 1);
  RunTo(At(14, 0, 30));
  EXPECT_EQ(SpokenMinutes(from).size(), GetParam().spoken ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ChimeStops, ChimeStop,
    ::testing::Values(StopCase{"SaatiSustur", [] { frmAna->SaatiSustur1Click(nullptr); }, true},
                      StopCase{"SessizKal", [] { frmAna->SessizKal(TSusturma::BirSaat); }, false},
                      StopCase{"Request", [] { frmAna->adas1Click(nullptr); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The user's chime ------------------------------------------------------

class UserChime : public ChimeClock {
 protected:
  void SetUp() override {
    ChimeClock::SetUp();
    sim::SetAppDataDir((dir() / "AppData").string());
    std::filesystem::create_directories(folder());
  }
  std::filesystem::path folder() const { return dir() / "AppData" / AyarKlasoruAdi / "Ziller"; }
  static std::string Text(const wave::Bytes& b) { return {b.begin(), b.end()}; }
};

TEST_F(UserChime, IsCheckedOncePlayedFromMemoryAtTheVoicesLevelAndEndsOnTheMinute) {
  const wave::Bytes image = wave::Image(wave::Pcm(1, 22050, 16), 1500);
  WriteFile(folder() / "Benim.wav", Text(image));
  Store("1", "1", "0");
  Ini("[Zil]\r\nSes=Benim.wav\r\n[Ses]\r\nDuzey=50\r\n");
  Start(At(14, 59, 30));
  RunTo(At(14, 59, 40));
  std::filesystem::remove(folder() / "Benim.wav");  // read once, at start
  RunTo(At(16, 0, 30));
  std::vector<std::int64_t> ends;
  for (const auto& s : sim::Sounds())
    if (s.Name.empty() && !s.Data.empty()) {  // no copy of a voice clip
      EXPECT_EQ(s.Data, *plat::ScaledWave(image, 50));
      ends.push_back(std::llround(WallAt(s.At) * kMsPerDay) + 1500);
    }
  ASSERT_EQ(ends.size(), 2u);
  for (const auto end : ends) EXPECT_LT(std::abs((end + 30000) % 60000 - 30000), kZilPayiMs);
  EXPECT_THAT(SpokenMinutes(), ElementsAre("15:00", "16:00"));
}

TEST_F(UserChime, AFileThatFailsIsToldOnceAndTheClockSpeaksWithoutAChime) {
  WriteFile(folder() / "Uzun.wav", Text(wave::Image(wave::Pcm(1, 8000, 8), 11000)));
  Store("1", "1", "0");
  Ini("[Zil]\r\nSes=Uzun.wav\r\n");
  std::vector<std::string> balloons;
  Start(At(14, 59, 30));
  frmAna->Baloncuk->OnShow = [&](plat::TObject*) {
    balloons.push_back(plat::Utf8(frmAna->Baloncuk->TipInfo));
  };
  RunTo(At(16, 0, 30));
  ASSERT_GE(balloons.size(), 1u);
  EXPECT_THAT(balloons[0], ::testing::HasSubstr("Uzun.wav"));
  EXPECT_EQ(balloons.size(), 3u) << "told once, then the two hours";
  for (const auto& s : sim::Sounds()) EXPECT_FALSE(s.Name.empty()) << "only the voice";
  EXPECT_THAT(SpokenMinutes(), ElementsAre("15:00", "16:00"));
  EXPECT_FALSE(frmAna->tmrZil->Enabled());
}

// ---- The keys --------------------------------------------------------------

struct KeyCase {
  const char* ini;
  TZil zil;
  bool yalniz, ceyrekler;
  bool told;
};

class ChimeKeys : public IniSettingsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ChimeKeys, AreReadWithTheirDefaultsAndABadValueIsTold) {
  const auto& c = GetParam();
  WriteFile(dir() / EkAyarDosyaAdi, c.ini);
  EXPECT_EQ(EkAyarlariOku().size(), c.told ? 1u : 0u);
  EXPECT_EQ(EkAyarlar.Zil, c.zil);
  EXPECT_EQ(EkAyarlar.YalnizZil, c.yalniz);
  EXPECT_EQ(EkAyarlar.Ceyrekler, c.ceyrekler);
}

TEST_F(IniSettingsTest, TheChimeKeysAreWrittenAndReadBackWithATurkishName) {
  EkAyarlar.Zil = *ZilCoz("Küçük çan");
  EkAyarlar.YalnizZil = EkAyarlar.Ceyrekler = true;
  const TEkAyarlar yazilan = EkAyarlar;
  EkAyarlariYaz(yazilan);
  FreshReader();
  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  EXPECT_EQ(EkAyarlar.Zil, yazilan.Zil);
  EXPECT_TRUE(EkAyarlar.YalnizZil && EkAyarlar.Ceyrekler);
}

INSTANTIATE_TEST_SUITE_P(
    ChimeKeyValues, ChimeKeys,
    ::testing::Values(
        KeyCase{"", {}, false, false, false},
        KeyCase{"[Zil]\r\nSes=Gong\r\nYalniz=1\r\n[Takvim]\r\nCeyrekler=1\r\n",
                {TZil::TTur::Yerlesik, "Gong"},
                true,
                true,
                false},
        KeyCase{"[Zil]\r\nSes=a.WAV\r\n", {TZil::TTur::Dosya, "a.WAV"}, false, false, false},
        KeyCase{"[Zil]\r\nSes=..\\\\x.wav\r\n", {}, false, false, true},
        KeyCase{"[Zil]\r\nYalniz=2\r\n", {}, false, false, true},
        KeyCase{"[Takvim]\r\nCeyrekler=evet\r\n", {}, false, false, true}));

}  // namespace
