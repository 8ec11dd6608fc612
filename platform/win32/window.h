// The one base of every window the backend makes: it registers the class,
// ties the window to its object through GWLP_USERDATA from WM_NCCREATE to
// WM_NCDESTROY, forwards every message to Derived::handleMessage, and stops
// every exception at the window procedure, where it would otherwise unwind
// through the system's frames.
#pragma once

#include "platform/application.h"
#include "platform/kernel.h"
#include "platform/win32/handle.h"

namespace plat::win32 {

// Wide windows take UTF-16 text; the components' utility windows are
// single-byte windows, as their messages are.
enum class CharSet { Wide, Ansi };

template <CharSet>
struct CharSetApi;

template <>
struct CharSetApi<CharSet::Wide> {
  using Char = wchar_t;
  using Class = WNDCLASSEXW;
  static ATOM Register(const Class& wc) { return RegisterClassExW(&wc); }
  static HWND Create(DWORD ex, const Char* cls, const Char* title, DWORD style, int x, int y, int w,
                     int h, HWND parent, HMENU menu, void* param) {
    return CreateWindowExW(ex, cls, title, style, x, y, w, h, parent, menu, HInstance(), param);
  }
  static LRESULT Default(HWND h, UINT m, WPARAM w, LPARAM l) {
    return ::DefWindowProcW(h, m, w, l);
  }
};

template <>
struct CharSetApi<CharSet::Ansi> {
  using Char = char;
  using Class = WNDCLASSEXA;
  static ATOM Register(const Class& wc) { return RegisterClassExA(&wc); }
  static HWND Create(DWORD ex, const Char* cls, const Char* title, DWORD style, int x, int y, int w,
                     int h, HWND parent, HMENU menu, void* param) {
    return CreateWindowExA(ex, cls, title, style, x, y, w, h, parent, menu, HInstance(), param);
  }
  static LRESULT Default(HWND h, UINT m, WPARAM w, LPARAM l) {
    return ::DefWindowProcA(h, m, w, l);
  }
};

// Derived provides `static constexpr const Char* kClassName`, an
// `LRESULT handleMessage(UINT, WPARAM, LPARAM)` that ends in Default() for
// what it leaves alone, and optionally `static void ClassInfo(Class&)` to set
// the class's cursor, icon or styles.
template <class Derived, CharSet charSet = CharSet::Wide>
class Window {
 public:
  using Api = CharSetApi<charSet>;
  using Char = typename Api::Char;

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // By now Derived's members are gone: the messages of the window's
  // destruction go to the default procedure, not to the half-destroyed object.
  ~Window() {
    if (hwnd_) SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);
  }

  HWND hwnd() const { return hwnd_.get(); }

 protected:
  // Creates the window; false when the system refused (the object then holds none).
  bool Create(DWORD exStyle, const Char* title, DWORD style, int x, int y, int width, int height,
              HWND parent, HMENU menuOrId = nullptr) {
    RegisterOnce();
    return Api::Create(exStyle, Derived::kClassName, title, style, x, y, width, height, parent,
                       menuOrId, static_cast<Derived*>(this)) != nullptr;
  }

  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) {
    return Api::Default(hwnd(), msg, wParam, lParam);
  }

 private:
  static void RegisterOnce() {
    static const ATOM atom = [] {
      typename Api::Class wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = &Window::Procedure;
      wc.hInstance = HInstance();
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.lpszClassName = Derived::kClassName;
      if constexpr (requires { Derived::ClassInfo(wc); }) Derived::ClassInfo(wc);
      return Api::Register(wc);
    }();
    static_cast<void>(atom);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    Derived* self = nullptr;
    if (msg == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->hwnd_ = UniqueHwnd(window);
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!self) return Api::Default(window, msg, wParam, lParam);

    LRESULT result = 0;
    try {
      result = self->handleMessage(msg, wParam, lParam);
    } catch (...) {
      plat::ReportException();
    }
    if (msg == WM_NCDESTROY) {
      // The system has destroyed the window: the object must not destroy it again.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->hwnd_.release();
    }
    return result;
  }

  UniqueHwnd hwnd_;
};

}  // namespace plat::win32
