#include "app/RunController.h"

#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "platform/Application.h"
#include "support/OnExit.h"
#include "support/SkipAndEscape.h"

TRunController::TRunController(IRunView& View, TGameLogicForm& Rules, TGameForm& Board, IRunScreens* Screens,
                               IRunRecorder* Recorder)
    : FView(View), FRules(Rules), FBoard(Board), FScreens(Screens), FRecorder(Recorder) {}

bool TRunController::NewGameAsked() const { return FInProgress && FRestartRequested; }

void TRunController::RunEnded() {
  FView.UpdateMenus();
  FView.RestartSparkles();
}

// Every run (a game, a recording, a text screen) marks itself as running before it lets
// any message through, so that a second activation arriving in the same instant (a
// double Enter, a double click, a menu command with a key) finds it running and does
// nothing more; and each run gives the menu its sparkles back however it ends.

void TRunController::RunGame() {
  if (FInProgress) return;
  bool Again = true;
  while (Again) {
    FInProgress = true;
    {
      // A game that ends by an exception must not leave the menus locked or the
      // sparkles stopped.
      TOnExit Done([this] {
        if (FRecorder) FRecorder->StopRecording();
        FInProgress = false;
        RunEnded();
      });
      FView.UpdateMenus();
      FView.StopSparkles();
      // An Escape that skipped the last game's name entry must not skip this one's.
      ClearRequests();
      if (FRecorder) FRecorder->StartRecording(FRules.GameType(), FRules.Level());
      FRules.TheGame->Play();
      if (OnGamePlayed) OnGamePlayed();
    }
    Again = FRestartRequested && !Application->Terminated();
    FRestartRequested = false;
  }
}

bool TRunController::PlayRecording() {
  if (FInProgress) {
    if (FRecorder) FRecorder->EndReplay();
    return false;
  }
  FInProgress = true;
  FRules.TheGame->SetReplaying(true);
  {
    // A brick code typed before the recording is kept for the player's next own game;
    // the recording forces only the bricks it recorded.
    const int Forced = FBoard.Model().ForcedNextKind();
    FBoard.Model().ForceNextKind(-1);
    TOnExit Done([this, Forced] {
      if (FRecorder) FRecorder->EndReplay();
      FRules.TheGame->SetReplaying(false);
      FInProgress = false;
      FBoard.Model().ForceNextKind(Forced);
      RunEnded();
    });
    FView.UpdateMenus();
    FView.StopSparkles();
    ClearRequests();
    // A new game asked for in the same instant as the recording (handled while the
    // sparkles stopped) wins at once: the recording does not begin, since the game's
    // start would forget the abort that New gave it.
    if (!FRestartRequested) FRules.TheGame->Play();
  }
  const bool Again = FRestartRequested && !Application->Terminated();
  FRestartRequested = false;
  if (Again) RunGame();
  return Again;
}

void TRunController::RequestRun(TRunRequest What, bool Restart) {
  if (FInProgress) {
    // Only the menu's New replaces the run on show (the menu offers nothing else then).
    // The run on the stack starts it once the game has ended: the game is aborted, a
    // screen over the board goes, and a name being entered is entered as it stands.
    if (What != TRunRequest::Game || !Restart) return;
    const TvlGameController& Game = *FRules.TheGame;
    if (!Game.Replaying() && !Game.Playing() && !Game.GameOver()) return;
    FRestartRequested = true;
    FRules.TheGame->Abort();
    if (FScreens && FScreens->NameEntryShown())
      FScreens->HideNameEdit();
    else if (FScreens && FScreens->ScreenShown())
      RequestEscape();
    return;
  }
  if (FTextScreenShown) {
    // The screen on show goes first; the run starts when it has gone.
    FPendingRun = What;
    RequestEscape();
    return;
  }
  StartRun(What);
}

void TRunController::RequestWatch(int Row) {
  FWatchRow = Row;
  RequestRun(TRunRequest::Watch);
}

void TRunController::RequestStatistics(int Row) {
  FWatchRow = Row;
  RequestRun(TRunRequest::Statistics);
}

void TRunController::ShowStatistics() {
  // From the table the table comes back after the page; the menu's page (the last
  // game's) goes back to the start menu.
  const int Row = FWatchRow;
  FWatchRow = -1;
  if (!FScreens) return;
  ShowTextScreen([this, Row] { FScreens->ShowStatistics(Row); });
  if (Row >= 0 && !Application->Terminated() && FPendingRun == TRunRequest::None)
    ShowTextScreen([this] { FScreens->ShowTopScores(); });
}

bool TRunController::PlayersGameRuns() const { return FInProgress && !FRules.TheGame->Replaying(); }

bool TRunController::RequestWatchFile(const std::string& Path) {
  if (PlayersGameRuns()) return false;
  FWatchFile = Path;
  if (FInProgress) {
    // The recording on show ends first; its run starts the file once it has gone.
    FPendingRun = TRunRequest::WatchFile;
    FRules.TheGame->Abort();
    return true;
  }
  RequestRun(TRunRequest::WatchFile);
  return true;
}

void TRunController::StartRun(TRunRequest What) {
  switch (What) {
    case TRunRequest::Game:
      RunGame();
      break;
    case TRunRequest::Demo:
      if (FRecorder && FRecorder->PrepareDemo()) PlayRecording();
      break;
    case TRunRequest::Replay:
      if (FRecorder && FRecorder->HasLastGame() && FRecorder->PrepareReplay()) PlayRecording();
      break;
    case TRunRequest::TopScores:
      if (FScreens) ShowTextScreen([this] { FScreens->ShowTopScores(); });
      break;
    case TRunRequest::Watch:
      WatchKeptGame();
      break;
    case TRunRequest::Statistics:
      ShowStatistics();
      break;
    case TRunRequest::WatchFile:
      WatchReplayFile();
      break;
    case TRunRequest::Credits:
      if (FScreens) ShowTextScreen([this] { FScreens->ShowCredits(); });
      break;
    case TRunRequest::None:
      break;
  }
  // A replay file opened while a recording played waited for it to end.
  RunPendingRequest();
}

void TRunController::WatchKeptGame() {
  // The kept game plays as "Replay" does, and a click ends it too; then the table comes
  // back, unless a new game was asked for meanwhile.
  bool NewGamePlayed = false;
  if (FRecorder && FRecorder->PrepareWatch(FWatchRow)) {
    FBoard.ClickEndsPlayback = true;
    TOnExit Done([this] { FBoard.ClickEndsPlayback = false; });
    NewGamePlayed = PlayRecording();
  }
  if (!NewGamePlayed && !Application->Terminated() && FPendingRun == TRunRequest::None && FScreens)
    ShowTextScreen([this] { FScreens->ShowTopScores(); });
}

void TRunController::WatchReplayFile() {
  // A replay file plays as a kept game does; it comes from no screen, so the start
  // menu follows it.
  if (FRecorder && FRecorder->PrepareWatchFile(FWatchFile)) {
    FBoard.ClickEndsPlayback = true;
    TOnExit Done([this] { FBoard.ClickEndsPlayback = false; });
    PlayRecording();
  }
}

void TRunController::RunPendingRequest() {
  const TRunRequest What = FPendingRun;
  FPendingRun = TRunRequest::None;
  if (What != TRunRequest::None && !Application->Terminated()) StartRun(What);
}

void TRunController::ShowTextScreen(const std::function<void()>& Screen, bool DuringGame) {
  if (!Screen || (FInProgress && !DuringGame) || FTextScreenShown) return;
  FTextScreenShown = true;
  {
    TOnExit Done([this] {
      FTextScreenShown = false;
      RunEnded();
    });
    FView.UpdateMenus();
    FView.StopSparkles();
    // A run asked for while the sparkles stopped wins over the screen.
    if (FPendingRun == TRunRequest::None) Screen();
  }
  RunPendingRequest();
}
