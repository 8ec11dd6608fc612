// TTrayBalon on the simulated shell: the records of the balloon's icon and
// balloon, its window's life, and the click and time-out reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/TrayBalon.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "shell_record.h"
#include "sim_fixture.h"

namespace {

// Runs a TTrayBalon against the simulated shell and checks it at three levels: the raw records in
// sim::Shell().Calls, the icons the shell keeps from them in Icons, and the windows still alive.
// The fixture makes the component under an owner and sends its events to one log, so tests can
// compare their order. A balloon's life is AddToTray, which makes a window and an icon, then
// ShowBalloon, then RemoveFromTray, which ends both. ShowBalloon hands over two records, so tests
// that want the balloon's own record look at the last call but one.
constexpr std::uint32_t kBalloonMessage = 30296;
constexpr int kBalloonIcon = 111;

// The 936-byte record as the shell reads it.
struct Record : ShellRecord {
  using ShellRecord::ShellRecord;
  // The tip area runs from byte 24 to 279, which is 128 UTF-16 units. State and mask follow at 280
  // and 284, then 256 units of text from 288 to 799, the timeout at 800, 64 units of title from
  // 804 to 931 and the flags at 932, which ends the record at 936.
  bool TipIsZero() const {
    return std::all_of(Bytes.begin() + 24, Bytes.begin() + 280, [](auto b) { return b == 0; });
  }
  std::uint32_t State() const { return U32(Bytes, 280); }
  std::uint32_t StateMask() const { return U32(Bytes, 284); }
  std::string Info() const { return Text(Bytes, 288, 256); }
  std::uint32_t TimeoutOrVersion() const { return U32(Bytes, 800); }
  std::string InfoTitle() const { return Text(Bytes, 804, 64); }
  std::uint32_t InfoFlags() const { return U32(Bytes, 932); }
};

// `n` times the UTF-8 letter.
std::string Repeated(std::size_t n, std::string_view letter) {
  std::string out;
  // Appends whole letters, so `n` counts letters and not bytes: 255 times "ş" is 510 bytes of
  // UTF-8 but still 255 UTF-16 units.
  for (std::size_t i = 0; i < n; ++i) out += letter;
  return out;
}

class BalloonTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The owner holds the component; `balloon` is a plain pointer that dangles once the owner, or
    // a test itself, has deleted it.
    owner_ = std::make_unique<plat::TComponent>(nullptr);
    balloon = plat::Make<TTrayBalon>(owner_.get());
    balloon->Icon().LoadFromResource(kBalloonIcon);
    balloon->TipTitle = "ToRVI RazI";
    balloon->TipInfo = "5 Mart 2004 Cuma 14:20";
    balloon->OnShow = [this](plat::TObject* s) { Note("show", s); };
    balloon->OnUserClick = [this](plat::TObject* s) { Note("userclick", s); };
    balloon->OnTimeOut = [this](plat::TObject* s) { Note("timeout", s); };
  }
  void TearDown() override {
    // The owner goes first, because the component's destructor still calls the shell and so needs
    // the simulation that SimTest::TearDown ends.
    owner_.reset();
    SimTest::TearDown();
  }
  void Note(const std::string& what, plat::TObject* sender) {
    EXPECT_EQ(sender, balloon);
    log.push_back(what);
  }
  static std::size_t UtilityWindows() {
    const auto all = sim::Windows();
    return std::count_if(all.begin(), all.end(), [](const auto& w) { return w.Kind == "utility"; });
  }
  // Reads the handle from the component's record, which keeps it after RemoveFromTray. A non-zero
  // value is therefore no sign of a living window; ask sim::Window for that.
  plat::WindowHandle Window() const { return balloon->BalloonData().hWnd; }

  std::unique_ptr<plat::TComponent> owner_;
  TTrayBalon* balloon = nullptr;
  std::vector<std::string> log;
};

TEST_F(BalloonTest, NewComponentHasNoWindowAndAnEmptyRecord) {
  EXPECT_EQ(UtilityWindows(), 0u);
  EXPECT_EQ(balloon->TimeOutInterval, 10000u);
  const auto& data = balloon->BalloonData();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&data);
  // Compares the raw memory, so even the size field must still be zero: the record is filled by
  // the add, not by the constructor.
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof data, [](auto b) { return b == 0; }));
}

TEST_F(BalloonTest, AnnouncementHandsTheShellFourRecords) {
  ASSERT_TRUE(balloon->AddToTray());
  const plat::WindowHandle window = Window();
  ASSERT_TRUE(sim::Window(window));
  EXPECT_TRUE(sim::Window(window)->TopLevel);
  EXPECT_FALSE(sim::Window(window)->Visible);
  EXPECT_TRUE(balloon->ShowBalloon());
  const sim::TrayIcon* icon = sim::Shell().Find(window, 0);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Tip, "");
  EXPECT_EQ(icon->BalloonTitle, "ToRVI RazI");
  EXPECT_EQ(icon->BalloonText, "5 Mart 2004 Cuma 14:20");
  EXPECT_EQ(icon->BalloonTimeout, 10000u);
  EXPECT_EQ(icon->Version, 3u);
  EXPECT_TRUE(balloon->RemoveFromTray());
  EXPECT_FALSE(sim::Window(window));
  EXPECT_TRUE(sim::Shell().Icons.empty());

  const std::uint32_t image = balloon->Icon().Handle();
  // One record is reused for all four calls, so each row shows what the earlier ones left in it.
  // Timeout and version share the field at byte 800: it is 0 at the add, 10000 when the balloon is
  // shown, 3 for the version call, and still 3 at the delete. The balloon must go before the
  // version, or the timeout would be overwritten before the shell had read it.
  struct Expected {
    std::uint32_t message, flags, timeoutOrVersion;
    const char *info, *title;
    std::uint32_t infoFlags;
  } expected[] = {
      {plat::NIM_ADD_, 7, 0, "", "", 0},
      {plat::NIM_MODIFY_, 16, 10000, "5 Mart 2004 Cuma 14:20", "ToRVI RazI", 1},
      {plat::NIM_SETVERSION_, 16, 3, "5 Mart 2004 Cuma 14:20", "ToRVI RazI", 1},
      {plat::NIM_DELETE_, 16, 3, "5 Mart 2004 Cuma 14:20", "ToRVI RazI", 1},
  };
  ASSERT_EQ(sim::Shell().Calls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const Record r(sim::Shell().Calls[i]);
    EXPECT_TRUE(sim::Shell().Calls[i].Result);
    EXPECT_EQ(r.Message, expected[i].message);
    ASSERT_EQ(r.Bytes.size(), 936u);
    EXPECT_EQ(r.CbSize(), 936u);
    EXPECT_EQ(r.Wnd(), window);
    EXPECT_EQ(r.Id(), 0u);
    EXPECT_EQ(r.Flags(), expected[i].flags);
    // Kept from the add, though later calls do not name them.
    EXPECT_EQ(r.Callback(), kBalloonMessage);
    EXPECT_EQ(r.Icon(), image);
    EXPECT_TRUE(r.TipIsZero());
    EXPECT_EQ(r.State(), 0u);
    EXPECT_EQ(r.StateMask(), 0u);
    EXPECT_EQ(r.Info(), expected[i].info);
    EXPECT_EQ(r.TimeoutOrVersion(), expected[i].timeoutOrVersion);
    EXPECT_EQ(r.InfoTitle(), expected[i].title);
    EXPECT_EQ(r.InfoFlags(), expected[i].infoFlags);
  }
  EXPECT_EQ(log, std::vector<std::string>{"show"});
}

TEST_F(BalloonTest, TextsAreCutToWhatTheRecordHolds) {
  // The last unit of each field is kept for the terminating zero: 256 units hold 255 letters of
  // text and 64 units hold 63 of title. The cases lie below, at and above that limit.
  struct Case {
    std::size_t info, title;
  } cases[] = {{0, 0}, {255, 63}, {256, 64}, {300, 70}};
  balloon->AddToTray();
  // A Turkish letter is one UTF-16 unit, as a Latin one is.
  for (const std::string_view letter : {"i", "ş"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(letter) + " " + std::to_string(c.info));
      balloon->TipInfo = plat::Ansi(Repeated(c.info, letter));
      balloon->TipTitle = plat::Ansi(Repeated(c.title, letter));
      balloon->ShowBalloon();
      // ShowBalloon ends with the version call, so the record that brought the texts is the one
      // before it.
      const Record r(sim::Shell().Calls[sim::Shell().Calls.size() - 2]);
      EXPECT_EQ(r.Info(), Repeated(std::min<std::size_t>(c.info, 255), letter));
      EXPECT_EQ(r.InfoTitle(), Repeated(std::min<std::size_t>(c.title, 63), letter));
    }
  }
}

TEST_F(BalloonTest, TurkishLettersReachTheShellInUtf16) {
  // What a Turkish user of a Windows with another ANSI code page is shown.
  balloon->TipTitle = plat::Ansi(u8"Çalışıyor");
  balloon->TipInfo = plat::Ansi(u8"<<31 Aralık 2026 Perşembe>> <<16:03:05>>");
  balloon->AddToTray();
  balloon->ShowBalloon();
  const Record r(sim::Shell().Calls[1]);
  EXPECT_EQ(r.Info(), "<<31 Aralık 2026 Perşembe>> <<16:03:05>>");
  EXPECT_EQ(r.InfoTitle(), "Çalışıyor");
  // Nine units come before the letter: "<<31 Aral" fills 0 to 8, so "ı" is unit 9, at byte 306.
  EXPECT_EQ(Unit(r.Bytes, 288 + 2 * 9), u'ı');
  EXPECT_EQ(Unit(r.Bytes, 804), u'Ç');
  EXPECT_EQ(sim::Shell().Icons.front().BalloonText, "<<31 Aralık 2026 Perşembe>> <<16:03:05>>");
}

TEST_F(BalloonTest, TimeOutReachesTheShellUnchanged) {
  balloon->AddToTray();
  ASSERT_EQ(sim::Shell().Icons.size(), 1u);
  // Both ends of the range go through without clamping; 4000000000 no longer fits a signed 32-bit
  // number.
  for (std::uint32_t timeout : {0u, 1u, 10000u, 4000000000u}) {
    balloon->TimeOutInterval = timeout;
    balloon->ShowBalloon();
    ASSERT_GE(sim::Shell().Calls.size(), 2u);
    EXPECT_EQ(Record(sim::Shell().Calls[sim::Shell().Calls.size() - 2]).TimeoutOrVersion(),
              timeout);
    EXPECT_EQ(sim::Shell().Icons.front().BalloonTimeout, timeout);
  }
}

TEST_F(BalloonTest, OnShowRunsFirstAndMayChangeTheBalloon) {
  balloon->AddToTray();
  std::size_t callsAtShow = 0;
  balloon->OnShow = [&](plat::TObject*) {
    // Counted inside the handler: just the add has happened, so the record is not yet handed over
    // and the three changes below still reach this same balloon.
    callsAtShow = sim::Shell().Calls.size();
    balloon->TipInfo = "14:21";
    balloon->TipTitle = "Saat";
    balloon->TimeOutInterval = 500;
  };
  balloon->ShowBalloon();
  EXPECT_EQ(callsAtShow, 1u);
  ASSERT_EQ(sim::Shell().Icons.size(), 1u);
  const sim::TrayIcon& icon = sim::Shell().Icons.front();
  EXPECT_EQ(icon.BalloonText, "14:21");
  EXPECT_EQ(icon.BalloonTitle, "Saat");
  EXPECT_EQ(icon.BalloonTimeout, 500u);
}

TEST_F(BalloonTest, RefusalsShowOnlyInTheResults) {
  // Without an icon in the tray.
  EXPECT_FALSE(balloon->ShowBalloon());
  // OnShow runs before the shell is asked, so the handler hears of a balloon that is then refused.
  EXPECT_EQ(log, std::vector<std::string>{"show"});
  EXPECT_FALSE(balloon->RemoveFromTray());
  EXPECT_EQ(UtilityWindows(), 0u);

  // A refused add keeps its window until the next remove.
  sim::Shell().Ready = false;
  EXPECT_FALSE(balloon->AddToTray());
  EXPECT_EQ(UtilityWindows(), 1u);
  // The result is false because the shell has no icon to delete, yet the window is destroyed all
  // the same.
  EXPECT_FALSE(balloon->RemoveFromTray());
  EXPECT_EQ(UtilityWindows(), 0u);
}

TEST_F(BalloonTest, SecondRemoveFindsNothing) {
  balloon->AddToTray();
  EXPECT_TRUE(balloon->RemoveFromTray());
  EXPECT_FALSE(balloon->RemoveFromTray());
  EXPECT_EQ(UtilityWindows(), 0u);
  // Both deletes name the icon of the destroyed window.
  ASSERT_EQ(sim::Shell().Calls.size(), 3u);
  // The second delete is still sent to the shell, with the handle left over in the record.
  EXPECT_EQ(Record(sim::Shell().Calls[2]).Wnd(), Record(sim::Shell().Calls[0]).Wnd());
  // Nothing is held any more: the next add has nothing to clear first.
  balloon->AddToTray();
  ASSERT_EQ(sim::Shell().Calls.size(), 4u);
  EXPECT_EQ(sim::Shell().Calls[3].Message, plat::NIM_ADD_);
}

TEST_F(BalloonTest, ManyAnnouncementsLeaveNoWindowBehind) {
  const std::size_t windowsBefore = sim::Windows().size();
  std::vector<plat::WindowHandle> seen;
  for (int i = 0; i < 200; ++i) {
    balloon->RemoveFromTray();
    ASSERT_TRUE(balloon->AddToTray());
    ASSERT_TRUE(balloon->ShowBalloon());
    EXPECT_EQ(UtilityWindows(), 1u);
    EXPECT_EQ(sim::Shell().Icons.size(), 1u);
    seen.push_back(Window());
  }
  balloon->RemoveFromTray();
  EXPECT_EQ(sim::Windows().size(), windowsBefore);
  EXPECT_TRUE(sim::Shell().Icons.empty());
  std::sort(seen.begin(), seen.end());
  // After sorting, equal handles would lie side by side and std::unique would return an earlier
  // end.
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each add has a new window";
}

TEST_F(BalloonTest, AddWithoutRemoveKeepsTrackOfTheEarlierWindow) {
  balloon->AddToTray();
  const plat::WindowHandle first = Window();
  EXPECT_TRUE(balloon->AddToTray());
  // The second add clears away the first window and its icon before making its own; otherwise that
  // window would be left with nothing pointing to it.
  EXPECT_FALSE(sim::Window(first));
  EXPECT_EQ(UtilityWindows(), 1u);
  ASSERT_EQ(sim::Shell().Icons.size(), 1u);
  EXPECT_EQ(sim::Shell().Icons.front().Window, Window());
  balloon->RemoveFromTray();
  EXPECT_EQ(UtilityWindows(), 0u);
  EXPECT_TRUE(sim::Shell().Icons.empty());
}

TEST_F(BalloonTest, NewImageReachesTheTrayAtTheNextAdd) {
  balloon->AddToTray();
  ASSERT_EQ(sim::Shell().Icons.size(), 1u);
  const plat::IconHandle shown = sim::Shell().Icons.front().Icon;
  plat::TIcon other;
  other.LoadFromResource(kBalloonIcon + 1);
  balloon->SetIcon(other);
  EXPECT_EQ(sim::Shell().Icons.front().Icon, shown);
  // Still the one call from the add: SetIcon stores the image without telling the shell.
  EXPECT_EQ(sim::Shell().Calls.size(), 1u);
  balloon->RemoveFromTray();
  balloon->AddToTray();
  ASSERT_EQ(sim::Shell().Icons.size(), 1u);
  EXPECT_EQ(sim::IconResource(sim::Shell().Icons.front().Icon), kBalloonIcon + 1);
}

TEST_F(BalloonTest, OnlyClickAndTimeOutOfItsOwnMessageAreReported) {
  struct Case {
    std::uint32_t msg;
    plat::LParam lParam;
    const char* event;
  } cases[] = {
      {kBalloonMessage, 1029, "userclick"},
      {kBalloonMessage, 1028, "timeout"},
      {kBalloonMessage, 1026, nullptr},
      {kBalloonMessage, 1027, nullptr},
      {kBalloonMessage, 0x200, nullptr},  // mouse over the icon
      {kBalloonMessage, 0x201, nullptr},  // a click on the icon itself
      {kBalloonMessage, 0x205, nullptr},
      {1025, 1029, nullptr},
      {1025, 1028, nullptr},
      {kBalloonMessage + 1, 1029, nullptr},
  };
  balloon->AddToTray();
  balloon->ShowBalloon();
  sim::RunPending();  // the shell's report that the balloon is up
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.msg << " " << c.lParam);
    // Empties the log for each case, which also drops the "show" that ShowBalloon wrote before the
    // loop.
    log.clear();
    // The window answers 0 whether or not the message is reported.
    EXPECT_EQ(sim::Send(Window(), c.msg, 0, c.lParam), 0);
    EXPECT_EQ(log, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
  }
}

TEST_F(BalloonTest, DestroyRemovesTheIconAndReleasesEverything) {
  // Counted after SetUp has loaded the component's image, so releasing that image brings the count
  // down by exactly one.
  const int iconsBefore = sim::LiveIcons();
  balloon->AddToTray();
  balloon->ShowBalloon();
  delete balloon;  // NOLINT: what the owner does
  EXPECT_TRUE(sim::Shell().Icons.empty());
  EXPECT_EQ(UtilityWindows(), 0u);
  EXPECT_EQ(sim::LiveIcons(), iconsBefore - 1);
}

TEST_F(BalloonTest, DestroyWithoutAddEndsQuietly) {
  delete balloon;  // NOLINT: what the owner does
  EXPECT_EQ(UtilityWindows(), 0u);
  // The destructor asks the shell for a delete even when nothing was added; the refusal is simply
  // ignored.
  ASSERT_EQ(sim::Shell().Calls.size(), 1u);
  EXPECT_FALSE(sim::Shell().Calls[0].Result);
}

}  // namespace
