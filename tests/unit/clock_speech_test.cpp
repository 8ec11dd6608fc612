// The announcement and the speech sequencer, in virtual time: which clips
// play at which millisecond after SaatiBildir, and what the balloon does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/Konusma.h"
#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/kernel.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"

namespace {

using ::testing::ElementsAre;
using Clip = std::pair<std::string, std::uint64_t>;  // name, ms after SaatiBildir

class Sequencer : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The sequencer's own schedule, to the millisecond; the clock's tests
    // run it on the system's timer granularity.
    sim::SetTiming(sim::Timing{});
    sim::SetWallClock(At(14, 20, 0));
    // frmAna is used from here on, so the form has to be created before its timer can be stopped.
    app().CreateForm(frmAna);
    // The sequencer alone: no splash, so no clock tick rewrites the digits.
    frmAna->tmrTray->SetEnabled(false);
    // The starting point is speech without a balloon; here "0" in Sessiz means that speech is on.
    // Tests that look at the balloon switch it on themselves.
    AyarKaydi.BalonGoster = "0";
    AyarKaydi.Sessiz = "0";
  }

  // What the clock tick leaves in the digits at hh:mm.
  static void Digits(std::string_view hhmm) {
    // Takes four digits without a colon: "1420" gives "1", "4", "2" and "0". With fewer than three
    // characters, substr would throw.
    SaatOnlar = hhmm.substr(0, 1);
    SaatBirler = hhmm.substr(1, 1);
    DakikaOnlar = hhmm.substr(2, 1);
    DakikaBirler = hhmm.substr(3, 1);
  }

  // Announces now and lets the run end; the clips it played, timed from the call.
  std::vector<Clip> Announce(std::uint64_t runFor = 30000) {
    start_ = sim::Now();
    firstSound_ = sim::Sounds().size();
    firstCall_ = sim::Shell().Calls.size();
    frmAna->SaatiBildir();
    sim::Advance(runFor);
    return ClipsSinceStart();
  }
  // Announces now: the run plays `clips` and ends `stop` ms after the call,
  // taking the balloon's icon away, its greeting given.
  void ExpectRun(const std::vector<Clip>& clips, std::uint64_t stop) {
    EXPECT_EQ(Announce(), clips);
    ASSERT_THAT(ShellMessagesSinceStart(), ElementsAre(plat::NIM_DELETE_));
    EXPECT_EQ(sim::Shell().Calls.back().At - start_, stop);
    EXPECT_FALSE(frmAna->tmrSaatOku->Enabled());
    EXPECT_EQ(frmAna->tmrSaatOku->Interval(), 1u);
    EXPECT_EQ(OkumaAdimi, 0);
    EXPECT_FALSE(AcilisModu);
  }
  std::vector<Clip> ClipsSinceStart() const {
    std::vector<Clip> clips;
    for (std::size_t i = firstSound_; i < sim::Sounds().size(); ++i)
      clips.emplace_back(sim::Sounds()[i].Name, sim::Sounds()[i].At - start_);
    return clips;
  }
  std::vector<std::uint32_t> ShellMessagesSinceStart() const {
    std::vector<std::uint32_t> messages;
    for (std::size_t i = firstCall_; i < sim::Shell().Calls.size(); ++i)
      messages.push_back(sim::Shell().Calls[i].Message);
    return messages;
  }

  std::uint64_t start_ = 0;
  std::size_t firstSound_ = 0;
  std::size_t firstCall_ = 0;
};

TEST_F(Sequencer, SpeaksEachTimeClipByClipAtItsScheduledMoments) {
  struct Case {
    const char* hhmm;
    bool boot;
    std::vector<Clip> clips;
    std::uint64_t stop;  // step 9, seen as its RemoveFromTray
  } cases[] = {
      // The minute's units 0 is not spoken: its step keeps the 610 ms.
      {"1420",
       false,
       {{"#100", 0}, {"#10", 1000}, {"#4", 1340}, {"#20", 1950}, {"#501", 4170}},
       8170},
      {"0745",
       true,
       {{"#500", 0},
        {"#100", 8500},
        {"#1000", 9500},
        {"#7", 10190},
        {"#40", 10690},
        {"#5", 11330},
        {"#501", 12900}},
       16900},
      {"0000", false, {{"#100", 0}, {"#1000", 1000}, {"#1000", 2380}, {"#501", 4760}}, 8760},
      {"1007",
       false,
       {{"#100", 0}, {"#10", 1000}, {"#1000", 1680}, {"#7", 2370}, {"#501", 3870}},
       7870},
      {"0905",
       false,
       {{"#100", 0}, {"#1000", 1000}, {"#9", 1690}, {"#1000", 2400}, {"#5", 3090}, {"#501", 4660}},
       8660},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hhmm);
    Digits(c.hhmm);
    AcilisModu = c.boot;
    ExpectRun(c.clips, c.stop);
  }
}

TEST_F(Sequencer, EveryMinuteOfTheDayIsPlayedAsItsFormalPlan) {
  for (int saat = 0; saat < 24; ++saat) {
    for (int dakika = 0; dakika < 60; ++dakika) {
      const std::string hhmm = std::to_string(10000 + saat * 100 + dakika).substr(1);
      SCOPED_TRACE(hhmm);
      std::vector<Clip> planned;
      std::uint64_t at = 0;
      for (const TKonusmaAdimi& adim : ResmiSaatPlani(saat, dakika)) {
        if (adim.Ses != 0) planned.emplace_back("#" + std::to_string(adim.Ses), at);
        at += static_cast<std::uint64_t>(adim.SureMs);
      }
      Digits(hhmm);
      ASSERT_EQ(Announce(15000), planned);
      // The run ends when the last step's time is up.
      ASSERT_EQ(sim::Shell().Calls.back().At - start_, at);
    }
  }
}

TEST_F(Sequencer, TheEverydayWordingSpeaksItsClipsAtTheirSteps) {
  struct Case {
    const char* hhmm;
    bool gunBolumu;
    bool boot;
    std::vector<Clip> clips;
    std::uint64_t stop;
  } cases[] = {
      // "Öğleden sonra saat ikiyi beş geçiyor."
      {"1405", true, false, {{"#1204", 0}, {"#1212", 1520}, {"#5", 2110}, {"#1290", 2680}}, 3370},
      // "Öğleden sonra saat beşe yirmi üç var.": the next hour, the part of the day now's.
      {"1637",
       true,
       false,
       {{"#1204", 0}, {"#1235", 1520}, {"#20", 2040}, {"#3", 2650}, {"#1291", 3250}},
       3690},
      {"2345", true, false, {{"#1201", 0}, {"#1242", 830}, {"#1292", 1620}, {"#1291", 2250}}, 2690},
      {"1230", false, false, {{"#1200", 0}, {"#1293", 490}}, 1060},
      {"0000", true, false, {{"#1206", 0}}, 970},
      {"0000", false, false, {{"#1200", 0}, {"#1262", 490}}, 1300},
      // The greeting, then the sentence.
      {"0745",
       true,
       true,
       {{"#500", 0}, {"#1202", 8500}, {"#1238", 9460}, {"#1292", 10180}, {"#1291", 10810}},
       11250},
  };
  frmAna->EkAyarlar.Bicim = TKonusmaBicimi::Gunluk;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hhmm) + (c.gunBolumu ? " with the part of the day" : ""));
    frmAna->EkAyarlar.GunBolumu = c.gunBolumu;
    Digits(c.hhmm);
    AcilisModu = c.boot;
    ExpectRun(c.clips, c.stop);
  }
}

TEST_F(Sequencer, AnEverydayRunSpeaksALaterMinuteOnlyWhileItSharesWhatHasBeenSaid) {
  struct Case {
    const char* first;
    const char* second;  // announced 500 ms after the first
    std::vector<Clip> clips;
  } cases[] = {
      // "Öğleden sonra saat," said: it goes on with half past.
      {"1429", "1430", {{"#1204", 0}, {"#1272", 1520}}},
      // "Sabah saat," said, and noon is "Öğlen saat": the first ends, then noon.
      {"1159",
       "1200",
       {{"#1202", 0},
        {"#1242", 960},
        {"#1", 1750},
        {"#1291", 2260},
        {"#1203", 2700},
        {"#1262", 3620}}},
  };
  frmAna->EkAyarlar.Bicim = TKonusmaBicimi::Gunluk;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    Digits(c.first);
    start_ = sim::Now();
    firstSound_ = sim::Sounds().size();
    frmAna->SaatiBildir();
    sim::Advance(500);
    Digits(c.second);
    frmAna->SaatiBildir();
    sim::Advance(30000);
    EXPECT_EQ(ClipsSinceStart(), c.clips);
    EXPECT_FALSE(frmAna->tmrSaatOku->Enabled());
  }
}

// In the second case the new introduction starts at 8270, which is the closing clip at 4270 plus
// its 4000 ms: the queued minute takes the place of the first run's stop.
TEST_F(Sequencer, AMinuteAnnouncedDuringARunIsTheLastOneSpokenAndNeverMixedIn) {
  struct Case {
    const char* name;
    std::uint64_t secondAt;  // ms after the first announcement
    std::vector<Clip> clips;
  } cases[] = {
      // Before the run's digits: it speaks the new minute instead.
      {"before the digits",
       500,
       {{"#100", 0}, {"#10", 1000}, {"#4", 1340}, {"#30", 1950}, {"#501", 4250}}},
      // During them: the run ends, then the new minute from the introduction.
      {"during the digits",
       1500,
       {{"#100", 0},
        {"#10", 1000},
        {"#4", 1340},
        {"#20", 1950},
        {"#9", 2560},
        {"#501", 4270},
        {"#100", 8270},
        {"#10", 9270},
        {"#4", 9610},
        {"#30", 10220},
        {"#501", 12520}}},
  };
  AyarKaydi.BalonGoster = "1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Digits("1429");
    start_ = sim::Now();
    firstSound_ = sim::Sounds().size();
    frmAna->SaatiBildir();
    sim::Advance(c.secondAt);
    Digits("1430");
    frmAna->SaatiBildir();
    // Counted after the second announcement, so both balloons are already in. Exactly one more
    // message may follow, which means that a first run with a minute queued behind it must not
    // remove the icon when it ends.
    const auto balloon = sim::Shell().Calls.size();
    sim::Advance(30000);
    EXPECT_EQ(ClipsSinceStart(), c.clips);
    // The balloon of the minute spoken last stays until its speech ends.
    ASSERT_EQ(sim::Shell().Calls.size(), balloon + 1);
    // The removal belongs to the last run: 4250 + 4000 = 8250 in the first case, 12520 + 4000 =
    // 16520 in the second.
    EXPECT_EQ(sim::Shell().Calls.back().At - start_, c.clips.back().second + 4000);
    EXPECT_FALSE(frmAna->tmrSaatOku->Enabled());
  }
}

TEST_F(Sequencer, SilenceCancelsTheMinuteThatWouldFollow) {
  Digits("1429");
  start_ = sim::Now();
  firstSound_ = sim::Sounds().size();
  frmAna->SaatiBildir();
  // 1500 ms lies between "#4" at 1340 and the tens at 1950, so the digits have begun and 14:30 is
  // queued instead of replacing 14:29.
  sim::Advance(1500);
  Digits("1430");
  frmAna->SaatiBildir();
  frmAna->SaatiSustur1Click(frmAna->SaatiSustur1);
  sim::Advance(30000);
  EXPECT_THAT(ClipsSinceStart(), ElementsAre(Clip{"#100", 0}, Clip{"#10", 1000}, Clip{"#4", 1340}));
  // The next run speaks its own time.
  EXPECT_THAT(Announce(), ElementsAre(Clip{"#100", 0}, Clip{"#10", 1000}, Clip{"#4", 1340},
                                      Clip{"#30", 1950}, Clip{"#501", 4250}));
}

// The hours sit on both edges of the bands: 5 to 10, 11 to 15, 16 to 21, and 22 to 4 across
// midnight. The wall clock stays in the afternoon throughout, so the greeting has to follow the
// digits.
TEST_F(Sequencer, BootGreetingByTheHourOfTheDay) {
  struct Case {
    const char* hhmm;
    const char* greeting;
    std::int32_t duration;
  } cases[] = {
      {"0000", "#504", 12500}, {"0400", "#504", 12500}, {"0500", "#500", 8500},
      {"1000", "#500", 8500},  {"1100", "#502", 8600},  {"1500", "#502", 8600},
      {"1600", "#503", 8500},  {"2100", "#503", 8500},  {"2200", "#504", 12500},
      {"2300", "#504", 12500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hhmm);
    Digits(c.hhmm);
    AcilisModu = true;
    // Leaves room for the longest greeting, 12.5 s, and the whole time after it, so that no run
    // reaches into the next case.
    const auto clips = Announce(40000);
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(clips[0], (Clip{c.greeting, 0}));
    EXPECT_EQ(clips[1], (Clip{"#100", static_cast<std::uint64_t>(c.duration)}));
    EXPECT_EQ(SelamSuresi, c.duration);
  }
}

TEST_F(Sequencer, SilenceDuringTheGreetingLetsItEndAndSpeaksNothingMore) {
  Digits("2300");
  AcilisModu = true;
  AyarKaydi.BalonGoster = "1";
  start_ = sim::Now();
  firstSound_ = sim::Sounds().size();
  frmAna->SaatiBildir();
  sim::Advance(3000);
  // Has to be set after SaatiBildir, which clears the flag itself.
  SimdiSoyle = true;  // a request waiting for the next tick
  frmAna->SaatiSustur1Click(frmAna->SaatiSustur1);
  sim::Advance(60000);
  EXPECT_THAT(ClipsSinceStart(), ElementsAre(Clip{"#504", 0}));
  EXPECT_FALSE(frmAna->tmrSaatOku->Enabled());
  EXPECT_EQ(OkumaAdimi, 0);
  EXPECT_FALSE(AcilisModu);
  EXPECT_TRUE(SimdiSoyle) << "silence cancels no pending request";
  // A run that ends normally puts the interval back to 1; a silenced one leaves the greeting's
  // 12500, which the announcement below must not wait for.
  EXPECT_EQ(frmAna->tmrSaatOku->Interval(), 12500u);
  ASSERT_NE(BalloonIcon(), nullptr) << "a silenced run leaves the balloon's icon";

  // The next run speaks at once, whatever interval the greeting left.
  AyarKaydi.BalonGoster = "0";
  const auto clips = Announce();
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front(), (Clip{"#100", 0}));
}

// The second call renews the balloon but joins the run that has not reached its digits yet, so the
// introduction is heard once.
TEST_F(Sequencer, TwoAnnouncementsInOneTickShowTwoBalloonsAndSpeakOnce) {
  Digits("1420");
  AyarKaydi.BalonGoster = "1";
  start_ = sim::Now();
  firstSound_ = sim::Sounds().size();
  firstCall_ = sim::Shell().Calls.size();
  frmAna->SaatiBildir();
  frmAna->SaatiBildir();
  using namespace plat;
  // Checked before time advances, so the removal at the end of the speech is not among these. An
  // announcement deletes the icon first, even when there is none yet.
  EXPECT_THAT(ShellMessagesSinceStart(),
              ElementsAre(NIM_DELETE_, NIM_ADD_, NIM_MODIFY_, NIM_SETVERSION_, NIM_DELETE_,
                          NIM_ADD_, NIM_MODIFY_, NIM_SETVERSION_));
  ASSERT_EQ(sim::Shell().Icons.size(), 1u);
  EXPECT_TRUE(sim::Shell().Icons[0].BalloonShown);
  sim::Advance(30000);
  EXPECT_THAT(ClipsSinceStart(), ElementsAre(Clip{"#100", 0}, Clip{"#10", 1000}, Clip{"#4", 1340},
                                             Clip{"#20", 1950}, Clip{"#501", 4170}));
}

TEST_F(Sequencer, BalloonGoesOnAFreshIconWithTitleAndLocalDateAndTime) {
  struct Case {
    plat::TDateTime at;
    const char* hhmm;
    const char8_t* text;
  } cases[] = {
      {plat::EncodeDateTime(2004, 3, 5, 14, 20, 0), "1420", u8"<<05 Mart 2004 Cuma>> <<14:20:00>>"},
      {plat::EncodeDateTime(2004, 8, 4, 9, 5, 0), "0905",
       u8"<<04 Ağustos 2004 Çarşamba>> <<09:05:00>>"},
  };
  AyarKaydi.BalonGoster = "1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hhmm);
    sim::SetWallClock(c.at);
    Digits(c.hhmm);
    start_ = sim::Now();
    firstCall_ = sim::Shell().Calls.size();
    frmAna->SaatiBildir();
    const auto& calls = sim::Shell().Calls;
    ASSERT_THAT(ShellMessagesSinceStart(), ElementsAre(plat::NIM_DELETE_, plat::NIM_ADD_,
                                                       plat::NIM_MODIFY_, plat::NIM_SETVERSION_));
    const auto& show = calls[firstCall_ + 2].Record;
    ASSERT_EQ(show.size(), sizeof(plat::NotifyIconDataV2));
    plat::NotifyIconDataV2 record;
    std::memcpy(&record, show.data(), sizeof record);
    EXPECT_EQ(record.uFlags, plat::NIF_INFO_);
    EXPECT_EQ(FieldText(record.szInfoTitle), "... ToRVI RazI Bilgi BaLoNu ...");
    EXPECT_EQ(FieldText(record.szInfo), reinterpret_cast<const char*>(c.text));
    ASSERT_NE(BalloonIcon(), nullptr);
    EXPECT_TRUE(BalloonIcon()->BalloonShown);

    sim::Advance(30000);
    EXPECT_EQ(calls.back().Message, plat::NIM_DELETE_);
    EXPECT_EQ(BalloonIcon(), nullptr) << "the end of the speech takes the icon away";
  }
}

// Speech needs exactly "0" in Sessiz and the balloon "1" in BalonGoster; an empty setting switches
// either off. The order of the cases matters: the one with both off sends no shell message, so
// right after a silent balloon it would find that icon still there and fail.
TEST_F(Sequencer, BalloonAndSpeechEachOnlyWhenSwitchedOn) {
  struct Case {
    const char* balon;
    const char* sessiz;
    bool balloon;
    bool speech;
  } cases[] = {
      {"1", "0", true, true}, {"1", "1", true, false}, {"0", "0", false, true},
      {"", "", false, false}, {"1", "", true, false},  {"", "0", false, true},
  };
  Digits("1420");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("BalonGoster '") + c.balon + "' Sessiz '" + c.sessiz + "'");
    AyarKaydi.BalonGoster = c.balon;
    AyarKaydi.Sessiz = c.sessiz;
    // Set anew for each case to show that an announcement uses up the request even when it neither
    // speaks nor shows anything.
    SimdiSoyle = true;
    start_ = sim::Now();
    firstSound_ = sim::Sounds().size();
    firstCall_ = sim::Shell().Calls.size();
    frmAna->SaatiBildir();
    EXPECT_FALSE(SimdiSoyle);
    EXPECT_EQ(frmAna->tmrSaatOku->Enabled(), c.speech);
    const auto atStart = ShellMessagesSinceStart();
    EXPECT_EQ(!atStart.empty(), c.balloon);
    sim::Advance(30000);
    EXPECT_EQ(!ClipsSinceStart().empty(), c.speech);
    if (c.speech) {
      // The end of the speech removes the icon, with a balloon or without.
      ASSERT_EQ(ShellMessagesSinceStart().size(), atStart.size() + 1);
      EXPECT_EQ(sim::Shell().Calls.back().Message, plat::NIM_DELETE_);
    }
    EXPECT_EQ(BalloonIcon() != nullptr, c.balloon && !c.speech)
        << "a balloon without speech stays until the next announcement";
  }
}

TEST_F(Sequencer, SesSuresiIsTheDurationTableWithTheFallbackForAnyOtherNumber) {
  const std::pair<std::int32_t, std::int32_t> table[] = {
      {0, 690}, {1, 510}, {2, 450},  {3, 600},  {4, 610},  {5, 570},  {6, 720},  {7, 500},
      {8, 740}, {9, 710}, {10, 340}, {20, 610}, {30, 650}, {40, 640}, {50, 540},
  };
  // The fallback 0 is no duration in the table, so a number that missed its entry would show.
  for (const auto& [number, duration] : table) EXPECT_EQ(frmAna->SesSuresi(number, 0), duration);
  // Clip numbers such as 100, 1000 and 504 are not looked up as digits; they get the caller's 77,
  // which is no table value either.
  for (const std::int32_t other : {11, 60, -1, 100, 1000, 504})
    EXPECT_EQ(frmAna->SesSuresi(other, 77), 77) << other;
}

// SesCal plays the clip and stores its length as the interval, but does not start the timer. The
// announcement afterwards must not wait out the 2150 ms left there.
TEST_F(Sequencer, SesCalPlaysTheResourceAndSetsTheIntervalARunDoesNotWaitFor) {
  frmAna->SesCal(TSesNo("506"), 2150);
  ASSERT_EQ(sim::Sounds().size(), 1u);
  EXPECT_EQ(sim::Sounds()[0].Name, "#506");
  EXPECT_EQ(sim::Sounds()[0].Level, 100);
  EXPECT_EQ(sim::Sounds()[0].Flags, plat::SND_MEMORY_ | plat::SND_ASYNC_);
  EXPECT_FALSE(frmAna->tmrSaatOku->Enabled());
  EXPECT_EQ(frmAna->tmrSaatOku->Interval(), 2150u);

  Digits("1420");
  const auto clips = Announce();
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front(), (Clip{"#100", 0})) << "a run starts at once, whatever was left";
}

}  // namespace

namespace {

// At rest between announcements the clock holds none of the clips it has
// played, and letting them go cuts none of them.
class SpeechAtRest : public ProgramTest {};

TEST_F(SpeechAtRest, TheClipsOfARunLeaveTheProcessOnlyOnceItHasBeenHeardToItsEnd) {
  for (const char* level : {"100", "40"}) {
    SCOPED_TRACE(level);
    // Gives the second level a fresh program. The first TearDown ends the framework's own SetUp,
    // and the framework's TearDown ends the last SetUp here, so the pairs stay balanced.
    TearDown();
    SetUp();
    Store("4", "0", "0");
    // The level has to be on disk before Start.
    WriteFile(dir() / EkAyarDosyaAdi, std::string("[Ses]\r\nDuzey=") + level + "\r\n");
    Start(At(14, 19, 55));
    // Five seconds after the minute the closing clip, begun at about 4.2 s, is still playing; it
    // has until about 8.2 s.
    RunTo(At(14, 20, 5));
    ASSERT_EQ(Clips(), (std::vector<std::string>{"#100", "#10", "#4", "#20", "#501"}));
    // The closing clip plays: at full level through its view of the file.
    EXPECT_EQ(sim::FileViews(), std::string(level) == "100" ? 1 : 0);
    // Well after the run's end and before 14:21, when this every-minute schedule would speak again
    // and add clips to the list.
    RunTo(At(14, 20, 40));
    EXPECT_EQ(sim::FileViews(), 0);
    // False means that nothing was left to let go: the clips were released without this call.
    EXPECT_FALSE(frmAna->Ses.ReleaseEnded());
    EXPECT_EQ(Clips(), (std::vector<std::string>{"#100", "#10", "#4", "#20", "#501"}))
        << "no stop cut a clip";
    EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
  }
}

}  // namespace

namespace {

class EverydayClock : public ProgramTest {};

// The longest everyday sentence, announced every minute, starts on second 00
// and has ended before the next minute's does.
TEST_F(EverydayClock, TheLongestSentenceEndsBeforeTheNextMinuteStartsOnItsSecondZero) {
  int longest = 0;
  std::int32_t longestMs = 0;
  for (int m = 0; m < 1440; ++m) {
    std::int32_t ms = 0;
    for (const TKonusmaAdimi& adim : GunlukSaatPlani(m / 60, m % 60, true)) ms += adim.SureMs;
    if (ms > longestMs) longest = m, longestMs = ms;
  }
  const int hour = longest / 60, minute = longest % 60;
  Store("4", "1", "0");
  WriteFile(dir() / EkAyarDosyaAdi, "[Ses]\r\nBicim=Gunluk\r\n");
  Start(At(hour, minute, 0) - 10.0 / 86400);
  RunTo(At(hour, minute, 0) + 62.0 / 86400);
  std::vector<std::uint64_t> starts;
  const auto opening = GunlukSaatPlani(hour, minute, true).front().Ses;
  for (const auto& s : sim::Sounds())
    if (s.Name == "#" + std::to_string(opening)) starts.push_back(s.At);
  ASSERT_EQ(starts.size(), 2u) << "both minutes open with the same part of the day";
  for (const std::uint64_t at : starts) EXPECT_EQ(plat::FormatDateTime("ss", WallAt(at)), "00");
  // The first run's balloon icon went at its end, before the second began.
  std::uint64_t ended = 0;
  for (const auto& call : sim::Shell().Calls)
    if (call.Message == plat::NIM_DELETE_ && call.At > starts[0] && call.At < starts[1])
      ended = call.At;
  ASSERT_NE(ended, 0u);
  // Each step a little late on the system's 15.6 ms timer ticks.
  EXPECT_GE(ended - starts[0], static_cast<std::uint64_t>(longestMs));
  EXPECT_LT(ended - starts[0], static_cast<std::uint64_t>(longestMs) + 200);
}

}  // namespace
