// The state of the controls that the user changes: read from their windows
// once they have them, kept in the control until then.
#include "platform/controls.h"

#include <algorithm>

#include "platform/win32/gui.h"
// After <windows.h>, which the platform's headers bring.
#include <commctrl.h>

namespace plat {

using namespace plat::win32;

AnsiString TEdit::Text() const { return Handle() ? WindowText(Handle()) : text_; }

void TEdit::SetText(const AnsiString& text) {
  text_ = text;
  if (Handle()) SetWindowTextW(Handle(), WideText(text).c_str());
}

bool TCheckBox::Checked() const {
  if (!Handle()) return checked_;
  return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool value) {
  checked_ = value;
  if (Handle()) SendMessageW(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

int TRadioGroup::ItemIndex() const {
  if (!Handle()) return itemIndex_;
  for (int i = 0; i < static_cast<int>(Items.size()); ++i)
    if (SendMessageW(RadioButton(Handle(), i), BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
  return -1;
}

void TRadioGroup::SetItemIndex(int value) {
  const int count = static_cast<int>(Items.size());
  itemIndex_ = std::clamp(value, -1, count - 1);
  if (!Handle()) return;
  for (int i = 0; i < count; ++i)
    SendMessageW(RadioButton(Handle(), i), BM_SETCHECK,
                 i == itemIndex_ ? BST_CHECKED : BST_UNCHECKED, 0);
  UpdateRadioTabStops(Handle(), count);
}

void TControl::SetCaption(const AnsiString& caption) {
  Caption = caption;
  if (Handle()) SetWindowTextW(Handle(), WideText(caption).c_str());
}

int TTrackBar::Position() const {
  if (!Handle()) return position_;
  return static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0));
}

void TTrackBar::SetPosition(int value) {
  position_ = std::clamp(value, Min, Max);
  if (Handle()) SendMessageW(Handle(), TBM_SETPOS, TRUE, position_);
}

namespace {

// The control's own flags for the modifiers differ from RegisterHotKey's.
constexpr struct {
  BYTE Control;
  std::uint32_t Mod;
} kHotKeyFlags[] = {
    {HOTKEYF_SHIFT, MOD_SHIFT}, {HOTKEYF_CONTROL, MOD_CONTROL}, {HOTKEYF_ALT, MOD_ALT}};

}  // namespace

std::uint32_t THotKeyEdit::Modifiers() const {
  if (!Handle()) return modifiers_;
  const BYTE flags = HIBYTE(LOWORD(SendMessageW(Handle(), HKM_GETHOTKEY, 0, 0)));
  std::uint32_t modifiers = 0;
  for (const auto& f : kHotKeyFlags)
    if (flags & f.Control) modifiers |= f.Mod;
  return modifiers;
}

std::uint32_t THotKeyEdit::Key() const {
  if (!Handle()) return key_;
  return LOBYTE(LOWORD(SendMessageW(Handle(), HKM_GETHOTKEY, 0, 0)));
}

void THotKeyEdit::SetKey(std::uint32_t modifiers, std::uint32_t key) {
  modifiers_ = key ? modifiers : 0;
  key_ = key;
  if (!Handle()) return;
  BYTE flags = 0;
  for (const auto& f : kHotKeyFlags)
    if (modifiers_ & f.Mod) flags |= f.Control;
  SendMessageW(Handle(), HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(key_), flags), 0);
}

int TComboBox::ItemIndex() const {
  if (!Handle()) return itemIndex_;
  return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int value) {
  itemIndex_ = value >= 0 && value < static_cast<int>(Items.size()) ? value : -1;
  if (Handle()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

namespace win32 {

HWND RadioButton(HWND groupBox, int index) {
  return GetDlgItem(GetParent(groupBox), GetDlgCtrlID(groupBox) + 1 + index);
}

void UpdateRadioTabStops(HWND groupBox, int count) {
  int stop = 0;
  for (int i = 0; i < count; ++i)
    if (SendMessageW(RadioButton(groupBox, i), BM_GETCHECK, 0, 0) == BST_CHECKED) stop = i;
  for (int i = 0; i < count; ++i) {
    const HWND button = RadioButton(groupBox, i);
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    SetWindowLongW(button, GWL_STYLE, i == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

}  // namespace win32
}  // namespace plat
