// One owner for every OS handle: a small move-only RAII template and its
// one-line aliases. Own only what you created.
#pragma once

#include <windows.h>

#include <utility>

namespace plat::win32 {

template <class H, auto Close, H Invalid = H{}>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(H h) : h_(h) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  H get() const { return h_; }
  explicit operator bool() const { return h_ != Invalid; }
  H release() { return std::exchange(h_, Invalid); }
  // Closes the handle held, keeping the thread's last error for the caller.
  void reset(H h = Invalid) {
    if (h_ != Invalid) {
      const DWORD error = GetLastError();
      Close(h_);
      SetLastError(error);
    }
    h_ = h;
  }
  // For functions that return a handle through a pointer.
  H* put() {
    reset();
    return &h_;
  }

 private:
  H h_ = Invalid;
};

inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }
inline void CloseKey(HKEY h) { RegCloseKey(h); }
inline void CloseHwnd(HWND h) { DestroyWindow(h); }
inline void CloseHicon(HICON h) { DestroyIcon(h); }
inline void CloseHmenu(HMENU h) { DestroyMenu(h); }
inline void CloseGdi(HGDIOBJ h) { DeleteObject(h); }

using UniqueHwnd = UniqueHandle<HWND, CloseHwnd>;
using UniqueHicon = UniqueHandle<HICON, CloseHicon>;
using UniqueHmenu = UniqueHandle<HMENU, CloseHmenu>;
using UniqueHkey = UniqueHandle<HKEY, CloseKey>;
using UniqueGdi = UniqueHandle<HGDIOBJ, CloseGdi>;
// CreateFile reports failure as INVALID_HANDLE_VALUE, which is not a
// constant expression: callers store null in its place.
using UniqueFile = UniqueHandle<HANDLE, CloseKernelHandle>;

}  // namespace plat::win32
