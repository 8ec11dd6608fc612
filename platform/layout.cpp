#include "platform/layout.h"

#include <algorithm>

#include "platform/backend.h"

namespace plat {
namespace {

// What a control draws besides its caption: a check box its box, a button
// its edges, a group its frame and each item's round box, a label nothing (a
// pixel against rounding).
int Room(TControlKind kind) {
  switch (kind) {
    case TControlKind::CheckBox:
      return 22;
    case TControlKind::RadioGroup:
      return 32;
    case TControlKind::Button:
      return 16;
    default:
      return 2;
  }
}

bool Fits(const TControl& c) {
  if (c.Kind() == TControlKind::Label) return !static_cast<const TLabel&>(c).WordWrap;
  return c.Kind() == TControlKind::CheckBox || c.Kind() == TControlKind::Button ||
         c.Kind() == TControlKind::RadioGroup;
}

// A text as drawn with access keys: an access key's "&" is not, "&&" is one "&".
AnsiString WithoutAccel(const AnsiString& text) {
  AnsiString drawn;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    drawn += text[i];
  }
  return drawn;
}

// The width its text needs: a group's its widest item's.
int TextNeed(const TControl& c) {
  const TFont& font = c.EffectiveFont();
  if (c.Kind() == TControlKind::RadioGroup) {
    int widest = 0;
    for (const AnsiString& item : static_cast<const TRadioGroup&>(c).Items)
      widest = std::max(widest, backend::TextWidth(font, WithoutAccel(item)));
    return widest;
  }
  const auto* label = c.Kind() == TControlKind::Label ? static_cast<const TLabel*>(&c) : nullptr;
  return backend::TextWidth(font,
                            label && !label->ShowAccelChar ? c.Caption : WithoutAccel(c.Caption));
}

// A combo box's Height is with its list down; on its row it is a box.
int RowHeight(const TControl& c) { return c.Kind() == TControlKind::ComboBox ? 24 : c.Height; }

bool SameRow(const TControl& a, const TControl& b) {
  return a.Top < b.Top + RowHeight(b) && b.Top < a.Top + RowHeight(a);
}

int Right(const std::vector<TControl*>& controls) {
  int right = 0;
  for (const TControl* c : controls) right = std::max(right, c->Left + c->Width);
  return right;
}

}  // namespace

void FitToText(TForm& form) {
  std::vector<TControl*> controls = form.Controls();
  const int margin = form.ClientWidth - Right(controls);
  std::stable_sort(controls.begin(), controls.end(),
                   [](const TControl* a, const TControl* b) { return a->Left < b->Left; });
  for (TControl* c : controls) {
    if (!Fits(*c)) continue;
    const int text = TextNeed(*c);
    if (text == 0) continue;
    const int need = text + Room(c->Kind());
    const int grow = need - c->Width;
    if (grow <= 0) continue;
    for (TControl* other : controls)
      if (other != c && other->Left > c->Left && SameRow(*c, *other)) other->Left += grow;
    c->Width = need;
  }
  form.ClientWidth = std::max(form.ClientWidth, Right(controls) + std::max(margin, 0));
}

}  // namespace plat
