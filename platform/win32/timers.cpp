// Window timers, all on one hidden window: WM_TIMER comes through the
// message loop and every nested loop (message boxes, menus) alike.
#include <map>

#include "platform/backend.h"
#include "platform/win32/last_error.h"
#include "platform/win32/window.h"

namespace plat::win32 {
namespace {

class TimerWindow final : public Window<TimerWindow> {
 public:
  static constexpr const wchar_t* kClassName = L"BelmoraTimers";

  TimerWindow() {
    if (!Create(0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE))
      ThrowLastError("The timer window cannot be created");
  }

  std::uintptr_t Start(TTimer& timer, UINT interval) {
    const UINT_PTR id = ++lastId_;
    if (!SetTimer(hwnd(), id, interval, nullptr)) ThrowLastError("A timer cannot be started");
    timers_[id] = &timer;
    return id;
  }

  void Stop(std::uintptr_t id) {
    // KillTimer also takes back a WM_TIMER already queued.
    KillTimer(hwnd(), id);
    timers_.erase(id);
  }

  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_TIMER) return Default(msg, wParam, lParam);
    // The handler may stop or restart its timer, or others.
    if (const auto it = timers_.find(wParam); it != timers_.end()) it->second->Fire();
    return 0;
  }

 private:
  std::map<UINT_PTR, TTimer*> timers_;
  UINT_PTR lastId_ = 0;
};

TimerWindow& Timers() {
  static TimerWindow window;
  return window;
}

}  // namespace
}  // namespace plat::win32

namespace plat::backend {

std::uintptr_t StartTimer(TTimer& timer, std::uint32_t interval) {
  return win32::Timers().Start(timer, interval);
}

void StopTimer(std::uintptr_t id) { win32::Timers().Stop(id); }

}  // namespace plat::backend
