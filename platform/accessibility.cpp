/*
 * Works out what a screen reader says for a control and hands news of text changes to the backend.
 * AccessibleName tries the control's own text, then calls itself on the label LabelBefore finds,
 * then takes the form's caption. Nothing is stored between calls.
 */
#include "platform/accessibility.h"

#include "platform/backend.h"

namespace plat {

AnsiString WithoutAccessKey(const AnsiString& text) {
  AnsiString drawn;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Whatever follows an "&" is copied unread, so "A&&B" gives "A&B"; an "&" at the very end
    // stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    drawn += text[i];
  }
  return drawn;
}

AnsiString TRadioGroup::OwnName() const {
  if (Items.empty()) return Caption;
  const int chosen = ItemIndex();
  return Items[chosen >= 0 ? static_cast<std::size_t>(chosen) : 0];
}

const TLabel* LabelBefore(const TControl& control) {
  if (control.TabOrder < 0) return nullptr;
  const TControl* before = nullptr;
  for (const TControl* other : control.Form()->Controls())
    if (other->TabOrder >= 0 && other->TabOrder < control.TabOrder &&
        (!before || other->TabOrder > before->TabOrder))
      before = other;
  // The cast comes after the search, so a nearer control that is not a label gives null even with
  // a label further back.
  return dynamic_cast<const TLabel*>(before);
}

AnsiString AccessibleName(const TControl& control) {
  const auto* label = dynamic_cast<const TLabel*>(&control);
  if (const AnsiString own = control.OwnName(); !own.empty())
    return label && !label->ShowAccelChar ? own : WithoutAccessKey(own);
  if (const TLabel* before = LabelBefore(control)) return AccessibleName(*before);
  return control.Form()->Caption;
}

void AnnounceTextChange(const TControl& control) {
  if (!control.Handle() || !control.Visible || !control.Form()->Visible()) return;
  backend::RaiseAccessibleEvent(
      control, control.Role() == TAccRole::Text ? TAccEvent::ValueChange : TAccEvent::NameChange);
}

}  // namespace plat
