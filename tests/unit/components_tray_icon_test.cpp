// TantTaskbarIcon on the simulated shell: the records it hands over, its
// property rules, the mouse events in their order, failures, and getting the
// icon back after the taskbar restarts or was not there yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/antTaskbarIcon.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "shell_record.h"
#include "sim_fixture.h"

namespace {

using plat::TShiftState;

// Drives a TantTaskbarIcon through its properties, through mouse messages sent to its window and
// through a simulated taskbar that can refuse, vanish and return. What reaches the shell is read
// from the recorded calls, and what reaches the program from one log that the event handlers fill.
// Most tests begin with ShowReady, which shows a complete icon and then empties both records, so
// that the expected lists hold just the test's own effects. ProbedIcon stands in for the component
// to make a step fail and to list the window's messages.
constexpr std::uint32_t kCallback = 1025;
constexpr int kTrayIcon = 101, kOtherIcon = 102;

// The 152-byte record as the shell reads it.
struct Record : ShellRecord {
  using ShellRecord::ShellRecord;
  // The tip is the record's last field: 64 units of two bytes from byte 24 end exactly at 152.
  std::string Tip() const { return Text(Bytes, 24, 64); }
};

// Lets a test make the record fill fail and see every message of the window.
class ProbedIcon : public TantTaskbarIcon {
 public:
  using TantTaskbarIcon::TantTaskbarIcon;
  // Not derived from std::exception, so a component that caught just that type would let it
  // through.
  struct NotAStdException {};
  bool FailFill = false;
  std::vector<std::uint32_t> Messages;
  // Throws before the base method touches the record, so a failed fill leaves the old contents.
  // The override is out of play once the base destructor runs, so a FailFill left on by a test
  // cannot disturb the clean-up there.
  void FillIconData() override {
    if (FailFill) throw NotAStdException{};
    TantTaskbarIcon::FillIconData();
  }
  void WndProc(plat::TMessage& message) override {
    // Noted before the message is handled, so a handler that runs inside the base method already
    // finds its own message in the list.
    Messages.push_back(message.Msg);
    TantTaskbarIcon::WndProc(message);
  }
};

class TrayIconTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    owner_ = std::make_unique<plat::TComponent>(nullptr);
    tray = plat::Make<ProbedIcon>(owner_.get());
    // The name becomes the prefix of the component's error texts, such as "tray.UpDate failed".
    tray->Name = "tray";
    tray->OnMouseDown = [this](plat::TObject* s, plat::TMouseButton b, TShiftState k, int x,
                               int y) { Mouse("down", s, b, k, x, y); };
    tray->OnMouseUp = [this](plat::TObject* s, plat::TMouseButton b, TShiftState k, int x, int y) {
      Mouse("up", s, b, k, x, y);
    };
    tray->OnClick = [this](plat::TObject* s) { Note("click", s); };
    tray->OnDblClick = [this](plat::TObject* s) { Note("dblclick", s); };
    tray->OnPopupMenu = [this](plat::TObject* s) { Note("popupmenu", s); };
    tray->OnShow = [this](plat::TObject* s) { Note("show", s); };
    tray->OnHide = [this](plat::TObject* s) { Note("hide", s); };
  }
  void TearDown() override {
    // The destructor of a shown icon raises OnHide, which writes to `log` and needs the simulated
    // shell, so the owner must go while both are still there.
    owner_.reset();
    SimTest::TearDown();
  }

  void Note(const std::string& what, plat::TObject* sender) {
    EXPECT_EQ(sender, tray);
    log.push_back(what);
  }
  // Makes one line of an event, for example "down left shift=9 at 640,1010". A button other than
  // the left one is written as "right".
  void Mouse(const std::string& what, plat::TObject* sender, plat::TMouseButton button,
             TShiftState shift, int x, int y) {
    Note(what + (button == plat::TMouseButton::mbLeft ? " left" : " right") + " shift=" +
             std::to_string(shift) + " at " + std::to_string(x) + "," + std::to_string(y),
         sender);
  }

  // Shows the icon with an image and a tooltip and forgets the calls so far.
  void ShowReady() {
    // The local image ends with this method; the component goes on with a copy of its own.
    plat::TIcon icon;
    icon.LoadFromResource(kTrayIcon);
    tray->SetIcon(icon);
    // Set while the icon is still hidden, so the shell refuses the changes; the add that follows
    // carries them, and Forget drops the refused calls.
    tray->SetHint("BeLMoRa RazI");
    tray->ShowIcon();
    Forget();
  }
  void Forget() {
    // Clears the calls and the log but neither the icons in the tray nor ProbedIcon's Messages,
    // which a test has to clear itself.
    sim::Shell().Calls.clear();
    log.clear();
  }
  void Click(const std::vector<std::uint32_t>& mouse) {
    // Sends the messages one after the other and waits for each, so the log is complete on return
    // except for what the component has posted. The window must answer 0 to every one.
    for (std::uint32_t m : mouse)
      EXPECT_EQ(sim::Send(tray->WindowHandle(), kCallback, 0, static_cast<plat::LParam>(m)), 0);
  }
  const sim::TrayIcon* InTray(std::uint32_t id = 0) const {
    return sim::Shell().Find(tray->WindowHandle(), id);
  }
  std::vector<Record> Calls() const {
    // Builds separate records from the calls so far; calls made later do not show up in the
    // result.
    return {sim::Shell().Calls.begin(), sim::Shell().Calls.end()};
  }

  std::unique_ptr<plat::TComponent> owner_;
  ProbedIcon* tray = nullptr;
  std::vector<std::string> log;
};

TEST_F(TrayIconTest, StartsWithAHiddenTopLevelWindowAndNothingInTheTray) {
  const auto window = sim::Window(tray->WindowHandle());
  ASSERT_TRUE(window);
  // Only top-level windows hear the shell's "TaskbarCreated" broadcast.
  EXPECT_TRUE(window->TopLevel);
  EXPECT_FALSE(window->Visible);
  EXPECT_TRUE(sim::Shell().Calls.empty());
  EXPECT_FALSE(tray->Visible());
  EXPECT_TRUE(tray->Enabled());
  // The flags follow showing and hiding, not the tooltip: 5 while hidden, 7 once shown, even with
  // an empty hint.
  EXPECT_EQ(tray->IconFlags(), 5u);
  EXPECT_TRUE(tray->Hint().empty());
}

TEST_F(TrayIconTest, ShowUpdateHideHandTheShellTheWholeRecord) {
  ShowReady();
  // Five steps make five calls. The tooltip change while the icon is shown becomes a modify with
  // flags 7. After the hide it is a modify with flags 5, which the shell turns down because the
  // icon is gone.
  tray->HideIcon();
  tray->ShowIcon();
  tray->SetHint("Saat");
  tray->SetVisible(false);
  tray->SetHint("gizli");  // hidden: the shell refuses the change

  const std::uint32_t window = tray->WindowHandle(), icon = tray->Icon().Handle();
  ASSERT_NE(icon, 0u);
  struct Expected {
    std::uint32_t message, flags;
    std::string tip;
    bool accepted;
  } expected[] = {
      {plat::NIM_DELETE_, 5, "BeLMoRa RazI", true}, {plat::NIM_ADD_, 7, "BeLMoRa RazI", true},
      {plat::NIM_MODIFY_, 7, "Saat", true},         {plat::NIM_DELETE_, 5, "Saat", true},
      {plat::NIM_MODIFY_, 5, "gizli", false},
  };
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), std::size(expected));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    const Record& r = calls[i];
    EXPECT_EQ(r.Message, expected[i].message);
    ASSERT_EQ(r.Bytes.size(), 152u);
    EXPECT_EQ(r.CbSize(), 152u);
    EXPECT_EQ(r.Wnd(), window);
    EXPECT_EQ(r.Id(), 0u);
    // A delete goes out with flags 5 although the tip text is still in the record, because hiding
    // lowers the flags before the record is handed over.
    EXPECT_EQ(r.Flags(), expected[i].flags);
    EXPECT_EQ(r.Callback(), kCallback);
    EXPECT_EQ(r.Icon(), icon);
    EXPECT_EQ(r.Tip(), expected[i].tip);
    EXPECT_EQ(sim::Shell().Calls[i].Result, expected[i].accepted);
  }
  // Changing the hint raises no event, neither for the accepted change nor for the refused one.
  EXPECT_EQ(log, (std::vector<std::string>{"hide", "show", "hide"}));
  EXPECT_TRUE(sim::Shell().Icons.empty());
}

TEST_F(TrayIconTest, ShownIconCarriesImageTooltipAndCallback) {
  ShowReady();
  const sim::TrayIcon* icon = InTray();
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Tip, "BeLMoRa RazI");
  EXPECT_EQ(icon->CallbackMessage, kCallback);
  EXPECT_EQ(sim::IconResource(icon->Icon), kTrayIcon);
  EXPECT_TRUE(tray->Visible());
  EXPECT_EQ(tray->IconFlags(), 7u);
}

TEST_F(TrayIconTest, HintIsCutTo63Characters) {
  // The tip has 64 units including its terminating zero, so 63 letters fit whole and 64 lose the
  // last one.
  struct Case {
    std::size_t length, kept;
  } cases[] = {{0, 0}, {63, 63}, {64, 63}, {70, 63}};
  ShowReady();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::string hint;
    // Running through the alphabet gives neighbouring letters different values, so a cut in the
    // wrong place or a shifted text shows up.
    for (std::size_t i = 0; i < c.length; ++i) hint += static_cast<char>('A' + i % 26);
    tray->SetHint(hint);
    EXPECT_EQ(tray->Hint(), hint.substr(0, c.kept));
    const Record last(sim::Shell().Calls.back());
    EXPECT_EQ(last.Tip(), hint.substr(0, c.kept));
    // For the longest tip this is byte 150, the last unit of the 152-byte record.
    EXPECT_EQ(Unit(last.Bytes, 24 + 2 * c.kept), 0) << "the tip ends inside the record";
    EXPECT_EQ(InTray()->Tip, hint.substr(0, c.kept));
  }
}

TEST_F(TrayIconTest, HintReachesTheShellInUtf16LetterForLetter) {
  // Whatever the system's ANSI code page: each Turkish letter is one UTF-16
  // unit, so the cut at 63 falls where it did.
  struct Case {
    std::u8string_view hint, shown;
  } cases[] = {
      {u8"Program Şuan Çalışıyor..!", u8"Program Şuan Çalışıyor..!"},
      {u8"ğüşiöçĞÜŞİÖÇıI ğüşiöçĞÜŞİÖÇıI ğüşiöçĞÜŞİÖÇıI ğüşiöçĞÜŞİÖÇıI ğüşiöçĞÜŞİÖÇıI",
       u8"ğüşiöçĞÜŞİÖÇıI ğüşiöçĞÜŞİÖÇıI ğüşiöçĞÜŞİÖÇıI ğüşiöçĞÜŞİÖÇıI ğüş"},
  };
  ShowReady();
  for (const auto& c : cases) {
    const std::string shown(c.shown.begin(), c.shown.end());
    SCOPED_TRACE(shown);
    tray->SetHint(plat::Ansi(c.hint));
    const Record last(sim::Shell().Calls.back());
    EXPECT_EQ(last.Tip(), shown);
    EXPECT_EQ(InTray()->Tip, shown);
  }
  const Record last(sim::Shell().Calls.back());
  // Still the second case, the last one sent. Each group is 14 letters and a space, so four groups
  // make 60 units and "ğüş" fills the tip up to 63. In the first group "ı" follows twelve other
  // letters and is unit 12.
  EXPECT_EQ(Unit(last.Bytes, 24), u'ğ');
  EXPECT_EQ(Unit(last.Bytes, 24 + 2 * 12), u'ı');
  EXPECT_EQ(Unit(last.Bytes, 24 + 2 * 63), 0);
}

TEST_F(TrayIconTest, WritingVisibleWithItsValueDoesNothing) {
  // A new icon is already hidden, so this writes the value it has.
  tray->SetVisible(false);
  EXPECT_TRUE(sim::Shell().Calls.empty());
  tray->SetVisible(true);
  EXPECT_EQ(log, std::vector<std::string>{"show"});
  Forget();
  tray->SetVisible(true);
  EXPECT_TRUE(sim::Shell().Calls.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(TrayIconTest, NewIconIdMovesAShownIconAndIsOnlyStoredWhileHidden) {
  ShowReady();
  // The shell knows an icon by its window and its number, so a shown one is deleted under 0 and
  // added under 7; the program hears both steps.
  tray->SetIconID(7);
  EXPECT_EQ(log, (std::vector<std::string>{"hide", "show"}));
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Message, plat::NIM_DELETE_);
  EXPECT_EQ(calls[0].Id(), 0u);
  EXPECT_EQ(calls[1].Message, plat::NIM_ADD_);
  EXPECT_EQ(calls[1].Id(), 7u);
  ASSERT_EQ(sim::Shell().Icons.size(), 1u);
  EXPECT_TRUE(InTray(7));

  tray->SetIconID(7);
  tray->SetVisible(false);
  Forget();
  tray->SetIconID(3);
  EXPECT_EQ(tray->IconID(), 3);
  EXPECT_TRUE(sim::Shell().Calls.empty());
  EXPECT_TRUE(log.empty());
  tray->ShowIcon();
  EXPECT_TRUE(InTray(3));
}

TEST_F(TrayIconTest, ChangesWhileHiddenWaitForTheNextShow) {
  plat::TIcon icon;
  icon.LoadFromResource(kOtherIcon);
  // The shell refuses to change an icon that is not there, and that refusal must not become an
  // exception. The component keeps the new image and text for the add.
  EXPECT_NO_THROW(tray->SetIcon(icon));
  EXPECT_NO_THROW(tray->SetHint("sonra"));
  EXPECT_TRUE(sim::Shell().Icons.empty());
  tray->ShowIcon();
  ASSERT_TRUE(InTray());
  EXPECT_EQ(InTray()->Tip, "sonra");
  EXPECT_EQ(sim::IconResource(InTray()->Icon), kOtherIcon);
  // The component keeps a copy of its own: the caller's icon may go.
  EXPECT_NE(tray->Icon().Handle(), icon.Handle());
}

TEST_F(TrayIconTest, ImageListGivesTheIconAtImageIndex) {
  auto* images = plat::Make<plat::TImageList>(owner_.get());
  images->AddIconResource(201);
  images->AddIconResource(202);
  ShowReady();
  // The index is kept even without a list: once the list arrives, the icon is 202, the image at
  // index 1.
  tray->SetImageIndex(1);  // no image list yet: nothing happens
  EXPECT_TRUE(sim::Shell().Calls.empty());
  EXPECT_EQ(sim::IconResource(tray->Icon().Handle()), kTrayIcon);

  tray->SetImageList(images);
  EXPECT_EQ(sim::IconResource(InTray()->Icon), 202);
  tray->SetImageIndex(0);
  EXPECT_EQ(sim::IconResource(InTray()->Icon), 201);
  // The list has two images, so index 5 finds none. The icon becomes empty and the shell is still
  // told, with image handle 0.
  tray->SetImageIndex(5);
  EXPECT_TRUE(tray->Icon().Empty());
  EXPECT_EQ(Record(sim::Shell().Calls.back()).Icon(), 0u);
  // One call each for setting the list, index 0 and index 5.
  EXPECT_EQ(sim::Shell().Calls.size(), 3u);
}

TEST_F(TrayIconTest, GetShiftStateReportsTheKeysDown) {
  struct Case {
    std::vector<int> down;
    TShiftState expected;
  } cases[] = {
      {{}, 0},
      {{plat::VK_SHIFT_}, plat::ssShift},
      {{plat::VK_CONTROL_}, plat::ssCtrl},
      {{plat::VK_MENU_}, plat::ssAlt},
      {{plat::VK_SHIFT_, plat::VK_CONTROL_, plat::VK_MENU_},
       plat::ssShift | plat::ssCtrl | plat::ssAlt},
  };
  for (const auto& c : cases) {
    // The key state is shared by the whole simulation, so the keys of the case before are let go
    // first.
    for (int key : {plat::VK_SHIFT_, plat::VK_CONTROL_, plat::VK_MENU_})
      sim::SetKeyDown(key, false);
    for (int key : c.down) sim::SetKeyDown(key, true);
    EXPECT_EQ(GetShiftState(), c.expected);
  }
}

TEST_F(TrayIconTest, MouseOnTheIconFiresEventsInOrder) {
  // Mouse events carry the keys down plus the button, and the cursor.
  const std::string left = " left shift=9 at 640,1010", right = " right shift=17 at 640,1010";
  // A click needs a press before the release, so a lone release is just "up". In a double click
  // the second press arrives as the double-click message, not as a press, so its release brings no
  // second "click". The menu opens on the right button's release and is over before "up" is
  // reported.
  struct Case {
    const char* name;
    std::vector<std::uint32_t> mouse;
    std::vector<std::string> events;
  } cases[] = {
      {"left click",
       {plat::WM_LBUTTONDOWN_, plat::WM_LBUTTONUP_},
       {"down" + left, "up" + left, "click"}},
      {"double click",
       {plat::WM_LBUTTONDOWN_, plat::WM_LBUTTONUP_, plat::WM_LBUTTONDBLCLK_, plat::WM_LBUTTONUP_},
       {"down" + left, "up" + left, "click", "dblclick", "up" + left}},
      {"right click",
       {plat::WM_RBUTTONDOWN_, plat::WM_RBUTTONUP_},
       {"down" + right, "popup", "popupmenu", "up" + right}},
      {"release without a press", {plat::WM_LBUTTONUP_}, {"up" + left}},
      {"moving, middle button, right double click",
       {plat::WM_MOUSEMOVE_, plat::WM_MBUTTONDOWN_, plat::WM_RBUTTONDBLCLK_},
       {}},
  };
  // This menu has no owner and dies with the test, before TearDown destroys the icon; the property
  // is therefore cleared at the end so that it does not point to a dead menu.
  plat::TPopupMenu menu(nullptr);
  tray->PopupMenu = &menu;
  sim::SetPopupResponder([this](const sim::Popup&) {
    log.push_back("popup");
    return sim::PopupAnswer{};
  });
  sim::SetCursorPos(640, 1010);
  sim::SetKeyDown(plat::VK_SHIFT_, true);
  ShowReady();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Click(c.mouse);
    EXPECT_EQ(log, c.events);
  }
  tray->PopupMenu = nullptr;
}

TEST_F(TrayIconTest, RightClickOpensTheMenuAtTheCursorThenGivesTheForegroundBack) {
  auto* menu = plat::Make<plat::TPopupMenu>(owner_.get());
  auto* item = plat::Make<plat::TMenuItem>(menu);
  item->Caption = "Ayarlar";
  item->OnClick = [this](plat::TObject*) { log.push_back("item"); };
  menu->Items.push_back(item);
  tray->PopupMenu = menu;
  ShowReady();

  std::vector<plat::WindowHandle> foreground;
  tray->OnMouseDown = [&](plat::TObject*, plat::TMouseButton, TShiftState shift, int, int) {
    foreground.push_back(sim::ForegroundWindow());
    log.push_back("down shift=" + std::to_string(shift));
  };
  tray->OnMouseUp = [&](plat::TObject*, plat::TMouseButton, TShiftState shift, int, int) {
    foreground.push_back(sim::ForegroundWindow());
    log.push_back("up shift=" + std::to_string(shift));
  };
  tray->OnPopupMenu = [&](plat::TObject*) {
    // The component posts WM_NULL_ after the menu instead of sending it, so the window has not yet
    // seen it when this handler runs; it arrives with RunPending below.
    const bool nullSeen = std::count(tray->Messages.begin(), tray->Messages.end(), 0u) > 0;
    log.push_back(nullSeen ? "popupmenu after WM_NULL_" : "popupmenu");
  };
  sim::SetPopupResponder([&](const sim::Popup& popup) {
    foreground.push_back(sim::ForegroundWindow());
    log.push_back("popup at " + std::to_string(popup.X) + "," + std::to_string(popup.Y));
    // Cursor and keys change while the menu is open, to show when each is read: the menu's place
    // was taken before, while the release reads the keys again and reports 20, the right button's
    // 16 plus 4 for Control.
    sim::SetCursorPos(5, 5);  // the user moves on while the menu is open
    sim::SetKeyDown(plat::VK_CONTROL_, true);
    return sim::PopupAnswer{0, 200};
  });
  sim::SetCursorPos(300, 700);
  Click({plat::WM_RBUTTONDOWN_, plat::WM_RBUTTONUP_});
  // Emptied so that the list afterwards holds just what was still waiting in the queue.
  tray->Messages.clear();
  sim::RunPending();

  EXPECT_EQ(log, (std::vector<std::string>{"down shift=16", "popup at 300,700", "popupmenu",
                                           "up shift=20", "item"}));
  // The icon's window holds the foreground while its menu is open (or the
  // menu would not close on a click elsewhere); the program gets it back.
  EXPECT_EQ(foreground, (std::vector<plat::WindowHandle>{tray->WindowHandle(), tray->WindowHandle(),
                                                         app().Handle()}));
  EXPECT_EQ(tray->Messages, std::vector<std::uint32_t>{plat::WM_NULL_});
  ASSERT_EQ(sim::Popups().size(), 1u);
  EXPECT_EQ(sim::Popups()[0].Items, std::vector<std::string>{"Ayarlar"});
}

TEST_F(TrayIconTest, WithoutAMenuARightClickIsPressAndReleaseOnly) {
  ShowReady();
  Click({plat::WM_RBUTTONDOWN_, plat::WM_RBUTTONUP_});
  EXPECT_EQ(log,
            (std::vector<std::string>{"down right shift=16 at 0,0", "up right shift=16 at 0,0"}));
  EXPECT_TRUE(sim::Popups().empty());
  // Releasing a button on the icon brings the program forward even unheard.
  tray->OnMouseUp = nullptr;
  // Gives the icon's window the foreground first, so that the release has something to hand back
  // to the program.
  sim::Activate(tray->WindowHandle());
  Click({plat::WM_LBUTTONUP_});
  EXPECT_EQ(sim::ForegroundWindow(), app().Handle());
}

TEST_F(TrayIconTest, DisabledIconIgnoresTheMouse) {
  plat::TPopupMenu menu(nullptr);
  tray->PopupMenu = &menu;
  ShowReady();
  tray->SetEnabled(false);
  Click({plat::WM_LBUTTONDOWN_, plat::WM_LBUTTONUP_, plat::WM_LBUTTONDBLCLK_, plat::WM_RBUTTONDOWN_,
         plat::WM_RBUTTONUP_});
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sim::Popups().empty());
  // The icon's window takes the foreground for its menu, so a disabled icon must leave it where it
  // is.
  EXPECT_NE(sim::ForegroundWindow(), tray->WindowHandle());
  tray->SetEnabled(true);
  Click({plat::WM_LBUTTONUP_});
  EXPECT_EQ(log, std::vector<std::string>{"up left shift=8 at 0,0"}) << "the press was not kept";
  tray->PopupMenu = nullptr;
}

TEST_F(TrayIconTest, CallbackNumberAloneSelectsTheMouseHandling) {
  ShowReady();
  // The numbers right beside the callback's, and the one the balloon's icon uses, each with a left
  // press that would be reported if the number were not checked.
  for (std::uint32_t msg : {1024u, 1026u, 30296u})
    sim::Send(tray->WindowHandle(), msg, 0, plat::WM_LBUTTONDOWN_);
  EXPECT_TRUE(log.empty());
}

TEST_F(TrayIconTest, FailureInsideAShellOperationBecomesEantTaskbarIcon) {
  // SetVisible stores the new value before it calls the shell, so the value stays although the
  // call fails. ShowIcon and HideIcon change it after success, so a failure leaves it as it was.
  // The flags are set before the record is filled and so already belong to the new state in all
  // cases.
  struct Case {
    const char* message;
    bool shownBefore;
    std::function<void(TantTaskbarIcon&)> act;
    bool visibleAfter;
    std::uint32_t flagsAfter;
  } cases[] = {
      {"tray.AddToTaskbar failed", false, [](TantTaskbarIcon& t) { t.SetVisible(true); }, true, 7},
      {"tray.AddToTaskbar failed", false, [](TantTaskbarIcon& t) { t.ShowIcon(); }, false, 7},
      {"tray.DeleteFromTaskbar failed", true, [](TantTaskbarIcon& t) { t.SetVisible(false); },
       false, 5},
      {"tray.DeleteFromTaskbar failed", true, [](TantTaskbarIcon& t) { t.HideIcon(); }, true, 5},
      {"tray.UpDate failed", true, [](TantTaskbarIcon& t) { t.SetHint("x"); }, true, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The fill has to work again here, or bringing the icon into the case's starting state would
    // itself throw.
    tray->FailFill = false;
    tray->HideIcon();
    if (c.shownBefore) tray->ShowIcon();
    Forget();
    tray->FailFill = true;
    // Caught by hand rather than with EXPECT_THROW, so that the text and the kept cause can be
    // checked.
    try {
      c.act(*tray);
      ADD_FAILURE() << "nothing raised";
    } catch (const EantTaskbarIcon& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_TRUE(e.Cause()) << "the failure it reports is kept";
    }
    // Neither the shell nor the event handlers heard anything.
    EXPECT_TRUE(sim::Shell().Calls.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tray->Visible(), c.visibleAfter);
    EXPECT_EQ(tray->IconFlags(), c.flagsAfter);
  }
}

TEST_F(TrayIconTest, ShellRefusalIsNoError) {
  ShowReady();
  sim::Shell().RefuseAll = true;
  EXPECT_NO_THROW(tray->SetHint("x"));
  EXPECT_NO_THROW(tray->SetVisible(false));
  // The program hears "hide" although the shell refused the delete: the event follows the request,
  // not the shell's answer.
  EXPECT_EQ(log, std::vector<std::string>{"hide"});
}

TEST_F(TrayIconTest, DestroyingAShownIconRemovesItAndReleasesEverything) {
  ShowReady();
  const plat::WindowHandle window = tray->WindowHandle();
  // ShowReady's own image is already gone, so what the destructor releases is the component's
  // copy, one icon.
  const int iconsBefore = sim::LiveIcons();
  delete tray;  // NOLINT: what the owner does
  EXPECT_EQ(log, std::vector<std::string>{"hide"});
  EXPECT_TRUE(sim::Shell().Icons.empty());
  EXPECT_FALSE(sim::Window(window));
  EXPECT_EQ(sim::LiveIcons(), iconsBefore - 1);
}

TEST_F(TrayIconTest, FailureWhileDestroyingStaysInside) {
  ShowReady();
  const plat::WindowHandle window = tray->WindowHandle();
  const int iconsBefore = sim::LiveIcons();
  // An exception that left the destructor would end the whole test program. It must be held back,
  // without a message box, and the window and the image must still be released after it.
  tray->OnHide = [](plat::TObject*) { throw EantTaskbarIcon("tray.DeleteFromTaskbar failed"); };
  delete tray;  // NOLINT: what the owner does; nothing may leave the destructor
  EXPECT_FALSE(sim::Window(window));
  EXPECT_EQ(sim::LiveIcons(), iconsBefore - 1);
  EXPECT_TRUE(sim::Boxes().empty());
}

TEST_F(TrayIconTest, RemovedMenuAndImageListAreForgotten) {
  auto* menu = plat::Make<plat::TPopupMenu>(owner_.get());
  auto* images = plat::Make<plat::TImageList>(owner_.get());
  auto* other = plat::Make<plat::TPopupMenu>(owner_.get());
  tray->PopupMenu = menu;
  tray->SetImageList(images);
  delete other;  // NOLINT: a notice about another component
  EXPECT_EQ(tray->PopupMenu, menu);
  EXPECT_EQ(tray->ImageList(), images);
  delete menu;    // NOLINT
  delete images;  // NOLINT
  EXPECT_EQ(tray->PopupMenu, nullptr);
  EXPECT_EQ(tray->ImageList(), nullptr);
  ShowReady();
  Click({plat::WM_RBUTTONDOWN_, plat::WM_RBUTTONUP_});
  EXPECT_TRUE(sim::Popups().empty());
  // Just the press and the release are left: without a menu there is neither a popup nor an
  // OnPopupMenu event.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TrayIconTest, LoadedShowsAnIconStoredVisibleOnceMore) {
  tray->SetVisible(true);  // as the form is read
  // Adds the icon a second time. It is already in the tray, so the shell refuses this add, but
  // OnShow is raised again.
  owner_->LoadedAll();
  EXPECT_EQ(log, (std::vector<std::string>{"show", "show"}));
  ASSERT_EQ(sim::Shell().Calls.size(), 2u);
  EXPECT_TRUE(sim::Shell().Calls[0].Result);
  EXPECT_FALSE(sim::Shell().Calls[1].Result);
  EXPECT_EQ(sim::Shell().Icons.size(), 1u);
  // The icon is there: the refusal is not mistaken for a missing taskbar.
  sim::Advance(10 * TantTaskbarIcon::kAddRetryMs);
  EXPECT_EQ(sim::Shell().Calls.size(), 2u);

  Forget();
  tray->SetVisible(false);
  owner_->LoadedAll();
  // The one call is the delete made by SetVisible(false).
  EXPECT_EQ(sim::Shell().Calls.size(), 1u) << "hidden: Loaded adds nothing";
}

TEST_F(TrayIconTest, IconComesBackWhenTheTaskbarRestarts) {
  ShowReady();
  sim::Shell().Restart();
  // ShowReady had emptied the list, so this one add comes from the component's answer to the new
  // taskbar.
  ASSERT_EQ(sim::Shell().Calls.size(), 1u);
  const Record add(sim::Shell().Calls[0]);
  EXPECT_EQ(add.Message, plat::NIM_ADD_);
  EXPECT_EQ(add.Flags(), 7u);
  ASSERT_TRUE(InTray());
  EXPECT_EQ(InTray()->Tip, "BeLMoRa RazI");
  EXPECT_EQ(sim::IconResource(InTray()->Icon), kTrayIcon);
  EXPECT_TRUE(log.empty()) << "no event for the re-add";

  // A disabled icon is still an icon; a hidden one stays away.
  tray->SetEnabled(false);
  sim::Shell().Restart();
  EXPECT_TRUE(InTray());
  tray->SetVisible(false);
  // Drops the delete that hiding has just made, so that the empty list below speaks for the
  // restart alone.
  Forget();
  sim::Shell().Restart();
  EXPECT_TRUE(sim::Shell().Calls.empty());
  EXPECT_TRUE(sim::Shell().Icons.empty());
}

// Run as administrator, the clock is above the shell's integrity level: the
// broadcast reaches its window only because the window lets it through.
TEST_F(TrayIconTest, IconComesBackForAClockRunAsAdministrator) {
  sim::SetElevated(true);
  ShowReady();
  sim::Shell().Restart();
  ASSERT_TRUE(InTray());
  EXPECT_EQ(InTray()->Tip, "BeLMoRa RazI");
}

TEST_F(TrayIconTest, IconRefusedBeforeTheTaskbarExistsIsAddedOnceItDoes) {
  sim::Shell().Ready = false;
  ShowReady();
  // Visible tells what the program asked for, not whether the shell has taken the icon.
  EXPECT_TRUE(tray->Visible());
  EXPECT_TRUE(sim::Shell().Icons.empty());
  sim::Advance(3 * TantTaskbarIcon::kAddRetryMs);
  EXPECT_TRUE(sim::Shell().Icons.empty());
  const std::size_t triesWhileAbsent = sim::Shell().Calls.size();
  // At least one try per interval; the first, refused add is not among them, as ShowReady has
  // cleared it.
  EXPECT_GE(triesWhileAbsent, 3u);

  sim::Shell().Ready = true;
  sim::Advance(TantTaskbarIcon::kAddRetryMs);
  ASSERT_TRUE(InTray());
  EXPECT_EQ(InTray()->Tip, "BeLMoRa RazI");
  const std::size_t calls = sim::Shell().Calls.size();
  sim::Advance(10 * TantTaskbarIcon::kAddRetryMs);
  EXPECT_EQ(sim::Shell().Calls.size(), calls) << "no more tries once it is there";
  EXPECT_EQ(sim::Shell().Icons.size(), 1u);
  // The program heard of the show when it asked for it; the later tries and the add that succeeds
  // raise no further event.
  EXPECT_TRUE(log.empty());
}

TEST_F(TrayIconTest, TaskbarCreatedEndsTheWaitForTheTaskbar) {
  sim::Shell().Ready = false;
  ShowReady();
  sim::Shell().Ready = true;
  sim::Shell().Restart();
  ASSERT_TRUE(InTray());
  const std::size_t calls = sim::Shell().Calls.size();
  sim::Advance(10 * TantTaskbarIcon::kAddRetryMs);
  // The restart itself added the icon, so the waiting retry must be off: a try left running would
  // add to the count within these ten intervals.
  EXPECT_EQ(sim::Shell().Calls.size(), calls);
}

TEST_F(TrayIconTest, HidingEndsTheWaitForTheTaskbar) {
  sim::Shell().Ready = false;
  ShowReady();
  tray->SetVisible(false);
  sim::Shell().Ready = true;
  // Cleared after the hide, so any call found below could come just from a retry that hiding had
  // failed to stop; it would bring a hidden icon back into the tray.
  Forget();
  sim::Advance(10 * TantTaskbarIcon::kAddRetryMs);
  EXPECT_TRUE(sim::Shell().Calls.empty());
  EXPECT_TRUE(sim::Shell().Icons.empty());
}

TEST_F(TrayIconTest, BroadcastWhileTheIconIsStillThereDoesNotRetryForever) {
  ShowReady();
  // Some shells announce a new taskbar (a display change) with the icons still in place.
  sim::Send(tray->WindowHandle(), plat::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  sim::Advance(10 * TantTaskbarIcon::kAddRetryMs);
  // The add is refused because the icon is still there, and that looks like a missing taskbar. A
  // few calls are allowed to find out the difference; the second wait checks that they have ended.
  EXPECT_LE(sim::Shell().Calls.size(), 3u);
  EXPECT_EQ(sim::Shell().Icons.size(), 1u);
  const std::size_t calls = sim::Shell().Calls.size();
  sim::Advance(10 * TantTaskbarIcon::kAddRetryMs);
  EXPECT_EQ(sim::Shell().Calls.size(), calls);
}

}  // namespace
