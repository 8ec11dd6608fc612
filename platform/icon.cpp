#include "platform/icon.h"

namespace plat {

TImageList::~TImageList() = default;

void TImageList::AddIconResource(int id) { ids_.push_back(id); }

void TImageList::GetIcon(int index, TIcon& icon) const {
  if (index >= 0 && index < Count())
    icon.LoadFromResource(ids_[index], Width);
  else
    icon.Clear();
}

}  // namespace plat
