// Popup menus with pictures.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/win32/gui.h"

namespace plat::backend {

using namespace plat::win32;

int TrackPopup(TPopupMenu& menu, int x, int y) {
  const int size = Scale(16, SystemDpi());
  std::vector<Picture> pictures;  // the menu only borrows them, so they outlive it
  pictures.reserve(menu.Items.size());
  const UniqueHmenu popup(CreatePopupMenu());
  if (!popup) return -1;
  // Pictures in the check mark's column, as the items are never checked.
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_STYLE;
  info.dwStyle = MNS_CHECKORBMP;
  SetMenuInfo(popup.get(), &info);

  for (std::size_t i = 0; i < menu.Items.size(); ++i) {
    const TMenuItem& item = *menu.Items[i];
    std::wstring caption = WideText(item.Caption);
    MENUITEMINFOW entry{};
    entry.cbSize = sizeof entry;
    if (item.IsSeparator()) {
      entry.fMask = MIIM_FTYPE;
      entry.fType = MFT_SEPARATOR;
    } else {
      entry.fMask = MIIM_ID | MIIM_STRING;
      entry.wID = static_cast<UINT>(i + 1);  // 0 is "nothing chosen"
      entry.dwTypeData = caption.data();
      if (item.BitmapId) {
        pictures.push_back(LoadPicture(item.BitmapId, size, size));
        entry.fMask |= MIIM_BITMAP;
        entry.hbmpItem = static_cast<HBITMAP>(pictures.back().bitmap.get());
      }
    }
    InsertMenuItemW(popup.get(), static_cast<UINT>(i), TRUE, &entry);
  }
  const int chosen = static_cast<int>(TrackPopupMenu(
      popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, ApplicationWindow(), nullptr));
  return chosen > 0 ? chosen - 1 : -1;
}

}  // namespace plat::backend
