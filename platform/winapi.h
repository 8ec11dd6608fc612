// Window services: hidden utility windows and the few calls the components make.
#pragma once

#include <cstdint>

#include "types.h"

namespace plat {

// A hidden top-level window (not message-only, so it also receives the
// shell's broadcasts) whose every message goes to `proc`. The window's
// procedure is single-byte (DefWindowProcA).
WindowHandle AllocateHWnd(WindowProc proc);
void DeallocateHWnd(WindowHandle window);
bool IsWindow(WindowHandle window);

LResult DefWindowProcA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam);
bool PostMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam);
LResult SendMessageA(WindowHandle window, std::uint32_t msg, WParam wParam, LParam lParam);
bool SetForegroundWindow(WindowHandle window);
// Lets `msg` through to the window from processes of a lower integrity
// level (MSGFLT_ALLOW): an elevated program hears the shell's broadcasts
// only so. Where Windows filters no messages, there is nothing to do.
constexpr std::uint32_t MSGFLT_ALLOW_ = 1;
bool ChangeWindowMessageFilterEx(WindowHandle window, std::uint32_t msg, std::uint32_t action);
bool GetCursorPos(TPoint& point);
std::int16_t GetKeyState(int virtualKey);
// A key combination of the whole desktop for `window` (WM_HOTKEY with `id`);
// false when it cannot be had (another program holds it).
bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers, std::uint32_t key);
bool UnregisterHotKey(WindowHandle window, int id);

}  // namespace plat
