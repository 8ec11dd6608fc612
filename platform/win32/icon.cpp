#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/win32/handle.h"

namespace plat::backend {

IconHandle LoadIconResource(int id, int size) {
  return static_cast<HICON>(LoadImageW(HInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size,
                                       size == 0 ? LR_DEFAULTSIZE : 0));
}

// The DPI-aware program is told the metric at the system's DPI, which is
// the notification area's.
int SmallIconSize() { return GetSystemMetrics(SM_CXSMICON); }

IconHandle CopyIcon(IconHandle icon) { return ::CopyIcon(icon); }

void DestroyIcon(IconHandle icon) { win32::CloseKeepingLastError<win32::CloseHicon>(icon); }

}  // namespace plat::backend
