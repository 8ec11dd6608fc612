// Popup menus with pictures.
#pragma once

#include <vector>

#include "component.h"

namespace plat {

class TMenuItem : public TComponent {
 public:
  using TComponent::TComponent;
  AnsiString Caption;  // "-" makes a separator
  int BitmapId = 0;    // 16 x 16 picture resource, 0 for none
  TNotifyEvent OnClick;
  // A submenu: an item with items of its own opens them and is no command.
  // They belong to the item's owner, like the item itself.
  std::vector<TMenuItem*> Items;
  bool IsSeparator() const { return Caption == "-"; }
  // What choosing the item does: run it, unless it is a separator or a submenu.
  bool IsCommand() const { return !IsSeparator() && Items.empty(); }
  // Runs OnClick through the dispatcher.
  void Click();
};

class TPopupMenu : public TComponent {
 public:
  using TComponent::TComponent;
  ~TPopupMenu() override;
  std::vector<TMenuItem*> Items;
  // Opens the menu at a screen position and returns when it has closed (a
  // nested loop runs meanwhile, timers included). The chosen item's click is
  // posted and runs from the message loop afterwards, as a command would.
  void Popup(int x, int y);
};

}  // namespace plat
