// The system's handles, each owned by one UniqueHandle whose alias names its
// close function. Own only what you created.
#pragma once

#include <windows.h>

#include <type_traits>

#include "platform/scope_guard.h"
#include "platform/types.h"
#include "platform/unique_handle.h"

namespace plat::win32 {

// The interface declares the system's handles and message parameters
// itself (platform/types.h): they pass between it and the system as they are.
static_assert(std::is_same_v<WindowHandle, HWND> && std::is_same_v<IconHandle, HICON> &&
              std::is_same_v<ModuleHandle, HINSTANCE> && std::is_same_v<MenuHandle, HMENU> &&
              std::is_same_v<KernelHandle, HANDLE>);
static_assert(std::is_same_v<WParam, WPARAM> && std::is_same_v<LParam, LPARAM> &&
              std::is_same_v<LResult, LRESULT>);
// And the messages by their numbers.
static_assert(WM_NULL_ == WM_NULL && WM_DESTROY_ == WM_DESTROY && WM_CLOSE_ == WM_CLOSE &&
              WM_COMMAND_ == WM_COMMAND && WM_TIMER_ == WM_TIMER && WM_MOUSEMOVE_ == WM_MOUSEMOVE &&
              WM_LBUTTONDOWN_ == WM_LBUTTONDOWN && WM_LBUTTONUP_ == WM_LBUTTONUP &&
              WM_LBUTTONDBLCLK_ == WM_LBUTTONDBLCLK && WM_RBUTTONDOWN_ == WM_RBUTTONDOWN &&
              WM_RBUTTONUP_ == WM_RBUTTONUP && WM_RBUTTONDBLCLK_ == WM_RBUTTONDBLCLK &&
              WM_MBUTTONDOWN_ == WM_MBUTTONDOWN && WM_USER_ == WM_USER);
static_assert(VK_TAB_ == VK_TAB && VK_RETURN_ == VK_RETURN && VK_SHIFT_ == VK_SHIFT &&
              VK_CONTROL_ == VK_CONTROL && VK_MENU_ == VK_MENU && VK_ESCAPE_ == VK_ESCAPE);

// A close keeps the thread's last error for the caller.
template <auto Close, class H>
void CloseKeepingLastError(H h) {
  const ScopeGuard keep([error = GetLastError()] { SetLastError(error); });
  Close(h);
}

template <class H, auto Close, class Invalid = NullIsInvalid>
using UniqueHandle = plat::UniqueHandle<H, CloseKeepingLastError<Close, H>, Invalid>;

// The imported functions' addresses are no constants: each close is a function of ours.
inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }
inline void CloseKey(HKEY h) { RegCloseKey(h); }
inline void CloseHwnd(HWND h) { DestroyWindow(h); }
inline void CloseHicon(HICON h) { DestroyIcon(h); }
inline void CloseHmenu(HMENU h) { DestroyMenu(h); }
inline void CloseGdi(HGDIOBJ h) { DeleteObject(h); }
inline void CloseDc(HDC h) { DeleteDC(h); }

using UniqueHwnd = UniqueHandle<HWND, CloseHwnd>;
using UniqueHicon = UniqueHandle<HICON, CloseHicon>;
using UniqueHmenu = UniqueHandle<HMENU, CloseHmenu>;
using UniqueHkey = UniqueHandle<HKEY, CloseKey>;
using UniqueGdi = UniqueHandle<HGDIOBJ, CloseGdi>;
using UniqueDc = UniqueHandle<HDC, CloseDc>;
// CreateFile reports failure as INVALID_HANDLE_VALUE, not null.
using UniqueFile = UniqueHandle<HANDLE, CloseKernelHandle, NullOrMinusOneIsInvalid>;

}  // namespace plat::win32
