// What the backend's GUI files share: text conversion, DPI scaling, colours,
// fonts, pictures, and the few facts about the application window and the
// forms that the message loop and the message boxes need.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"

namespace plat::win32 {

// A window's text, as it is and in Windows-1254.
std::wstring WideWindowText(HWND window);
AnsiString WindowText(HWND window);
// An item of a drop-down list, as it is.
std::wstring ComboBoxItem(HWND combo, WPARAM index);
// The work area of the monitor that holds most of the window.
RECT WorkAreaOf(HWND window);

// Layout is in pixels at 96 DPI; windows get it scaled for their monitor.
UINT SystemDpi();
UINT WindowDpi(HWND window);
inline int Scale(int pixels96, UINT dpi) { return MulDiv(pixels96, static_cast<int>(dpi), 96); }

// A colour as GDI takes it: system colours resolved.
COLORREF ColorRef(TColor color);

// A font at the DPI: Height is the character height, so lfHeight is negative.
UniqueGdi CreateFontAt(const TFont& font, UINT dpi);
bool SameFont(const TFont& a, const TFont& b);

// Adjusts a client rectangle to the window rectangle at the window's DPI.
void ClientToWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

// A window class's icons: the program's (the first icon group of the module,
// as Explorer shows it), shared, so they are never destroyed.
void SetProgramIcons(WNDCLASSEXW& wc);

// A window's display DC for the lifetime of the scope.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint and EndPaint.
class Painting {
 public:
  explicit Painting(HWND window) : window_(window) { BeginPaint(window_, &ps_); }
  ~Painting() { EndPaint(window_, &ps_); }
  Painting(const Painting&) = delete;
  Painting& operator=(const Painting&) = delete;
  HDC dc() const { return ps_.hdc; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
};

// Selects an object into a DC for the lifetime of the scope.
inline auto Select(HDC dc, HGDIOBJ object) {
  return ScopeGuard([dc, old = SelectObject(dc, object)] { SelectObject(dc, old); });
}

// A bitmap resource of the program. 32-bit pictures carry alpha, which is
// premultiplied once on loading, as AlphaBlend wants it.
struct Picture {
  UniqueGdi bitmap;
  int width = 0, height = 0;
  bool alpha = false;
  explicit operator bool() const { return static_cast<bool>(bitmap); }
};
// A missing resource gives an empty picture, which draws nothing. With a
// size, the picture is stretched to it on loading.
Picture LoadPicture(int id, int width = 0, int height = 0);
// Draws the picture into `target`, stretched to it. `transparent`: for a
// picture without alpha, its bottom-left pixel's colour is see-through.
void DrawPicture(HDC dc, const Picture& picture, const RECT& target, bool transparent);

// The pictures of a popup menu's items are drawn by the menu's owner: the
// WM_MEASUREITEM and WM_DRAWITEM of a menu item with a picture; false for others.
bool MenuPictureMessage(UINT msg, LPARAM lParam);

// The application window (null before it is made).
HWND ApplicationWindow();
// Restores the application window when it is minimised, and so its forms.
void RestoreApplicationWindow();

// The form window that is active now, if it is one of the program's forms.
HWND ActiveFormWindow();
// The visible form to bring forward when the application window is
// activated: the last active one, else any; null when none is visible.
HWND FormToActivate();
// Puts every form window's visibility to its form's, or hides them all while
// the application window is minimised.
void SyncFormWindows();
// The application window's close command closes the form in front.
void CloseFrontForm();

// A radio group is its group box (the control's handle, ID n) and its
// buttons (IDs n + 1 ... n + count), siblings on the form.
HWND RadioButton(HWND groupBox, int index);
// Only the checked button (or the first, with none checked) is a tab stop,
// so Tab enters the group at the user's choice.
void UpdateRadioTabStops(HWND groupBox, int count);

}  // namespace plat::win32
