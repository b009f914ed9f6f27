#include "app/ReplayMenu.h"

#include <deque>

#include "app/MainF.h"
#include "app/ReplayFiles.h"
#include "app/TextScreenForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Wiper.h"
#include "platform/FormBuilder.h"
#include "support/Translation.h"

// The replay files handed to the game, played one after the other as soon as the main
// window shows: the command line's comes while the splash is still up, and the
// desktop's come in the middle of whatever the game does, where a new run must not
// start inside the message that brought them.
class TReplayOpener : public TTimer {
 public:
  TReplayOpener(TMainForm* Main, TReplayMenu& Menu) : TTimer(Main) {
    Name = "ReplayOpener";
    SetEnabled(false);
    SetInterval(20);
    SetOnTimer([this, Main, &Menu](TObject*) {
      // Not shown yet, or still coming in, or the player's own game runs, which a
      // replay never ends: at a later tick. The start menu's show sequence must have
      // played before a recording takes the board.
      const TGfxPanel* Frame = Main->FramePanel_;
      if (!Main->Visible() || !Frame || Frame->FirstPaintPending || AnyWipeActive() || (Main->Joined() && Main->Runs().PlayersGameRuns()))
        return;
      SetEnabled(false);
      while (!FFiles.empty()) {
        const std::string Path = FFiles.front();
        FFiles.pop_front();
        Menu.OpenReplayFile(Path);
      }
    });
  }
  void Add(const std::string& Path) {
    FFiles.push_back(Path);
    SetEnabled(true);
  }

 private:
  std::deque<std::string> FFiles;
};

TReplayMenu::TReplayMenu(TMainForm& Main, TMenuItem* Menu) : FMain(Main) {
  OpenReplayItem = AddMenuItem(&Main, Menu, "OpenReplayItem", _("&Open Replay..."));
  OpenReplayItem->ShortCut = {U'o', ssCtrl};
  OpenReplayItem->OnClick = [this](TObject*) { OpenReplayItemClick(); };
  SaveReplayItem = AddMenuItem(&Main, Menu, "SaveReplayItem", _("Save Replay &As..."));
  SaveReplayItem->ShortCut = {U's', ssCtrl};
  SaveReplayItem->OnClick = [this](TObject*) { SaveReplayItemClick(); };
  FOpener = new TReplayOpener(&Main, *this);
}

void TReplayMenu::Update() {
  // Both work from the start menu and its screens (the table among them), not over a
  // game or a recording.
  const bool Idle = FMain.Joined() && !FMain.Runs().InProgress() && FMain.Runs().HasRecorder();
  OpenReplayItem->SetEnabled(Idle);
  // A table on show may have an entry picked whose game is kept.
  SaveReplayItem->SetEnabled(Idle && (FMain.Runs().CanReplay() || FMain.Runs().TextScreenShown()));
}

void TReplayMenu::OpenReplayItemClick() {
  if (!FMain.Joined() || FMain.Runs().InProgress()) return;
  const std::string Path = ChooseReplayToOpen();
  if (!Path.empty()) OpenReplayFile(Path);
}

void TReplayMenu::SaveReplayItemClick() {
  // The entry picked on the table on show, else the last game.
  TShowForm* Screens = FMain.Parts().Screens;
  const bool TableUp = Screens && Screens->TableTakesPicks();
  SaveReplayOf(TableUp ? Screens->PickedEntry() : -1);
}

void TReplayMenu::SaveReplayOf(int Row) {
  if (FMain.Joined() && !FMain.Runs().InProgress() && FMain.Parts().Recorder) FMain.Parts().Recorder->SaveReplay(Row);
}

void TReplayMenu::OpenReplayFileSoon(const std::string& Path) { FOpener->Add(Path); }

void TReplayMenu::OpenReplayFile(const std::string& Path) {
  if (FMain.Joined()) FMain.Runs().RequestWatchFile(Path);
}
