// The main window's replay files: the Game menu's "Open Replay..." and "Save Replay
// As...", and the files the command line and the desktop hand to the game.
#include "app/AppState.h"
#include "app/MainF.h"
#include "app/ReplayFiles.h"
#include "app/TextScreenForm.h"
#include "game/GameState.h"
#include "gfx/GfxPanel.h"
#include "gfx/Wiper.h"
#include "platform/FormBuilder.h"
#include "support/Translation.h"

#include <deque>

namespace {

// The replay files handed to the game, played one after the other as soon as the main
// window shows: the command line's comes while the splash is still up, and the
// desktop's come in the middle of whatever the game does, where a new run must not
// start inside the message that brought them.
class TReplayOpener : public TTimer {
 public:
  explicit TReplayOpener(TMainForm* Main) : TTimer(Main) {
    Name = "ReplayOpener";
    SetEnabled(false);
    SetInterval(20);
    SetOnTimer([this, Main](TObject*) {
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
        Main->OpenReplayFile(Path);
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

}  // namespace

void TMainForm::BuildReplayItems() {
  OpenReplayItem = AddMenuItem(this, Game1, "OpenReplayItem", _("&Open Replay..."));
  OpenReplayItem->ShortCut = {U'o', ssCtrl};
  OpenReplayItem->OnClick = [this](TObject* Sender) { OpenReplayItemClick(Sender); };
  SaveReplayItem = AddMenuItem(this, Game1, "SaveReplayItem", _("Save Replay &As..."));
  SaveReplayItem->ShortCut = {U's', ssCtrl};
  SaveReplayItem->OnClick = [this](TObject* Sender) { SaveReplayItemClick(Sender); };
  new TReplayOpener(this);
}

void TMainForm::UpdateReplayItems() {
  // Both work from the start menu and its screens (the table among them), not over a
  // game or a recording.
  const bool Idle = FRuns && !FRuns->InProgress() && FRuns->HasRecorder();
  OpenReplayItem->SetEnabled(Idle);
  // A table on show may have an entry picked whose game is kept.
  SaveReplayItem->SetEnabled(Idle && (FRuns->CanReplay() || FRuns->TextScreenShown()));
}

void TMainForm::OpenReplayItemClick(TObject*) {
  if (!FRuns || FRuns->InProgress()) return;
  const std::string Path = ChooseReplayToOpen();
  if (!Path.empty()) OpenReplayFile(Path);
}

void TMainForm::SaveReplayItemClick(TObject*) {
  // The entry picked on the table on show, else the last game.
  const bool TableUp = FParts.Screens && FParts.Screens->TableTakesPicks();
  SaveReplayOf(TableUp ? FParts.Screens->PickedEntry() : -1);
}

void TMainForm::SaveReplayOf(int Row) {
  if (FRuns && !FRuns->InProgress() && FParts.Recorder) FParts.Recorder->SaveReplay(Row);
}

void TMainForm::OpenReplayFileSoon(const std::string& Path) {
  if (auto* Opener = dynamic_cast<TReplayOpener*>(FindComponent("ReplayOpener"))) Opener->Add(Path);
}

void TMainForm::OpenReplayFile(const std::string& Path) {
  if (FRuns) FRuns->RequestWatchFile(Path);
}
