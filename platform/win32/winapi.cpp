// The components' utility windows and window services.
#include "platform/winapi.h"

#include <memory>
#include <vector>

#include "platform/win32/gui.h"
#include "platform/win32/last_error.h"
#include "platform/win32/system_dll.h"
#include "platform/win32/window.h"

namespace plat {
namespace {

// Hidden and top-level, not message-only: only top-level windows hear the
// shell's "TaskbarCreated" broadcast. Its procedure is the component's from
// the moment it exists until it is deallocated; the messages of its creation
// and destruction go to the default procedure, as the component holds no
// handle to pass on then.
class UtilityWindow final : public win32::Window<UtilityWindow, win32::CharSet::Ansi> {
 public:
  static constexpr const char* kClassName = "BelmoraUtilityWindow";

  explicit UtilityWindow(WindowProc proc) {
    if (!Create(WS_EX_TOOLWINDOW, "", WS_POPUP, 0, 0, 0, 0, nullptr))
      win32::ThrowLastError("A utility window cannot be created");
    proc_ = std::move(proc);
  }

  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc_) return Default(msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    proc_(message);
    return message.Result;
  }

 private:
  WindowProc proc_;
};

std::vector<std::unique_ptr<UtilityWindow>> utilityWindows;

}  // namespace

WindowHandle AllocateHWnd(WindowProc proc) {
  utilityWindows.push_back(std::make_unique<UtilityWindow>(std::move(proc)));
  return utilityWindows.back()->hwnd();
}

void DeallocateHWnd(WindowHandle window) {
  std::erase_if(utilityWindows, [&](const auto& w) { return w->hwnd() == window; });
}

bool IsWindow(WindowHandle window) { return ::IsWindow(window) != FALSE; }

LResult DefWindowProcA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return ::DefWindowProcA(window, msg, wParam, lParam);
}

bool PostMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return ::PostMessageA(window, msg, wParam, lParam) != FALSE;
}

LResult SendMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return ::SendMessageA(window, msg, wParam, lParam);
}

bool SetForegroundWindow(WindowHandle window) { return ::SetForegroundWindow(window) != FALSE; }

bool ChangeWindowMessageFilterEx(WindowHandle window, std::uint32_t msg, std::uint32_t action) {
  static_assert(MSGFLT_ALLOW_ == MSGFLT_ALLOW && MSGFLT_ALLOW_ == MSGFLT_ADD);
  // Windows 7 filters by window; Vista only by process; older ones not at all.
  static const auto byWindow =
      win32::LoadedFunction<BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT)>(
          L"user32.dll", "ChangeWindowMessageFilterEx");
  static const auto byProcess =
      win32::LoadedFunction<BOOL(WINAPI*)(UINT, DWORD)>(L"user32.dll", "ChangeWindowMessageFilter");
  if (byWindow) return byWindow(window, msg, action, nullptr) != FALSE;
  if (byProcess) return byProcess(msg, action) != FALSE;
  return true;
}

bool GetCursorPos(TPoint& point) {
  POINT p;
  if (!::GetCursorPos(&p)) return false;
  point = TPoint{p.x, p.y};
  return true;
}

std::int16_t GetKeyState(int virtualKey) { return ::GetKeyState(virtualKey); }

}  // namespace plat
