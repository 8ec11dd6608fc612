#include "platform/menu.h"

#include "platform/application.h"
#include "platform/backend.h"

namespace plat {

void TMenuItem::Click() {
  if (OnClick) Application->Dispatch([this] { OnClick(this); });
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
  const int chosen = backend::TrackPopup(*this, x, y);
  if (chosen < 0 || chosen >= static_cast<int>(Items.size())) return;
  TMenuItem* item = Items[chosen];
  backend::PostCall([item] { item->Click(); });
}

}  // namespace plat
