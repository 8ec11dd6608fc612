// The colours a form and its controls draw with. The program's look (its
// dark red, its white faces) holds while the user has not asked for high
// contrast; with it, every fixed colour gives way to the system's, which
// the user chose to read by. Both backends paint through these, so the
// rule is written once.
#pragma once

#include "controls.h"

namespace plat {

// What a control shows where it is drawn: the system has a pair of colours
// for each.
enum class TSurface : std::uint8_t {
  Face,      // a label, a button, a check box: on the button face
  TypedOn,   // text typed or read in a box: on the window colour
  Selected,  // what is chosen or pressed: the highlight
};

struct TDrawColors {
  TColor Back;  // behind the text
  TColor Text;
  // The text stands on the form's background (its pictures) instead of Back.
  bool Transparent;
};

// The user's high-contrast setting, as the backend reads it now.
bool HighContrast();
// The control's colours on that surface. Without high contrast a selected
// surface looks as its face does: the control's own colours are all it has.
TDrawColors DrawColors(const TControl& control, TSurface surface);
// The form's background.
TColor FormColor(const TForm& form);
// A frame round the form's client area, or clNone. A window without a border
// gets one with high contrast, so its edge stands out from what lies behind it.
TColor FormFrameColor(const TForm& form);

}  // namespace plat
