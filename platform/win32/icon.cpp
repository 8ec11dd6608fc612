#include "platform/icon.h"

#include <utility>

#include "platform/kernel.h"
#include "platform/win32/handle.h"

namespace plat {

TIcon::~TIcon() { Clear(); }

void TIcon::LoadFromResource(int id, int size) {
  // A missing resource leaves the icon empty.
  SetHandle(static_cast<HICON>(LoadImageW(HInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size,
                                          size == 0 ? LR_DEFAULTSIZE : 0)));
}

void TIcon::LoadSmallFromResource(int id) {
  // The DPI-aware program is told the metric at the system's DPI, which is
  // the notification area's.
  LoadFromResource(id, GetSystemMetrics(SM_CXSMICON));
}

void TIcon::Assign(const TIcon& other) {
  if (&other != this) SetHandle(other.Empty() ? nullptr : CopyIcon(other.Handle()));
}

void TIcon::Clear() { SetHandle(nullptr); }

void TIcon::SetHandle(IconHandle handle) {
  if (handle == handle_) return;
  const win32::UniqueHicon old(std::exchange(handle_, handle));
}

}  // namespace plat
