#include "platform/controls.h"

#include "platform/application.h"
#include "platform/backend.h"

namespace plat {

TControl::TControl(TForm* form) : TComponent(form), form_(form) {
  form_->controls_.push_back(this);
}

const TFont& TControl::EffectiveFont() const { return ParentFont ? form_->Font : Font; }

void TSpeedButton::Click() {
  if (OnClick) Application->Dispatch([this] { OnClick(this); });
}

void TButton::Click() {
  if (OnClick) Application->Dispatch([this] { OnClick(this); });
}

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
  if (handle_) backend::DestroyFormWindow(*this);
}

void TForm::CreateWindowAndRunOnCreate() {
  backend::CreateFormWindow(*this);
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
  Hide();
  if (Application->MainForm() == this) Application->Terminate();
}

bool TForm::Visible() const { return visible_; }

void TForm::DoActivate() {
  if (OnActivate) Application->Dispatch([this] { OnActivate(this); });
}

}  // namespace plat
