// Windows: the application window, forms and their controls, utility
// windows, activation and the window services.
#include <algorithm>

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/sim/desktop.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace sim {
namespace detail {

Window* FindWindow(WindowHandle handle) {
  auto& windows = Desktop().Windows;
  const auto it = windows.find(handle);
  return it == windows.end() ? nullptr : &it->second;
}

WindowHandle AddWindow(Window window) {
  auto& d = Desktop();
  const WindowHandle handle = d.NextWindow;
  d.NextWindow += 4;
  d.Windows[handle] = std::move(window);
  return handle;
}

plat::LResult Deliver(WindowHandle handle, std::uint32_t msg, plat::WParam w, plat::LParam l) {
  const Window* window = FindWindow(handle);
  if (!window || !window->Proc) return 0;
  const auto proc = window->Proc;
  plat::TMessage message{msg, w, l, 0};
  try {
    (*proc)(message);
  } catch (...) {
    plat::ReportException();
  }
  return message.Result;
}

namespace {

// A control's window on the simulated desktop: the kind tests know it by,
// and what sets one kind's window apart. Most kinds differ by their name
// alone; those that differ more have a class of their own below.
class Control : public plat::backend::TNativeControl {
 public:
  explicit Control(const char* kind, plat::TSurface surface = plat::TSurface::Face)
      : kind_(kind), surface_(surface) {}
  const char* Kind() const { return kind_; }
  // Where its text is drawn.
  plat::TSurface Surface() const { return surface_; }
  // The window is being made: it takes its state from the control.
  virtual void Made(Window&) const {}
  // What the window shows: the control's caption, unless it is typed into.
  virtual std::string Text(const Window& window) const {
    return plat::Utf8(window.Control->Caption);
  }
  // Whether GetNextDlgTabItem stops at it when it has a tab order.
  virtual bool TabStop() const { return true; }
  // Enter while it has the focus; false: the form's default action runs.
  virtual bool Enter() const { return false; }

 private:
  const char* kind_;
  plat::TSurface surface_;
};

const Control& NativeOf(const plat::TControl& control) {
  return static_cast<const Control&>(*control.Native());
}

// What GetNextDlgTabItem walks: controls with a tab order, enabled and shown.
bool TakesFocus(const plat::TControl& control) {
  const Window* window = FindWindow(control.Handle());
  return control.TabOrder >= 0 && NativeOf(control).TabStop() && window && window->Enabled &&
         control.Visible;
}

// The form's control that Tab moves to from the tab order `after` (-1: from
// none), round to the first; 0 when none other takes the focus.
WindowHandle NextInTabOrder(const plat::TForm& form, int after) {
  const plat::TControl* next = nullptr;
  const plat::TControl* first = nullptr;
  for (const plat::TControl* control : form.Controls()) {
    if (!TakesFocus(*control) || control->TabOrder == after) continue;
    if (!first || control->TabOrder < first->TabOrder) first = control;
    if (control->TabOrder > after && (!next || control->TabOrder < next->TabOrder)) next = control;
  }
  if (!next) next = first;
  return next ? next->Handle() : 0;
}

void SetForeground(WindowHandle handle) {
  auto& d = Desktop();
  d.Foreground = handle;
  d.FocusedControl = 0;
  d.FocusNowhere = false;
}

// A form takes the focus: it becomes the foreground window, its first
// control that takes the focus has it, and the application hears of the
// activation.
void FocusForm(WindowHandle handle) {
  auto& d = Desktop();
  Window* window = FindWindow(handle);
  SetForeground(handle);
  d.FocusedControl = NextInTabOrder(*window->Form, -1);
  std::erase(d.Activations, handle);
  d.Activations.push_back(handle);
  if (plat::Application) plat::Application->FormActivated(window->Form);
}

bool IsForm(const Window* window) { return window && window->Form; }

WindowInfo Info(WindowHandle handle, const Window& w) {
  WindowInfo result{handle, w.Kind, w.Text, w.Visible, w.TopLevel};
  if (w.Form) {
    result.Text = plat::Utf8(w.Form->Caption);
  } else if (w.Control) {
    result.Text = NativeOf(*w.Control).Text(w);
    // A child shows only while its own flag is set and its form is shown.
    const Window* parent = FindWindow(w.Parent);
    result.Visible = w.Control->Visible && parent && parent->Visible;
  }
  return result;
}

void Paint(Window& window, const plat::TDrawColors& colors) {
  if (!window.Painted) window.Painted.emplace();
  Painting& p = *window.Painted;
  p.Back = SystemRgb(colors.Back);
  p.Text = SystemRgb(colors.Text);
  p.Transparent = colors.Transparent;
  ++p.Times;
}

}  // namespace

void PaintForm(WindowHandle handle) {
  Window* window = FindWindow(handle);
  if (!IsForm(window) || !window->Visible) return;
  const plat::TForm& form = *window->Form;
  Paint(*window, {plat::FormColor(form), plat::clNone, false});
  const plat::TColor frame = plat::FormFrameColor(form);
  window->Painted->Frame =
      frame == plat::clNone ? std::nullopt : std::optional<std::uint32_t>(SystemRgb(frame));
  for (const plat::TControl* control : form.Controls())
    if (Window* child = FindWindow(control->Handle()))
      Paint(*child, plat::DrawColors(*control, NativeOf(*control).Surface()));
}

void RefocusForeground() {
  const Window* window = FindWindow(Desktop().Foreground);
  if (IsForm(window) && window->Visible && plat::Application)
    plat::Application->FormActivated(window->Form);
}

}  // namespace detail

using detail::Desktop;
using detail::FindWindow;

std::vector<WindowInfo> Windows() {
  std::vector<WindowInfo> result;
  for (const auto& [handle, w] : Desktop().Windows) result.push_back(detail::Info(handle, w));
  return result;
}

std::optional<WindowInfo> Window(WindowHandle handle) {
  const detail::Window* w = FindWindow(handle);
  if (!w) return std::nullopt;
  return detail::Info(handle, *w);
}

plat::LResult Send(WindowHandle window, std::uint32_t msg, plat::WParam w, plat::LParam l) {
  return detail::Deliver(window, msg, w, l);
}

WindowHandle ForegroundWindow() { return Desktop().Foreground; }

WindowHandle FocusedControl() {
  const detail::Window* form = FindWindow(Desktop().Foreground);
  return form && form->Form ? Desktop().FocusedControl : 0;
}

void Activate(WindowHandle form) {
  if (detail::IsForm(FindWindow(form)))
    detail::FocusForm(form);
  else if (FindWindow(form))
    detail::SetForeground(form);
}

std::optional<Accessible> AccessibleOf(WindowHandle window) {
  const detail::Window* w = FindWindow(window);
  if (!w || !w->Control) return std::nullopt;
  return Accessible{plat::Utf8(plat::AccessibleName(*w->Control)), w->Control->Role()};
}

const std::vector<AccessibleEvent>& AccessibleEvents() { return Desktop().AccessibleEvents; }

void SetCursorPos(int x, int y) { Desktop().Cursor = {x, y}; }

void SetKeyDown(int virtualKey, bool down) {
  if (down)
    Desktop().KeysDown.insert(virtualKey);
  else
    Desktop().KeysDown.erase(virtualKey);
}

void PressDialogKey(int virtualKey) {
  auto& d = Desktop();
  const detail::Window* form = FindWindow(d.Foreground);
  if (!detail::IsForm(form) || !form->Visible || d.FocusNowhere) return;
  if (virtualKey == plat::VK_TAB_) {
    const detail::Window* focused = FindWindow(FocusedControl());
    const WindowHandle next =
        detail::NextInTabOrder(*form->Form, focused ? focused->Control->TabOrder : -1);
    if (next) d.FocusedControl = next;
  } else if (virtualKey == plat::VK_RETURN_) {
    const detail::Window* focused = FindWindow(FocusedControl());
    if (!focused || !focused->Control || !detail::NativeOf(*focused->Control).Enter())
      form->Form->DefaultAction();
  } else if (virtualKey == plat::VK_ESCAPE_) {
    form->Form->CancelAction();
  }
}

}  // namespace sim

namespace plat {

using sim::detail::Desktop;
using sim::detail::FindWindow;

WindowHandle AllocateHWnd(WindowProc proc) {
  sim::detail::Window window;
  window.Kind = "utility";
  window.Proc = std::make_shared<WindowProc>(std::move(proc));
  return sim::detail::AddWindow(std::move(window));
}

void DeallocateHWnd(WindowHandle window) {
  Desktop().Windows.erase(window);
  if (Desktop().Foreground == window) sim::detail::SetForeground(0);
}

bool IsWindow(WindowHandle window) { return FindWindow(window) != nullptr; }

bool ChangeWindowMessageFilterEx(WindowHandle window, std::uint32_t msg, std::uint32_t action) {
  auto* w = FindWindow(window);
  if (!w || action != MSGFLT_ALLOW_) return false;
  w->AllowedFromBelow.insert(msg);
  return true;
}

LResult DefWindowProcA(WindowHandle, std::uint32_t, WParam, LParam) { return 0; }

bool PostMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam) {
  if (!IsWindow(window)) return false;
  backend::PostCall([=] { sim::detail::Deliver(window, msg, wParam, lParam); });
  return true;
}

LResult SendMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return sim::detail::Deliver(window, msg, wParam, lParam);
}

bool SetForegroundWindow(WindowHandle window) {
  if (!IsWindow(window)) return false;
  sim::Activate(window);
  return true;
}

bool GetCursorPos(TPoint& point) {
  point = Desktop().Cursor;
  return true;
}

std::int16_t GetKeyState(int virtualKey) {
  return Desktop().KeysDown.count(virtualKey) ? static_cast<std::int16_t>(0x8000) : 0;
}

namespace backend {

WindowHandle CreateApplicationWindow(const AnsiString& title) {
  sim::detail::Window window;
  window.Kind = "application";
  window.Text = Utf8(title);
  Desktop().AppWindow = sim::detail::AddWindow(std::move(window));
  return Desktop().AppWindow;
}

void SetApplicationTitle(const AnsiString& title) {
  if (auto* w = FindWindow(Desktop().AppWindow)) w->Text = Utf8(title);
}

void ShowTaskbarButton(bool show) {
  if (auto* w = FindWindow(Desktop().AppWindow)) w->Visible = show;
}

void DestroyApplicationWindow() {
  DeallocateHWnd(Desktop().AppWindow);
  Desktop().AppWindow = 0;
}

void CreateFormWindow(TForm& form) {
  sim::detail::Window window;
  window.Kind = "form";
  window.Form = &form;
  // Shared with the window, made before its handle is known.
  auto self = std::make_shared<WindowHandle>(0);
  window.Proc = std::make_shared<WindowProc>([self](TMessage& message) {
    // The colours are read anew at each painting: a change repaints.
    if (message.Msg == WM_SYSCOLORCHANGE_ ||
        (message.Msg == WM_SETTINGCHANGE_ && message.WParam_ == SPI_SETHIGHCONTRAST_))
      sim::detail::PaintForm(*self);
  });
  const WindowHandle handle = sim::detail::AddWindow(std::move(window));
  *self = handle;
  form.SetHandle(handle);
  for (auto* control : form.Controls()) {
    sim::detail::Window child;
    const sim::detail::Control& native = sim::detail::NativeOf(*control);
    child.Kind = native.Kind();
    child.TopLevel = false;
    child.Parent = handle;
    child.Control = control;
    native.Made(child);
    control->SetHandle(sim::detail::AddWindow(std::move(child)));
  }
}

void DestroyFormWindow(TForm& form) {
  auto& d = Desktop();
  for (auto* control : form.Controls()) d.Windows.erase(control->Handle());
  DeallocateHWnd(form.Handle());
  std::erase(d.Activations, form.Handle());
}

namespace {

using sim::detail::Control;

// A box typed into: it shows what it holds.
class TypedInto final : public Control {
 public:
  explicit TypedInto(const TEdit& edit) : Control("edit", TSurface::TypedOn), edit_(edit) {}
  void Made(sim::detail::Window& window) const override { window.ControlText = edit_.Text(); }
  std::string Text(const sim::detail::Window& window) const override {
    return Utf8(window.ControlText);
  }

 private:
  const TEdit& edit_;
};

// A label names the control after it; the focus never stops at it.
class Label final : public Control {
 public:
  Label() : Control("label") {}
  bool TabStop() const override { return false; }
};

// A push button with the focus is what Enter clicks.
class PushButton final : public Control {
 public:
  explicit PushButton(TButton& button) : Control("button"), button_(button) {}
  bool Enter() const override {
    button_.Click();
    return true;
  }

 private:
  TButton& button_;
};

// A meter shows; the focus never stops at it.
class Meter final : public Control {
 public:
  Meter() : Control("progressbar") {}
  bool TabStop() const override { return false; }
};

// A kind that differs from the others by its name alone.
std::unique_ptr<TNativeControl> Named(const char* kind) { return std::make_unique<Control>(kind); }

}  // namespace

std::unique_ptr<TNativeControl> MakeNative(TEdit& c) { return std::make_unique<TypedInto>(c); }
std::unique_ptr<TNativeControl> MakeNative(TLabel&) { return std::make_unique<Label>(); }
// Pictures and frames are windows here, which tests find and look at; on
// Windows they have none, and the form paints them on its background.
std::unique_ptr<TNativeControl> MakeNative(TImage&) { return Named("image"); }
std::unique_ptr<TNativeControl> MakeNative(TBevel&) { return Named("bevel"); }
std::unique_ptr<TNativeControl> MakeNative(TMemo&) {
  return std::make_unique<Control>("memo", TSurface::TypedOn);
}
std::unique_ptr<TNativeControl> MakeNative(TCheckBox&) { return Named("checkbox"); }
std::unique_ptr<TNativeControl> MakeNative(TRadioGroup&) { return Named("radiogroup"); }
std::unique_ptr<TNativeControl> MakeNative(TComboBox&) {
  return std::make_unique<Control>("combobox", TSurface::TypedOn);
}
std::unique_ptr<TNativeControl> MakeNative(TButton& c) { return std::make_unique<PushButton>(c); }
std::unique_ptr<TNativeControl> MakeNative(TTrackBar&) { return Named("trackbar"); }
std::unique_ptr<TNativeControl> MakeNative(TProgressBar&) { return std::make_unique<Meter>(); }
std::unique_ptr<TNativeControl> MakeNative(THotKeyEdit&) { return Named("hotkey"); }
std::unique_ptr<TNativeControl> MakeNative(TSpeedButton&) { return Named("speedbutton"); }

namespace {

sim::detail::Window& WindowOf(const TControl& control) { return *FindWindow(control.Handle()); }

}  // namespace

AnsiString ControlText(const TControl& control) { return WindowOf(control).ControlText; }

void SetControlText(const TControl& control, const AnsiString& text) {
  WindowOf(control).ControlText = text;
}

int ControlValue(const TControl& control) { return WindowOf(control).ControlValue; }

void SetControlValue(const TControl& control, int value) { WindowOf(control).ControlValue = value; }

void RaiseAccessibleEvent(const TControl& control, TAccEvent event) {
  Desktop().AccessibleEvents.push_back({event, control.Handle()});
}

void SetControlItems(const TComboBox&) {}  // the simulated list reads Items

void EnableControl(const TControl& control, bool enabled) {
  auto& d = Desktop();
  WindowOf(control).Enabled = enabled;
  if (!enabled && d.FocusedControl == control.Handle()) {
    d.FocusedControl = 0;
    d.FocusNowhere = true;
  }
}

bool HasFocus(const TControl& control) {
  return control.Handle() && sim::FocusedControl() == control.Handle();
}

WindowHandle FocusedWindow() {
  const auto& d = Desktop();
  if (d.FocusNowhere || !sim::detail::IsForm(FindWindow(d.Foreground))) return 0;
  return d.FocusedControl ? d.FocusedControl : d.Foreground;
}

WindowHandle FocusNext(const TControl& control) {
  if (control.Form()->Handle() == Desktop().Foreground) {
    Desktop().FocusedControl = sim::detail::NextInTabOrder(*control.Form(), control.TabOrder);
    Desktop().FocusNowhere = false;
  }
  return FocusedWindow();
}

void Focus(WindowHandle window) {
  auto& d = Desktop();
  const auto* w = FindWindow(window);
  if (!w || !w->Enabled) return;
  if (window == d.Foreground) {
    d.FocusedControl = 0;
  } else if (w->Control && w->Parent == d.Foreground) {
    d.FocusedControl = window;
  } else {
    return;
  }
  d.FocusNowhere = false;
}

namespace {

// The font's character height at the system's DPI, rounded as MulDiv rounds.
int DeviceHeight(const TFont& font) { return (font.Height * Desktop().Dpi + 48) / 96; }

// Device pixels back to pixels at 96 DPI, rounded up: what was drawn must fit.
int At96(int pixels) { return (pixels * 96 + Desktop().Dpi - 1) / Desktop().Dpi; }

}  // namespace

int TextWidth(const TFont& font, const AnsiString& text) {
  // Every character as wide as the face's part of the height, in whole
  // pixels at the system's DPI.
  const int letter = (DeviceHeight(font) * Desktop().FaceWidth + 50) / 100;
  return At96(static_cast<int>(text.size()) * letter);
}

int LineHeight(const TFont& font) { return At96((DeviceHeight(font) * 4 + 2) / 3); }

void ShowForm(TForm& form) {
  auto* window = FindWindow(form.Handle());
  if (!window) return;
  window->Visible = true;
  sim::detail::PaintForm(form.Handle());
  sim::detail::FocusForm(form.Handle());
}

void HideForm(TForm& form) {
  auto& d = Desktop();
  auto* window = FindWindow(form.Handle());
  if (!window) return;
  window->Visible = false;
  if (d.Foreground != form.Handle()) return;
  // The focus goes back to the program's form that had it before, if one is still shown.
  sim::detail::SetForeground(0);
  for (auto it = d.Activations.rbegin(); it != d.Activations.rend(); ++it) {
    const auto* other = FindWindow(*it);
    if (*it != form.Handle() && other && other->Visible) {
      sim::detail::FocusForm(*it);
      return;
    }
  }
}

}  // namespace backend
}  // namespace plat
