#include "platform/menu.h"

#include "platform/application.h"
#include "platform/backend.h"

namespace plat {

void TMenuItem::Click() {
  if (OnClick) Application->Dispatch([this] { OnClick(this); });
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
  TMenuItem* item = backend::TrackPopup(*this, x, y);
  if (!item || !item->IsCommand()) return;
  backend::PostCall([item] { item->Click(); });
}

}  // namespace plat
