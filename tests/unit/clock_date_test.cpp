// "Tarihi Söyle" and its key combination, on the whole program in virtual
// time: the date's clips at their steps under its balloon, after a run
// under way, over a chime or an idle clip, in quiet hours and while muted,
// never refused, never over a take being recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Konusma.h"
#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/hotkey.h"
#include "platform/text.h"
#include "program_fixture.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Clip = std::pair<std::string, std::uint64_t>;  // name, ms after the first of them

// Thursday 31 December 2026.
plat::TDateTime On31December(int hour, int minute, int second) {
  return plat::EncodeDateTime(2026, 12, 31, hour, minute, second);
}

// The date's clips at the steps of its plan.
std::vector<Clip> DateClips() {
  std::vector<Clip> clips;
  std::uint64_t at = 0;
  for (const TKonusmaAdimi& adim : TarihPlani(2026, 12, 31)) {
    if (adim.Ses != 0) clips.emplace_back("#" + std::to_string(adim.Ses), at);
    at += static_cast<std::uint64_t>(adim.SureMs);
  }
  return clips;
}
std::uint64_t DateLength() {
  std::uint64_t ms = 0;
  for (const TKonusmaAdimi& adim : TarihPlani(2026, 12, 31))
    ms += static_cast<std::uint64_t>(adim.SureMs);
  return ms;
}

constexpr std::uint32_t kMods = plat::MOD_CONTROL_ | plat::MOD_SHIFT_ | plat::MOD_ALT_;

class DateRequest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The sequencer's own schedule, to the millisecond.
    sim::SetTiming(sim::Timing{});
  }
  // Started and past the first minute, every hour announced, the balloon on.
  void StartClock(const std::string& ini = "") {
    if (!ini.empty()) WriteFile(dir() / EkAyarDosyaAdi, ini);
    Store("1", "1", "0");
    Start(On31December(14, 19, 50));
    RunTo(On31December(14, 20, 5));
    BeklemeSayaci = 0;  // no idle clip in the way unless a test asks for one
  }
  static int IndexOf(const plat::TMenuItem* item) {
    const auto& items = frmAna->TrayPopup->Items;
    return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
  }
  static void AskForTheDate() { ChooseFromTrayMenu(IndexOf(frmAna->TarihiSoyle1), 0); }
  static void AskForTheTime() { ChooseFromTrayMenu(IndexOf(frmAna->adas1), 0); }
  // The clips since sound `from`, timed from the first of them.
  static std::vector<Clip> Heard(std::size_t from) {
    std::vector<Clip> clips;
    for (std::size_t i = from; i < sim::Sounds().size(); ++i)
      clips.emplace_back(sim::Sounds()[i].Name, sim::Sounds()[i].At - sim::Sounds()[from].At);
    return clips;
  }
  // Ctrl+Shift+Alt+T is the one combination the clock holds, and it says the date.
  static void TheDatesKeysSayTheDate() {
    ASSERT_EQ(sim::HotKeys().size(), 1u);
    EXPECT_EQ(sim::HotKeys()[0].Modifiers, kMods | plat::MOD_NOREPEAT_);
    EXPECT_EQ(sim::HotKeys()[0].Key, static_cast<std::uint32_t>('T'));
    const auto sounds = sim::Sounds().size();
    EXPECT_EQ(sim::PressHotKey(kMods, 'T', 0), 1);
    sim::RunPending();
    sim::Advance(20000);
    EXPECT_EQ(Heard(sounds), DateClips());
  }
};

TEST_F(DateRequest, SaysTodayUnderItsBalloonAndTakesTheBalloonAwayAtTheEnd) {
  StartClock();
  const auto sounds = sim::Sounds().size();
  const auto balloons = BalloonRecords().size();
  const std::uint64_t asked = sim::Now();
  AskForTheDate();
  sim::Advance(20000);
  EXPECT_EQ(Heard(sounds), DateClips());
  EXPECT_EQ(sim::Sounds()[sounds].At, asked) << "at once, not at the next tick";
  const auto records = BalloonRecords();
  ASSERT_EQ(records.size(), balloons + 1);
  EXPECT_EQ(FieldText(records.back().szInfoTitle), "... ToRVI RazI Bilgi BaLoNu ...");
  EXPECT_EQ(BalloonTexts().back(), "<<31 Aralık 2026 Perşembe>>");
  EXPECT_EQ(BalloonIcon(), nullptr);
  EXPECT_EQ(sim::Shell().Calls.back().At - asked, DateLength());
}

TEST_F(DateRequest, AskedWhileTheTimeIsSpokenItFollowsTheRun) {
  StartClock();
  const auto sounds = sim::Sounds().size();
  AskForTheTime();
  sim::Advance(1500);  // the first tick has begun the time's run
  AskForTheDate();
  sim::Advance(30000);
  std::vector<Clip> expected{
      {"#100", 0}, {"#10", 1000}, {"#4", 1340}, {"#20", 1950}, {"#501", 4170}};
  // The date at the run's end, 4000 ms after its closing clip began.
  for (const auto& [name, at] : DateClips()) expected.emplace_back(name, 8170 + at);
  const auto heard = Heard(sounds);
  ASSERT_EQ(heard.size(), expected.size());
  // The run began at the tick after the request: its own moments from there on.
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].first, expected[i].first) << i;
    EXPECT_EQ(heard[i].second - heard[0].second, expected[i].second) << i;
  }
  EXPECT_EQ(BalloonTexts().back(), "<<31 Aralık 2026 Perşembe>>");
}

TEST_F(DateRequest, IsNeverRefusedAndCountsNoRequestForTheTime) {
  StartClock();
  const auto sounds = sim::Sounds().size();
  AskForTheTime();
  sim::Advance(10000);
  for (int i = 0; i < 2; ++i) {
    AskForTheDate();
    sim::Advance(10000);
  }
  const std::vector<std::string> date = [] {
    std::vector<std::string> names;
    for (const auto& c : DateClips()) names.push_back(c.first);
    return names;
  }();
  std::vector<std::string> expected{"#100", "#10", "#4", "#20", "#501"};
  expected.insert(expected.end(), date.begin(), date.end());
  expected.insert(expected.end(), date.begin(), date.end());
  EXPECT_EQ(Clips(sounds), expected);
  // Within the minute of the first request for the time: that one is refused.
  AskForTheTime();
  sim::Advance(1000);
  EXPECT_EQ(Clips(sounds).back(), "#505");
}

TEST_F(DateRequest, IsAnsweredInQuietHoursAndWhileMuted) {
  const std::string quiet[] = {
      "[Sessizlik]\r\nSessizSaatler=1\r\nBaslangic=14:00\r\nBitis=15:00\r\n",
      "[Sessizlik]\r\nSessizKalBitis=2026-12-31 16:00\r\n",
  };
  for (const auto& ini : quiet) {
    SCOPED_TRACE(ini);
    TearDown();
    SetUp();
    StartClock(ini);
    const auto sounds = sim::Sounds().size();
    AskForTheDate();
    sim::Advance(20000);
    EXPECT_EQ(Heard(sounds), DateClips());
    EXPECT_EQ(BalloonTexts().back(), "<<31 Aralık 2026 Perşembe>>");
  }
}

TEST_F(DateRequest, CutsAnIdleClipAndStartsAtOnce) {
  StartClock();
  BeklemeSayaci = 1000;
  sim::Advance(1000);
  const auto sounds = sim::Sounds().size();
  ASSERT_THAT(Clips(sounds - 1), testing::AnyOf(ElementsAre("#506"), ElementsAre("#507")));
  sim::Advance(300);
  const std::uint64_t asked = sim::Now();
  AskForTheDate();
  sim::Advance(20000);
  ASSERT_GT(sim::Sounds().size(), sounds);
  EXPECT_EQ(sim::Sounds()[sounds].Name, "") << "the idle clip stopped";
  EXPECT_EQ(Heard(sounds + 1), DateClips());
  EXPECT_EQ(sim::Sounds()[sounds + 1].At, asked);
}

TEST_F(DateRequest, SilenceEndsItAndWhatWaitedForTheRun) {
  StartClock();
  const auto sounds = sim::Sounds().size();
  AskForTheTime();
  sim::Advance(1500);
  AskForTheDate();
  ASSERT_THAT(Clips(sounds), testing::Contains("#100"));
  const auto silenced = sim::Sounds().size();
  frmAna->SaatiSustur1Click(frmAna->SaatiSustur1);
  sim::Advance(30000);
  EXPECT_EQ(sim::Sounds().size(), silenced);
}

TEST_F(DateRequest, ARefusalEndsTheRunAndTheDateThatWaitedForIt) {
  StartClock();
  AskForTheTime();
  sim::Advance(1500);
  AskForTheDate();
  const auto refused = sim::Sounds().size();
  AskForTheTime();
  sim::Advance(30000);
  EXPECT_THAT(Clips(refused), ElementsAre("#505"));
  // Asked again, the date is said once.
  const auto sounds = sim::Sounds().size();
  AskForTheDate();
  sim::Advance(30000);
  EXPECT_EQ(Heard(sounds), DateClips());
}

TEST_F(DateRequest, NothingPlaysWhileATakeIsRecorded) {
  sim::SetAppDataDir((dir() / "AppData").string());
  sim::SetSoundInput(std::vector<std::int16_t>(44100 / 10, 0));
  StartClock();
  ChooseFromTrayMenu(IndexOf(frmAna->Ses1));
  frmSes->btnKendiSesim->Click();
  frmKayit->cmbParca->SetItemIndex(17);  // a greeting: 15 s to record
  sim::Advance(300);
  frmKayit->btnKayit->Click();
  ASSERT_TRUE(frmKayit->Kaydediyor());
  const auto sounds = sim::Sounds().size();
  AskForTheDate();
  sim::Advance(5000);
  EXPECT_TRUE(frmKayit->Kaydediyor());
  EXPECT_THAT(Clips(sounds), IsEmpty());
}

TEST_F(DateRequest, ItsKeyCombinationIsTakenAtStartAndSaysTheDate) {
  StartClock("[Ses]\r\nTarihKisayol=Ctrl+Shift+Alt+T\r\n");
  TheDatesKeysSayTheDate();
  // None lets go of it.
  ASSERT_TRUE(frmAna->TarihKisayolAl({}));
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
}

// The combination chosen in "Ses..." is the one the clock answers, at once.
TEST_F(DateRequest, ItsKeyCombinationChosenInTheVoiceWindowSaysTheDate) {
  StartClock();
  ChooseFromTrayMenu(IndexOf(frmAna->Ses1), 0);
  ASSERT_NE(frmSes, nullptr);
  frmSes->hkTarihKisayol->SetKey(kMods, 'T');
  frmSes->btnKaydet->Click();
  TheDatesKeysSayTheDate();
}

TEST_F(DateRequest, ItsKeyCombinationHeldElsewhereIsToldWithTheTimesAndTheClockRunsOn) {
  sim::HoldHotKeyElsewhere(kMods, 'T');
  sim::HoldHotKeyElsewhere(kMods, 'S');
  StartClock(
      "[Kisayol]\r\nSaatiSoyle=Ctrl+Shift+Alt+S\r\n[Ses]\r\nTarihKisayol=Ctrl+Shift+Alt+T\r\n");
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
  const auto texts = BalloonTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0],
            "Ctrl+Shift+Alt+S tuşlarını başka bir program kullanıyor. Saat, onsuz çalışmayı "
            "sürdürüyor.\r\nCtrl+Shift+Alt+T tuşlarını başka bir program kullanıyor. Saat, onsuz "
            "çalışmayı sürdürüyor.");
  const auto sounds = sim::Sounds().size();
  AskForTheDate();
  sim::Advance(20000);
  EXPECT_EQ(Heard(sounds), DateClips());
}

}  // namespace
