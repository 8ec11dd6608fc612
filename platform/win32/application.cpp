// The application window, the message loop, posted calls and message boxes.
#include <memory>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/win32/gui.h"
#include "platform/win32/last_error.h"
#include "platform/win32/window.h"
// After <windows.h>, which the backend's headers bring.
#include <commctrl.h>

namespace plat::win32 {
namespace {

constexpr UINT kRunCall = WM_APP + 1;  // lParam: a heap std::function<void()>, run once
using Call = std::function<void()>;

// Hidden, it owns the forms and message boxes, which therefore get no
// taskbar buttons of their own. Shown, it is the program's one taskbar
// button: a window with a caption (for the button's title and menu) but no
// size, off the screen.
class AppWindow final : public Window<AppWindow> {
 public:
  static constexpr const wchar_t* kClassName = L"BelmoraApplication";
  static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

  static void ClassInfo(WNDCLASSEXW& wc) { SetProgramIcons(wc); }

  explicit AppWindow(const AnsiString& title) {
    if (!Create(0, WideText(title).c_str(), kStyle, -32000, -32000, 0, 0, nullptr))
      ThrowLastError("The application window cannot be created");
  }

  ~AppWindow() {
    // Calls posted but never run still own their functions.
    MSG msg;
    while (PeekMessageW(&msg, hwnd(), kRunCall, kRunCall, PM_REMOVE)) {
      const std::unique_ptr<Call> dropped(reinterpret_cast<Call*>(msg.lParam));
    }
  }

  // The button is wanted while a form is visible, and shown also while a
  // message box is open, so that a box never hides behind other windows with
  // nothing in the taskbar to bring it back.
  void WantButton(bool wanted) {
    wanted_ = wanted;
    ApplyButton();
  }
  void BoxOpened() {
    ++openBoxes_;
    ApplyButton();
  }
  void BoxClosed() {
    --openBoxes_;
    ApplyButton();
  }

  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
      case kRunCall: {
        const std::unique_ptr<Call> call(reinterpret_cast<Call*>(lParam));
        (*call)();
        return 0;
      }
      case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{0, 0};
        return 0;
      case WM_ACTIVATE:
        // The taskbar button or a tray click activated the program: the
        // user means its form.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
          if (const HWND form = FormToActivate()) {
            SetActiveWindow(form);
            return 0;
          }
        break;
      case WM_SIZE:
        // Minimised, the program hides its forms; restored, it shows them again.
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED) SyncFormWindows();
        break;
      case WM_CLOSE:  // the taskbar button's Close
        CloseFrontForm();
        return 0;
      case WM_MEASUREITEM:
      case WM_DRAWITEM:
        if (MenuPictureMessage(msg, lParam)) return TRUE;
        break;
    }
    return Default(msg, wParam, lParam);
  }

 private:
  void ApplyButton() {
    const bool show = wanted_ || openBoxes_ > 0;
    if (show == static_cast<bool>(IsWindowVisible(hwnd()))) return;
    ShowWindow(hwnd(), show ? SW_SHOWNOACTIVATE : SW_HIDE);
    // Wine's taskbar looks at the windows again only when a top-level window
    // comes or goes, not when one is shown or hidden: one that comes and goes
    // at once has it show the button's change now. Windows needs none of it.
    const UniqueHwnd nudge(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", nullptr, WS_POPUP, 0, 0, 0,
                                           0, nullptr, nullptr, HInstance(), nullptr));
  }

  bool wanted_ = false;
  int openBoxes_ = 0;
};

std::unique_ptr<AppWindow> appWindow;

}  // namespace

HWND ApplicationWindow() { return appWindow ? appWindow->hwnd() : nullptr; }

void RestoreApplicationWindow() {
  if (appWindow && IsIconic(appWindow->hwnd())) ShowWindow(appWindow->hwnd(), SW_RESTORE);
}

}  // namespace plat::win32

namespace plat::backend {

using namespace plat::win32;

void RunMessageLoop(const std::function<bool()>& done) {
  MSG msg;
  while (!done()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) return;
    if (got == 0) {
      // For the loops outside this one, which must end too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (const HWND form = ActiveFormWindow(); form && IsDialogMessageW(form, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void PostCall(std::function<void()> call) {
  if (!appWindow) throw std::logic_error("PostCall before the application window exists");
  auto posted = std::make_unique<Call>(std::move(call));
  if (PostMessageW(appWindow->hwnd(), kRunCall, 0, reinterpret_cast<LPARAM>(posted.get())))
    static_cast<void>(posted.release());  // the message owns it now
}

WindowHandle CreateApplicationWindow(const AnsiString& title) {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                     ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  appWindow = std::make_unique<AppWindow>(title);
  return appWindow->hwnd();
}

void SetApplicationTitle(const AnsiString& title) {
  if (appWindow) SetWindowTextW(appWindow->hwnd(), WideText(title).c_str());
}

void ShowTaskbarButton(bool show) {
  if (appWindow) appWindow->WantButton(show);
}

void DestroyApplicationWindow() { appWindow.reset(); }

int ShowMessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
  HWND owner = ActiveFormWindow();
  if (!owner) owner = ApplicationWindow();
  if (appWindow) appWindow->BoxOpened();
  const ScopeGuard closed([] {
    if (appWindow) appWindow->BoxClosed();
  });
  return MessageBoxW(owner, WideText(text).c_str(), WideText(caption).c_str(), flags);
}

}  // namespace plat::backend
