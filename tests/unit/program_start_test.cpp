// The whole program on the simulated desktop: start, boot detection, the
// splash, the tray menu, a second instance and exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "about/Hakkinda.h"
#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/voice_player.h"
#include "program_fixture.h"
#include "settings/Ayarlar.h"

namespace {

using plat::WM_LBUTTONDBLCLK_, plat::WM_LBUTTONDOWN_, plat::WM_LBUTTONUP_;

// Drives the program from start to exit on the simulated desktop and checks its windows, tray
// icons, message boxes and sounds. Most tests call Start and then advance virtual time past known
// moments: the splash ends at 2500 ms and the clock first ticks at 3500 ms. Menu choices go
// through the tray icon, so they come after the splash. These constants are positions in the popup
// menu with separators counted: four entries and a separator come before Ayarlar, which makes it
// 5.
constexpr int kMenuSay = 0, kMenuSettings = 5, kMenuAbout = 9, kMenuExit = 11;

class ProgramStart : public ProgramTest {};

TEST_F(ProgramStart, BootModeOnlyInTheFirstMinuteAfterWindowsStarted) {
  // The minute ends at exactly 60000 ms. 25 days are 2160000000 ms, more than a signed 32-bit
  // number holds, so a narrower count could turn negative and look like a fresh boot.
  struct Case {
    std::uint64_t sinceBoot;
    bool boot;
  } cases[] = {
      {0, true},
      {59999, true},
      {60000, false},
      {25ull * 86400000, false},
      // The 32-bit count would have wrapped to 30 s here.
      {(1ull << 32) + 30000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sinceBoot);
    ResetProgramState();
    sim::SetTickCount(c.sinceBoot);
    frmAna = nullptr;
    // Creating the main form is enough: both flags are settled when it returns, before any virtual
    // time passes.
    app().CreateForm(frmAna);
    EXPECT_EQ(AcilisModu, c.boot);
    EXPECT_EQ(SimdiSoyle, c.boot);
    // The form just created leaves its mutex behind; without this the next round would start as a
    // second instance.
    sim::Mutexes().clear();
  }
}

TEST_F(ProgramStart, SplashForTwoAndAHalfSecondsThenOnlyTheTrayIcon) {
  Start();
  EXPECT_TRUE(frmAna->Visible());
  EXPECT_FALSE(frmAyarlar->Visible());
  EXPECT_FALSE(frmHakkinda->Visible());
  EXPECT_TRUE(sim::Window(app().Handle())->Visible) << "taskbar button while the splash shows";

  // One millisecond short of the splash's end, so the 1 ms step below pins the exact moment.
  sim::Advance(2499);
  EXPECT_TRUE(frmAna->Visible());
  EXPECT_EQ(TrayIcon(), nullptr);

  sim::Advance(1);
  EXPECT_FALSE(frmAna->Visible());
  ASSERT_NE(TrayIcon(), nullptr);
  EXPECT_EQ(TrayIcon()->Tip, "BeLMoRa RazI");
  // ChooseFromTrayMenu and the double click below send this same number, so they must change
  // together.
  EXPECT_EQ(TrayIcon()->CallbackMessage, 1025u);
  EXPECT_NE(TrayIcon()->Icon, 0u);
  EXPECT_FALSE(sim::Window(app().Handle())->Visible) << "no taskbar button in the tray";
  EXPECT_FALSE(frmAna->tmrTray->Enabled());
  EXPECT_TRUE(frmAna->tmrSaat->Enabled());
}

TEST_F(ProgramStart, BootGreetingAtTheFirstTickOneSecondAfterTheSplash) {
  sim::SetWallClock(plat::EncodeDateTime(2026, 12, 18, 7, 44, 50));
  // 20 s is inside the first minute, hence boot mode. The first tick comes at about 07:44:53, not
  // on a whole minute, so the sound cannot be a scheduled announcement.
  sim::SetTickCount(20000);
  Start();
  sim::Advance(3499);
  EXPECT_TRUE(sim::Sounds().empty());
  sim::Advance(100);
  ASSERT_FALSE(sim::Sounds().empty());
  EXPECT_EQ(sim::Sounds().front().Name, "#500");  // the morning greeting
  EXPECT_EQ(sim::Sounds().front().Flags, plat::SND_MEMORY_ | plat::SND_ASYNC_);
  ASSERT_NE(BalloonIcon(), nullptr);
  EXPECT_TRUE(BalloonIcon()->BalloonShown);
  // No settings were ever saved, and boot mode needs none.
  EXPECT_TRUE(sim::Boxes().empty());
}

// The shell shows both icons at its small size, which grows with the DPI:
// each is loaded at that size, not scaled up from a smaller image.
TEST_F(ProgramStart, TheTrayAndBalloonIconsAreLoadedAtTheShellsSizeForTheDpi) {
  for (const int pixels : {16, 24, 32}) {
    SCOPED_TRACE(pixels);
    // Gives each size a fresh desktop and program. The calls stay paired, because the framework's
    // own TearDown closes the last round.
    TearDown();
    SetUp();
    sim::SetSmallIconSize(pixels);
    sim::SetTickCount(20000);  // the boot greeting shows the balloon at once
    Start();
    // Passes the first tick at 3500 ms, whose greeting brings up the balloon icon checked below.
    sim::Advance(3600);
    ASSERT_NE(TrayIcon(), nullptr);
    EXPECT_EQ(sim::IconSize(TrayIcon()->Icon), pixels);
    ASSERT_NE(BalloonIcon(), nullptr);
    EXPECT_EQ(sim::IconSize(BalloonIcon()->Icon), pixels);
  }
}

TEST_F(ProgramStart, SecondInstanceShowsItsMessageAndEndsWithoutTouchingAnything) {
  sim::Mutexes().insert(ProgramAdi);
  // The box stays open 6000 ms, well beyond the 2500 ms splash, so a splash timer left running
  // would have time to add its icon.
  sim::SetBoxResponder([&](const sim::Box&) { return sim::Answer{1, 6000}; });
  try {
    app().CreateForm(frmAna);
    FAIL() << "the second instance went on";
  } catch (const sim::Halted& h) {
    EXPECT_EQ(h.ExitCode, 0);
  }
  // An icon added while the box was open would still be in the tray.
  const bool trayDuringBox = !sim::Shell().Icons.empty();
  ASSERT_EQ(sim::Boxes().size(), 1u);
  EXPECT_EQ(sim::Boxes()[0].Text, "Program Şuan Çalışıyor..!");
  EXPECT_EQ(sim::Boxes()[0].Caption, "BeLMoRa RazI 1.0");
  EXPECT_EQ(sim::Boxes()[0].Flags, plat::MB_OK_);
  EXPECT_FALSE(trayDuringBox) << "the splash timer ran behind the message";
  EXPECT_TRUE(sim::Sounds().empty());
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(ProgramStart, AnotherMutexFailureLetsTheStartGoOnSilently) {
  // Only a mutex that already exists means a second instance; any other error must not block the
  // start.
  sim::SetMutexError(5);
  Start();
  sim::Advance(2500);
  EXPECT_NE(TrayIcon(), nullptr);
  EXPECT_TRUE(sim::Boxes().empty());
}

TEST_F(ProgramStart, TrayMenuOpensEachWindowOnce) {
  Start();
  sim::Advance(2600);
  ChooseFromTrayMenu(kMenuSettings);
  EXPECT_TRUE(frmAyarlar->Visible());
  ASSERT_EQ(sim::Popups().size(), 1u);
  EXPECT_EQ(sim::Popups()[0].Items,
            (std::vector<std::string>{"Saati Söyle..!", "Tarihi Söyle", "Saati Sustur...",
                                      "Sessiz Kal", "-", "Ayarlar", "Ses...", "Sessizlik...", "-",
                                      "Hakkında", "-", "Çıkış"}));
  ChooseFromTrayMenu(kMenuAbout);
  EXPECT_TRUE(frmHakkinda->Visible());
  EXPECT_EQ(app().LastActiveForm(), frmHakkinda);

  // A double click brings the open settings window to the front; no copy.
  const auto forms = sim::Windows().size();
  // The four messages Windows sends for a double click, in order. The about window was last active
  // and settings already open, so a change of active form shows that the click worked.
  sim::Send(frmAna->tray->WindowHandle(), 1025, 0, WM_LBUTTONDOWN_);
  sim::Send(frmAna->tray->WindowHandle(), 1025, 0, WM_LBUTTONUP_);
  sim::Send(frmAna->tray->WindowHandle(), 1025, 0, WM_LBUTTONDBLCLK_);
  sim::Send(frmAna->tray->WindowHandle(), 1025, 0, WM_LBUTTONUP_);
  sim::RunPending();
  EXPECT_EQ(app().LastActiveForm(), frmAyarlar);
  EXPECT_EQ(sim::Windows().size(), forms);

  // Closing only hides the window, and the menu must be able to show it again.
  frmHakkinda->Close();
  EXPECT_FALSE(frmHakkinda->Visible());
  ChooseFromTrayMenu(kMenuAbout);
  EXPECT_TRUE(frmHakkinda->Visible());
}

TEST_F(ProgramStart, TellTheTimeFromTheMenuAnnouncesAtTheNextTick) {
  Start();
  sim::Advance(3600);
  // Item 0 is the hourly schedule. With nothing saved the clock speaks every minute, which could
  // be mistaken for the answer to the request.
  frmAyarlar->rgpSaatAyar->SetItemIndex(0);
  frmAyarlar->btnKaydet->Click();
  sim::Sounds().clear();
  ChooseFromTrayMenu(kMenuSay);
  sim::Advance(1000);
  ASSERT_FALSE(sim::Sounds().empty());
  // Time for the whole speech to run, from its introduction #100 to its closing clip #501.
  sim::Advance(10000);
  const auto names = Clips();
  EXPECT_EQ(names.front(), "#100");
  EXPECT_EQ(names.back(), "#501");
}

TEST_F(ProgramStart, ExitRemovesTheTrayIconThenClosesTheFileAndEnds) {
  Start();
  sim::Advance(2600);
  ASSERT_NE(TrayIcon(), nullptr);
  ChooseFromTrayMenu(kMenuExit);
  EXPECT_EQ(TrayIcon(), nullptr);
  EXPECT_FALSE(AyarDosyasi.IsOpen());
  EXPECT_TRUE(app().Terminated());
  EXPECT_TRUE(sim::Boxes().empty());
}

TEST_F(ProgramStart, ExitStillEndsWhenTheFileCannotBeClosed) {
  Start();
  sim::Advance(2600);
  bool iconGoneBeforeError = false;
  sim::SetBoxResponder([&](const sim::Box&) {
    // Sampled while the box is open, since a look after the exit could not tell which came first.
    iconGoneBeforeError = TrayIcon() == nullptr;
    return sim::Answer{1, 100};
  });
  // Set only now, so that the close during exit is what fails and the start is untouched.
  sim::FailFileOp(sim::FileOp::Close, 5);
  ChooseFromTrayMenu(kMenuExit);
  ASSERT_EQ(sim::Boxes().size(), 1u);
  EXPECT_EQ(sim::Boxes()[0].Text, "File access denied.");
  EXPECT_EQ(sim::Boxes()[0].Caption, "BeLMoRa RazI 1.0");
  EXPECT_EQ(sim::Boxes()[0].Flags, plat::MB_OK_ | plat::MB_ICONERROR_);
  EXPECT_TRUE(iconGoneBeforeError);
  EXPECT_TRUE(app().Terminated());
}

}  // namespace
