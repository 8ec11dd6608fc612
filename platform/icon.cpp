#include "platform/icon.h"

#include "platform/backend.h"

namespace plat {

void TIcon::LoadFromResource(int id, int size) {
  // A missing resource leaves the icon empty.
  SetHandle(backend::LoadIconResource(id, size));
}

void TIcon::LoadSmallFromResource(int id) { LoadFromResource(id, backend::SmallIconSize()); }

void TIcon::Assign(const TIcon& other) {
  if (&other != this) SetHandle(other.Empty() ? IconHandle{} : backend::CopyIcon(other.Handle()));
}

void TIcon::Clear() { SetHandle(IconHandle{}); }

void TIcon::SetHandle(IconHandle handle) {
  if (handle != handle_.get()) handle_.reset(handle);
}

TImageList::~TImageList() = default;

void TImageList::AddIconResource(int id) { ids_.push_back(id); }

void TImageList::GetIcon(int index, TIcon& icon) const {
  if (index >= 0 && index < Count())
    icon.LoadFromResource(ids_[index], Width);
  else
    icon.Clear();
}

}  // namespace plat
