// Key combinations of the whole desktop.
#include "platform/hotkey.h"

#include "platform/win32/handle.h"  // <windows.h>
#include "platform/winapi.h"

namespace plat {

static_assert(MOD_ALT_ == MOD_ALT && MOD_CONTROL_ == MOD_CONTROL && MOD_SHIFT_ == MOD_SHIFT &&
              MOD_WIN_ == MOD_WIN && MOD_NOREPEAT_ == MOD_NOREPEAT && WM_HOTKEY_ == WM_HOTKEY);

bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers, std::uint32_t key) {
  return ::RegisterHotKey(window, id, modifiers, key) != FALSE;
}

bool UnregisterHotKey(WindowHandle window, int id) {
  return ::UnregisterHotKey(window, id) != FALSE;
}

}  // namespace plat
