// Windows: the application window, forms and their controls, utility
// windows, activation and the window services.
#include <algorithm>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/sim/desktop.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace sim {
namespace detail {

Window* findWindow(WindowHandle handle) {
  auto& windows = desktop().Windows;
  const auto it = windows.find(handle);
  return it == windows.end() ? nullptr : &it->second;
}

WindowHandle addWindow(Window window) {
  auto& d = desktop();
  const WindowHandle handle = d.NextWindow;
  d.NextWindow += 4;
  d.Windows[handle] = std::move(window);
  return handle;
}

plat::LResult deliver(WindowHandle handle, std::uint32_t msg, plat::WParam w, plat::LParam l) {
  const Window* window = findWindow(handle);
  if (!window || !window->Proc) return 0;
  const auto proc = window->Proc;
  plat::TMessage message{msg, w, l, 0};
  try {
    (*proc)(message);
  } catch (const plat::Exception& e) {
    if (!plat::Application) throw;
    plat::Application->ShowException(e);
  }
  return message.Result;
}

namespace {

// A form takes the focus: it becomes the foreground window, its first
// control that takes the focus (labels do not) has it, and the application
// hears of the activation.
void focusForm(WindowHandle handle) {
  auto& d = desktop();
  Window* window = findWindow(handle);
  d.Foreground = handle;
  d.FocusedControl = 0;
  int first = -1;
  for (const plat::TControl* control : window->Form->Controls())
    if (control->TabOrder >= 0 && control->Kind() != plat::TControlKind::Label &&
        (first < 0 || control->TabOrder < first)) {
      first = control->TabOrder;
      d.FocusedControl = control->Handle();
    }
  std::erase(d.Activations, handle);
  d.Activations.push_back(handle);
  if (plat::Application) plat::Application->FormActivated(window->Form);
}

bool isForm(const Window* window) { return window && window->Form; }

// The kinds by the names tests know them by.
std::string controlKind(const plat::TControl& c) {
  static constexpr const char* kNames[] = {"edit",   "label",    "image",      "memo",
                                           "bevel",  "checkbox", "radiogroup", "combobox",
                                           "button", "trackbar", "hotkey",     "speedbutton"};
  return kNames[static_cast<int>(c.Kind())];
}

WindowInfo info(WindowHandle handle, const Window& w) {
  WindowInfo result{handle, w.Kind, w.Text, w.Visible, w.TopLevel};
  if (w.Form) {
    result.Text = plat::Utf8(w.Form->Caption);
  } else if (w.Control) {
    result.Text = plat::Utf8(w.Control->Kind() == plat::TControlKind::Edit ? w.ControlText
                                                                           : w.Control->Caption);
    // A child shows only while its own flag is set and its form is shown.
    const Window* parent = findWindow(w.Parent);
    result.Visible = w.Control->Visible && parent && parent->Visible;
  }
  return result;
}

}  // namespace

void refocusForeground() {
  const Window* window = findWindow(desktop().Foreground);
  if (isForm(window) && window->Visible && plat::Application)
    plat::Application->FormActivated(window->Form);
}

}  // namespace detail

using detail::desktop;
using detail::findWindow;

std::vector<WindowInfo> windows() {
  std::vector<WindowInfo> result;
  for (const auto& [handle, w] : desktop().Windows) result.push_back(detail::info(handle, w));
  return result;
}

std::optional<WindowInfo> window(WindowHandle handle) {
  const detail::Window* w = findWindow(handle);
  if (!w) return std::nullopt;
  return detail::info(handle, *w);
}

plat::LResult send(WindowHandle window, std::uint32_t msg, plat::WParam w, plat::LParam l) {
  return detail::deliver(window, msg, w, l);
}

WindowHandle foregroundWindow() { return desktop().Foreground; }

WindowHandle focusedControl() {
  const detail::Window* form = findWindow(desktop().Foreground);
  return form && form->Form ? desktop().FocusedControl : 0;
}

void activate(WindowHandle form) {
  if (detail::isForm(findWindow(form)))
    detail::focusForm(form);
  else if (findWindow(form))
    desktop().Foreground = form;
}

void setCursorPos(int x, int y) { desktop().Cursor = {x, y}; }

void setKeyDown(int virtualKey, bool down) {
  if (down)
    desktop().KeysDown.insert(virtualKey);
  else
    desktop().KeysDown.erase(virtualKey);
}

}  // namespace sim

namespace plat {

using sim::detail::desktop;
using sim::detail::findWindow;

WindowHandle AllocateHWnd(WindowProc proc) {
  sim::detail::Window window;
  window.Kind = "utility";
  window.Proc = std::make_shared<WindowProc>(std::move(proc));
  return sim::detail::addWindow(std::move(window));
}

void DeallocateHWnd(WindowHandle window) {
  desktop().Windows.erase(window);
  if (desktop().Foreground == window) desktop().Foreground = 0;
}

bool IsWindow(WindowHandle window) { return findWindow(window) != nullptr; }

bool ChangeWindowMessageFilterEx(WindowHandle window, std::uint32_t msg, std::uint32_t action) {
  auto* w = findWindow(window);
  if (!w || action != MSGFLT_ALLOW_) return false;
  w->AllowedFromBelow.insert(msg);
  return true;
}

LResult DefWindowProcA(WindowHandle, std::uint32_t, WParam, LParam) { return 0; }

bool PostMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam) {
  if (!IsWindow(window)) return false;
  backend::PostCall([=] { sim::detail::deliver(window, msg, wParam, lParam); });
  return true;
}

LResult SendMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return sim::detail::deliver(window, msg, wParam, lParam);
}

bool SetForegroundWindow(WindowHandle window) {
  if (!IsWindow(window)) return false;
  sim::activate(window);
  return true;
}

bool GetCursorPos(TPoint& point) {
  point = desktop().Cursor;
  return true;
}

std::int16_t GetKeyState(int virtualKey) {
  return desktop().KeysDown.count(virtualKey) ? static_cast<std::int16_t>(0x8000) : 0;
}

namespace backend {

WindowHandle CreateApplicationWindow(const AnsiString& title) {
  sim::detail::Window window;
  window.Kind = "application";
  window.Text = Utf8(title);
  desktop().AppWindow = sim::detail::addWindow(std::move(window));
  return desktop().AppWindow;
}

void SetApplicationTitle(const AnsiString& title) {
  if (auto* w = findWindow(desktop().AppWindow)) w->Text = Utf8(title);
}

void ShowTaskbarButton(bool show) {
  if (auto* w = findWindow(desktop().AppWindow)) w->Visible = show;
}

void DestroyApplicationWindow() {
  DeallocateHWnd(desktop().AppWindow);
  desktop().AppWindow = 0;
}

void CreateFormWindow(TForm& form) {
  sim::detail::Window window;
  window.Kind = "form";
  window.Form = &form;
  const WindowHandle handle = sim::detail::addWindow(std::move(window));
  form.SetHandle(handle);
  for (auto* control : form.Controls()) {
    sim::detail::Window child;
    child.Kind = sim::detail::controlKind(*control);
    child.TopLevel = false;
    child.Parent = handle;
    child.Control = control;
    if (control->Kind() == TControlKind::Edit)
      child.ControlText = static_cast<const TEdit&>(*control).Text();
    control->SetHandle(sim::detail::addWindow(std::move(child)));
  }
}

void DestroyFormWindow(TForm& form) {
  auto& d = desktop();
  for (auto* control : form.Controls()) {
    d.Windows.erase(control->Handle());
    control->SetHandle(0);
  }
  DeallocateHWnd(form.Handle());
  std::erase(d.Activations, form.Handle());
  form.SetHandle(0);
}

namespace {

sim::detail::Window& WindowOf(const TControl& control) { return *findWindow(control.Handle()); }

}  // namespace

AnsiString ControlText(const TControl& control) { return WindowOf(control).ControlText; }

void SetControlText(const TControl& control, const AnsiString& text) {
  WindowOf(control).ControlText = text;
}

int ControlValue(const TControl& control) { return WindowOf(control).ControlValue; }

void SetControlValue(const TControl& control, int value) { WindowOf(control).ControlValue = value; }

void ShowForm(TForm& form) {
  auto* window = findWindow(form.Handle());
  if (!window) return;
  window->Visible = true;
  sim::detail::focusForm(form.Handle());
}

void HideForm(TForm& form) {
  auto& d = desktop();
  auto* window = findWindow(form.Handle());
  if (!window) return;
  window->Visible = false;
  if (d.Foreground != form.Handle()) return;
  // The focus goes back to the program's form that had it before, if one is still shown.
  d.Foreground = 0;
  for (auto it = d.Activations.rbegin(); it != d.Activations.rend(); ++it) {
    const auto* other = findWindow(*it);
    if (*it != form.Handle() && other && other->Visible) {
      sim::detail::focusForm(*it);
      return;
    }
  }
}

}  // namespace backend
}  // namespace plat
