// What a screen reader finds in a control whose name or role Windows would
// not tell right by itself: a slider, a hotkey field or a meter, which no
// label names there; a control with no label before it; a window of the
// program's own class, which it knows only as a client area.
#pragma once

#include <windows.h>

#include "platform/controls.h"

namespace plat::win32 {

// From now on the window answers WM_GETOBJECT for its client area with the
// system's object for it, but the name and role that the platform gives
// `control` (accessibility.h). oleacc and oleaut32 come from System32 at the
// first request; where they give no object, the system answers as before.
void AnswerReaders(HWND window, const TControl& control);

}  // namespace plat::win32
