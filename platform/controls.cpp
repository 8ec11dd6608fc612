#include "platform/controls.h"

#include <algorithm>

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/hotkey.h"

namespace plat {

TControl::TControl(TForm* form) : TComponent(form), form_(form) {
  form_->controls_.push_back(this);
}

TControl::~TControl() = default;

const TFont& TControl::EffectiveFont() const { return ParentFont ? form_->Font : Font; }

// A control's state is its window's once it has one, kept in the control
// until then, and from what the program set last after the window is gone.

// A text that the program changes (a state, a report) is news to a screen
// reader, which otherwise reads only what the focus lands on.
void TControl::SetCaption(const AnsiString& caption) {
  const bool changed = caption != Caption;
  Caption = caption;
  if (!Handle()) return;
  backend::SetControlText(*this, caption);
  if (changed) AnnounceTextChange(*this);
}

// The system leaves the focus of a window it disables nowhere: the keyboard
// would reach nothing, and a screen reader tell nothing, until a click.
void TControl::SetEnabled(bool value) {
  enabled_ = value;
  if (!Handle()) return;
  auto& lent = form_->lentFocus_;
  if (!value && backend::HasFocus(*this)) lent = {this, backend::FocusNext(*this)};
  backend::EnableControl(*this, value);
  if (value && lent.From == this) {
    if (backend::FocusedWindow() == lent.To) backend::Focus(Handle());
    lent = {};
  }
}

AnsiString TEdit::Text() const { return Handle() ? backend::ControlText(*this) : text_; }

void TEdit::SetText(const AnsiString& text) {
  text_ = text;
  if (Handle()) backend::SetControlText(*this, text);
}

bool TCheckBox::Checked() const { return Handle() ? backend::ControlValue(*this) != 0 : checked_; }

void TCheckBox::SetChecked(bool value) {
  checked_ = value;
  if (Handle()) backend::SetControlValue(*this, value);
}

int TListControl::ItemIndex() const { return Handle() ? backend::ControlValue(*this) : itemIndex_; }

void TListControl::SetItemIndex(int value) {
  itemIndex_ = Fit(value);
  if (Handle()) backend::SetControlValue(*this, itemIndex_);
}

int TRadioGroup::Fit(int value) const {
  return std::clamp(value, -1, static_cast<int>(Items.size()) - 1);
}

int TComboBox::Fit(int value) const {
  return value >= 0 && value < static_cast<int>(Items.size()) ? value : -1;
}

void TComboBox::SetItems(std::vector<AnsiString> items) {
  Items = std::move(items);
  if (Handle()) backend::SetControlItems(*this);
  SetItemIndex(-1);
}

int TRangeControl::Position() const { return Handle() ? backend::ControlValue(*this) : position_; }

void TRangeControl::SetPosition(int value) {
  position_ = std::clamp(value, Min, Max);
  if (Handle()) backend::SetControlValue(*this, position_);
}

namespace {

int HotKeyValue(std::uint32_t modifiers, std::uint32_t key) {
  return static_cast<int>(key | modifiers << 16);
}

}  // namespace

bool THotKeyEdit::CanShow(std::uint32_t modifiers) {
  return (modifiers & ~(MOD_ALT_ | MOD_CONTROL_ | MOD_SHIFT_)) == 0;
}

std::uint32_t THotKeyEdit::Modifiers() const {
  return Handle() ? static_cast<std::uint32_t>(backend::ControlValue(*this)) >> 16 : modifiers_;
}

std::uint32_t THotKeyEdit::Key() const {
  return Handle() ? static_cast<std::uint32_t>(backend::ControlValue(*this)) & 0xFFFF : key_;
}

void THotKeyEdit::SetKey(std::uint32_t modifiers, std::uint32_t key) {
  modifiers_ = key ? modifiers & ~MOD_WIN_ : 0;
  key_ = key;
  if (Handle()) backend::SetControlValue(*this, HotKeyValue(modifiers_, key_));
}

void TButtonControl::Click() {
  if (OnClick && Enabled()) Application->Dispatch([this] { OnClick(this); });
}

// Each kind of control has a class of its own in the backend.
std::unique_ptr<backend::TNativeControl> TEdit::MakeNative() { return backend::MakeNative(*this); }
std::unique_ptr<backend::TNativeControl> TLabel::MakeNative() { return backend::MakeNative(*this); }
std::unique_ptr<backend::TNativeControl> TImage::MakeNative() { return backend::MakeNative(*this); }
std::unique_ptr<backend::TNativeControl> TMemo::MakeNative() { return backend::MakeNative(*this); }
std::unique_ptr<backend::TNativeControl> TBevel::MakeNative() { return backend::MakeNative(*this); }
std::unique_ptr<backend::TNativeControl> TCheckBox::MakeNative() {
  return backend::MakeNative(*this);
}
std::unique_ptr<backend::TNativeControl> TRadioGroup::MakeNative() {
  return backend::MakeNative(*this);
}
std::unique_ptr<backend::TNativeControl> TComboBox::MakeNative() {
  return backend::MakeNative(*this);
}
std::unique_ptr<backend::TNativeControl> TButton::MakeNative() {
  return backend::MakeNative(*this);
}
std::unique_ptr<backend::TNativeControl> TTrackBar::MakeNative() {
  return backend::MakeNative(*this);
}
std::unique_ptr<backend::TNativeControl> TProgressBar::MakeNative() {
  return backend::MakeNative(*this);
}
std::unique_ptr<backend::TNativeControl> THotKeyEdit::MakeNative() {
  return backend::MakeNative(*this);
}
std::unique_ptr<backend::TNativeControl> TSpeedButton::MakeNative() {
  return backend::MakeNative(*this);
}

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
  if (!handle_) return;
  backend::DestroyFormWindow(*this);
  // The windows are gone with the form's: nothing reaches them again.
  for (TControl* control : controls_) {
    control->SetHandle({});
    control->native_.reset();
  }
  handle_ = {};
}

void TForm::CreateWindowAndRunOnCreate() {
  for (TControl* control : controls_) control->native_ = control->MakeNative();
  backend::CreateFormWindow(*this);
  for (TControl* control : controls_) {
    control->WindowMade();
    if (!control->Enabled()) backend::EnableControl(*control, false);
  }
  LoadedAll();
  if (OnCreate) Application->Dispatch([this] { OnCreate(this); });
}

void TForm::Show() {
  if (!visible_) {
    visible_ = true;
    if (OnShow) Application->Dispatch([this] { OnShow(this); });
  }
  backend::ShowForm(*this);
  Application->FormVisibilityChanged();
}

void TForm::Hide() {
  if (!visible_) return;
  visible_ = false;
  backend::HideForm(*this);
  Application->FormVisibilityChanged();
}

void TForm::Close() {
  if (OnClose) Application->Dispatch([this] { OnClose(this); });
  Hide();
  if (Application->MainForm() == this) Application->Terminate();
}

bool TForm::Visible() const { return visible_; }

void TForm::DefaultAction() {
  if (DefaultButton) DefaultButton->Click();
}

void TForm::CancelAction() {
  if (OnCancel) Application->Dispatch([this] { OnCancel(this); });
}

void TForm::DoActivate() {
  if (OnActivate) Application->Dispatch([this] { OnActivate(this); });
}

}  // namespace plat
