/*
 * A menu bar whose root item passes its change notices on to OnChange.
 */
#include "platform/MainMenu.h"

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {
  FItems->OnChange = [this] {
    if (OnChange) OnChange();
  };
}
