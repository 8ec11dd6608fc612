// Icons and image lists.
#pragma once

#include <vector>

#include "component.h"
#include "unique_handle.h"

namespace plat {

namespace backend {
void DestroyIcon(IconHandle icon);
}  // namespace backend

// An icon object that owns its icon handle (none while empty).
class TIcon {
 public:
  TIcon() = default;
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;

  IconHandle Handle() const { return handle_.get(); }
  bool Empty() const { return !handle_; }
  // Loads an icon resource of the program at the given size in pixels
  // (0: the system's standard icon size).
  void LoadFromResource(int id, int size = 0);
  // The same at the size the shell shows in the notification area at the
  // system's DPI (16 pixels at 100 %, 24 at 150 %), so that it is not scaled
  // up from a smaller image.
  void LoadSmallFromResource(int id);
  // Copies the other icon's image into this one (empty when it is empty).
  void Assign(const TIcon& other);
  void Clear();
  // Takes ownership of a handle.
  void SetHandle(IconHandle handle);

 private:
  UniqueHandle<IconHandle, backend::DestroyIcon> handle_;
};

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner) : TComponent(owner) {}
  ~TImageList() override;
  int Width = 16, Height = 16;
  void AddIconResource(int id);
  int Count() const { return static_cast<int>(ids_.size()); }
  // Puts image `index` into `icon`; an index out of range leaves it empty.
  void GetIcon(int index, TIcon& icon) const;

 private:
  std::vector<int> ids_;
};

}  // namespace plat
