// The simulated desktop as the components meet it: the tray shell, utility
// windows, forms' windows and controls, icons, sounds, kernel services, and
// a fresh desktop for every test.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/icon.h"
#include "platform/kernel.h"
#include "platform/shell.h"
#include "platform/sim/faults.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/winapi.h"
#include "sim_fixture.h"

namespace {

using namespace plat;

// A utility window that notes every message it receives.
class PlatformDesktop : public SimTest {
 protected:
  // The window goes before the base class tears down, since its procedure captures this fixture.
  // The IsWindow check skips a window that was not created, one the test has already deallocated
  // and one that went with a reset.
  void TearDown() override {
    if (IsWindow(window_)) DeallocateHWnd(window_);
    SimTest::TearDown();
  }
  // The window is made at the first call, so a test that needs none has none. Later calls return
  // the same handle, even once the window is gone, because the test is for zero and not for a live
  // window.
  WindowHandle Window() {
    if (!window_) {
      // The answer is the message number plus one, which shows that a result came from this
      // procedure: WM_USER_ + 1 yields WM_USER_ + 2, while a window that is gone yields 0.
      window_ = AllocateHWnd([this](TMessage& m) {
        received.push_back(m);
        m.Result = static_cast<LResult>(m.Msg + 1);
      });
    }
    return window_;
  }
  // Sent and posted messages end up here alike, in order of arrival. Each is copied before its
  // Result is set, so the stored Result is not the answer given.
  std::vector<TMessage> received;

 private:
  WindowHandle window_ = 0;
};

// Fills a fixed text field of a record and cuts the text to leave room for the terminator: a field
// of 4 units given "Yeni" holds "Yen". The copy itself writes no terminator, so the field must be
// zeroed beforehand, as the braces in Short and Long do.
template <std::size_t N>
void Put(char16_t (&field)[N], std::u16string_view text) {
  text.copy(field, N - 1);
}

// Builds the short record. uID stays 0 from the initialisation, which is the id the tests pass to
// Find. The icon and the callback message are filled in whatever the flags say, so a test can show
// that a member without its flag is left alone.
NotifyIconDataV1 Short(WindowHandle window, std::uint32_t flags, std::u16string_view tip = u"") {
  NotifyIconDataV1 d{};
  d.cbSize = sizeof d;
  d.hWnd = window;
  d.uFlags = flags;
  d.uCallbackMessage = 1025;
  d.hIcon = 0x7001;
  Put(d.szTip, tip);
  return d;
}

// Builds the long record, which adds the balloon members to those of the short one. Its icon, tip
// and uID stay zero. Its callback number differs from that of Short, so a notice shows which
// record registered the icon.
NotifyIconDataV2 Long(WindowHandle window, std::uint32_t flags, std::u16string_view title,
                      std::u16string_view info) {
  NotifyIconDataV2 d{};
  d.cbSize = sizeof d;
  d.hWnd = window;
  d.uFlags = flags;
  d.uCallbackMessage = 30296;
  d.uTimeout = 10000;
  Put(d.szInfoTitle, title);
  Put(d.szInfo, info);
  d.dwInfoFlags = NIIF_INFO_;
  return d;
}

TEST_F(PlatformDesktop, TheShellAddsModifiesAndDeletesIcons) {
  auto& shell = sim::Shell();
  auto add = Short(Window(), NIF_MESSAGE_ | NIF_ICON_ | NIF_TIP_, u"BeLMoRa RazI");
  // The clock is moved off zero first, so that the recorded time of 70 must come from the
  // simulated clock and not from a default.
  sim::Advance(70);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD_, &add));
  ASSERT_EQ(shell.Calls.size(), 1u);
  EXPECT_EQ(shell.Calls[0].At, 70u);
  EXPECT_EQ(shell.Calls[0].Message, NIM_ADD_);
  // 152 bytes is the whole short record. The size has to be asserted before the comparison, which
  // reads that many bytes from the recorded copy.
  ASSERT_EQ(shell.Calls[0].Record.size(), 152u);
  EXPECT_EQ(std::memcmp(shell.Calls[0].Record.data(), &add, 152), 0);
  // The pointer leads to the shell's own entry, so the checks after the modification and the
  // version call see the changes without another Find. It is not used again once a second icon is
  // added.
  const sim::TrayIcon* icon = shell.Find(Window(), 0);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->CallbackMessage, 1025u);
  EXPECT_EQ(icon->Icon, 0x7001u);
  EXPECT_EQ(icon->Tip, "BeLMoRa RazI");

  // A modification takes only the members its flags name.
  auto modify = Short(Window(), NIF_TIP_, u"Yeni");
  // The flags name the tip alone, so this handle has to be ignored and the icon must stay 0x7001.
  modify.hIcon = 0x7777;
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY_, &modify));
  EXPECT_EQ(icon->Tip, "Yeni");
  EXPECT_EQ(icon->Icon, 0x7001u);

  auto version = Long(Window(), 0, u"", u"");
  version.uVersion = 3;
  EXPECT_TRUE(Shell_NotifyIconW(NIM_SETVERSION_, &version));
  EXPECT_EQ(icon->Version, 3u);

  // A second icon of the same window with another id.
  auto other = Short(Window(), NIF_ICON_);
  // An icon is identified by its window and its id together, so this add is not refused as a
  // duplicate of icon 0.
  other.uID = 1;
  EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD_, &other));
  EXPECT_EQ(shell.Icons.size(), 2u);

  // The record of the first add serves again here: its window and its uID of 0 pick out the icon,
  // and icon 1 stays.
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE_, &add));
  EXPECT_FALSE(shell.Find(Window(), 0));
  ASSERT_EQ(shell.Icons.size(), 1u);
  EXPECT_EQ(shell.Icons[0].Id, 1u);
  // The log holds the add, the modification, the version, the second add and the deletion. It
  // grows with each request, whatever happens to the icons.
  EXPECT_EQ(shell.Calls.size(), 5u);
}

TEST_F(PlatformDesktop, TheShellRefuses) {
  // Each case sets up its own obstacle and returns the result of the request that must fail. The
  // last case has to stay last, because the checks after the loop look at what it leaves behind.
  struct Case {
    const char* why;
    std::function<bool()> call;
  } cases[] = {
      {"an icon already there",
       [&] {
         auto d = Short(Window(), NIF_ICON_);
         // The result of this first add is dropped on purpose; the second, identical one is the
         // request under test.
         Shell_NotifyIconW(NIM_ADD_, &d);
         return Shell_NotifyIconW(NIM_ADD_, &d);
       }},
      {"a window that is gone",
       [&] {
         auto d = Short(AllocateHWnd([](TMessage&) {}), NIF_ICON_);
         // The record keeps the number of the destroyed window, so the shell has to notice that
         // the handle is stale, not merely zero.
         DeallocateHWnd(d.hWnd);
         return Shell_NotifyIconW(NIM_ADD_, &d);
       }},
      {"no window at all",
       [&] {
         auto d = Short(0, NIF_ICON_);
         return Shell_NotifyIconW(NIM_ADD_, &d);
       }},
      {"the taskbar not there yet",
       [&] {
         sim::Shell().Ready = false;
         auto d = Short(Window(), NIF_ICON_);
         return Shell_NotifyIconW(NIM_ADD_, &d);
       }},
      {"everything refused",
       [&] {
         auto d = Short(Window(), NIF_ICON_);
         Shell_NotifyIconW(NIM_ADD_, &d);
         // The icon is added before the switch is set, so that both requests would otherwise
         // succeed. With the "or", the case yields true if either one gets through, and the
         // deletion is still tried after the refused modification.
         sim::Shell().RefuseAll = true;
         return Shell_NotifyIconW(NIM_MODIFY_, &d) || Shell_NotifyIconW(NIM_DELETE_, &d);
       }},
      {"modifying a missing icon",
       [&] {
         auto d = Short(Window(), NIF_TIP_);
         return Shell_NotifyIconW(NIM_MODIFY_, &d);
       }},
      {"deleting a missing icon",
       [&] {
         auto d = Short(Window(), 0);
         return Shell_NotifyIconW(NIM_DELETE_, &d);
       }},
      {"the version of a missing icon",
       [&] {
         auto d = Long(Window(), 0, u"", u"");
         return Shell_NotifyIconW(NIM_SETVERSION_, &d);
       }},
      {"a record of another size",
       [&] {
         auto d = Short(Window(), NIF_ICON_);
         // 92 is the size of neither the short record (152) nor the long one (936), so the shell
         // cannot tell how to read it.
         d.cbSize = 92;
         return Shell_NotifyIconW(NIM_ADD_, &d);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Assigning a fresh shell clears the icons and the call log, and also Ready and RefuseAll,
    // which two of the cases change. Without it, those cases would make the later ones fail for
    // the wrong reason.
    sim::Shell() = {};
    EXPECT_FALSE(c.call());
    ASSERT_FALSE(sim::Shell().Calls.empty()) << "a refused call is recorded too";
    // A case may make several calls, and the refused one is the last, hence back().
    EXPECT_FALSE(sim::Shell().Calls.back().Result);
  }
  EXPECT_TRUE(sim::Shell().Calls.back().Record.empty());  // the odd size: nothing read
  EXPECT_TRUE(sim::Shell().Icons.empty());
}

TEST_F(PlatformDesktop, ABalloonShowsAndTellsItsWindow) {
  // This add registers the callback message 30296; the balloon's notice arrives under that number
  // further down.
  auto add = Long(Window(), NIF_MESSAGE_, u"", u"");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD_, &add));
  sim::Advance(20);
  auto show = Long(Window(), NIF_INFO_, u"ToRVI RazI", u"05 Mart 2004 Cuma");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY_, &show));
  const sim::TrayIcon* icon = sim::Shell().Find(Window(), 0);
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->BalloonShown);
  EXPECT_EQ(icon->BalloonTitle, "ToRVI RazI");
  EXPECT_EQ(icon->BalloonText, "05 Mart 2004 Cuma");
  EXPECT_EQ(icon->BalloonTimeout, 10000u);
  // 936 bytes is the whole long record, against 152 for the short one.
  EXPECT_EQ(sim::Shell().Calls.back().Record.size(), 936u);

  // The notice is posted: it arrives from the message loop.
  EXPECT_TRUE(received.empty());
  sim::RunPending();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Msg, 30296u);
  // WParam_ carries the id of the icon, 0 here, and LParam_ tells what happened to it.
  EXPECT_EQ(received[0].WParam_, 0u);
  EXPECT_EQ(received[0].LParam_, static_cast<LParam>(NIN_BALLOONSHOW_));

  // The short record has no balloon members.
  auto shortInfo = Short(Window(), NIF_INFO_);
  // The request succeeds although the short record has nothing to offer for this flag. The count
  // of one message below shows that no second notice was posted.
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY_, &shortInfo));
  sim::RunPending();
  EXPECT_EQ(received.size(), 1u);

  // An empty balloon text takes the balloon down, without a notice.
  auto hide = Long(Window(), NIF_INFO_, u"", u"");
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY_, &hide));
  EXPECT_FALSE(icon->BalloonShown);
  sim::RunPending();
  EXPECT_EQ(received.size(), 1u);

  // Deleting the icon takes its balloon along.
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE_, &add));
  EXPECT_FALSE(sim::Shell().Find(Window(), 0));
}

TEST_F(PlatformDesktop, AnExplorerRestartEmptiesTheTrayAndTellsTopLevelWindows) {
  // Numbers for registered messages start at 0xC000, and the same text yields the same number each
  // time. That is how a program recognises the shell's broadcast without a fixed constant.
  const std::uint32_t taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  EXPECT_GE(taskbarCreated, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("TaskbarCreated"), taskbarCreated);
  EXPECT_NE(RegisterWindowMessageA("SomethingElse"), taskbarCreated);

  // Window() must have been called before the restart, since only an existing window can hear of
  // it.
  auto add = Short(Window(), NIF_ICON_);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD_, &add));
  TForm* form = nullptr;
  app().CreateForm(form);
  sim::Shell().Restart();
  EXPECT_TRUE(sim::Shell().Icons.empty());
  // The message is there without RunPending, so the restart sends it directly and does not post
  // it.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Msg, taskbarCreated);
  // The same icon may be added again.
  EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD_, &add));
}

TEST_F(PlatformDesktop, UtilityWindowsReceiveSentAndPostedMessages) {
  const WindowHandle w = Window();
  const auto info = sim::Window(w);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Kind, "utility");
  EXPECT_TRUE(info->TopLevel);
  EXPECT_FALSE(info->Visible);
  EXPECT_TRUE(IsWindow(w));

  // A sent message runs the procedure before the call returns, so the result can be checked on the
  // spot and the message is already in the list.
  EXPECT_EQ(sim::Send(w, WM_USER_ + 1, 2, 3), static_cast<LResult>(WM_USER_ + 2));
  EXPECT_EQ(SendMessageA(w, WM_USER_ + 5, 0, 0), static_cast<LResult>(WM_USER_ + 6));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].WParam_, 2u);
  EXPECT_EQ(received[0].LParam_, 3);

  EXPECT_TRUE(PostMessageA(w, WM_USER_ + 7, 0, 0));
  EXPECT_TRUE(PostMessageA(w, WM_USER_ + 8, 0, 0));
  // Still two: the posted messages wait in the queue until RunPending, which then delivers them in
  // the order they were posted.
  EXPECT_EQ(received.size(), 2u);
  sim::RunPending();
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[2].Msg, WM_USER_ + 7);
  EXPECT_EQ(received[3].Msg, WM_USER_ + 8);

  // A message posted before the window went is not delivered after it.
  EXPECT_TRUE(PostMessageA(w, WM_USER_ + 9, 0, 0));
  // The window goes while the message is still queued. The fixture keeps the old handle, and its
  // TearDown finds by IsWindow that nothing is left to release.
  DeallocateHWnd(w);
  sim::RunPending();
  EXPECT_EQ(received.size(), 4u);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(sim::Window(w));
  // The procedure would have answered WM_USER_ + 1, so 0 shows that it was not run.
  EXPECT_EQ(sim::Send(w, WM_USER_, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(w, WM_USER_, 0, 0));
  EXPECT_EQ(DefWindowProcA(w, WM_USER_, 0, 0), 0);
}

TEST_F(PlatformDesktop, AnExceptionLeavingAWindowProcedureIsShownInTheErrorBox) {
  int after = 0;
  // The procedure refers to w, which gets its value only when AllocateHWnd returns. That works
  // because w is read on WM_CLOSE_ alone, and that message is sent later.
  const WindowHandle w = AllocateHWnd([&](TMessage& m) {
    if (m.Msg == WM_USER_) throw EInOutError(101);
    if (m.Msg == WM_CLOSE_) DeallocateHWnd(w);  // a window may go from its own procedure
    ++after;
  });
  // The sender gets 0 and no exception. The error goes to the box instead, where code 101 reads
  // "Disk full.".
  EXPECT_EQ(sim::Send(w, WM_USER_, 0, 0), 0);
  ASSERT_EQ(sim::Boxes().size(), 1u);
  EXPECT_EQ(sim::Boxes()[0].Text, "Disk full.");
  EXPECT_EQ(sim::Boxes()[0].Flags, MB_OK_ | MB_ICONERROR_);
  sim::Send(w, WM_CLOSE_, 0, 0);
  // One and not two: the exception skipped the count for WM_USER_. For WM_CLOSE_ the procedure ran
  // on to its end although its window was already gone, so what it captured must outlive the
  // deallocation.
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(IsWindow(w));
}

// Whatever leaves a procedure stops at its edge, as on Windows: nothing
// unwinds into the desktop's frames, with or without an application.
TEST_F(PlatformDesktop, EveryExceptionStopsAtTheWindowProceduresEdge) {
  // The second case throws an int, which has no message to show, so the box falls back on a fixed
  // text.
  const struct {
    std::function<void()> raise;
    const char* box;
  } cases[] = {
      {[] { throw std::runtime_error("Liste dolu"); }, "Liste dolu."},
      {[] { throw 7; }, "Unknown exception."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    sim::Boxes().clear();
    const WindowHandle w = AllocateHWnd([&](TMessage&) { c.raise(); });
    EXPECT_EQ(sim::Send(w, WM_USER_, 0, 0), 0);
    ASSERT_EQ(sim::Boxes().size(), 1u);
    EXPECT_EQ(sim::Boxes()[0].Text, c.box);
    DeallocateHWnd(w);
  }
  sim::Boxes().clear();
  const WindowHandle w = AllocateHWnd([](TMessage&) { throw EInOutError(101); });
  // Without an application there is nobody to show a box, and the exception must still stop at the
  // edge. The pointer is put back straight after the call. The check in between is an EXPECT,
  // which carries on after a failure, so the restoring line is reached either way.
  TApplication* const application = std::exchange(Application, nullptr);
  EXPECT_NO_THROW(sim::Send(w, WM_USER_, 0, 0));
  Application = application;
  EXPECT_TRUE(sim::Boxes().empty());
}

// A form with one control of every kind.
class Everything : public TForm {
 public:
  // The order of creation is the order of Controls(), which the test compares kind by kind. The
  // speed button has to come last, because the test reaches it through back(), and it is the one
  // control with its own Visible flag off.
  explicit Everything(TComponent* owner) : TForm(owner) {
    Caption = Ansi("Ayarlar Penceresi");
    edit = Make<TEdit>(this);
    label = Make<TLabel>(this);
    label->Caption = Ansi("Saat Ayarı");
    Make<TImage>(this);
    Make<TMemo>(this);
    Make<TBevel>(this);
    check = Make<TCheckBox>(this);
    radio = Make<TRadioGroup>(this);
    Make<TSpeedButton>(this)->Visible = false;
  }
  // Plain pointers for the test's convenience: the controls are owned by the form and go with it.
  TEdit* edit;
  TLabel* label;
  TCheckBox* check;
  TRadioGroup* radio;
};

TEST_F(PlatformDesktop, FormsAndTheirControlsHaveWindows) {
  Everything* form = nullptr;
  app().CreateForm(form);
  // The text is set after the window was created, so the check below also shows that a later
  // change reaches the window.
  form->edit->SetText(Ansi("14:20:00 Şimdi"));
  std::vector<std::string> kinds;
  for (auto* c : form->Controls()) {
    const auto info = sim::Window(c->Handle());
    ASSERT_TRUE(info);
    kinds.push_back(info->Kind);
    EXPECT_FALSE(info->TopLevel);
    // A control counts as visible only while its form is shown too. Here the form is still hidden,
    // so even the controls whose own flag is on report false.
    EXPECT_FALSE(info->Visible);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"edit", "label", "image", "memo", "bevel", "checkbox",
                                             "radiogroup", "speedbutton"}));
  EXPECT_EQ(sim::Window(form->Handle())->Kind, "form");
  EXPECT_EQ(sim::Window(form->Handle())->Text, "Ayarlar Penceresi");
  EXPECT_FALSE(sim::Window(form->Handle())->Visible);
  EXPECT_EQ(sim::Window(form->edit->Handle())->Text, "14:20:00 Şimdi");
  EXPECT_EQ(sim::Window(form->label->Handle())->Text, "Saat Ayarı");

  form->Show();
  EXPECT_TRUE(sim::Window(form->Handle())->Visible);
  EXPECT_TRUE(sim::Window(form->label->Handle())->Visible);
  EXPECT_FALSE(sim::Window(form->Controls().back()->Handle())->Visible);  // its own flag is off
  EXPECT_EQ(sim::ForegroundWindow(), form->Handle());

  const std::size_t before = sim::Windows().size();
  const WindowHandle handle = form->Handle();
  delete form;  // NOLINT: owned by the application; taken out early
  EXPECT_FALSE(IsWindow(handle));
  // Nine windows go: the form's own and those of its eight controls.
  EXPECT_EQ(sim::Windows().size(), before - 9);
  EXPECT_EQ(sim::ForegroundWindow(), 0u);
}

// A form with a push button and a default button, as IsDialogMessage meets it.
class Dialog : public TForm {
 public:
  // The check box has the lowest tab order and so gets the focus first. Neither a default button
  // nor a cancel handler is set here, since the test begins with a form that has neither.
  explicit Dialog(TComponent* owner) : TForm(owner) {
    check = Make<TCheckBox>(this);
    check->TabOrder = 0;
    push = Make<TButton>(this);
    push->TabOrder = 1;
    push->OnClick = [this](TObject*) { pressed.push_back("push"); };
    save = Make<TSpeedButton>(this);
    save->OnClick = [this](TObject*) { pressed.push_back("save"); };
  }
  TCheckBox* check;
  TButton* push;
  TSpeedButton* save;
  std::vector<std::string> pressed;
};

TEST_F(PlatformDesktop, EnterAndEscGoWhereIsDialogMessageSendsThem) {
  Dialog* form = nullptr;
  app().CreateForm(form);
  form->Show();
  ASSERT_EQ(sim::FocusedControl(), form->check->Handle());
  sim::PressDialogKey(VK_RETURN_);
  sim::PressDialogKey(VK_ESCAPE_);
  EXPECT_TRUE(form->pressed.empty()) << "a form without a default or cancel leaves both keys";
  EXPECT_TRUE(form->Visible());

  // The focus is still on the check box, which is no push button, so Enter goes to the default
  // button. The 'A' afterwards is neither key and must add nothing.
  form->DefaultButton = form->save;
  form->OnCancel = [form](TObject*) { form->pressed.push_back("cancel"); };
  sim::PressDialogKey(VK_RETURN_);
  sim::PressDialogKey(VK_ESCAPE_);
  sim::PressDialogKey('A');
  EXPECT_EQ(form->pressed, (std::vector<std::string>{"save", "cancel"}));

  form->pressed.clear();
  // A tab order of -1 takes the check box out of the candidates for the focus. The activation
  // after it makes the form choose again, and the push button is next in line.
  form->check->TabOrder = -1;
  sim::Activate(form->Handle());
  ASSERT_EQ(sim::FocusedControl(), form->push->Handle());
  sim::PressDialogKey(VK_RETURN_);
  // DefaultButton is still the save button, yet it is not pressed: a push button that has the
  // focus comes first.
  EXPECT_EQ(form->pressed, (std::vector<std::string>{"push"})) << "the focused push button's";

  form->pressed.clear();
  form->Hide();
  sim::PressDialogKey(VK_RETURN_);
  EXPECT_TRUE(form->pressed.empty()) << "a hidden form takes no keys";
}

// Three push buttons in tab order, and a picture button that takes no focus.
class Row : public TForm {
 public:
  explicit Row(TComponent* owner) : TForm(owner) {
    // The tab order equals the index, so the tests can speak of buttons by number. The handler
    // captures i by value, because the loop variable is gone when a click comes.
    for (int i = 0; i < 3; ++i) {
      buttons[i] = Make<TButton>(this);
      buttons[i]->TabOrder = i;
      buttons[i]->OnClick = [this, i](TObject*) { pressed.push_back(i); };
    }
    Make<TSpeedButton>(this);
    DefaultButton = buttons[0];
  }
  TButton* buttons[3];
  std::vector<int> pressed;
  // Returns the handle of button i for comparison with the focused control; it does not ask
  // whether that button has the focus.
  WindowHandle Focused(int i) const { return buttons[i]->Handle(); }
};

// As Windows does: Tab walks the controls that take the focus, round to the
// first; a focused window that is disabled loses the focus to nothing, and
// the keys reach nothing until the form is activated again.
TEST_F(PlatformDesktop, TabWalksTheEnabledControlsAndADisabledFocusLeavesTheKeysNowhere) {
  Row* form = nullptr;
  app().CreateForm(form);
  form->Show();
  ASSERT_EQ(sim::FocusedControl(), form->Focused(0));
  sim::PressDialogKey(VK_TAB_);
  EXPECT_EQ(sim::FocusedControl(), form->Focused(1));
  // The backend call acts on the window itself, below SetEnabled, so the class library's handing
  // on of the focus does not step in. Button 1 has the focus and 2 is disabled, so Tab goes past 2
  // to 0.
  backend::EnableControl(*form->buttons[2], false);
  sim::PressDialogKey(VK_TAB_);
  EXPECT_EQ(sim::FocusedControl(), form->Focused(0)) << "round, past the disabled one";
  backend::EnableControl(*form->buttons[2], true);

  backend::EnableControl(*form->buttons[0], false);
  EXPECT_EQ(sim::FocusedControl(), 0u);
  EXPECT_EQ(backend::FocusedWindow(), 0u);
  sim::PressDialogKey(VK_TAB_);
  sim::PressDialogKey(VK_RETURN_);
  EXPECT_EQ(sim::FocusedControl(), 0u) << "Tab reaches nothing";
  EXPECT_TRUE(form->pressed.empty()) << "nor Enter";

  sim::Activate(form->Handle());
  // Button 0 is still disabled, so the activation settles on button 1.
  EXPECT_EQ(sim::FocusedControl(), form->Focused(1)) << "the first control enabled";
}

// The class library's rule over that: a control disabled with the focus
// hands it on as Tab would, and takes it back on being enabled unless the
// user has moved it meanwhile.
TEST_F(PlatformDesktop, AControlDisabledWithTheFocusHandsItOnAndTakesItBackIfUnmoved) {
  // Disabled is both the button to disable and the number of Tabs that lead to it from button 0.
  // In the third case, 1 is disabled and the focus goes to 2; the user's Tab moves it to 0, and
  // enabling 1 again leaves it there.
  const struct {
    const char* Name;
    int Disabled;
    int HandedTo;
    bool Tab;  // the user moves the focus on meanwhile
    int After;
  } cases[] = {
      {"handed to the next, and back", 1, 2, false, 1},
      {"the last hands it round to the first", 2, 0, false, 2},
      {"moved meanwhile, it stays where the user put it", 1, 2, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Row* form = nullptr;
    app().CreateForm(form);
    form->Show();
    for (int i = 0; i < c.Disabled; ++i) sim::PressDialogKey(VK_TAB_);
    ASSERT_EQ(sim::FocusedControl(), form->Focused(c.Disabled));
    form->buttons[c.Disabled]->SetEnabled(false);
    EXPECT_EQ(sim::FocusedControl(), form->Focused(c.HandedTo));
    if (c.Tab) sim::PressDialogKey(VK_TAB_);
    sim::PressDialogKey(VK_RETURN_);
    // Just the number of presses is checked, since the button that has the focus, and so the one
    // pressed, differs from case to case.
    EXPECT_EQ(form->pressed.size(), 1u) << "the keys still reach the form";
    form->buttons[c.Disabled]->SetEnabled(true);
    EXPECT_EQ(sim::FocusedControl(), form->Focused(c.After));
    delete form;  // NOLINT: owned by the application; taken out early
  }

  // With no other control to take it, the form itself keeps it, and its keys.
  Row* form = nullptr;
  app().CreateForm(form);
  form->Show();
  form->buttons[1]->SetEnabled(false);
  form->buttons[2]->SetEnabled(false);
  // The button with the focus is disabled last, when the other two are already out and nothing is
  // left to hand the focus to.
  form->buttons[0]->SetEnabled(false);
  EXPECT_EQ(backend::FocusedWindow(), form->Handle());
  form->DefaultButton = nullptr;
  // -1 cannot be mistaken for a button's index, so the list shows that the cancel handler ran and
  // no button did.
  form->OnCancel = [form](TObject*) { form->pressed.push_back(-1); };
  sim::PressDialogKey(VK_ESCAPE_);
  EXPECT_EQ(form->pressed, std::vector<int>{-1});
  form->buttons[0]->SetEnabled(true);
  EXPECT_EQ(sim::FocusedControl(), form->Focused(0));
}

TEST_F(PlatformDesktop, ControlStateAndTheRadioGroupsBounds) {
  Everything* form = nullptr;
  app().CreateForm(form);
  EXPECT_FALSE(form->check->Checked());
  form->check->SetChecked(true);
  EXPECT_TRUE(form->check->Checked());
  EXPECT_EQ(form->edit->Text(), "");

  EXPECT_EQ(form->radio->ItemIndex(), -1);
  form->radio->SetItemIndex(0);
  EXPECT_EQ(form->radio->ItemIndex(), -1);  // no items: nothing to select
  form->radio->Items = {"a", "b", "c"};
  // The index is held between -1, for no selection, and the last item. With three items, 3 and 99
  // become 2 and -5 becomes -1; with no items the upper bound is itself -1, which is why 0 was
  // refused above. The cases run on one group, so the last shows that it can be selected again
  // after -1.
  struct Case {
    int set, read;
  } cases[] = {{0, 0}, {2, 2}, {3, 2}, {99, 2}, {-1, -1}, {-5, -1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    form->radio->SetItemIndex(c.set);
    EXPECT_EQ(form->radio->ItemIndex(), c.read);
  }
}

TEST_F(PlatformDesktop, IconHandlesAreOwnedAndCounted) {
  {
    // The icons live in a block of their own so that their destructors have run before the final
    // count.
    TIcon a, b;
    a.LoadFromResource(101, 32);
    EXPECT_EQ(sim::LiveIcons(), 1);
    EXPECT_EQ(sim::IconResource(a.Handle()), 101);
    // Assign makes a second handle for the same resource and does not share the first, so each
    // object can release its own.
    b.Assign(a);
    EXPECT_EQ(sim::LiveIcons(), 2);
    EXPECT_NE(b.Handle(), a.Handle());
    EXPECT_EQ(sim::IconResource(b.Handle()), 101);
    a.LoadFromResource(102);  // the old handle goes
    EXPECT_EQ(sim::LiveIcons(), 2);
    b.Assign(TIcon());
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(sim::LiveIcons(), 1);

    TImageList list(nullptr);
    list.AddIconResource(201);
    list.AddIconResource(202);
    list.GetIcon(1, b);
    EXPECT_EQ(sim::IconResource(b.Handle()), 202);
    // The list has the indexes 0 and 1. An index past the end empties the target, so b does not
    // keep icon 202.
    list.GetIcon(2, b);
    EXPECT_TRUE(b.Empty());

    TIcon owner;
    TIcon source;
    source.LoadFromResource(300);
    owner.SetHandle(source.Handle());  // taken over...
    // Two live handles: the one in a, and the one that owner and source now both name. b is empty,
    // and the list's entries do not count.
    EXPECT_EQ(sim::LiveIcons(), 2);
    owner.Clear();
    EXPECT_EQ(sim::LiveIcons(), 1);
    EXPECT_EQ(sim::IconResource(source.Handle()), 0);  // ...and gone with its new owner
  }
  // source was destroyed while still holding a handle that was already gone, and the count still
  // ends at exactly zero.
  EXPECT_EQ(sim::LiveIcons(), 0);
}

TEST_F(PlatformDesktop, SoundRequestsAreRecorded) {
  sim::Advance(1234);
  EXPECT_TRUE(PlaySoundA("#504", HInstance(), SND_RESOURCE_ | SND_ASYNC_));
  ASSERT_EQ(sim::Sounds().size(), 1u);
  EXPECT_EQ(sim::Sounds()[0].At, 1234u);
  EXPECT_EQ(sim::Sounds()[0].Name, "#504");
  EXPECT_EQ(sim::Sounds()[0].Flags, SND_RESOURCE_ | SND_ASYNC_);
  EXPECT_EQ(sim::Sounds()[0].Module, HInstance());
  EXPECT_TRUE(sim::Sounds()[0].Heard);
}

// As winmm does it: an asynchronous request hands the clip to a player
// thread and returns true before that thread finds there is no device; a
// synchronous one looks for the device itself and fails.
TEST_F(PlatformDesktop, WithoutASoundDeviceNothingIsHeardAndOnlyTheAsynchronousRequestSucceeds) {
  sim::SetSoundDevice(false);
  sim::Advance(10);
  EXPECT_TRUE(PlaySoundA("#1000", HInstance(), SND_RESOURCE_ | SND_ASYNC_));
  EXPECT_FALSE(PlaySoundA("#1000", HInstance(), SND_RESOURCE_));
  // Both requests are recorded, the refused one too; Heard tells whether anything sounded, which
  // the return value does not.
  ASSERT_EQ(sim::Sounds().size(), 2u);
  EXPECT_EQ(sim::Sounds()[0].At, 10u);
  EXPECT_FALSE(sim::Sounds()[0].Heard);
  EXPECT_FALSE(sim::Sounds()[1].Heard);
}

TEST_F(PlatformDesktop, NamedMutexes) {
  const auto first = CreateMutexA("BeLMoRa RazI 1.0");
  EXPECT_NE(first.Handle, 0u);
  EXPECT_EQ(first.LastError, 0u);
  EXPECT_EQ(sim::Mutexes().count("BeLMoRa RazI 1.0"), 1u);
  const auto second = CreateMutexA("BeLMoRa RazI 1.0");
  // A name already taken still yields a usable handle. A program that wants to know whether it is
  // already running has to look at LastError.
  EXPECT_NE(second.Handle, 0u);
  EXPECT_EQ(second.LastError, ERROR_ALREADY_EXISTS_);
  EXPECT_EQ(CreateMutexA("Other").LastError, 0u);
  // With an error set, even an unused name is refused: the handle is 0 and the error comes back
  // with it.
  sim::SetMutexError(ERROR_ACCESS_DENIED_);
  const auto denied = CreateMutexA("Third");
  EXPECT_EQ(denied.Handle, 0u);
  EXPECT_EQ(denied.LastError, ERROR_ACCESS_DENIED_);
}

TEST_F(PlatformDesktop, KernelAndInputServices) {
  EXPECT_EQ(ExeName(), (dir() / "Torvi_Saat.exe").string());
  EXPECT_EQ(ExtractFileDir(ExeName()), dir().string());
  EXPECT_NE(HInstance(), 0u);
  EXPECT_EQ(AppDataDir(), "");
  sim::SetAppDataDir((dir() / "AppData").string());
  EXPECT_EQ(AppDataDir(), (dir() / "AppData").string());

  // The program's paths are Windows paths.
  const std::string nested = dir().string() + "\\Ç\\ş";
  EXPECT_TRUE(ForceDirectory(nested));
  EXPECT_TRUE(std::filesystem::is_directory(dir() / "Ç" / "ş"));
  // A folder that already exists counts as success, so callers need not check first.
  EXPECT_TRUE(ForceDirectory(nested));
  EXPECT_FALSE(FileExists(nested));  // a folder is not a file
  std::ofstream(dir() / "Ç" / "f.ktz") << "x";
  EXPECT_TRUE(FileExists(dir().string() + "\\Ç\\f.ktz"));
  EXPECT_FALSE(FileExists(dir().string() + "\\none"));

  try {
    // The simulation's Halt throws and does not end the process, so the test can read the exit
    // code. The failure after it catches a Halt that simply returns.
    Halt(3);
    ADD_FAILURE() << "Halt returned";
  } catch (const sim::Halted& h) {
    EXPECT_EQ(h.ExitCode, 3);
  }

  EXPECT_EQ(GetKeyState(VK_SHIFT_), 0);
  sim::SetKeyDown(VK_SHIFT_, true);
  // A key that is down sets the top bit of the result, which makes it negative; hence the
  // comparison with zero.
  EXPECT_LT(GetKeyState(VK_SHIFT_), 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL_), 0);
  sim::SetKeyDown(VK_SHIFT_, false);
  EXPECT_EQ(GetKeyState(VK_SHIFT_), 0);

  sim::SetCursorPos(1200, 780);
  TPoint p;
  EXPECT_TRUE(GetCursorPos(p));
  EXPECT_EQ(p.X, 1200);
  EXPECT_EQ(p.Y, 780);

  EXPECT_TRUE(SetForegroundWindow(Window()));
  EXPECT_EQ(sim::ForegroundWindow(), Window());
  // A handle that belongs to no window is refused, and the foreground window stays as it was.
  EXPECT_FALSE(SetForegroundWindow(0x0BADu));
  EXPECT_EQ(sim::ForegroundWindow(), Window());

  // The root's short name and the path are joined by exactly one backslash, whether or not the
  // path begins with one.
  EXPECT_EQ(sim::RegistryKey(TRootKey::HKEY_LOCAL_MACHINE_, "\\Software\\X"), "HKLM\\Software\\X");
  EXPECT_EQ(sim::RegistryKey(TRootKey::HKEY_CURRENT_USER_, "Software"), "HKCU\\Software");
}

TEST_F(PlatformDesktop, FileFaultsAreTakenInOrder) {
  // The third argument is how often the fault is to occur, once if left out. The writes below
  // therefore get 101, 101, 5 and then nothing, while the read finds no fault because each kind of
  // operation has its own.
  sim::FailFileOp(sim::FileOp::Write, 101, 2);
  sim::FailFileOp(sim::FileOp::Write, 5);
  EXPECT_FALSE(sim::TakeFileFault(sim::FileOp::Read));
  EXPECT_EQ(sim::TakeFileFault(sim::FileOp::Write), 101);
  EXPECT_EQ(sim::TakeFileFault(sim::FileOp::Write), 101);
  EXPECT_EQ(sim::TakeFileFault(sim::FileOp::Write), 5);
  EXPECT_FALSE(sim::TakeFileFault(sim::FileOp::Write));
}

TEST_F(PlatformDesktop, AResetLeavesNothingBehind) {
  int fired = 0;
  auto* timer = Make<TTimer>(&app());
  timer->OnTimer = [&](TObject*) { ++fired; };
  // From here on the test disturbs one part of the simulation after another, so that each check
  // after the reset has something that could have been left over.
  auto add = Short(Window(), NIF_ICON_);
  Shell_NotifyIconW(NIM_ADD_, &add);
  TIcon icon;
  icon.LoadFromResource(1);
  PlaySoundA("#1", HInstance(), SND_ASYNC_);
  CreateMutexA("m");
  sim::SetMutexError(5);
  sim::FailFileOp(sim::FileOp::Open, 2);
  sim::Registry().Values["HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run|x"] = "y";
  sim::SetBoxResponder([](const sim::Box&) { return sim::Answer{2, 50}; });
  sim::SetTimerLateness([] { return 7u; });
  sim::SetKeyDown(VK_MENU_, true);
  app().MessageBox("m", "c", 0);
  sim::Advance(5000);
  // The count has to be known before the reset, because the last checks compare with the same 5.
  ASSERT_EQ(fired, 5);
  // Posted and deliberately not run, so that the reset finds a message still in the queue.
  PostMessageA(Window(), WM_USER_, 0, 0);

  sim::Reset();
  EXPECT_EQ(sim::Now(), 0u);
  EXPECT_TRUE(sim::Windows().empty());
  EXPECT_TRUE(sim::Shell().Icons.empty());
  EXPECT_TRUE(sim::Shell().Calls.empty());
  EXPECT_TRUE(sim::Boxes().empty());
  EXPECT_TRUE(sim::Sounds().empty());
  EXPECT_TRUE(sim::Mutexes().empty());
  EXPECT_EQ(sim::LiveIcons(), 0);
  EXPECT_FALSE(sim::TakeFileFault(sim::FileOp::Open));
  EXPECT_TRUE(sim::Registry().Values.empty());
  // The registry is not left bare: the Run key exists again under both roots, without values.
  EXPECT_EQ(sim::Registry().Keys.size(), 2u);
  EXPECT_TRUE(
      sim::Registry().Keys.count("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
  EXPECT_TRUE(
      sim::Registry().Keys.count("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
  EXPECT_EQ(GetKeyState(VK_MENU_), 0);
  // The name was in use and an error was set, so 0 shows that both are gone.
  EXPECT_EQ(CreateMutexA("m").LastError, 0u);
  // The responder that answered 2 after 50 ms is gone. The exact tick count checked below shows
  // that the default answer takes no simulated time.
  EXPECT_EQ(app().MessageBox("m", "c", 0), IDOK_);
  EXPECT_EQ(plat::FormatDateTime("hh:mm:ss", plat::Now()), "14:19:55");
  EXPECT_EQ(plat::TickCount64(), 600000u);

  // The old timer and the old posted message are gone with the old desktop.
  sim::Advance(5000);
  EXPECT_EQ(fired, 5);
  EXPECT_EQ(received.size(), 0u);
}

}  // namespace
