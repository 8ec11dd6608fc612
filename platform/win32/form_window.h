// A form's window and the windows of its controls.
//
// A form paints its own background: its colour, then its pictures and frames
// in the order they were declared. The other controls are child windows on
// top of it; a transparent one is given that background as its brush, so its
// text stands on the picture beneath it.
#pragma once

#include <memory>
#include <vector>

#include "platform/win32/gui.h"
#include "platform/win32/native_control.h"
#include "platform/win32/window.h"

namespace plat::win32 {

// A control of the form, its native part and its window.
struct FormChild {
  FormChild(TControl* c, int i) : control(c), native(&NativeOf(*c)), id(i) {}
  TControl* control;
  NativeControl* native;
  int id;  // a radio group's buttons take the IDs after it
  // Destroyed with the form's; none for a control the form paints.
  HWND window = nullptr;
};

class FormWindow final : public Window<FormWindow> {
 public:
  static constexpr const wchar_t* kClassName = L"BelmoraForm";
  static void ClassInfo(WNDCLASSEXW& wc) { SetProgramIcons(wc); }

  explicit FormWindow(TForm& form);
  TForm& Form() const { return form_; }
  void Show();
  void Hide();
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  DWORD Style() const;
  void MakeChildren();
  void Layout(UINT dpi);
  void Place(FormChild& child);
  RECT Bounds(const TControl& control) const;
  HFONT FontFor(const TFont& font);
  HBRUSH BrushFor(COLORREF color);
  void RebuildBackground();
  void EnsureBackground();
  void PaintBackground(HDC dc, const RECT& client);
  void Paint();
  // The user's colours or high contrast changed: everything is drawn anew.
  void Repaint();
  LRESULT ControlColor(HDC dc, HWND control);
  FormChild* ChildOf(HWND control);
  void AddHints();
  void MoveHints();
  void Centre();
  void Activated();
  void FocusNext(WPARAM wParam, LPARAM lParam);
  bool SetCursorFor(HWND under);

  TForm& form_;
  UINT dpi_ = 96;
  struct Font {
    TFont font;
    UniqueGdi handle;
  };
  std::vector<Font> fonts_;
  struct Brush {
    COLORREF color;
    UniqueGdi handle;
  };
  std::vector<Brush> brushes_;
  // Held only while the form is shown: a form that waits hidden (most of
  // them, most of the time) keeps no client-sized bitmap, nor its pictures.
  UniqueGdi background_;             // client-sized: colour, pictures, frames
  UniqueGdi backgroundBrush_;        // the same, as the brush of transparent controls
  std::vector<FormChild> children_;  // in declaration order
  UniqueHwnd hints_;
  HWND focus_ = nullptr;  // the control that held the focus when the form was left
  bool shown_ = false;    // shown, and not hidden since: showing it again keeps its place
};

// The program's form windows.
extern std::vector<std::unique_ptr<FormWindow>> formWindows;

}  // namespace plat::win32
