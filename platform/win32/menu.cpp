// Popup menus with pictures.
#include <deque>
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

namespace plat::win32 {
namespace {

// The pictures outlive the menu, which only borrows them; a deque never
// moves them, so the items can point at them.
struct MenuBuild {
  int pictureSize;
  std::deque<Picture> pictures;
  std::vector<TMenuItem*> commands;  // by command ID - 1 (0 is "nothing chosen")
};

// Fills `menu` with the items, and each submenu with its own.
void AddItems(HMENU menu, const std::vector<TMenuItem*>& items, MenuBuild& build) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    TMenuItem& item = *items[i];
    std::wstring caption = WideText(item.Caption);
    MENUITEMINFOW entry{};
    entry.cbSize = sizeof entry;
    HMENU submenu = nullptr;
    if (item.IsSeparator()) {
      entry.fMask = MIIM_FTYPE;
      entry.fType = MFT_SEPARATOR;
    } else {
      entry.fMask = MIIM_STRING;
      entry.dwTypeData = caption.data();
      if (item.Items.empty()) {
        build.commands.push_back(&item);
        entry.fMask |= MIIM_ID;
        entry.wID = static_cast<UINT>(build.commands.size());
      } else if ((submenu = CreatePopupMenu())) {
        AddItems(submenu, item.Items, build);
        entry.fMask |= MIIM_SUBMENU;
        entry.hSubMenu = submenu;
      }
      if (item.BitmapId) {
        // The owner draws it (MenuPictureMessage): a menu given the bitmap
        // itself may copy it without its alpha, and transparent pixels show black.
        build.pictures.push_back(LoadPicture(item.BitmapId, build.pictureSize, build.pictureSize));
        entry.fMask |= MIIM_BITMAP | MIIM_DATA;
        entry.hbmpItem = HBMMENU_CALLBACK;
        entry.dwItemData = reinterpret_cast<ULONG_PTR>(&build.pictures.back());
      }
    }
    // Once inserted, a submenu is destroyed with the menu that holds it.
    if (!InsertMenuItemW(menu, static_cast<UINT>(i), TRUE, &entry) && submenu) DestroyMenu(submenu);
  }
}

}  // namespace
}  // namespace plat::win32

namespace plat::backend {

using namespace plat::win32;

TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y) {
  MenuBuild build{Scale(16, SystemDpi()), {}, {}};
  const UniqueHmenu popup(CreatePopupMenu());
  if (!popup) return nullptr;
  AddItems(popup.get(), menu.Items, build);
  const int chosen = static_cast<int>(TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                     x, y, 0, ApplicationWindow(), nullptr));
  return chosen > 0 && chosen <= static_cast<int>(build.commands.size())
             ? build.commands[chosen - 1]
             : nullptr;
}

}  // namespace plat::backend
