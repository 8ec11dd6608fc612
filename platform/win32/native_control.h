// A control's part in the Win32 backend: one class for each class of
// control (platform/win32/controls.cpp), which makes its window on the form
// and carries what sets its kind apart. The form's window asks it and never
// the control's class.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/win32/gui.h"

namespace plat::win32 {

class NativeControl : public backend::TNativeControl {
 public:
  // Makes its window on the form's window `form` with the ID `id` (and those
  // after it that it takes), hidden unless the control is visible, below the
  // windows made before it; the window that stands for it, or null when the
  // form paints it.
  virtual HWND Make(HWND form, int id) = 0;
  // The IDs it takes after its own: a radio group's buttons.
  virtual int ExtraIds() const { return 0; }
  // Its window has been moved to `bounds` and given `font`: what it has
  // besides goes along.
  virtual void Placed(HWND, const RECT& /*bounds*/, HFONT /*font*/, UINT /*dpi*/) {}
  // Whether text is typed on it: it keeps the system's colour for that
  // unless its control names one.
  virtual bool TypedOn() const { return false; }
  // What the form paints of it on its background (one with no window).
  virtual void Paint(HDC, const RECT& /*bounds*/, UINT /*dpi*/) const {}
  // Its window was clicked (BN_CLICKED).
  virtual void Clicked(HWND) {}
  // Whether it answers screen readers itself (accessible.h): Windows would
  // not tell them its name or role right.
  virtual bool AnswersReaders() const { return false; }
  // The one value the user changes in it (backend.h), and a new one.
  virtual int Value(HWND) const { return 0; }
  virtual void SetValue(HWND, int) {}
};

inline NativeControl& NativeOf(const TControl& control) {
  return static_cast<NativeControl&>(*control.Native());
}

// A child window of the form for `control`, as NativeControl::Make says.
HWND MakeChildWindow(HWND form, const TControl& control, DWORD exStyle, const wchar_t* cls,
                     const std::wstring& text, DWORD style, int id);
// Each new control window goes below the ones before it, so the stacking
// order is the order they were made in, which Tab walks.
void PutBelowOthers(HWND control);

}  // namespace plat::win32
