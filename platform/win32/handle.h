// The system's handles, each owned by one UniqueHandle whose alias names its
// close function. Own only what you created.
#pragma once

#include <windows.h>

#include "platform/scope_guard.h"
#include "platform/unique_handle.h"

namespace plat::win32 {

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
