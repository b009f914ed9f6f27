// The main window's game run, demo frame, text screens, level selection and menus.
#include "app/AppState.h"
#include "app/MainF.h"
#include "app/OptionsF.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "support/OnExit.h"
#include "support/SkipAndEscape.h"

void TMainForm::UpdateMenus() {
  const bool Idle = !GameInProgress;
  // A text screen of the start menu gives way to any of these.
  const bool Free = !GameInProgress;
  ShowOptionsItem->SetEnabled(Idle);
  GametypeItem->SetEnabled(Idle);
  // Screens and recordings that are not part of the program yet stay disabled.
  ShowCreditsItem->SetEnabled(Free && Links.ShowCredits != nullptr);
  ShowTopscoresItem->SetEnabled(Free && Links.ShowTopScores != nullptr);
  DemoItem->SetEnabled(Free && Links.PrepareDemo != nullptr);
  ReplayItem->SetEnabled(Free && Links.PrepareReplay != nullptr && Links.HasLastGame && Links.HasLastGame());
  WWW1->SetEnabled(Links.OpenWebPage != nullptr);
  Emailtovorlap1->SetEnabled(Links.OpenMail != nullptr);
  KubelioontheWWW1->SetEnabled(WWW1->Enabled() || Emailtovorlap1->Enabled());
  NewGameItem->SetEnabled(true);
  Exit1->SetEnabled(true);
}

void TMainForm::StopSparkles() {
  TintleTimer->SetEnabled(false);
  Application->ProcessMessages();
}

// Every run (a game, a recording, a text screen) marks itself as running before it lets
// any message through, so that a second activation arriving in the same instant (a
// double Enter, a double click, a menu command with a key) finds it running and does
// nothing more; and each run gives the menu its sparkles back however it ends.

void TMainForm::RunGame() {
  if (GameInProgress) return;
  bool Again = true;
  while (Again) {
    GameInProgress = true;
    {
      // A game that ends by an exception must not leave the menus locked or the
      // sparkles stopped.
      TOnExit Done([this] {
        if (Links.StopRecording) Links.StopRecording();
        GameInProgress = false;
        UpdateMenus();
        TintleTimer->SetEnabled(true);
      });
      UpdateMenus();
      StopSparkles();
      // An Escape that skipped the last game's name entry must not skip this one's.
      ClearRequests();
      if (Links.StartRecording) Links.StartRecording();
      GameLogicForm->TheGame->Play();
    }
    Again = RestartRequested && !Application->Terminated();
    RestartRequested = false;
  }
}

bool TMainForm::PlayRecording() {
  if (GameInProgress) {
    if (Links.EndReplay) Links.EndReplay();
    return false;
  }
  GameInProgress = true;
  DemoPlaying = true;
  {
    // A brick code typed before the recording is kept for the player's next own game;
    // the recording forces only the bricks it recorded.
    const int Forced = GameForm->Model().ForcedNextKind();
    GameForm->Model().ForceNextKind(-1);
    TOnExit Done([this, Forced] {
      if (Links.EndReplay) Links.EndReplay();
      DemoPlaying = false;
      GameInProgress = false;
      GameForm->Model().ForceNextKind(Forced);
      UpdateMenus();
      TintleTimer->SetEnabled(true);
    });
    UpdateMenus();
    StopSparkles();
    ClearRequests();
    GameLogicForm->TheGame->Play();
  }
  const bool Again = RestartRequested && !Application->Terminated();
  RestartRequested = false;
  if (Again) RunGame();
  return Again;
}

void TMainForm::RequestRun(TRunRequest What, bool Restart) {
  if (GameInProgress) {
    // Only the menu's New replaces the run on show (the menu offers nothing else then).
    // The run on the stack starts it once the game has ended: the game is aborted, a
    // screen over the board goes, and a name being entered is entered as it stands.
    if (What != TRunRequest::Game || !Restart) return;
    const TvlGameController& Game = *GameLogicForm->TheGame;
    if (!DemoPlaying && !Game.Playing() && !Game.GameOver()) return;
    RestartRequested = true;
    GameLogicForm->TheGame->Abort();
    if (Links.NameEntryShown && Links.NameEntryShown()) {
      if (Links.HideNameEdit) Links.HideNameEdit();
    } else if (TextScreenVisible()) {
      RequestEscape();
    }
    return;
  }
  if (TextScreenShown) {
    // The screen on show goes first; the run starts when it has gone.
    FPendingRun = What;
    RequestEscape();
    return;
  }
  StartRun(What);
}

void TMainForm::StartRun(TRunRequest What) {
  switch (What) {
    case TRunRequest::Game:
      RunGame();
      break;
    case TRunRequest::Demo:
      if (Links.PrepareDemo && Links.PrepareDemo()) PlayRecording();
      break;
    case TRunRequest::Replay:
      if (Links.PrepareReplay && Links.HasLastGame && Links.HasLastGame() && Links.PrepareReplay()) PlayRecording();
      break;
    case TRunRequest::TopScores:
      ShowTextScreen(Links.ShowTopScores);
      break;
    case TRunRequest::Watch:
      WatchKeptGame();
      break;
    case TRunRequest::Credits:
      ShowTextScreen(Links.ShowCredits);
      break;
    case TRunRequest::None:
      break;
  }
}

void TMainForm::WatchKeptGame() {
  // The kept game plays as "Replay" does, and a click ends it too; then the table comes
  // back, unless a new game was asked for meanwhile.
  bool NewGamePlayed = false;
  if (Links.PrepareWatch && Links.PrepareWatch(WatchRow)) {
    GameForm->ClickEndsPlayback = true;
    TOnExit Done([] { GameForm->ClickEndsPlayback = false; });
    NewGamePlayed = PlayRecording();
  }
  if (!NewGamePlayed && !Application->Terminated() && FPendingRun == TRunRequest::None)
    ShowTextScreen(Links.ShowTopScores);
}

void TMainForm::RunPendingRequest() {
  const TRunRequest What = FPendingRun;
  FPendingRun = TRunRequest::None;
  if (What != TRunRequest::None && !Application->Terminated()) StartRun(What);
}

void TMainForm::StartImageClick(TObject*) { RequestRun(TRunRequest::Game); }

void TMainForm::NewGameItemClick(TObject*) { RequestRun(TRunRequest::Game, true); }

void TMainForm::DemoItemClick(TObject*) {
  if (!Links.PrepareDemo) return;
  RequestRun(TRunRequest::Demo);
}

void TMainForm::ReplayItemClick(TObject*) {
  if (!Links.PrepareReplay) return;
  RequestRun(TRunRequest::Replay);
}

void TMainForm::SaveDemoDataButtonClick(TObject*) {
  if (Links.SaveDemoData) Links.SaveDemoData();
}

void TMainForm::ShowTextScreen(const std::function<void()>& Screen, bool DuringGame) {
  if (!Screen || (GameInProgress && !DuringGame) || TextScreenShown) return;
  TextScreenShown = true;
  {
    TOnExit Done([this] {
      TextScreenShown = false;
      UpdateMenus();
      TintleTimer->SetEnabled(true);
    });
    UpdateMenus();
    StopSparkles();
    // A run asked for while the sparkles stopped wins over the screen.
    if (FPendingRun == TRunRequest::None) Screen();
  }
  RunPendingRequest();
}

void TMainForm::TopScoreImageClick(TObject*) {
  if (Links.ShowTopScores) RequestRun(TRunRequest::TopScores);
}

void TMainForm::CreditsImageClick(TObject*) {
  if (Links.ShowCredits) RequestRun(TRunRequest::Credits);
}

void TMainForm::ShowTimeRoundText() {
  if (Links.ShowTimeRoundText) Links.ShowTimeRoundText();
}

void TMainForm::ShowCleanRoundText() {
  if (Links.ShowCleanRoundText) Links.ShowCleanRoundText();
}

void TMainForm::GameOver(const TGameResult& Result) {
  if (Links.EnterTopScore) Links.EnterTopScore(Result);
}

bool TMainForm::BoardVisible() const { return GameForm && GameForm->GamePanel && GameForm->GamePanel->Visible(); }

bool TMainForm::TextScreenVisible() const { return Links.TextScreenVisible && Links.TextScreenVisible(); }

void TMainForm::LevelClick(TObject* Sender) {
  if (BoardVisible()) return;
  auto* Label = dynamic_cast<TComponent*>(Sender);
  if (!Label) return;
  ShowLevel(Label->Tag);
  GameLogicForm->SelectLevel(Label->Tag);
}

void TMainForm::Exit1Click(TObject*) { Close(); }

void TMainForm::SetGameTypeItem(TMenuItem* Item, int Type) {
  GameLogicForm->SetGameType(Type);
  for (TMenuItem* Other : {SpeedItem, TimeItem, CleanItem}) Other->SetChecked(Other == Item);
}

void TMainForm::SpeedItemClick(TObject*) { SetGameTypeItem(SpeedItem, gtSpeed); }
void TMainForm::TimeItemClick(TObject*) { SetGameTypeItem(TimeItem, gtTime); }
void TMainForm::CleanItemClick(TObject*) { SetGameTypeItem(CleanItem, gtClean); }

void TMainForm::ShowOptionsItemClick(TObject*) {
  if (GameInProgress || !OptionsForm) return;
  OptionsForm->ShowModal();
}

void TMainForm::Fullscreenesccancels1Click(TObject*) {
  if (!FullScreen()) GoFullScreen();
}

void TMainForm::DisablelevelincreaseMenuItemClick(TObject*) {
  DisablelevelincreaseMenuItem->SetChecked(!DisablelevelincreaseMenuItem->Checked());
}

void TMainForm::WWW1Click(TObject*) {
  if (Links.OpenWebPage) Links.OpenWebPage();
}

void TMainForm::Emailtovorlap1Click(TObject*) {
  if (Links.OpenMail) Links.OpenMail();
}
