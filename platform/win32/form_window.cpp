// A form's window: made with its controls, shown centred, activated with
// the focus where the user left it, moved between monitors of other DPIs.
#include "platform/win32/form_window.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/win32/last_error.h"

namespace plat::win32 {

std::vector<std::unique_ptr<FormWindow>> formWindows;

namespace {

FormWindow* WindowOf(const TForm& form) {
  for (auto& w : formWindows)
    if (&w->Form() == &form) return w.get();
  return nullptr;
}

}  // namespace

FormWindow::FormWindow(TForm& form) : form_(form) {
  // Made where the primary monitor is, whose DPI it will mostly be shown at.
  if (!Create(WS_EX_CONTROLPARENT, WideText(form.Caption).c_str(), Style(), 0, 0, 0, 0,
              ApplicationWindow()))
    ThrowLastError("A form window cannot be created");
  MakeChildren();
  Layout(WindowDpi(hwnd()));
  AddHints();
}

DWORD FormWindow::Style() const {
  if (form_.BorderStyle == TBorderStyle::bsNone) return WS_POPUP | WS_CLIPCHILDREN;
  return WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (form_.MinimizeButton ? WS_MINIMIZEBOX : 0);
}

void FormWindow::Layout(UINT dpi) {
  dpi_ = dpi;
  // The old fonts go once every control has its new one.
  const std::vector<Font> old = std::exchange(fonts_, {});

  RECT frame{0, 0, Scale(form_.ClientWidth, dpi), Scale(form_.ClientHeight, dpi)};
  ClientToWindowRect(frame, Style(), WS_EX_CONTROLPARENT, dpi);
  SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the frame differs from what the system said it would be.
  RECT client;
  GetClientRect(hwnd(), &client);
  const int dx = Scale(form_.ClientWidth, dpi) - client.right;
  const int dy = Scale(form_.ClientHeight, dpi) - client.bottom;
  if (dx || dy)
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left + dx,
                 frame.bottom - frame.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  for (auto& child : children_) Place(child);
  if (background_) RebuildBackground();
  MoveHints();
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void FormWindow::Centre() {
  RECT window;
  GetWindowRect(hwnd(), &window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The work area: a window centred on the whole screen may reach under the taskbar.
  // One larger than the work area keeps its title bar in it, so that it can
  // still be moved and closed; what does not fit goes past the right and the bottom.
  const RECT& screen = monitor.rcWork;
  SetWindowPos(
      hwnd(), nullptr,
      std::max(screen.left,
               screen.left + (screen.right - screen.left - (window.right - window.left)) / 2),
      std::max(screen.top,
               screen.top + (screen.bottom - screen.top - (window.bottom - window.top)) / 2),
      0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Show() {
  if (!shown_) {
    // Moving to another monitor may change the size (WM_DPICHANGED): then centre again.
    const UINT dpi = dpi_;
    Centre();
    if (dpi_ != dpi) Centre();
    shown_ = true;
  }
  RestoreApplicationWindow();
  if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void FormWindow::Hide() {
  shown_ = false;
  ShowWindow(hwnd(), SW_HIDE);
  backgroundBrush_.reset();
  background_.reset();
}

void FormWindow::Activated() {
  HWND target =
      focus_ && IsChild(hwnd(), focus_) && IsWindowVisible(focus_) && IsWindowEnabled(focus_)
          ? focus_
          : nullptr;
  if (!target) target = GetNextDlgTabItem(hwnd(), nullptr, FALSE);
  SetFocus(target ? target : hwnd());
  if (Application) Application->FormActivated(&form_);
}

// What IsDialogMessage asks of the window for Tab and the arrow keys.
void FormWindow::FocusNext(WPARAM wParam, LPARAM lParam) {
  const HWND target =
      lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd(), GetFocus(), wParam != 0);
  if (!target) return;
  const LRESULT code = SendMessageW(target, WM_GETDLGCODE, 0, 0);
  SetFocus(target);
  if (code & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
  // An arrow key moving through radio buttons chooses as it goes.
  if (lParam && (code & DLGC_RADIOBUTTON)) SendMessageW(target, BM_CLICK, 0, 0);
}

bool FormWindow::SetCursorFor(HWND under) {
  const TControl* control = nullptr;
  if (under == hwnd()) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd(), &p);
    for (const auto& child : children_) {
      const RECT b = Bounds(*child.control);
      if (!child.window && child.control->Visible && PtInRect(&b, p)) control = child.control;
    }
  } else if (const FormChild* child = ChildOf(under)) {
    control = child->control;
  }
  if (!control || control->Cursor != TCursor::crHandPoint) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

LRESULT FormWindow::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      if (const LRESULT brush =
              ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
        return brush;
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return 0;
      // IsDialogMessage sends the default button's ID with its window, or,
      // with none, IDOK for Enter and IDCANCEL for Esc without a window.
      if (const FormChild* child = ChildOf(reinterpret_cast<HWND>(lParam))) {
        child->native->Clicked(child->window);
      } else if (LOWORD(wParam) == IDOK) {
        form_.DefaultAction();
      } else if (LOWORD(wParam) == IDCANCEL) {
        form_.CancelAction();
      }
      return 0;
    case DM_GETDEFID:
      for (const auto& child : children_)
        if (child.control == form_.DefaultButton) return MAKELRESULT(child.id, DC_HASDEFID);
      return 0;
    case WM_CLOSE:
      form_.Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus)) focus_ = focus;
      } else if (!HIWORD(wParam)) {
        Activated();
      }
      return 0;
    case WM_NEXTDLGCTL:
      FocusNext(wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      // The program minimises as a whole, to its one taskbar button.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && ApplicationWindow()) {
        ShowWindow(ApplicationWindow(), SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && SetCursorFor(reinterpret_cast<HWND>(wParam))) return TRUE;
      break;
    case WM_DPICHANGED: {
      Layout(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SYSCOLORCHANGE:
      // The system tells top-level windows only: the common controls on
      // the form keep their colours until they hear it too.
      for (const auto& child : children_)
        if (child.window) SendMessageW(child.window, WM_SYSCOLORCHANGE, 0, 0);
      Repaint();
      break;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) Repaint();
      break;
    case WM_THEMECHANGED:
      Repaint();
      break;
  }
  return Default(msg, wParam, lParam);
}

void FormWindow::Repaint() {
  brushes_.clear();
  if (background_) RebuildBackground();
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

HWND ActiveFormWindow() {
  const HWND active = GetActiveWindow();
  for (const auto& w : formWindows)
    if (w->hwnd() == active) return active;
  return nullptr;
}

HWND FormToActivate() {
  auto shown = [](const FormWindow* w) {
    return w && w->Form().Visible() && IsWindowVisible(w->hwnd());
  };
  if (Application && Application->LastActiveForm())
    if (const FormWindow* last = WindowOf(*Application->LastActiveForm()); shown(last))
      return last->hwnd();
  for (const auto& w : formWindows)
    if (shown(w.get())) return w->hwnd();
  return nullptr;
}

void SyncFormWindows() {
  const HWND application = ApplicationWindow();
  const bool minimised = application && IsIconic(application);
  for (const auto& w : formWindows) {
    const bool visible = w->Form().Visible() && !minimised;
    if (visible != static_cast<bool>(IsWindowVisible(w->hwnd())))
      ShowWindow(w->hwnd(), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
}

void CloseFrontForm() {
  const HWND front = FormToActivate();
  for (const auto& w : formWindows)
    if (w->hwnd() == front) return w->Form().Close();
}

}  // namespace plat::win32

namespace plat::backend {

using namespace plat::win32;

void CreateFormWindow(TForm& form) {
  auto window = std::make_unique<FormWindow>(form);
  form.SetHandle(window->hwnd());
  formWindows.push_back(std::move(window));
}

void DestroyFormWindow(TForm& form) {
  std::erase_if(formWindows, [&](const auto& w) { return &w->Form() == &form; });
}

void ShowForm(TForm& form) {
  if (FormWindow* window = WindowOf(form)) window->Show();
}

void HideForm(TForm& form) {
  if (FormWindow* window = WindowOf(form)) window->Hide();
}

}  // namespace plat::backend
