// What a screen reader finds in a speed button: a push button named by its
// caption. A window of the program's own class otherwise shows readers only
// a plain client area.
#pragma once

#include <windows.h>

namespace plat::win32 {

// The answer to WM_GETOBJECT for OBJID_CLIENT (its wParam given); 0 where
// the accessibility DLL gives no object, which leaves the request to
// DefWindowProc. oleacc and oleaut32 come from System32 at the first request.
LRESULT AnswerAccessibleButton(HWND button, WPARAM wParam);

}  // namespace plat::win32
