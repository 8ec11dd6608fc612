// The windows of a form's controls: made in tab order, placed and given
// their fonts at the form's DPI, with their hints.
#include <algorithm>
#include <climits>

#include "platform/win32/accessible.h"
#include "platform/win32/form_window.h"
// After <windows.h>, which the backend's headers bring.
#include <commctrl.h>

namespace plat::win32 {

void FormWindow::MakeChildren() {
  int id = 100;
  for (TControl* control : form_.Controls()) {
    children_.emplace_back(control, id);
    id += 1 + children_.back().native->ExtraIds();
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
  // The window takes the control's state once it has its handle (WindowMade).
  for (FormChild* child : order) {
    child->window = child->native->Make(hwnd(), child->id);
    child->control->SetHandle(child->window);
    if (child->window && child->native->AnswersReaders())
      AnswerReaders(child->window, *child->control);
  }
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
  child.native->Placed(child.window, b, font, dpi_);
}

FormChild* FormWindow::ChildOf(HWND control) {
  if (!control || GetParent(control) != hwnd()) return nullptr;
  const int id = GetDlgCtrlID(control);
  for (auto& child : children_)
    if (id >= child.id && id <= child.id + child.native->ExtraIds()) return &child;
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
