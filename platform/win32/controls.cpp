// The controls' windows, a class for each class of control: how each is
// made, and the state the user changes in it.
#include <memory>

#include "platform/accessibility.h"
#include "platform/backend.h"
#include "platform/layout.h"
#include "platform/win32/last_error.h"
#include "platform/win32/native_control.h"
#include "platform/win32/speed_button.h"
#include "platform/win32/system_dll.h"
// After <windows.h>, which the backend's headers bring.
#include <commctrl.h>
#include <uxtheme.h>

namespace plat::win32 {
namespace {

// Themed check boxes, radio buttons and group boxes ignore the text colour
// their form gives them: these are drawn the classic way. A class list that
// names no class turns the theme off; the usual empty one does that on
// Windows, but Wine ignores an empty list, and a blank works on both.
// uxtheme is no known DLL: it comes from System32, never from beside the exe.
HWND Unthemed(HWND control) {
  static const auto setWindowTheme =
      SystemFunction<decltype(&::SetWindowTheme)>(L"uxtheme.dll", "SetWindowTheme");
  setWindowTheme(control, L" ", L" ");
  return control;
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Check(HWND button, bool checked) {
  SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The native part of a control of class C.
template <class C>
class Native : public NativeControl {
 public:
  explicit Native(C& control) : control_(control) {}

 protected:
  HWND Child(HWND form, DWORD exStyle, const wchar_t* cls, const std::wstring& text, DWORD style,
             int id) const {
    return MakeChildWindow(form, control_, exStyle, cls, text, style, id);
  }
  std::wstring Caption() const { return WideText(control_.Caption); }
  // Windows names a control by its text or the label before it. One laid
  // out of sight is never seen, so no reader asks it; answering would put every message it gets
  // through the subclass chain, which looks itself up each time (a round trip to the server under
  // Wine, and the time box gets a few each second).
  bool AnswersReaders() const override {
    return control_.OwnName().empty() && !LabelBefore(control_) && !OutOfSight(control_);
  }

  C& control_;
};

// One whose value its window answers to one message, `get`.
template <class C, UINT get>
class AnswersValue : public Native<C> {
 public:
  using Native<C>::Native;
  int Value(HWND window) const override {
    return static_cast<int>(SendMessageW(window, get, 0, 0));
  }
};

class Edit final : public Native<TEdit> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    return Child(form, WS_EX_CLIENTEDGE, L"EDIT", WideText(control_.Text()),
                 WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, id);
  }
  bool TypedOn() const override { return true; }
};

class Memo final : public Native<TMemo> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    AnsiString text;
    for (std::size_t i = 0; i < control_.Lines.size(); ++i)
      text += (i ? "\r\n" : "") + control_.Lines[i];
    return Child(form, WS_EX_CLIENTEDGE, L"EDIT", WideText(text),
                 WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_AUTOVSCROLL |
                     (control_.ReadOnly ? ES_READONLY : 0) | (control_.ScrollBar ? WS_VSCROLL : 0),
                 id);
  }
  bool TypedOn() const override { return true; }
};

class Label final : public Native<TLabel> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    return Child(form, 0, L"STATIC", Caption(),
                 (control_.WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP) |
                     (control_.ShowAccelChar ? 0 : SS_NOPREFIX) |
                     (control_.ShowHint ? SS_NOTIFY : 0),
                 id);
  }
  bool AnswersReaders() const override { return false; }  // its text is its name
};

// Pictures and frames have no window: the form paints them on its
// background, under the windows of the others. (The simulated desktop
// gives them windows, which its tests find.)
class Image final : public Native<TImage> {
 public:
  using Native::Native;
  HWND Make(HWND, int) override { return nullptr; }
  void Paint(HDC dc, const RECT& b, UINT dpi) const override {
    // Loaded for this painting only: the background keeps what it shows.
    const Picture picture = control_.PictureId ? LoadPicture(control_.PictureId) : Picture{};
    if (!picture) return;
    const RECT target = control_.Stretch ? b
                                         : RECT{b.left, b.top, b.left + Scale(picture.width, dpi),
                                                b.top + Scale(picture.height, dpi)};
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
    DrawPicture(dc, picture, target, control_.Transparent);
    RestoreDC(dc, saved);
  }
};

class Bevel final : public Native<TBevel> {
 public:
  using Native::Native;
  HWND Make(HWND, int) override { return nullptr; }
  void Paint(HDC dc, const RECT& bounds, UINT) const override {
    RECT b = bounds;
    DrawEdge(dc, &b, EDGE_RAISED, BF_RECT);
  }
};

class CheckBox final : public Native<TCheckBox> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    return Unthemed(
        Child(form, 0, L"BUTTON", Caption(), WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, id));
  }
  int Value(HWND window) const override { return IsChecked(window); }
  void SetValue(HWND window, int value) override { Check(window, value != 0); }
};

class RadioGroup final : public Native<TRadioGroup> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    // The buttons lie above their frame, so the frame never paints over them.
    for (std::size_t i = 0; i < control_.Items.size(); ++i)
      Unthemed(Child(form, 0, L"BUTTON", WideText(control_.Items[i]),
                     BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), id + 1 + static_cast<int>(i)));
    // A frame paints only its lines and caption: the form's background must
    // show inside it, which WS_EX_TRANSPARENT keeps the form from clipping out.
    return Unthemed(
        Child(form, WS_EX_TRANSPARENT, L"BUTTON", Caption(), WS_GROUP | BS_GROUPBOX, id));
  }
  int ExtraIds() const override { return Count(); }
  // One column of buttons spread evenly over the frame below its caption.
  void Placed(HWND window, const RECT& b, HFONT font, UINT dpi) override {
    const int count = Count();
    if (count == 0) return;
    TEXTMETRICW metrics{};
    {
      const WindowDc dc(GetParent(window));
      const auto selected = Select(dc.get(), font);
      GetTextMetricsW(dc.get(), &metrics);
    }
    const int room = (b.bottom - b.top) - metrics.tmHeight - Scale(5, dpi);
    const int height = room / count;
    const int top = b.top + metrics.tmHeight + 1 + room % count / 2;
    for (int i = 0; i < count; ++i) {
      const HWND button = RadioButton(window, i);
      SetWindowPos(button, nullptr, b.left + Scale(8, dpi), top + i * height,
                   (b.right - b.left) - Scale(10, dpi), height, SWP_NOZORDER | SWP_NOACTIVATE);
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
  }
  void Clicked(HWND window) override { UpdateRadioTabStops(window, Count()); }
  int Value(HWND window) const override {
    for (int i = 0; i < Count(); ++i)
      if (IsChecked(RadioButton(window, i))) return i;
    return -1;
  }
  void SetValue(HWND window, int value) override {
    for (int i = 0; i < Count(); ++i) Check(RadioButton(window, i), i == value);
    UpdateRadioTabStops(window, Count());
  }

 private:
  int Count() const { return static_cast<int>(control_.Items.size()); }
};

void AddComboItems(HWND window, const std::vector<AnsiString>& items) {
  SendMessageW(window, CB_RESETCONTENT, 0, 0);
  for (const AnsiString& item : items)
    SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(item).c_str()));
}

// The list that drops down is as wide as its widest item, so that it shows
// each whole (a clip's sentence is longer than the box), within the width of
// the monitor's work area. The box keeps its own width.
void FitDroppedList(HWND window) {
  const WindowDc dc(window);
  const auto selected =
      Select(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  const auto count = SendMessageW(window, CB_GETCOUNT, 0, 0);
  LONG widest = 0;
  for (LRESULT i = 0; i < count; ++i) {
    const std::wstring item = ComboBoxItem(window, static_cast<WPARAM>(i));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), item.c_str(), static_cast<int>(item.size()), &size);
    widest = std::max(widest, size.cx);
  }
  // The list's frame and the items' margins; its scroll bar when it cannot show them all.
  const LRESULT shown = SendMessageW(window, CB_GETMINVISIBLE, 0, 0);
  const int scrollBar = count > shown ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  const int need = widest + 4 * GetSystemMetrics(SM_CXEDGE) + scrollBar;
  const RECT work = WorkAreaOf(window);
  SendMessageW(window, CB_SETDROPPEDWIDTH,
               static_cast<WPARAM>(std::min<LONG>(need, work.right - work.left)), 0);
}

class ComboBox final : public AnswersValue<TComboBox, CB_GETCURSEL> {
 public:
  using AnswersValue::AnswersValue;
  HWND Make(HWND form, int id) override {
    const HWND window =
        Child(form, 0, L"COMBOBOX", L"", WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, id);
    AddComboItems(window, control_.Items);
    return window;
  }
  void Placed(HWND window, const RECT&, HFONT, UINT) override { FitDroppedList(window); }
  bool TypedOn() const override { return true; }
  void SetValue(HWND window, int value) override {
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
  }
};

class Button final : public Native<TButton> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    return Child(form, 0, L"BUTTON", Caption(), WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, id);
  }
  void Clicked(HWND) override { control_.Click(); }
};

class TrackBar final : public AnswersValue<TTrackBar, TBM_GETPOS> {
 public:
  using AnswersValue::AnswersValue;
  HWND Make(HWND form, int id) override {
    const HWND window =
        Child(form, 0, TRACKBAR_CLASSW, L"", WS_TABSTOP | WS_GROUP | TBS_HORZ | TBS_AUTOTICKS, id);
    const int tenth = (control_.Max - control_.Min) / 10;
    SendMessageW(window, TBM_SETRANGE, FALSE, MAKELPARAM(control_.Min, control_.Max));
    SendMessageW(window, TBM_SETTICFREQ, tenth, 0);
    SendMessageW(window, TBM_SETPAGESIZE, 0, tenth);
    return window;
  }
  void SetValue(HWND window, int value) override { SendMessageW(window, TBM_SETPOS, TRUE, value); }
  bool AnswersReaders() const override { return true; }
};

class ProgressBar final : public AnswersValue<TProgressBar, PBM_GETPOS> {
 public:
  using AnswersValue::AnswersValue;
  HWND Make(HWND form, int id) override {
    const HWND window = Child(form, 0, PROGRESS_CLASSW, L"", 0, id);
    SendMessageW(window, PBM_SETRANGE32, static_cast<WPARAM>(control_.Min),
                 static_cast<LPARAM>(control_.Max));
    return window;
  }
  void SetValue(HWND window, int value) override {
    SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(value), 0);
  }
  bool AnswersReaders() const override { return true; }
};

class HotKeyEdit final : public Native<THotKeyEdit> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    const HWND window =
        Child(form, WS_EX_CLIENTEDGE, HOTKEY_CLASSW, L"", WS_TABSTOP | WS_GROUP, id);
    // A key alone, or with Shift only, would be taken from typing: such a
    // choice gets all three modifiers.
    SendMessageW(window, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                 MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT, 0));
    return window;
  }
  bool AnswersReaders() const override { return true; }
  int Value(HWND window) const override {
    const WORD hotKey = LOWORD(SendMessageW(window, HKM_GETHOTKEY, 0, 0));
    std::uint32_t modifiers = 0;
    for (const auto& f : kFlags)
      if (HIBYTE(hotKey) & f.Control) modifiers |= f.Mod;
    return static_cast<int>(LOBYTE(hotKey) | modifiers << 16);
  }
  void SetValue(HWND window, int value) override {
    const auto bits = static_cast<std::uint32_t>(value);
    BYTE flags = 0;
    for (const auto& f : kFlags)
      if ((bits >> 16) & f.Mod) flags |= f.Control;
    SendMessageW(window, HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(bits & 0xFFFF), flags), 0);
  }

 private:
  // The control's own flags for the modifiers differ from RegisterHotKey's.
  static constexpr struct {
    BYTE Control;
    std::uint32_t Mod;
  } kFlags[] = {{HOTKEYF_SHIFT, MOD_SHIFT}, {HOTKEYF_CONTROL, MOD_CONTROL}, {HOTKEYF_ALT, MOD_ALT}};
};

// A window class of our own, whose object the native part owns.
class SpeedButton final : public Native<TSpeedButton> {
 public:
  using Native::Native;
  HWND Make(HWND form, int id) override {
    window_ = std::make_unique<SpeedButtonWindow>(control_, form, id);
    PutBelowOthers(window_->hwnd());
    return window_->hwnd();
  }
  void Clicked(HWND) override { control_.Click(); }
  bool AnswersReaders() const override { return true; }  // a window of our own class

 private:
  std::unique_ptr<SpeedButtonWindow> window_;
};

template <class N, class C>
std::unique_ptr<backend::TNativeControl> Make(C& control) {
  return std::make_unique<N>(control);
}

}  // namespace

void PutBelowOthers(HWND control) {
  SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND MakeChildWindow(HWND form, const TControl& control, DWORD exStyle, const wchar_t* cls,
                     const std::wstring& text, DWORD style, int id) {
  const DWORD visible = control.Visible ? WS_VISIBLE : 0;
  const HWND window =
      CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | visible | style, 0, 0, 0, 0, form,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), HInstance(), nullptr);
  if (!window) ThrowLastError("A control's window cannot be created");
  PutBelowOthers(window);
  return window;
}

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

}  // namespace plat::win32

namespace plat::backend {

using namespace plat::win32;

std::unique_ptr<TNativeControl> MakeNative(TEdit& c) { return Make<Edit>(c); }
std::unique_ptr<TNativeControl> MakeNative(TLabel& c) { return Make<Label>(c); }
std::unique_ptr<TNativeControl> MakeNative(TImage& c) { return Make<Image>(c); }
std::unique_ptr<TNativeControl> MakeNative(TMemo& c) { return Make<Memo>(c); }
std::unique_ptr<TNativeControl> MakeNative(TBevel& c) { return Make<Bevel>(c); }
std::unique_ptr<TNativeControl> MakeNative(TCheckBox& c) { return Make<CheckBox>(c); }
std::unique_ptr<TNativeControl> MakeNative(TRadioGroup& c) { return Make<RadioGroup>(c); }
std::unique_ptr<TNativeControl> MakeNative(TComboBox& c) { return Make<ComboBox>(c); }
std::unique_ptr<TNativeControl> MakeNative(TButton& c) { return Make<Button>(c); }
std::unique_ptr<TNativeControl> MakeNative(TTrackBar& c) { return Make<TrackBar>(c); }
std::unique_ptr<TNativeControl> MakeNative(TProgressBar& c) { return Make<ProgressBar>(c); }
std::unique_ptr<TNativeControl> MakeNative(THotKeyEdit& c) { return Make<HotKeyEdit>(c); }
std::unique_ptr<TNativeControl> MakeNative(TSpeedButton& c) { return Make<SpeedButton>(c); }

AnsiString ControlText(const TControl& control) { return WindowText(control.Handle()); }

void SetControlText(const TControl& control, const AnsiString& text) {
  SetWindowTextW(control.Handle(), WideText(text).c_str());
}

int ControlValue(const TControl& control) { return NativeOf(control).Value(control.Handle()); }

void SetControlValue(const TControl& control, int value) {
  NativeOf(control).SetValue(control.Handle(), value);
}

void RaiseAccessibleEvent(const TControl& control, TAccEvent event) {
  NotifyWinEvent(static_cast<DWORD>(event), control.Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void SetControlItems(const TComboBox& combo) {
  AddComboItems(combo.Handle(), combo.Items);
  FitDroppedList(combo.Handle());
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

namespace {

// Device pixels at the DPI back to pixels at 96 DPI, rounded up.
int At96(int pixels, UINT dpi) {
  return static_cast<int>((static_cast<UINT>(pixels) * 96 + dpi - 1) / dpi);
}

}  // namespace

int TextWidth(const TFont& font, const AnsiString& text) {
  const UINT dpi = SystemDpi();
  const WindowDc dc(nullptr);
  const UniqueGdi face = CreateFontAt(font, dpi);
  const auto selected = Select(dc.get(), face.get());
  const std::wstring wide = WideText(text);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return At96(size.cx, dpi);
}

int LineHeight(const TFont& font) {
  const UINT dpi = SystemDpi();
  const WindowDc dc(nullptr);
  const UniqueGdi face = CreateFontAt(font, dpi);
  const auto selected = Select(dc.get(), face.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return At96(metrics.tmHeight, dpi);
}

}  // namespace plat::backend
