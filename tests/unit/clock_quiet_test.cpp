// Keeping quiet in virtual time, on the whole program: quiet hours across
// midnight and at their edges, a request and the boot greeting answered in
// them, idle clips held back, the shell's answer, the balloon's flags, and a
// damaged INI file told once without harm to the settings file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Torvi.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "program_fixture.h"
#include "resource_ids.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class QuietClock : public ProgramTest {
 protected:
  void Ini(std::string_view lines) const { WriteFile(dir() / "Belmora Razi.ini", lines); }
  void QuietNights(std::string_view extra = "") const {
    Ini("[Sessizlik]\r\nSessizSaatler=1\r\nBaslangic=22:00\r\nBitis=07:00\r\n" +
        std::string(extra));
  }
  static void Request() { frmAna->adas1Click(frmAna->adas1); }

  // The balloons shown, as their info flags, in order.
  static std::vector<std::uint32_t> BalloonFlags() {
    std::vector<std::uint32_t> flags;
    for (const auto& r : BalloonRecords()) flags.push_back(r.dwInfoFlags);
    return flags;
  }
  // A right click on the tray icon; the user picks item `sub` of the
  // "Sessiz Kal" submenu.
  static void ChooseQuiet(int sub) {
    sim::SetPopupResponder([=](const sim::Popup&) {
      return sim::PopupAnswer{kSessizKal, 300, sub};
    });
    const auto icon = frmAna->tray->WindowHandle();
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONDOWN_);
    sim::Send(icon, 1025, 0, plat::WM_RBUTTONUP_);
    sim::RunPending();
  }
  static constexpr int kSessizKal = 3, kBirSaat = 0, kSabahaKadar = 2, kSesiAc = 4;
  static std::string Tip() { return TrayIcon() ? TrayIcon()->Tip : "(no icon)"; }
  static int IconShown() { return TrayIcon() ? sim::IconResource(TrayIcon()->Icon) : 0; }
  std::optional<std::string> StoredMute() const {
    return plat::ReadProfileString(EkAyarDosyasi(), "Sessizlik", "SessizKalBitis");
  }

  static int IdleClips(std::size_t from = 0) {
    return static_cast<int>(
        std::count_if(sim::Sounds().begin() + from, sim::Sounds().end(),
                      [](const auto& s) { return s.Name == "#506" || s.Name == "#507"; }));
  }
};

constexpr std::uint32_t kScheduled =
    plat::NIIF_INFO_ | plat::NIIF_NOSOUND_ | plat::NIIF_RESPECT_QUIET_TIME_;

TEST_F(QuietClock, QuietHoursStartAtTheirFirstMinuteAndEndSpeaking) {
  Store("4", "1", "0");
  QuietNights();
  Start(At(21, 58, 30));
  RunTo(At(22, 2, 30));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("21:59"));
  EXPECT_THAT(BalloonFlags(), ElementsAre(kScheduled)) << "no balloon in quiet hours by default";

  const auto sounds = sim::Sounds().size();
  RunTo(At(6, 59, 30, 6));
  EXPECT_EQ(sim::Sounds().size(), sounds) << "a night without a word, idle clips included";
  RunTo(At(7, 1, 30, 6));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("07:00", "07:01"));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
}

TEST_F(QuietClock, WeekdaysOnlyLeaveTheWeekendNightsSpoken) {
  Store("1", "0", "0");
  QuietNights("Gunler=HaftaIci\r\n");
  Start(At(21, 30, 0, 5));  // Friday
  RunTo(At(21, 30, 0, 7));  // Sunday
  // Friday night to Saturday 07:00 is quiet; Saturday night is not.
  EXPECT_THAT(SpokenMinutes(),
              ElementsAre("07:00", "08:00", "09:00", "10:00", "11:00", "12:00", "13:00", "14:00",
                          "15:00", "16:00", "17:00", "18:00", "19:00", "20:00", "21:00", "22:00",
                          "23:00", "00:00", "01:00", "02:00", "03:00", "04:00", "05:00", "06:00",
                          "07:00", "08:00", "09:00", "10:00", "11:00", "12:00", "13:00", "14:00",
                          "15:00", "16:00", "17:00", "18:00", "19:00", "20:00", "21:00"));
}

TEST_F(QuietClock, TheBalloonStillShowsWhenChosenSilently) {
  Store("4", "1", "1");  // voice off: the balloon alone would carry the system's sound
  QuietNights("SessizkenBalon=1\r\n");
  Start(At(21, 58, 30));
  RunTo(At(22, 0, 30));
  EXPECT_THAT(BalloonFlags(),
              ElementsAre(plat::NIIF_INFO_ | plat::NIIF_RESPECT_QUIET_TIME_, kScheduled));
  EXPECT_THAT(Clips(), IsEmpty());
}

TEST_F(QuietClock, ARequestInQuietHoursIsAnsweredInFull) {
  Store("4", "1", "0");
  QuietNights();
  Start(At(23, 10, 20));
  RunTo(At(23, 11, 5));
  EXPECT_THAT(Clips(), IsEmpty());
  Request();
  sim::Advance(10000);
  EXPECT_THAT(Clips(), ElementsAre("#100", "#20", "#3", "#10", "#1", "#501"));
  // Its balloon answers the user: silent for the voice, not held back.
  EXPECT_THAT(BalloonFlags(), ElementsAre(plat::NIIF_INFO_ | plat::NIIF_NOSOUND_));
}

TEST_F(QuietClock, TheBootGreetingIsSpokenInQuietHours) {
  Store("1", "0", "0");
  QuietNights();
  sim::SetTickCount(30000);
  Start(At(23, 30, 0));
  sim::Advance(25000);
  EXPECT_THAT(Clips(), ElementsAre("#504", "#100", "#20", "#3", "#30", "#501"));
}

TEST_F(QuietClock, OverThePresentationNothingIsSaidAndAfterItAgain) {
  Store("4", "1", "0");
  Start(At(14, 19, 30));
  sim::SetUserNotificationState(plat::TUserNotificationState::PresentationMode);
  RunTo(At(14, 20, 30));
  EXPECT_THAT(Clips(), IsEmpty());
  EXPECT_THAT(BalloonFlags(), IsEmpty());
  // A request is answered over it.
  Request();
  sim::Advance(10000);
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:20"));
  sim::SetUserNotificationState(plat::TUserNotificationState::AcceptsNotifications);
  const auto sounds = sim::Sounds().size();
  RunTo(At(14, 21, 30));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("14:21"));
}

TEST_F(QuietClock, IdleClipsWaitOutTheQuietAndTheLockedScreenAsChosen) {
  Store("5", "0", "0");  // no schedule: only idle clips
  Ini("[Sessizlik]\r\nYokkenSessiz=1\r\n");
  Start(At(14, 0, 0));
  sim::SetUserNotificationState(plat::TUserNotificationState::NotPresent);
  RunTo(At(14, 30, 0));
  EXPECT_EQ(IdleClips(), 0);
  sim::SetUserNotificationState(plat::TUserNotificationState::AcceptsNotifications);
  RunTo(At(15, 0, 0));
  EXPECT_GE(IdleClips(), 5);
}

TEST_F(QuietClock, ADamagedIniFileIsToldOnceAndItsDefaultUsed) {
  Store("1", "0", "0");
  const std::string stored = StoredBytes();
  Ini("[Sessizlik]\r\nSessizSaatler=1\r\nBaslangic=25:00\r\nBitis=06:00\r\n");
  Start(At(20, 30, 0));
  RunTo(At(20, 30, 0, 6));
  ASSERT_EQ(sim::Boxes().size(), 1u);
  EXPECT_EQ(sim::Boxes()[0].Text,
            "Belmora Razi.ini: [Sessizlik] Baslangic=25:00 okunamadı; yerine \"22:00\" "
            "kullanılıyor.");
  // Quiet from the default 22:00 to the file's 06:00.
  EXPECT_THAT(SpokenMinutes(),
              ElementsAre("21:00", "06:00", "07:00", "08:00", "09:00", "10:00", "11:00", "12:00",
                          "13:00", "14:00", "15:00", "16:00", "17:00", "18:00", "19:00", "20:00"));
  EXPECT_EQ(StoredBytes(), stored);
}

// The complaint's box runs timers in its loop: left open past the splash, it
// must find every window of the program made, not a clock half started.
TEST_F(QuietClock, ADamagedIniFileToldInABoxLeftOpenPastTheSplashLetsTheClockStart) {
  Store("1", "0", "0");
  Ini("[Ses]\r\nDuzey=abc\r\n");
  sim::SetBoxResponder([](const sim::Box&) { return sim::Answer{1, 10000}; });
  Start(At(14, 59, 40));
  RunTo(At(15, 0, 30));
  ASSERT_EQ(sim::Boxes().size(), 1u);
  EXPECT_EQ(sim::Boxes()[0].Text,
            "Belmora Razi.ini: [Ses] Duzey=abc okunamadı; yerine \"100\" kullanılıyor.");
  EXPECT_TRUE(frmAna->tray->Visible()) << "the icon came up while the box was open";
  EXPECT_THAT(SpokenMinutes(), ElementsAre("15:00"));
}

TEST_F(QuietClock, QuietForAnHourFromTheTrayShowsUntilWhenAndEndsSpeaking) {
  Store("4", "1", "0");
  Start(At(14, 20, 30));
  RunTo(At(14, 20, 40));
  EXPECT_EQ(Tip(), "BeLMoRa RazI");
  EXPECT_EQ(IconShown(), IDI_TRAY);
  ChooseQuiet(kBirSaat);
  ASSERT_FALSE(sim::Popups().empty());
  EXPECT_EQ(sim::Popups()[0].SubItems[kSessizKal],
            (std::vector<std::string>{"1 Saat", "3 Saat", "07:00'ye Kadar", "-", "Sesi Aç"}));
  EXPECT_EQ(Tip(), "BeLMoRa RazI - 15:21'e kadar sessiz");
  EXPECT_EQ(IconShown(), IDI_TRAY_QUIET);
  EXPECT_EQ(StoredMute(), "2004-03-05 15:21 +00:00");

  // Both survive the icon's re-add after the taskbar has restarted.
  sim::Shell().Restart();
  EXPECT_EQ(Tip(), "BeLMoRa RazI - 15:21'e kadar sessiz");
  EXPECT_EQ(IconShown(), IDI_TRAY_QUIET);

  const auto sounds = sim::Sounds().size();
  const auto balloons = BalloonFlags().size();
  RunTo(At(15, 22, 30));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("15:21", "15:22"));
  EXPECT_EQ(BalloonFlags().size(), balloons + 2);
  EXPECT_EQ(Tip(), "BeLMoRa RazI");
  EXPECT_EQ(IconShown(), IDI_TRAY);
}

TEST_F(QuietClock, SesiAcMakesTheFollowingMinuteSpeak) {
  Store("4", "0", "0");
  Start(At(14, 20, 30));
  RunTo(At(14, 20, 40));
  ChooseQuiet(kSabahaKadar);
  EXPECT_EQ(Tip(), "BeLMoRa RazI - 07:00'ye kadar sessiz");
  RunTo(At(14, 22, 30));
  const auto sounds = sim::Sounds().size();
  ChooseQuiet(kSesiAc);
  EXPECT_EQ(Tip(), "BeLMoRa RazI");
  EXPECT_EQ(StoredMute(), "");
  RunTo(At(14, 23, 30));
  EXPECT_THAT(SpokenMinutes(sounds), ElementsAre("14:23"));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:23"));
}

TEST_F(QuietClock, TheMuteOutlivesARestartAndMidnightButNotItsEnd) {
  Store("3", "0", "0");
  Ini("[Sessizlik]\r\nSessizKalBitis=2004-03-06 07:00\r\n");
  Start(At(23, 45, 0));
  sim::Advance(4000);
  EXPECT_EQ(Tip(), "BeLMoRa RazI - 07:00'ye kadar sessiz");
  RunTo(At(7, 10, 30, 6));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("07:00", "07:10"));
  EXPECT_EQ(Tip(), "BeLMoRa RazI");
}

// "1 Saat" ends on whatever minute it was chosen at, not a 5-minute step:
// read back at the next start, it holds without a word or a box.
TEST_F(QuietClock, AnHoursMuteOnAnyMinuteOutlivesARestart) {
  Store("4", "1", "0");
  Ini("[Sessizlik]\r\nSessizKalBitis=2004-03-05 15:21\r\n");
  Start(At(14, 20, 40));
  RunTo(At(15, 20, 30));
  EXPECT_THAT(sim::Boxes(), IsEmpty());
  EXPECT_THAT(Clips(), IsEmpty());
  EXPECT_EQ(Tip(), "BeLMoRa RazI - 15:21'e kadar sessiz");
  EXPECT_EQ(StoredMute(), "2004-03-05 15:21") << "no write puts the mute out";
  RunTo(At(15, 21, 30));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("15:21"));
}

// "1 Saat" lasts an hour on the nights the clock changes: it ends at the
// instant an hour on, which the local clock shows as 02:30 again (back) or
// as 03:30 (forward), and the INI file says so with the offset.
struct DstCase {
  const char* name;
  plat::TDateTime start;  // local, first shown
  const char* stored;
  const char* tip;
};

class QuietDst : public QuietClock, public ::testing::WithParamInterface<DstCase> {};

TEST_P(QuietDst, AnHoursMuteLastsAnHour) {
  const auto& c = GetParam();
  sim::SetTimeZone({60, true});
  Store("4", "0", "0");
  Start(c.start);
  sim::Advance(5000);
  ChooseQuiet(kBirSaat);
  EXPECT_EQ(StoredMute(), c.stored);
  EXPECT_EQ(Tip(), c.tip);
  sim::Advance(2 * 3600 * 1000);
  const auto spoken = std::find_if(sim::Sounds().begin(), sim::Sounds().end(),
                                   [](const auto& s) { return s.Name == "#100"; });
  ASSERT_NE(spoken, sim::Sounds().end());
  // Chosen at hh:29:05, it ends on the whole minute 61 minutes after the start.
  EXPECT_NEAR(static_cast<double>(spoken->At), 61 * 60000.0, 50.0);
}

INSTANTIATE_TEST_SUITE_P(
    QuietDsts, QuietDst,
    ::testing::Values(DstCase{"Back", plat::EncodeDateTime(2004, 10, 31, 2, 29, 0),
                              "2004-10-31 02:30 +01:00", "BeLMoRa RazI - 02:30'a kadar sessiz"},
                      DstCase{"Forward", plat::EncodeDateTime(2004, 3, 28, 1, 29, 0),
                              "2004-03-28 03:30 +02:00", "BeLMoRa RazI - 03:30'a kadar sessiz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuietClock, AMuteWhoseTimeHasPassedIsIgnored) {
  Store("4", "0", "0");
  Ini("[Sessizlik]\r\nSessizKalBitis=2004-03-05 12:00\r\n");
  Start(At(14, 19, 30));
  RunTo(At(14, 20, 30));
  EXPECT_THAT(SpokenMinutes(), ElementsAre("14:20"));
  EXPECT_EQ(Tip(), "BeLMoRa RazI");
  EXPECT_EQ(IconShown(), IDI_TRAY);
}

// Whatever plays when "Sessiz Kal" or "Saati Sustur..." is chosen stops as
// the other stops it: a sentence after the word being spoken, the hour's
// strokes after the one ringing, an idle clip at once (a chime: ChimeStop).
struct StopCase {
  const char* name;
  const char* saatAyar;
  const char* sessiz;
  const char* ini;
  plat::TDateTime start, act;
  bool cutAtOnce;  // the sound playing is stopped, not let end
};

class QuietStop : public QuietClock,
                  public ::testing::WithParamInterface<std::tuple<StopCase, bool>> {};

TEST_P(QuietStop, WhatPlaysStopsAsTheOtherCommandStopsIt) {
  const auto& [c, mute] = GetParam();
  Store(c.saatAyar, "0", c.sessiz);
  Ini(c.ini);
  Start(c.start);
  RunTo(c.act);
  ASSERT_FALSE(sim::Sounds().empty());
  ASSERT_GT(sim::Sounds().back().At + 1500, sim::Now()) << "something plays";
  const auto from = sim::Sounds().size();
  if (mute)
    ChooseQuiet(kBirSaat);
  else
    frmAna->SaatiSustur1Click(frmAna->SaatiSustur1);
  sim::Advance(30000);  // no announcement is due
  EXPECT_EQ(Clips(from), c.cutAtOnce ? std::vector<std::string>{""} : std::vector<std::string>{});
}

const StopCase kStops[] = {
    {"Sentence", "4", "0", "", At(12, 59, 30), At(13, 0, 1) + 0.5 / 86400, false},
    {"Strokes", "1", "1", "[Zil]\r\nYalniz=1\r\n", At(11, 59, 30), At(12, 0, 2), false},
    // The 275th tick, with no schedule; it plays with speech off too.
    {"IdleClip", "5", "1", "", At(14, 0, 0), At(14, 4, 37) + 0.5 / 86400, true},
};

INSTANTIATE_TEST_SUITE_P(QuietStops, QuietStop,
                         ::testing::Combine(::testing::ValuesIn(kStops), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_SessizKal" : "_SaatiSustur");
                         });

// A mute that comes while the hour is struck, by whatever way, ends the
// strokes at the one ringing.
TEST_F(QuietClock, TheStrokesLookAtTheMute) {
  Store("1", "0", "1");
  Ini("[Zil]\r\nYalniz=1\r\n");
  Start(At(11, 59, 30));
  RunTo(At(12, 0, 2));
  const auto from = sim::Sounds().size();
  frmAna->EkAyarlar.SusturmaBitisi = At(13, 0, 0);
  sim::Advance(30000);
  EXPECT_THAT(Clips(from), IsEmpty());
}

}  // namespace
