// The time from the keyboard and the voice at its own level, on the whole
// program in virtual time: the key combination as a request, a combination
// held by another program, and the clips at the chosen level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/hotkey.h"
#include "platform/kernel.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "program_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kKey = 'S';
constexpr std::uint32_t kMods = plat::MOD_CONTROL_ | plat::MOD_SHIFT_ | plat::MOD_ALT_;

class HotKey : public ProgramTest {
 protected:
  // Started, with the tray icon up, the clock running and the settings read
  // (at the first second 00), the balloon off.
  void StartClock() {
    Store("1", "0", "0");
    Start(At(14, 19, 50));
    RunTo(At(14, 20, 35));
  }
  // Presses the combination, holding it through some of the keyboard's repeats.
  static int Press(int repeats = 0) {
    const int messages = sim::PressHotKey(kMods, kKey, repeats);
    sim::RunPending();
    return messages;
  }
};

TEST_F(HotKey, IsTakenAsAskedWithoutRepeatsAndOnlyWhenAsked) {
  StartClock();
  EXPECT_THAT(sim::HotKeys(), IsEmpty()) << "none unless the user chose one";
  ASSERT_TRUE(frmAna->KisayolAl({kMods, kKey}));
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Modifiers, kMods | plat::MOD_NOREPEAT_);
  EXPECT_EQ(sim::HotKeys()[0].Key, kKey);
  // Another choice lets go of the first; none lets go of all.
  ASSERT_TRUE(frmAna->KisayolAl({plat::MOD_CONTROL_ | plat::MOD_ALT_, 'T'}));
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Key, static_cast<std::uint32_t>('T'));
  ASSERT_TRUE(frmAna->KisayolAl({}));
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
}

TEST_F(HotKey, APressAsksForTheTimeAsTheMenuDoesWithItsOneMinuteRule) {
  StartClock();
  ASSERT_TRUE(frmAna->KisayolAl({kMods, kKey}));
  struct Step {
    std::uint64_t atMs;  // since the first press
    int repeats;         // the key held down through the keyboard's repeats
    std::vector<std::string> clips;
  } steps[] = {
      {0, 0, {"#100", "#10", "#4", "#20", "#501"}},            // at 14:20:35
      {20000, 8, {"#505"}},                                    // held: one refusal
      {61000, 0, {"#100", "#10", "#4", "#20", "#1", "#501"}},  // a minute has gone by
  };
  const std::uint64_t first = sim::Now();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.atMs);
    sim::Advance(first + step.atMs - sim::Now());
    BeklemeSayaci = 0;  // no idle clip in the way
    const auto sounds = sim::Sounds().size();
    EXPECT_EQ(Press(step.repeats), 1);
    sim::Advance(20000);
    EXPECT_EQ(Clips(sounds), step.clips);
  }
}

TEST_F(HotKey, OneHeldByAnotherProgramIsRefusedAndTheClockRunsOn) {
  sim::HoldHotKeyElsewhere(kMods, kKey);
  StartClock();
  EXPECT_FALSE(frmAna->KisayolAl({kMods, kKey}));
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
  EXPECT_EQ(Press(), 0);
  const auto sounds = sim::Sounds().size();
  RunTo(At(15, 0, 10));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("15:00"));
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

class SavedHotKey : public HotKey {
 protected:
  void SetUp() override {
    HotKey::SetUp();
    WriteFile(dir() / EkAyarDosyaAdi, "[Kisayol]\r\nSaatiSoyle=Ctrl+Shift+Alt+S\r\n");
    Store("1", "1", "0");  // every hour, with the balloon
  }
};

TEST_F(SavedHotKey, IsTakenOnceTheIconIsUp) {
  Start(At(14, 19, 50));
  sim::Advance(2400);
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
  sim::Advance(200);
  ASSERT_EQ(sim::HotKeys().size(), 1u);
  EXPECT_EQ(sim::HotKeys()[0].Modifiers, kMods | plat::MOD_NOREPEAT_);
  EXPECT_EQ(sim::HotKeys()[0].Key, kKey);
  EXPECT_THAT(BalloonTexts(), IsEmpty());
}

TEST_F(SavedHotKey, HeldByAnotherProgramIsToldOnceInTheBalloonAndTheClockRunsOn) {
  sim::HoldHotKeyElsewhere(kMods, kKey);
  Start(At(14, 19, 50));
  RunTo(At(16, 0, 10));
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
  const std::string told =
      "Ctrl+Shift+Alt+S tuşlarını başka bir program kullanıyor. Saat, onsuz çalışmayı sürdürüyor.";
  const auto texts = BalloonTexts();
  ASSERT_EQ(texts.size(), 3u);  // the refusal at start, then the hours' announcements
  EXPECT_EQ(texts[0], told);
  EXPECT_NE(texts[1], told);
  EXPECT_THAT(SpokenMinutes(), ElementsAre("15:00", "16:00"));
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(HotKey, IsLetGoAtExit) {
  StartClock();
  ASSERT_TRUE(frmAna->KisayolAl({kMods, kKey}));
  const auto& items = frmAna->TrayPopup->Items;
  ChooseFromTrayMenu(static_cast<int>(std::find(items.begin(), items.end(), frmAna->k2) -
                                      items.begin()));  // "Çıkış"
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
}

class VoiceLevel : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(VoiceLevel, TheClipsPlayAtTheLevelSetAndAsRecordedAtFull) {
  const int level = GetParam();
  Store("4", "0", "0");
  // As the settings window's slider leaves it.
  WriteFile(dir() / EkAyarDosyaAdi, "[Ses]\r\nDuzey=" + std::to_string(level) + "\r\n");
  Start(At(14, 19, 55));
  RunTo(At(14, 20, 15));
  ASSERT_EQ(Clips(), (std::vector<std::string>{"#100", "#10", "#4", "#20", "#501"}));
  for (const auto& s : sim::Sounds()) {
    EXPECT_EQ(s.Flags, plat::SND_MEMORY_ | plat::SND_ASYNC_);
    EXPECT_EQ(s.Level, level);
  }
  EXPECT_EQ(sim::BrokenMemoryPlays(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, VoiceLevel, ::testing::Values(100, 40, 0));

}  // namespace

// A combination written by hand without Ctrl, Alt or Win would take a key
// from typing everywhere: the clock refuses it as a value it cannot read,
// takes none, and starts as ever.
class HandWrittenHotKey : public HotKey, public ::testing::WithParamInterface<const char*> {};

TEST_P(HandWrittenHotKey, WithoutCtrlAltOrWinIsNotTakenAndTheClockRunsOn) {
  WriteFile(dir() / EkAyarDosyaAdi, std::string("[Kisayol]\r\nSaatiSoyle=") + GetParam() + "\r\n");
  Store("1", "1", "0");
  Start(At(14, 59, 50));
  RunTo(At(15, 0, 10));
  EXPECT_THAT(sim::HotKeys(), IsEmpty());
  EXPECT_THAT(SpokenMinutes(), ElementsAre("15:00"));
  EXPECT_THAT(BoxTexts(), ElementsAre(std::string("Belmora Razi.ini: [Kisayol] SaatiSoyle=") +
                                      GetParam() + " okunamadı; yerine \"\" kullanılıyor."));
}

INSTANTIATE_TEST_SUITE_P(Keys, HandWrittenHotKey, ::testing::Values("Shift+X", "X", "Shift+F5"));
