// Forms and the controls on them. A form's components are set up in its
// constructor (positions in pixels at 96 DPI, scaled for the monitor by the
// backend); the form's window and its controls' windows are made when the
// application creates the form.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "component.h"

namespace plat {

class TForm;

enum class TFontCharset : std::uint8_t { Default = 1, Turkish = 162 };

struct TFont {
  AnsiString Name = "MS Sans Serif";
  int Height = 11;  // character height in pixels at 96 DPI
  bool Bold = false;
  TColor Color = clWindowText;
  TFontCharset Charset = TFontCharset::Default;
};

enum class TCursor { crDefault, crHandPoint };

// What a screen reader is told a control is: Active Accessibility's roles,
// by their numbers (ROLE_SYSTEM_*), so that every backend tells the same.
enum class TAccRole : int {
  Client = 10,
  Grouping = 20,
  Graphic = 40,
  StaticText = 41,
  Text = 42,
  PushButton = 43,
  CheckButton = 44,
  RadioButton = 45,
  ComboBox = 46,
  ProgressBar = 48,
  HotKeyField = 50,
  Slider = 51,
};

namespace backend {
class TNativeControl;
}  // namespace backend

// What every control has. Layout fields are read when the window is made.
class TControl : public TComponent {
 public:
  explicit TControl(TForm* form);
  ~TControl() override;
  TForm* Form() const { return form_; }

  int Left = 0, Top = 0, Width = 0, Height = 0;
  AnsiString Caption;
  TFont Font;
  bool ParentFont = true;  // use the form's font
  TColor Color = clNone;   // clNone: the form's colour
  bool Transparent = false;
  AnsiString Hint;
  bool ShowHint = false;
  TCursor Cursor = TCursor::crDefault;
  int TabOrder = -1;  // -1: takes no keyboard focus
  bool Visible = true;

  // A disabled control is greyed and takes neither clicks nor the focus.
  // One that has the focus hands it first to the next control in the tab
  // order, and takes it back when enabled again if it has not moved since.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  WindowHandle Handle() const { return handle_; }
  void SetHandle(WindowHandle h) { handle_ = h; }  // backend
  // A new caption, shown at once (a label's text, a button's caption).
  void SetCaption(const AnsiString& caption);
  // The font in effect (the form's when ParentFont).
  const TFont& EffectiveFont() const;
  // The control has its window: the state kept until now goes into it.
  virtual void WindowMade() {}

  // Its part in the backend, which makes and drives its window: a class of
  // the backend's own for each class of control (backend.h). Made with the
  // form's window and held while the control has one.
  virtual std::unique_ptr<backend::TNativeControl> MakeNative() = 0;
  backend::TNativeControl* Native() const { return native_.get(); }

  // For FitToText (layout.h): the width its text needs on one line with
  // what the control draws beside it, in pixels at 96 DPI; 0 when its
  // width is its layout's alone.
  virtual int TextFitWidth() const { return 0; }
  // Likewise the height its lines of text need; 0 when it is its layout's alone.
  virtual int TextFitHeight() const { return 0; }
  // The height it takes on its row of the layout.
  virtual int RowHeight() const { return Height; }

  // For screen readers (accessibility.h): what it is, and the text it is
  // known by of its own, which it shows; none when the label before it names it.
  virtual TAccRole Role() const { return TAccRole::Client; }
  virtual AnsiString OwnName() const { return {}; }

 private:
  friend class TForm;
  TForm* form_;
  std::unique_ptr<backend::TNativeControl> native_;
  WindowHandle handle_{};
  bool enabled_ = true;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::Text; }
  AnsiString Text() const;
  void SetText(const AnsiString& text);

 private:
  AnsiString text_;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::StaticText; }
  AnsiString OwnName() const override { return Caption; }
  int TextFitWidth() const override;
  // "&" marks the access key, which moves the focus to the control made
  // right after the label (give it the next tab order): the label names it.
  bool ShowAccelChar = false;
  // Long text goes on in lines of the label's width (a message that changes);
  // otherwise one line, which FitToText sizes.
  bool WordWrap = false;
};

class TImage : public TControl {
 public:
  using TControl::TControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::Graphic; }
  int PictureId = 0;  // bitmap resource
  bool Stretch = false;
};

class TMemo : public TControl {
 public:
  using TControl::TControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::Text; }
  int TextFitWidth() const override;
  int TextFitHeight() const override;
  std::vector<AnsiString> Lines;
  bool ReadOnly = false;
  // A vertical scroll bar, for text that may not fit.
  bool ScrollBar = false;
};

class TBevel : public TControl {
 public:
  using TControl::TControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::Grouping; }
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::CheckButton; }
  AnsiString OwnName() const override { return Caption; }
  int TextFitWidth() const override;
  bool Checked() const;
  // Runs no handler.
  void SetChecked(bool value);

 protected:
  void WindowMade() override { SetChecked(checked_); }

 private:
  bool checked_ = false;
};

// Items to choose one of; -1: none chosen.
class TListControl : public TControl {
 public:
  std::vector<AnsiString> Items;
  int ItemIndex() const;
  // Runs no handler.
  void SetItemIndex(int value);

 protected:
  using TControl::TControl;
  // The index kept for `value`.
  virtual int Fit(int value) const = 0;
  void WindowMade() override { SetItemIndex(itemIndex_); }

 private:
  int itemIndex_ = -1;
};

// Below -1 the index becomes -1, past the last item the last item.
class TRadioGroup : public TListControl {
 public:
  using TListControl::TListControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  // Its buttons are what the focus and a reader find: the chosen one (or
  // the first, with none chosen) is the one that takes the focus.
  TAccRole Role() const override { return TAccRole::RadioButton; }
  AnsiString OwnName() const override;
  int TextFitWidth() const override;

 protected:
  int Fit(int value) const override;
};

// A list dropped down from a box (Height is the height with the list down).
// An index out of range chooses none.
class TComboBox : public TListControl {
 public:
  using TListControl::TListControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::ComboBox; }
  int RowHeight() const override;
  // New items, into its window too; none is chosen then.
  void SetItems(std::vector<AnsiString> items);

 protected:
  int Fit(int value) const override;
};

// What a button of either kind does when it is clicked.
class TButtonControl : public TControl {
 public:
  TNotifyEvent OnClick;
  // A click, as the user's (through the dispatcher); none while disabled.
  void Click();
  TAccRole Role() const override { return TAccRole::PushButton; }
  AnsiString OwnName() const override { return Caption; }

 protected:
  using TControl::TControl;
};

// A push button that takes the keyboard focus: Space, Enter while it has
// the focus, and its access key click it.
class TButton : public TButtonControl {
 public:
  using TButtonControl::TButtonControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  int TextFitWidth() const override;
};

// A position among the whole numbers from Min to Max.
class TRangeControl : public TControl {
 public:
  int Min = 0, Max = 100;
  int Position() const;
  // Clamped to the range. Runs no handler.
  void SetPosition(int value);

 protected:
  using TControl::TControl;
  void WindowMade() override { SetPosition(position_); }

 private:
  int position_ = 0;
};

// A slider, moved with the mouse or, with the focus, the arrow keys, Page
// Up and Down (a tenth), Home and End.
class TTrackBar : public TRangeControl {
 public:
  using TRangeControl::TRangeControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::Slider; }
};

// A bar that shows how far along the range its position is (a level, a
// share of a time); it takes no focus, and screen readers read its value.
class TProgressBar : public TRangeControl {
 public:
  using TRangeControl::TRangeControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::ProgressBar; }
};

// The system's hotkey control: it shows the key combination typed into it
// (key 0: none). Modifiers are MOD_ALT_, MOD_CONTROL_, MOD_SHIFT_ (hotkey.h):
// it has no Windows key, and drops MOD_WIN_ from what it is given.
class THotKeyEdit : public TControl {
 public:
  using TControl::TControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  TAccRole Role() const override { return TAccRole::HotKeyField; }
  // Whether the control can show a combination with these modifiers as it is.
  static bool CanShow(std::uint32_t modifiers);
  std::uint32_t Modifiers() const;
  std::uint32_t Key() const;
  // Runs no handler.
  void SetKey(std::uint32_t modifiers, std::uint32_t key);

 protected:
  void WindowMade() override { SetKey(modifiers_, key_); }

 private:
  std::uint32_t modifiers_ = 0, key_ = 0;
};

// A flat push button that takes no keyboard focus, with a picture to the
// right of its caption. Screen readers know it as a push button by its caption.
class TSpeedButton : public TButtonControl {
 public:
  using TButtonControl::TButtonControl;
  std::unique_ptr<backend::TNativeControl> MakeNative() override;
  int TextFitWidth() const override;
  int GlyphId = 0;     // bitmap resource
  int GlyphWidth = 0;  // its picture's width in pixels at 96 DPI, drawn beside the caption
};

enum class TBorderStyle { bsNone, bsSingle };
enum class TCloseAction { caHide, caFree };

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  AnsiString Caption;
  int ClientWidth = 0, ClientHeight = 0;
  TBorderStyle BorderStyle = TBorderStyle::bsSingle;
  bool MinimizeButton = true;  // the system menu and close button are always there with bsSingle
  TColor Color = clBtnFace;
  TFont Font;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;

  // The keys of a dialog box: Enter, unless the focus is on a push button
  // (which Enter clicks), clicks the default button; Esc runs OnCancel.
  // Without them the form leaves both keys alone.
  TButtonControl* DefaultButton = nullptr;
  TNotifyEvent OnCancel;
  // What Enter and Esc ask of the form (the backend's dialog keys).
  void DefaultAction();
  void CancelAction();

  // Shows the form centred on the screen, not modally; a shown form comes to
  // the front (restored when minimised) and takes the focus.
  void Show();
  void Hide();
  // The title bar's close button: runs OnClose and hides the form; closing
  // the main form ends the message loop.
  void Close();
  TNotifyEvent OnClose;
  bool Visible() const;

  WindowHandle Handle() const { return handle_; }
  void SetHandle(WindowHandle h) { handle_ = h; }  // backend
  const std::vector<TControl*>& Controls() const { return controls_; }

  // Made by the application: the window and its controls, then OnCreate.
  void CreateWindowAndRunOnCreate();
  // Fires OnActivate (the application decides when activation counts).
  void DoActivate();

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
  // The control that handed on the focus as it was disabled, and the window
  // it handed it to.
  struct {
    TControl* From = nullptr;
    WindowHandle To{};
  } lentFocus_;
  WindowHandle handle_{};
  bool visible_ = false;
};

}  // namespace plat
