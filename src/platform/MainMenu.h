#pragma once
// A window's menu bar: the root of its items.
#include <functional>

#include "platform/MenuItem.h"

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* AOwner);
  TMenuItem* Items() { return FItems; }
  std::function<void()> OnChange;  // any item changed

 private:
  TMenuItem* FItems;
};
