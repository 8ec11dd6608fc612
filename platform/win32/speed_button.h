// The window of a TSpeedButton: a flat button that takes no keyboard focus,
// its caption with its picture to the right. It paints over its form's
// background (asked for with WM_CTLCOLORBTN, like the system's buttons), and
// shows a raised edge under the mouse and a sunken one while pressed.
#pragma once

#include "platform/controls.h"
#include "platform/win32/gui.h"
#include "platform/win32/window.h"

namespace plat::win32 {

class SpeedButtonWindow final : public Window<SpeedButtonWindow> {
 public:
  static constexpr const wchar_t* kClassName = L"BelmoraSpeedButton";
  static void ClassInfo(WNDCLASSEXW& wc) { wc.style = CS_HREDRAW | CS_VREDRAW; }

  SpeedButtonWindow(TSpeedButton& button, HWND parent, int id);
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HDC dc, const RECT& client);
  void SetState(bool hot, bool inside);

  TSpeedButton& button_;
  Picture glyph_;
  HFONT font_ = nullptr;  // the form's, given with WM_SETFONT
  bool hot_ = false;      // the mouse is over the button
  bool pressed_ = false;  // the left button went down on it and is still down
  bool inside_ = false;   // while pressed: the mouse is over it
};

}  // namespace plat::win32
