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

int Right(const TControl& c) { return c.Left + c.Width; }
int Bottom(const TControl& c) { return c.Top + c.Height; }

// Where a control was laid out.
struct Laid {
  TControl* control;
  int left, top, right, bottom;
  bool Holds(const Laid& o) const {
    return o.control != control && left <= o.left && top <= o.top && o.right <= right &&
           o.bottom <= bottom;
  }
};

}  // namespace

bool OutOfSight(const TControl& control) {
  const TForm& form = *control.Form();
  return control.Left >= form.ClientWidth || control.Top >= form.ClientHeight;
}

namespace {

// A form's controls in the client area as they grow, and where they were laid out.
class Fitting {
 public:
  explicit Fitting(TForm& form) {
    // A control laid out of sight keeps its place.
    for (TControl* c : form.Controls())
      if (!OutOfSight(*c)) laid_.push_back({c, c->Left, c->Top, Right(*c), Bottom(*c)});
    std::stable_sort(laid_.begin(), laid_.end(),
                     [](const Laid& a, const Laid& b) { return a.left < b.left; });
  }

  int Furthest(int (*edge)(const TControl&)) const {
    int furthest = 0;
    for (const Laid& l : laid_) furthest = std::max(furthest, edge(*l.control));
    return furthest;
  }

  void ToText() {
    for (const Laid& l : laid_) Widen(l, l.control->TextFitWidth() - l.control->Width);
    for (const Laid& l : laid_) Deepen(l, l.control->TextFitHeight() - l.control->Height);
    for (bool changed = true; changed;) {
      changed = false;
      for (const Laid& frame : laid_) changed |= KeepFrame(frame);
      changed |= KeepRightEdges();
    }
  }

 private:
  bool HoldsAny(const Laid& outer) const {
    return std::any_of(laid_.begin(), laid_.end(),
                       [&](const Laid& inner) { return outer.Holds(inner); });
  }

  // Widens a control; what stands to its right on its row moves along, but
  // not what it holds.
  void Widen(const Laid& l, int grow) {
    if (grow <= 0) return;
    TControl& c = *l.control;
    for (const Laid& o : laid_)
      if (o.control != &c && !l.Holds(o) && o.control->Left > c.Left && SameRow(c, *o.control))
        o.control->Left += grow;
    c.Width += grow;
  }

  // Makes a control taller; what lies below it, across its width, moves down.
  void Deepen(const Laid& l, int grow) {
    if (grow <= 0) return;
    TControl& c = *l.control;
    for (const Laid& o : laid_) {
      TControl& other = *o.control;
      if (&other != &c && !l.Holds(o) && other.Top >= Bottom(c) && other.Left < Right(c) &&
          c.Left < Right(other))
        other.Top += grow;
    }
    c.Height += grow;
  }

  // A control that held others in the layout keeps its margins around them
  // (a frame, a picture behind them). Says whether it grew.
  bool KeepFrame(const Laid& frame) {
    int right = 0, bottom = 0, laidRight = 0, laidBottom = 0;
    for (const Laid& inner : laid_) {
      if (!frame.Holds(inner)) continue;
      right = std::max(right, Right(*inner.control));
      bottom = std::max(bottom, Bottom(*inner.control));
      laidRight = std::max(laidRight, inner.right);
      laidBottom = std::max(laidBottom, inner.bottom);
    }
    if (!laidRight) return false;
    const TControl& c = *frame.control;
    const int wider = right + (frame.right - laidRight) - Right(c);
    const int deeper = bottom + (frame.bottom - laidBottom) - Bottom(c);
    Widen(frame, wider);
    Deepen(frame, deeper);
    return wider > 0 || deeper > 0;
  }

  // Controls whose right edges lined up in the layout stay lined up: one with
  // text or others in it widens, another (a picture) moves. Says whether any changed.
  bool KeepRightEdges() {
    bool changed = false;
    for (const Laid& a : laid_)
      for (const Laid& b : laid_) {
        const int grow = Right(*a.control) - Right(*b.control);
        if (a.right != b.right || grow <= 0) continue;
        if (b.control->TextFitWidth() || HoldsAny(b))
          Widen(b, grow);
        else
          b.control->Left += grow;
        changed = true;
      }
    return changed;
  }

  std::vector<Laid> laid_;
};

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

// A memo's lines, each on its own, inside its edges and margins.
int TMemo::TextFitWidth() const {
  int widest = 0;
  for (const AnsiString& line : Lines)
    widest = std::max(widest, backend::TextWidth(EffectiveFont(), line));
  return WithRoom(widest, 8);
}

int TMemo::TextFitHeight() const {
  if (Lines.empty()) return 0;
  return static_cast<int>(Lines.size()) * backend::LineHeight(EffectiveFont()) + 4;
}

// Its caption and its picture side by side, inside its edges.
int TSpeedButton::TextFitWidth() const {
  const int text = backend::TextWidth(EffectiveFont(), WithoutAccessKey(Caption));
  return WithRoom(text, 4 + (GlyphWidth ? GlyphWidth + 4 : 0));
}

void FitToText(TForm& form) {
  Fitting fitting(form);
  const int rightMargin = form.ClientWidth - fitting.Furthest(Right);
  const int bottomMargin = form.ClientHeight - fitting.Furthest(Bottom);
  fitting.ToText();
  // A margin below zero is a control that reaches under the frame, and keeps doing so.
  form.ClientWidth = std::max(form.ClientWidth, fitting.Furthest(Right) + rightMargin);
  form.ClientHeight = std::max(form.ClientHeight, fitting.Furthest(Bottom) + bottomMargin);
}

}  // namespace plat
