/*
 * Chooses the colours for controls and forms, asking the backend for the high-contrast setting on
 * each call, so a change of it counts from the next call.
 */
#include "platform/colors.h"

#include "platform/backend.h"

namespace plat {

bool HighContrast() { return backend::HighContrast(); }

TDrawColors DrawColors(const TControl& control, TSurface surface) {
  if (HighContrast()) {
    switch (surface) {
      case TSurface::TypedOn:
        return {clWindow, clWindowText, false};
      case TSurface::Selected:
        return {clHighlight, clHighlightText, false};
      case TSurface::Face:
        break;
    }
    // Not transparent, so the text stands on the system's colour and not on the form's pictures.
    return {clBtnFace, clBtnText, false};
  }
  TColor back = control.Color;
  // Text boxes keep the system's colour for text to be typed on.
  if (back == clNone) back = surface == TSurface::TypedOn ? clWindow : control.Form()->Color;
  return {back, control.EffectiveFont().Color, control.Transparent};
}

TColor FormColor(const TForm& form) { return HighContrast() ? clBtnFace : form.Color; }

TColor FormFrameColor(const TForm& form) {
  return HighContrast() && form.BorderStyle == TBorderStyle::bsNone ? clWindowText : clNone;
}

}  // namespace plat
