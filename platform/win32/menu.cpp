// Popup menus with pictures.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/win32/gui.h"

namespace plat::win32 {

bool MenuPictureMessage(UINT msg, LPARAM lParam) {
  if (msg == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (item->CtlType != ODT_MENU || !item->itemData) return false;
    const auto* picture = reinterpret_cast<const Picture*>(item->itemData);
    // A little room after the picture, so the caption does not touch it.
    item->itemWidth = static_cast<UINT>(picture->width + picture->width / 4);
    item->itemHeight = static_cast<UINT>(picture->height);
    return true;
  }
  if (msg == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlType != ODT_MENU || !item->itemData) return false;
    const auto* picture = reinterpret_cast<const Picture*>(item->itemData);
    const RECT& r = item->rcItem;
    const int left = r.left;
    const int top = r.top + (r.bottom - r.top - picture->height) / 2;
    DrawPicture(item->hDC, *picture, RECT{left, top, left + picture->width, top + picture->height},
                true);
    return true;
  }
  return false;
}

}  // namespace plat::win32

namespace plat::backend {

using namespace plat::win32;

int TrackPopup(TPopupMenu& menu, int x, int y) {
  const int size = Scale(16, SystemDpi());
  std::vector<Picture> pictures;        // the menu only borrows them, so they outlive it
  pictures.reserve(menu.Items.size());  // never moved: the items point at them
  const UniqueHmenu popup(CreatePopupMenu());
  if (!popup) return -1;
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
        // The owner draws it (MenuPictureMessage): a menu given the bitmap
        // itself may copy it without its alpha, and transparent pixels show black.
        pictures.push_back(LoadPicture(item.BitmapId, size, size));
        entry.fMask |= MIIM_BITMAP | MIIM_DATA;
        entry.hbmpItem = HBMMENU_CALLBACK;
        entry.dwItemData = reinterpret_cast<ULONG_PTR>(&pictures.back());
      }
    }
    InsertMenuItemW(popup.get(), static_cast<UINT>(i), TRUE, &entry);
  }
  const int chosen = static_cast<int>(TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                     x, y, 0, ApplicationWindow(), nullptr));
  return chosen > 0 ? chosen - 1 : -1;
}

}  // namespace plat::backend
