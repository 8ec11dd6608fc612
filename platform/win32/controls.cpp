// The state of the controls that the user changes, in their windows.
#include "platform/backend.h"
#include "platform/win32/gui.h"
// After <windows.h>, which the platform's headers bring.
#include <commctrl.h>

namespace plat {
namespace {

using namespace plat::win32;

// The control's own flags for the modifiers differ from RegisterHotKey's.
constexpr struct {
  BYTE Control;
  std::uint32_t Mod;
} kHotKeyFlags[] = {
    {HOTKEYF_SHIFT, MOD_SHIFT}, {HOTKEYF_CONTROL, MOD_CONTROL}, {HOTKEYF_ALT, MOD_ALT}};

int ItemCount(const TControl& control) {
  return static_cast<int>(static_cast<const TListControl&>(control).Items.size());
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

namespace backend {

AnsiString ControlText(const TControl& control) { return WindowText(control.Handle()); }

void SetControlText(const TControl& control, const AnsiString& text) {
  SetWindowTextW(control.Handle(), WideText(text).c_str());
}

int ControlValue(const TControl& control) {
  const HWND window = control.Handle();
  switch (control.Kind()) {
    case TControlKind::CheckBox:
      return IsChecked(window);
    case TControlKind::RadioGroup:
      for (int i = 0; i < ItemCount(control); ++i)
        if (IsChecked(RadioButton(window, i))) return i;
      return -1;
    case TControlKind::ComboBox:
      return static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
    case TControlKind::TrackBar:
      return static_cast<int>(SendMessageW(window, TBM_GETPOS, 0, 0));
    case TControlKind::ProgressBar:
      return static_cast<int>(SendMessageW(window, PBM_GETPOS, 0, 0));
    case TControlKind::HotKeyEdit: {
      const WORD hotKey = LOWORD(SendMessageW(window, HKM_GETHOTKEY, 0, 0));
      std::uint32_t modifiers = 0;
      for (const auto& f : kHotKeyFlags)
        if (HIBYTE(hotKey) & f.Control) modifiers |= f.Mod;
      return static_cast<int>(LOBYTE(hotKey) | modifiers << 16);
    }
    default:
      return 0;
  }
}

void SetControlValue(const TControl& control, int value) {
  const HWND window = control.Handle();
  switch (control.Kind()) {
    case TControlKind::CheckBox:
      SendMessageW(window, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case TControlKind::RadioGroup:
      for (int i = 0; i < ItemCount(control); ++i)
        SendMessageW(RadioButton(window, i), BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED,
                     0);
      UpdateRadioTabStops(window, ItemCount(control));
      break;
    case TControlKind::ComboBox:
      SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
      break;
    case TControlKind::TrackBar:
      SendMessageW(window, TBM_SETPOS, TRUE, value);
      break;
    case TControlKind::ProgressBar:
      SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(value), 0);
      break;
    case TControlKind::HotKeyEdit: {
      const auto bits = static_cast<std::uint32_t>(value);
      BYTE flags = 0;
      for (const auto& f : kHotKeyFlags)
        if ((bits >> 16) & f.Mod) flags |= f.Control;
      SendMessageW(window, HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(bits & 0xFFFF), flags), 0);
      break;
    }
    default:
      break;
  }
}

void SetControlItems(const TComboBox& combo) {
  SendMessageW(combo.Handle(), CB_RESETCONTENT, 0, 0);
  for (const AnsiString& item : combo.Items)
    SendMessageW(combo.Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(item).c_str()));
}

void EnableControl(const TControl& control, bool enabled) {
  EnableWindow(control.Handle(), enabled ? TRUE : FALSE);
}

bool HasFocus(const TControl& control) {
  const HWND focus = GetFocus();
  return focus && (focus == control.Handle() || IsChild(control.Handle(), focus));
}

WindowHandle FocusedWindow() { return GetFocus(); }

WindowHandle FocusNext(const TControl& control) {
  const HWND form = control.Form()->Handle();
  const HWND next = GetNextDlgTabItem(form, control.Handle(), FALSE);
  SetFocus(next && next != control.Handle() ? next : form);
  return GetFocus();
}

void Focus(WindowHandle window) { SetFocus(window); }

int TextWidth(const TFont& font, const AnsiString& text) {
  const WindowDc dc(nullptr);
  const UniqueGdi face = CreateFontAt(font, 96);
  const auto selected = Select(dc.get(), face.get());
  const std::wstring wide = WideText(text);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

}  // namespace backend

namespace win32 {

HWND RadioButton(HWND groupBox, int index) {
  return GetDlgItem(GetParent(groupBox), GetDlgCtrlID(groupBox) + 1 + index);
}

void UpdateRadioTabStops(HWND groupBox, int count) {
  int stop = 0;
  for (int i = 0; i < count; ++i)
    if (IsChecked(RadioButton(groupBox, i))) stop = i;
  for (int i = 0; i < count; ++i) {
    const HWND button = RadioButton(groupBox, i);
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    SetWindowLongW(button, GWL_STYLE, i == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

}  // namespace win32
}  // namespace plat
