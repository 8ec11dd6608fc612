// Form windows and the windows of their controls.
//
// A form paints its own background: its colour, then its pictures and frames
// in the order they were declared. The other controls are child windows on
// top of it; a transparent one is given that background as its brush, so its
// text stands on the picture beneath it.
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/win32/gui.h"
#include "platform/win32/last_error.h"
#include "platform/win32/speed_button.h"
#include "platform/win32/system_dll.h"
#include "platform/win32/window.h"
// After <windows.h>, which the platform's headers bring.
#include <commctrl.h>
#include <uxtheme.h>

namespace plat::win32 {
namespace {

enum class Kind {
  Edit,
  Memo,
  Label,
  Image,
  Bevel,
  CheckBox,
  RadioGroup,
  SpeedButton,
  ComboBox,
  Button,
  TrackBar,
  HotKey,
  Other
};

Kind KindOf(TControl& control) {
  if (dynamic_cast<TEdit*>(&control)) return Kind::Edit;
  if (dynamic_cast<TMemo*>(&control)) return Kind::Memo;
  if (dynamic_cast<TLabel*>(&control)) return Kind::Label;
  if (dynamic_cast<TImage*>(&control)) return Kind::Image;
  if (dynamic_cast<TCheckBox*>(&control)) return Kind::CheckBox;
  if (dynamic_cast<TRadioGroup*>(&control)) return Kind::RadioGroup;
  if (dynamic_cast<TSpeedButton*>(&control)) return Kind::SpeedButton;
  if (dynamic_cast<TBevel*>(&control)) return Kind::Bevel;
  if (dynamic_cast<TComboBox*>(&control)) return Kind::ComboBox;
  if (dynamic_cast<TTrackBar*>(&control)) return Kind::TrackBar;
  if (dynamic_cast<THotKeyEdit*>(&control)) return Kind::HotKey;
  if (dynamic_cast<TButton*>(&control)) return Kind::Button;
  return Kind::Other;
}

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

// Pictures and frames have no window: the form paints them.
bool IsPainted(Kind kind) { return kind == Kind::Image || kind == Kind::Bevel; }

int ItemCount(const TControl& control) {
  const auto* group = dynamic_cast<const TRadioGroup*>(&control);
  return group ? static_cast<int>(group->Items.size()) : 0;
}

struct Child {
  Child(TControl* c, Kind k, int i) : control(c), kind(k), id(i) {}
  TControl* control;
  Kind kind;
  int id;  // a radio group's buttons take the IDs after it
  // A system control's window is destroyed with the form's; a speed
  // button's belongs to its object.
  HWND window = nullptr;
  std::unique_ptr<SpeedButtonWindow> button;
};

class FormWindow final : public Window<FormWindow> {
 public:
  static constexpr const wchar_t* kClassName = L"BelmoraForm";
  static void ClassInfo(WNDCLASSEXW& wc) { SetProgramIcons(wc); }

  explicit FormWindow(TForm& form);
  TForm& form() const { return form_; }
  void Show();
  void Hide();
  LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  DWORD Style() const;
  void MakeChildren();
  HWND MakeControl(const Child& child, DWORD exStyle, const wchar_t* cls, const std::wstring& text,
                   DWORD style, int id);
  void MakeWindow(Child& child);
  void Layout(UINT dpi);
  void Place(Child& child);
  void PlaceRadioButtons(const Child& child, const RECT& bounds, HFONT font);
  RECT Bounds(const TControl& control) const;
  HFONT FontFor(const TFont& font);
  HBRUSH BrushFor(COLORREF color);
  TColor ColorOf(const Child& child) const;
  void RebuildBackground();
  void EnsureBackground();
  void PaintBackground(HDC dc, const RECT& client);
  LRESULT ControlColor(HDC dc, HWND control);
  Child* ChildOf(HWND control);
  void AddHints();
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
  UniqueGdi background_;         // client-sized: colour, pictures, frames
  UniqueGdi backgroundBrush_;    // the same, as the brush of transparent controls
  std::vector<Child> children_;  // in declaration order
  UniqueHwnd hints_;
  HWND focus_ = nullptr;  // the control that held the focus when the form was left
  bool shown_ = false;    // shown, and not hidden since: showing it again keeps its place
};

std::vector<std::unique_ptr<FormWindow>> formWindows;

FormWindow* WindowOf(const TForm& form) {
  for (auto& w : formWindows)
    if (&w->form() == &form) return w.get();
  return nullptr;
}

FormWindow::FormWindow(TForm& form) : form_(form) {
  // Made where the primary monitor is, whose DPI it will mostly be shown at.
  if (!Create(WS_EX_CONTROLPARENT, WideText(form.Caption).c_str(), Style(), 0, 0, 0, 0,
              ApplicationWindow()))
    ThrowLastError("A form window cannot be created");
  MakeChildren();
  Layout(WindowDpi(hwnd()));
  AddHints();
}

DWORD FormWindow::Style() const {
  if (form_.BorderStyle == TBorderStyle::bsNone) return WS_POPUP | WS_CLIPCHILDREN;
  return WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (form_.MinimizeButton ? WS_MINIMIZEBOX : 0);
}

void FormWindow::MakeChildren() {
  int id = 100;
  for (TControl* control : form_.Controls()) {
    children_.emplace_back(control, KindOf(*control), id);
    id += 1 + ItemCount(*control);
  }
  // Windows are made in tab order, which is the order Tab walks them in;
  // the controls that take no focus come after, as declared.
  std::vector<Child*> order;
  for (auto& child : children_) order.push_back(&child);
  std::stable_sort(order.begin(), order.end(), [](const Child* a, const Child* b) {
    auto key = [](const Child* c) {
      return c->control->TabOrder < 0 ? INT_MAX : c->control->TabOrder;
    };
    return key(a) < key(b);
  });
  for (Child* child : order) MakeWindow(*child);
}

HWND FormWindow::MakeControl(const Child& child, DWORD exStyle, const wchar_t* cls,
                             const std::wstring& text, DWORD style, int id) {
  const DWORD visible = child.control->Visible ? WS_VISIBLE : 0;
  const HWND window =
      CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | visible | style, 0, 0, 0, 0, hwnd(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), HInstance(), nullptr);
  if (!window) ThrowLastError("A control's window cannot be created");
  PutBelowOthers(window);
  return window;
}

void FormWindow::MakeWindow(Child& child) {
  TControl& control = *child.control;
  const std::wstring caption = WideText(control.Caption);
  switch (child.kind) {
    case Kind::Image:
    case Kind::Bevel:
    case Kind::Other:
      return;
    case Kind::Edit: {
      auto& edit = static_cast<TEdit&>(control);
      child.window = MakeControl(child, WS_EX_CLIENTEDGE, L"EDIT", WideText(edit.Text()),
                                 WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, child.id);
      break;
    }
    case Kind::Memo: {
      auto& memo = static_cast<TMemo&>(control);
      AnsiString text;
      for (std::size_t i = 0; i < memo.Lines.size(); ++i) text += (i ? "\r\n" : "") + memo.Lines[i];
      child.window = MakeControl(
          child, WS_EX_CLIENTEDGE, L"EDIT", WideText(text),
          WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_AUTOVSCROLL | (memo.ReadOnly ? ES_READONLY : 0),
          child.id);
      break;
    }
    case Kind::Label:
      child.window = MakeControl(
          child, 0, L"STATIC", caption,
          SS_LEFTNOWORDWRAP | (static_cast<TLabel&>(control).ShowAccelChar ? 0 : SS_NOPREFIX) |
              (control.ShowHint ? SS_NOTIFY : 0),
          child.id);
      break;
    case Kind::ComboBox: {
      auto& combo = static_cast<TComboBox&>(control);
      child.window = MakeControl(child, 0, L"COMBOBOX", L"",
                                 WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, child.id);
      for (const AnsiString& item : combo.Items)
        SendMessageW(child.window, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideText(item).c_str()));
      control.SetHandle(child.window);
      combo.SetItemIndex(combo.ItemIndex());
      break;
    }
    case Kind::Button:
      child.window = MakeControl(child, 0, L"BUTTON", caption,
                                 WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, child.id);
      break;
    case Kind::TrackBar: {
      auto& bar = static_cast<TTrackBar&>(control);
      const int position = bar.Position();
      child.window = MakeControl(child, 0, TRACKBAR_CLASSW, L"",
                                 WS_TABSTOP | WS_GROUP | TBS_HORZ | TBS_AUTOTICKS, child.id);
      SendMessageW(child.window, TBM_SETRANGE, FALSE, MAKELPARAM(bar.Min, bar.Max));
      SendMessageW(child.window, TBM_SETTICFREQ, (bar.Max - bar.Min) / 10, 0);
      SendMessageW(child.window, TBM_SETPAGESIZE, 0, (bar.Max - bar.Min) / 10);
      control.SetHandle(child.window);
      bar.SetPosition(position);
      break;
    }
    case Kind::HotKey: {
      auto& hotKey = static_cast<THotKeyEdit&>(control);
      const std::uint32_t modifiers = hotKey.Modifiers(), key = hotKey.Key();
      child.window =
          MakeControl(child, WS_EX_CLIENTEDGE, HOTKEY_CLASSW, L"", WS_TABSTOP | WS_GROUP, child.id);
      // A key alone, or with Shift only, would be taken from typing: such a
      // choice gets all three modifiers.
      SendMessageW(child.window, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                   MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT, 0));
      control.SetHandle(child.window);
      hotKey.SetKey(modifiers, key);
      break;
    }
    case Kind::CheckBox: {
      const bool checked = static_cast<TCheckBox&>(control).Checked();
      child.window = MakeControl(child, 0, L"BUTTON", caption,
                                 WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, child.id);
      control.SetHandle(child.window);
      static_cast<TCheckBox&>(control).SetChecked(checked);
      break;
    }
    case Kind::RadioGroup: {
      auto& group = static_cast<TRadioGroup&>(control);
      const int index = group.ItemIndex();
      // The buttons lie above their frame, so the frame never paints over them.
      for (std::size_t i = 0; i < group.Items.size(); ++i)
        Unthemed(MakeControl(child, 0, L"BUTTON", WideText(group.Items[i]),
                             BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                             child.id + 1 + static_cast<int>(i)));
      // A frame paints only its lines and caption: the form's background must
      // show inside it, which WS_EX_TRANSPARENT keeps the form from clipping out.
      child.window = MakeControl(child, WS_EX_TRANSPARENT, L"BUTTON", caption,
                                 WS_GROUP | BS_GROUPBOX, child.id);
      control.SetHandle(child.window);
      group.SetItemIndex(index);
      break;
    }
    case Kind::SpeedButton:
      child.button = std::make_unique<SpeedButtonWindow>(static_cast<TSpeedButton&>(control),
                                                         hwnd(), child.id);
      child.window = child.button->hwnd();
      PutBelowOthers(child.window);
      break;
  }
  if (child.kind == Kind::CheckBox || child.kind == Kind::RadioGroup) Unthemed(child.window);
  control.SetHandle(child.window);
}

RECT FormWindow::Bounds(const TControl& c) const {
  return RECT{Scale(c.Left, dpi_), Scale(c.Top, dpi_), Scale(c.Left + c.Width, dpi_),
              Scale(c.Top + c.Height, dpi_)};
}

void FormWindow::Layout(UINT dpi) {
  dpi_ = dpi;
  // The old fonts go once every control has its new one.
  const std::vector<Font> old = std::exchange(fonts_, {});

  RECT frame{0, 0, Scale(form_.ClientWidth, dpi), Scale(form_.ClientHeight, dpi)};
  ClientToWindowRect(frame, Style(), WS_EX_CONTROLPARENT, dpi);
  SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the frame differs from what the system said it would be.
  RECT client;
  GetClientRect(hwnd(), &client);
  const int dx = Scale(form_.ClientWidth, dpi) - client.right;
  const int dy = Scale(form_.ClientHeight, dpi) - client.bottom;
  if (dx || dy)
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left + dx,
                 frame.bottom - frame.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  for (auto& child : children_) Place(child);
  if (background_) RebuildBackground();
  if (hints_) {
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
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void FormWindow::Place(Child& child) {
  if (!child.window) return;
  const RECT b = Bounds(*child.control);
  const HFONT font = FontFor(child.control->EffectiveFont());
  SetWindowPos(child.window, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (child.kind == Kind::RadioGroup) PlaceRadioButtons(child, b, font);
}

// One column of buttons spread evenly over the frame below its caption.
void FormWindow::PlaceRadioButtons(const Child& child, const RECT& b, HFONT font) {
  const int count = ItemCount(*child.control);
  if (count == 0) return;
  TEXTMETRICW metrics{};
  {
    const WindowDc dc(hwnd());
    const Selected selected(dc.get(), font);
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

HFONT FormWindow::FontFor(const TFont& font) {
  for (const auto& f : fonts_)
    if (SameFont(f.font, font)) return static_cast<HFONT>(f.handle.get());
  fonts_.push_back(Font{font, CreateFontAt(font, dpi_)});
  return static_cast<HFONT>(fonts_.back().handle.get());
}

HBRUSH FormWindow::BrushFor(COLORREF color) {
  for (const auto& b : brushes_)
    if (b.color == color) return static_cast<HBRUSH>(b.handle.get());
  brushes_.push_back(Brush{color, UniqueGdi(CreateSolidBrush(color))});
  return static_cast<HBRUSH>(brushes_.back().handle.get());
}

TColor FormWindow::ColorOf(const Child& child) const {
  if (child.control->Color != clNone) return child.control->Color;
  // Text boxes keep the system's colour for text to be typed on.
  return child.kind == Kind::Edit || child.kind == Kind::Memo || child.kind == Kind::ComboBox
             ? clWindow
             : form_.Color;
}

void FormWindow::RebuildBackground() {
  RECT client;
  GetClientRect(hwnd(), &client);
  const WindowDc screen(hwnd());
  background_.reset(CreateCompatibleBitmap(screen.get(), std::max<LONG>(client.right, 1),
                                           std::max<LONG>(client.bottom, 1)));
  {
    const UniqueDc dc(CreateCompatibleDC(screen.get()));
    const Selected selected(dc.get(), background_.get());
    PaintBackground(dc.get(), client);
  }
  backgroundBrush_.reset(CreatePatternBrush(static_cast<HBITMAP>(background_.get())));
}

void FormWindow::EnsureBackground() {
  if (!background_) RebuildBackground();
}

void FormWindow::PaintBackground(HDC dc, const RECT& client) {
  FillRect(dc, &client, BrushFor(ColorRef(form_.Color)));
  for (const auto& child : children_) {
    if (!child.control->Visible) continue;
    RECT b = Bounds(*child.control);
    if (child.kind == Kind::Bevel) {
      DrawEdge(dc, &b, EDGE_RAISED, BF_RECT);
    } else if (child.kind == Kind::Image) {
      const auto& image = static_cast<const TImage&>(*child.control);
      // Loaded for this painting only: the background keeps what it shows.
      const Picture picture = image.PictureId ? LoadPicture(image.PictureId) : Picture{};
      if (!picture) continue;
      const RECT target = image.Stretch ? b
                                        : RECT{b.left, b.top, b.left + Scale(picture.width, dpi_),
                                               b.top + Scale(picture.height, dpi_)};
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
      DrawPicture(dc, picture, target, image.Transparent);
      RestoreDC(dc, saved);
    }
  }
}

Child* FormWindow::ChildOf(HWND control) {
  if (!control || GetParent(control) != hwnd()) return nullptr;
  const int id = GetDlgCtrlID(control);
  for (auto& child : children_)
    if (id >= child.id && id <= child.id + ItemCount(*child.control)) return &child;
  return nullptr;
}

LRESULT FormWindow::ControlColor(HDC dc, HWND control) {
  const Child* child = ChildOf(control);
  if (!child) return 0;
  SetTextColor(dc, ColorRef(child->control->EffectiveFont().Color));
  if (child->control->Transparent) EnsureBackground();
  if (child->control->Transparent && backgroundBrush_) {
    // The brush is the form's background, lined up with the control's place on it.
    POINT origin{0, 0};
    MapWindowPoints(control, hwnd(), &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(backgroundBrush_.get());
  }
  const COLORREF color = ColorRef(ColorOf(*child));
  SetBkColor(dc, color);
  return reinterpret_cast<LRESULT>(BrushFor(color));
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

void FormWindow::Centre() {
  RECT window;
  GetWindowRect(hwnd(), &window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& screen = monitor.rcMonitor;
  SetWindowPos(hwnd(), nullptr,
               screen.left + (screen.right - screen.left - (window.right - window.left)) / 2,
               screen.top + (screen.bottom - screen.top - (window.bottom - window.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Show() {
  if (!shown_) {
    // Moving to another monitor may change the size (WM_DPICHANGED): then centre again.
    const UINT dpi = dpi_;
    Centre();
    if (dpi_ != dpi) Centre();
    shown_ = true;
  }
  RestoreApplicationWindow();
  if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void FormWindow::Hide() {
  shown_ = false;
  ShowWindow(hwnd(), SW_HIDE);
  backgroundBrush_.reset();
  background_.reset();
}

void FormWindow::Activated() {
  HWND target = focus_ && IsChild(hwnd(), focus_) && IsWindowVisible(focus_) ? focus_ : nullptr;
  if (!target) target = GetNextDlgTabItem(hwnd(), nullptr, FALSE);
  SetFocus(target ? target : hwnd());
  if (Application) Application->FormActivated(&form_);
}

// What IsDialogMessage asks of the window for Tab and the arrow keys.
void FormWindow::FocusNext(WPARAM wParam, LPARAM lParam) {
  const HWND target =
      lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd(), GetFocus(), wParam != 0);
  if (!target) return;
  const LRESULT code = SendMessageW(target, WM_GETDLGCODE, 0, 0);
  SetFocus(target);
  if (code & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
  // An arrow key moving through radio buttons chooses as it goes.
  if (lParam && (code & DLGC_RADIOBUTTON)) SendMessageW(target, BM_CLICK, 0, 0);
}

bool FormWindow::SetCursorFor(HWND under) {
  const TControl* control = nullptr;
  if (under == hwnd()) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd(), &p);
    for (const auto& child : children_) {
      const RECT b = Bounds(*child.control);
      if (IsPainted(child.kind) && child.control->Visible && PtInRect(&b, p))
        control = child.control;
    }
  } else if (const Child* child = ChildOf(under)) {
    control = child->control;
  }
  if (!control || control->Cursor != TCursor::crHandPoint) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

LRESULT FormWindow::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      EnsureBackground();
      const Painting painting(hwnd());
      const UniqueDc source(CreateCompatibleDC(painting.dc()));
      const Selected selected(source.get(), background_.get());
      const RECT& r = painting.area();
      BitBlt(painting.dc(), r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), r.left,
             r.top, SRCCOPY);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      if (const LRESULT brush =
              ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
        return brush;
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED)
        if (const Child* child = ChildOf(reinterpret_cast<HWND>(lParam))) {
          if (child->kind == Kind::RadioGroup)
            UpdateRadioTabStops(child->window, ItemCount(*child->control));
          else if (child->kind == Kind::Button)
            static_cast<TButton*>(child->control)->Click();
        }
      return 0;
    case WM_CLOSE:
      form_.Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus)) focus_ = focus;
      } else if (!HIWORD(wParam)) {
        Activated();
      }
      return 0;
    case WM_NEXTDLGCTL:
      FocusNext(wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      // The program minimises as a whole, to its one taskbar button.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && ApplicationWindow()) {
        ShowWindow(ApplicationWindow(), SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && SetCursorFor(reinterpret_cast<HWND>(wParam))) return TRUE;
      break;
    case WM_DPICHANGED: {
      Layout(HIWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      brushes_.clear();
      if (background_) RebuildBackground();
      RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
  }
  return Default(msg, wParam, lParam);
}

}  // namespace

HWND ActiveFormWindow() {
  const HWND active = GetActiveWindow();
  for (const auto& w : formWindows)
    if (w->hwnd() == active) return active;
  return nullptr;
}

HWND FormToActivate() {
  auto shown = [](const FormWindow* w) {
    return w && w->form().Visible() && IsWindowVisible(w->hwnd());
  };
  if (Application && Application->LastActiveForm())
    if (const FormWindow* last = WindowOf(*Application->LastActiveForm()); shown(last))
      return last->hwnd();
  for (const auto& w : formWindows)
    if (shown(w.get())) return w->hwnd();
  return nullptr;
}

void SyncFormWindows() {
  const HWND application = ApplicationWindow();
  const bool minimised = application && IsIconic(application);
  for (const auto& w : formWindows) {
    const bool visible = w->form().Visible() && !minimised;
    if (visible != static_cast<bool>(IsWindowVisible(w->hwnd())))
      ShowWindow(w->hwnd(), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
}

void CloseFrontForm() {
  const HWND front = FormToActivate();
  for (const auto& w : formWindows)
    if (w->hwnd() == front) return w->form().Close();
}

}  // namespace plat::win32

namespace plat::backend {

using namespace plat::win32;

void CreateFormWindow(TForm& form) {
  auto window = std::make_unique<FormWindow>(form);
  form.SetHandle(window->hwnd());
  formWindows.push_back(std::move(window));
}

void DestroyFormWindow(TForm& form) {
  for (TControl* control : form.Controls()) control->SetHandle(nullptr);
  form.SetHandle(nullptr);
  std::erase_if(formWindows, [&](const auto& w) { return &w->form() == &form; });
}

void ShowForm(TForm& form) {
  if (FormWindow* window = WindowOf(form)) window->Show();
}

void HideForm(TForm& form) {
  if (FormWindow* window = WindowOf(form)) window->Hide();
}

}  // namespace plat::backend
