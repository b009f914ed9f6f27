// The top-score table's menu of an entry with a kept game, opened by a right click on
// the entry: watch the game, see its statistics, or save it as a replay file to share.
#include "app/TextScreenForm.h"
#include "gfx/GfxPanel.h"
#include "platform/FormBuilder.h"
#include "support/Translation.h"

int TShowForm::PickedEntry() const {
  if (FPick < 0 || FPick >= static_cast<int>(FRowEntry.size())) return -1;
  return FRowEntry[static_cast<size_t>(FPick)];
}

void TShowForm::ShowRowMenu(int X, int Y) {
  if (!FTableReady) return;
  const int Row = RowAt(Y);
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
    TMenuItem* Stats = AddMenuItem(this, FRowMenu, "RowStatsItem", _("Stat&istics"));
    Stats->OnClick = [this](TObject*) { ShowRowStatistics(FRowMenuRow); };
    TMenuItem* Save = AddMenuItem(this, FRowMenu, "RowSaveItem", _("Save Replay &As..."));
    Save->OnClick = [this](TObject*) {
      if (OnSaveEntry && FTableReady) OnSaveEntry(FRowEntry[static_cast<size_t>(FRowMenuRow)]);
    };
  }
  const TPoint O = ShowPanel->FormOrigin();
  Form->NativeWindow()->PopupMenu(*FRowMenu, O.X + X, O.Y + Y);
}
