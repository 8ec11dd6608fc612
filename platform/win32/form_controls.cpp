// The windows of a form's controls: made in tab order, placed and given
// their fonts at the form's DPI, with their hints.
#include <algorithm>
#include <climits>

#include "platform/win32/form_window.h"
#include "platform/win32/last_error.h"
#include "platform/win32/system_dll.h"
// After <windows.h>, which the platform's headers bring.
#include <commctrl.h>
#include <uxtheme.h>

namespace plat::win32 {
namespace {

// Themed check boxes, radio buttons and group boxes ignore the text colour
// their form gives them: these are drawn the classic way. A class list that
// names no class turns the theme off; the usual empty one does that on
// Windows, but Wine ignores an empty list, and a blank works on both.
// uxtheme is no known DLL: it comes from System32, never from beside the exe.
void Unthemed(HWND control) {
  static const auto setWindowTheme =
      SystemFunction<decltype(&::SetWindowTheme)>(L"uxtheme.dll", "SetWindowTheme");
  setWindowTheme(control, L" ", L" ");
}

// Each new control window goes below the ones before it, so the stacking
// order is the order they were made in, which Tab walks.
void PutBelowOthers(HWND control) {
  SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

int ItemCount(const FormChild& child) {
  return child.kind == TControlKind::RadioGroup
             ? static_cast<int>(static_cast<const TRadioGroup&>(*child.control).Items.size())
             : 0;
}

void FormWindow::MakeChildren() {
  int id = 100;
  for (TControl* control : form_.Controls()) {
    children_.emplace_back(control, id);
    id += 1 + ItemCount(children_.back());
  }
  // Windows are made in tab order, which is the order Tab walks them in;
  // the controls that take no focus come after, as declared.
  std::vector<FormChild*> order;
  for (auto& child : children_) order.push_back(&child);
  std::stable_sort(order.begin(), order.end(), [](const FormChild* a, const FormChild* b) {
    auto key = [](const FormChild* c) {
      return c->control->TabOrder < 0 ? INT_MAX : c->control->TabOrder;
    };
    return key(a) < key(b);
  });
  for (FormChild* child : order) MakeWindow(*child);
}

HWND FormWindow::MakeControl(const FormChild& child, DWORD exStyle, const wchar_t* cls,
                             const std::wstring& text, DWORD style, int id) {
  const DWORD visible = child.control->Visible ? WS_VISIBLE : 0;
  const HWND window =
      CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | visible | style, 0, 0, 0, 0, hwnd(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), HInstance(), nullptr);
  if (!window) ThrowLastError("A control's window cannot be created");
  PutBelowOthers(window);
  return window;
}

// The window takes the control's state once it has its handle (WindowMade).
void FormWindow::MakeWindow(FormChild& child) {
  TControl& control = *child.control;
  const std::wstring caption = WideText(control.Caption);
  switch (child.kind) {
    case TControlKind::Image:
    case TControlKind::Bevel:
      return;
    case TControlKind::Edit: {
      auto& edit = static_cast<TEdit&>(control);
      child.window = MakeControl(child, WS_EX_CLIENTEDGE, L"EDIT", WideText(edit.Text()),
                                 WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, child.id);
      break;
    }
    case TControlKind::Memo: {
      auto& memo = static_cast<TMemo&>(control);
      AnsiString text;
      for (std::size_t i = 0; i < memo.Lines.size(); ++i) text += (i ? "\r\n" : "") + memo.Lines[i];
      child.window =
          MakeControl(child, WS_EX_CLIENTEDGE, L"EDIT", WideText(text),
                      WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_AUTOVSCROLL |
                          (memo.ReadOnly ? ES_READONLY : 0) | (memo.ScrollBar ? WS_VSCROLL : 0),
                      child.id);
      break;
    }
    case TControlKind::Label:
      child.window =
          MakeControl(child, 0, L"STATIC", caption,
                      (static_cast<TLabel&>(control).WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP) |
                          (static_cast<TLabel&>(control).ShowAccelChar ? 0 : SS_NOPREFIX) |
                          (control.ShowHint ? SS_NOTIFY : 0),
                      child.id);
      break;
    case TControlKind::ComboBox: {
      auto& combo = static_cast<TComboBox&>(control);
      child.window = MakeControl(child, 0, L"COMBOBOX", L"",
                                 WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, child.id);
      for (const AnsiString& item : combo.Items)
        SendMessageW(child.window, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideText(item).c_str()));
      break;
    }
    case TControlKind::Button:
      child.window = MakeControl(child, 0, L"BUTTON", caption,
                                 WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, child.id);
      break;
    case TControlKind::TrackBar: {
      auto& bar = static_cast<TTrackBar&>(control);
      child.window = MakeControl(child, 0, TRACKBAR_CLASSW, L"",
                                 WS_TABSTOP | WS_GROUP | TBS_HORZ | TBS_AUTOTICKS, child.id);
      SendMessageW(child.window, TBM_SETRANGE, FALSE, MAKELPARAM(bar.Min, bar.Max));
      SendMessageW(child.window, TBM_SETTICFREQ, (bar.Max - bar.Min) / 10, 0);
      SendMessageW(child.window, TBM_SETPAGESIZE, 0, (bar.Max - bar.Min) / 10);
      break;
    }
    case TControlKind::ProgressBar: {
      auto& bar = static_cast<TProgressBar&>(control);
      child.window = MakeControl(child, 0, PROGRESS_CLASSW, L"", 0, child.id);
      SendMessageW(child.window, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min),
                   static_cast<LPARAM>(bar.Max));
      break;
    }
    case TControlKind::HotKeyEdit: {
      child.window =
          MakeControl(child, WS_EX_CLIENTEDGE, HOTKEY_CLASSW, L"", WS_TABSTOP | WS_GROUP, child.id);
      // A key alone, or with Shift only, would be taken from typing: such a
      // choice gets all three modifiers.
      SendMessageW(child.window, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                   MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT, 0));
      break;
    }
    case TControlKind::CheckBox:
      child.window = MakeControl(child, 0, L"BUTTON", caption,
                                 WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, child.id);
      break;
    case TControlKind::RadioGroup: {
      auto& group = static_cast<TRadioGroup&>(control);
      // The buttons lie above their frame, so the frame never paints over them.
      for (std::size_t i = 0; i < group.Items.size(); ++i)
        Unthemed(MakeControl(child, 0, L"BUTTON", WideText(group.Items[i]),
                             BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                             child.id + 1 + static_cast<int>(i)));
      // A frame paints only its lines and caption: the form's background must
      // show inside it, which WS_EX_TRANSPARENT keeps the form from clipping out.
      child.window = MakeControl(child, WS_EX_TRANSPARENT, L"BUTTON", caption,
                                 WS_GROUP | BS_GROUPBOX, child.id);
      break;
    }
    case TControlKind::SpeedButton:
      child.button = std::make_unique<SpeedButtonWindow>(static_cast<TSpeedButton&>(control),
                                                         hwnd(), child.id);
      child.window = child.button->hwnd();
      PutBelowOthers(child.window);
      break;
  }
  if (child.kind == TControlKind::CheckBox || child.kind == TControlKind::RadioGroup)
    Unthemed(child.window);
  control.SetHandle(child.window);
}

RECT FormWindow::Bounds(const TControl& c) const {
  return RECT{Scale(c.Left, dpi_), Scale(c.Top, dpi_), Scale(c.Left + c.Width, dpi_),
              Scale(c.Top + c.Height, dpi_)};
}

void FormWindow::Place(FormChild& child) {
  if (!child.window) return;
  const RECT b = Bounds(*child.control);
  const HFONT font = FontFor(child.control->EffectiveFont());
  SetWindowPos(child.window, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (child.kind == TControlKind::RadioGroup) PlaceRadioButtons(child, b, font);
}

// One column of buttons spread evenly over the frame below its caption.
void FormWindow::PlaceRadioButtons(const FormChild& child, const RECT& b, HFONT font) {
  const int count = ItemCount(child);
  if (count == 0) return;
  TEXTMETRICW metrics{};
  {
    const WindowDc dc(hwnd());
    const auto selected = Select(dc.get(), font);
    GetTextMetricsW(dc.get(), &metrics);
  }
  const int room = (b.bottom - b.top) - metrics.tmHeight - Scale(5, dpi_);
  const int height = room / count;
  const int top = b.top + metrics.tmHeight + 1 + room % count / 2;
  for (int i = 0; i < count; ++i) {
    const HWND button = RadioButton(child.window, i);
    SetWindowPos(button, nullptr, b.left + Scale(8, dpi_), top + i * height,
                 (b.right - b.left) - Scale(10, dpi_), height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

FormChild* FormWindow::ChildOf(HWND control) {
  if (!control || GetParent(control) != hwnd()) return nullptr;
  const int id = GetDlgCtrlID(control);
  for (auto& child : children_)
    if (id >= child.id && id <= child.id + ItemCount(child)) return &child;
  return nullptr;
}

void FormWindow::AddHints() {
  for (const auto& child : children_) {
    const TControl& control = *child.control;
    if (!control.ShowHint || control.Hint.empty()) continue;
    if (!hints_) {
      hints_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr,
                                   HInstance(), nullptr));
      if (!hints_) return;
    }
    std::wstring text = WideText(control.Hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS | (child.window ? TTF_IDISHWND : 0);
    tool.hwnd = hwnd();
    tool.uId =
        child.window ? reinterpret_cast<UINT_PTR>(child.window) : static_cast<UINT_PTR>(child.id);
    tool.rect = Bounds(control);
    tool.lpszText = text.data();
    SendMessageW(hints_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// The hints of the painted controls follow them to their new places.
void FormWindow::MoveHints() {
  if (!hints_) return;
  for (const auto& child : children_) {
    if (child.window) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd();
    tool.uId = static_cast<UINT_PTR>(child.id);
    tool.rect = Bounds(*child.control);
    SendMessageW(hints_.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

}  // namespace plat::win32
