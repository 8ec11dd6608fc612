#include "platform/layout.h"

#include <algorithm>

#include "platform/accessibility.h"
#include "platform/backend.h"

namespace plat {
namespace {

// The width of a text and what is drawn beside it; 0 for no text, which
// keeps the width the layout gives.
int WithRoom(int text, int room) { return text ? text + room : 0; }

bool SameRow(const TControl& a, const TControl& b) {
  return a.Top < b.Top + b.RowHeight() && b.Top < a.Top + a.RowHeight();
}

int Right(const std::vector<TControl*>& controls) {
  int right = 0;
  for (const TControl* c : controls) right = std::max(right, c->Left + c->Width);
  return right;
}

}  // namespace

// What each control draws besides its text: a check box its box, a button
// its edges, a group its frame and each item's round box, a label nothing
// (a pixel against rounding). A label of several lines keeps its width.
int TLabel::TextFitWidth() const {
  if (WordWrap) return 0;
  return WithRoom(
      backend::TextWidth(EffectiveFont(), ShowAccelChar ? WithoutAccessKey(Caption) : Caption), 2);
}

int TCheckBox::TextFitWidth() const {
  return WithRoom(backend::TextWidth(EffectiveFont(), WithoutAccessKey(Caption)), 22);
}

int TButton::TextFitWidth() const {
  return WithRoom(backend::TextWidth(EffectiveFont(), WithoutAccessKey(Caption)), 16);
}

// Its widest item's.
int TRadioGroup::TextFitWidth() const {
  int widest = 0;
  for (const AnsiString& item : Items)
    widest = std::max(widest, backend::TextWidth(EffectiveFont(), WithoutAccessKey(item)));
  return WithRoom(widest, 32);
}

// Its Height is with its list down; on its row it is a box.
int TComboBox::RowHeight() const { return 24; }

void FitToText(TForm& form) {
  std::vector<TControl*> controls = form.Controls();
  const int margin = form.ClientWidth - Right(controls);
  std::stable_sort(controls.begin(), controls.end(),
                   [](const TControl* a, const TControl* b) { return a->Left < b->Left; });
  for (TControl* c : controls) {
    const int need = c->TextFitWidth();
    const int grow = need - c->Width;
    if (grow <= 0) continue;
    for (TControl* other : controls)
      if (other != c && other->Left > c->Left && SameRow(*c, *other)) other->Left += grow;
    c->Width = need;
  }
  form.ClientWidth = std::max(form.ClientWidth, Right(controls) + std::max(margin, 0));
}

}  // namespace plat
