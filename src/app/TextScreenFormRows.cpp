// The top-score table's menu of an entry with a kept game, opened by a right click on
// the entry: watch the game, or save it as a replay file to share.
#include "app/TextScreenForm.h"
#include "gfx/GfxPanel.h"
#include "platform/FormBuilder.h"
#include "support/Translation.h"

void TShowForm::ShowRowMenu(int X, int Y) {
  if (!FTableReady) return;
  int Row = -1;
  for (size_t R = 0; R < FRowTops.size(); ++R)
    if (Y >= FRowTops[R] - 2 && Y < FRowTops[R] + FRowHeight - 2) Row = static_cast<int>(R);
  if (Row < 0 || Row >= static_cast<int>(FRowHasGame.size()) || !FRowHasGame[static_cast<size_t>(Row)]) return;
  TForm* Form = ShowPanel->ParentForm();
  if (!Form || !Form->NativeWindow()) return;
  // The entry the menu is for shows picked, as Up and Down pick it.
  FPick = Row;
  FRowMenuRow = Row;
  DrawPick();
  if (!FRowMenu) {
    FRowMenu = new TMenuItem(this);
    FRowMenu->Name = "RowMenu";
    TMenuItem* Watch = AddMenuItem(this, FRowMenu, "RowWatchItem", _("&Watch the Game"));
    Watch->OnClick = [this](TObject*) { WatchRow(FRowMenuRow); };
    TMenuItem* Save = AddMenuItem(this, FRowMenu, "RowSaveItem", _("Save Replay &As..."));
    Save->OnClick = [this](TObject*) {
      if (OnSaveEntry && FTableReady) OnSaveEntry(FRowMenuRow);
    };
  }
  const TPoint O = ShowPanel->FormOrigin();
  Form->NativeWindow()->PopupMenu(*FRowMenu, O.X + X, O.Y + Y);
}
