// The main window's menu items, start entries and level labels: what they ask the run
// controller and the rules for, and which of them the run state enables.
#include "app/MainF.h"
#include "app/OptionsF.h"
#include "app/TextScreenForm.h"
#include "app/UrlLabel.h"
#include "game/BoardForm.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"

void TMainForm::Join(TMainParts Parts) {
  // The parts are moved in before the controller is built, because it takes Rules and Board by
  // reference. Both must be set. RunScreens is used in place of Screens whenever it is given.
  FParts = std::move(Parts);
  IRunScreens* Screens = FParts.RunScreens ? FParts.RunScreens : FParts.Screens;
  FRuns = std::make_unique<TRunController>(*this, *FParts.Rules, *FParts.Board, Screens, FParts.Recorder.get());
  UpdateMenus();
}

// Before Join, FRuns is null, so Idle is true while Screens and Recorder are false. Only the
// options, the game type and the always-on items are enabled then.
void TMainForm::UpdateMenus() {
  // A text screen of the start menu gives way to any of these.
  const bool Idle = !FRuns || !FRuns->InProgress();
  const bool Screens = FRuns && FRuns->HasScreens();
  const bool Recorder = FRuns && FRuns->HasRecorder();
  ShowOptionsItem->SetEnabled(Idle);
  GametypeItem->SetEnabled(Idle);
  ShowCreditsItem->SetEnabled(Idle && Screens);
  ShowTopscoresItem->SetEnabled(Idle && Screens);
  StatisticsItem->SetEnabled(Idle && Screens);
  DemoItem->SetEnabled(Idle && Recorder);
  // FRuns is dereferenced only when Recorder is true, which already requires FRuns to be set.
  ReplayItem->SetEnabled(Idle && Recorder && FRuns->CanReplay());
  // The replay items keep their own rules and update only when that menu exists.
  if (FReplayMenu) FReplayMenu->Update();
  WWW1->SetEnabled(true);
  Emailtovorlap1->SetEnabled(true);
  KubelioontheWWW1->SetEnabled(true);
  NewGameItem->SetEnabled(true);
  Exit1->SetEnabled(true);
}

void TMainForm::StopSparkles() {
  TintleTimer->SetEnabled(false);
  // The messages already queued are handled before the caller goes on, with the sparkle timer
  // already off.
  Application->ProcessMessages();
}

void TMainForm::RestartSparkles() { TintleTimer->SetEnabled(true); }

// Every start entry and menu item does nothing before Join.
void TMainForm::RequestRun(TRunRequest What, bool Restart) { if (FRuns) FRuns->RequestRun(What, Restart); }

void TMainForm::StartImageClick(TObject*) { RequestRun(TRunRequest::Game); }
// Only the menu's New passes Restart. The start image asks for a game without it.
void TMainForm::NewGameItemClick(TObject*) { RequestRun(TRunRequest::Game, true); }
void TMainForm::DemoItemClick(TObject*) { RequestRun(TRunRequest::Demo); }
void TMainForm::ReplayItemClick(TObject*) { RequestRun(TRunRequest::Replay); }
void TMainForm::TopScoreImageClick(TObject*) { RequestRun(TRunRequest::TopScores); }
void TMainForm::StatisticsItemClick(TObject*) { if (FRuns) FRuns->RequestStatistics(-1); }
void TMainForm::CreditsImageClick(TObject*) { RequestRun(TRunRequest::Credits); }

void TMainForm::SaveDemoDataButtonClick(TObject*) { if (FParts.Recorder) FParts.Recorder->SaveDemoData(); }
void TMainForm::ShowTimeRoundText() { if (FParts.Screens) FParts.Screens->ShowTimeRoundText(); }
void TMainForm::ShowCleanRoundText() { if (FParts.Screens) FParts.Screens->ShowCleanRoundText(); }
void TMainForm::GameOver(const TGameResult& Result) { if (FParts.Screens) FParts.Screens->EnterTopScore(Result); }

bool TMainForm::BoardVisible() const { return FParts.Board && FParts.Board->GamePanel->Visible(); }

bool TMainForm::TextScreenVisible() const { return FParts.Screens && FParts.Screens->ScreenShown(); }

void TMainForm::LevelClick(int Level) {
  // Level labels do nothing while the board shows. The plate shows the level before the rules take
  // it.
  if (BoardVisible() || !FParts.Rules) return;
  ShowLevel(Level);
  FParts.Rules->SelectLevel(Level);
}

void TMainForm::Exit1Click(TObject*) { Close(); }

void TMainForm::SetGameTypeItem(TMenuItem* Item, int Type) {
  if (FParts.Rules) FParts.Rules->SetGameType(Type);
  // Only the chosen one of the three game-type items stays checked.
  for (TMenuItem* Other : {SpeedItem, TimeItem, CleanItem}) Other->SetChecked(Other == Item);
}

void TMainForm::SpeedItemClick(TObject*) { SetGameTypeItem(SpeedItem, gtSpeed); }
void TMainForm::TimeItemClick(TObject*) { SetGameTypeItem(TimeItem, gtTime); }
void TMainForm::CleanItemClick(TObject*) { SetGameTypeItem(CleanItem, gtClean); }

void TMainForm::ShowOptionsItemClick(TObject*) {
  // Options open only when no run is in progress and the form exists.
  if ((FRuns && FRuns->InProgress()) || !OptionsForm) return;
  OptionsForm->ShowModal();
}

void TMainForm::Fullscreenesccancels1Click(TObject*) {
  // This only enters full screen. It never leaves it.
  if (!FullScreen()) GoFullScreen();
}

void TMainForm::DisablelevelincreaseMenuItemClick(TObject*) {
  DisablelevelincreaseMenuItem->SetChecked(!DisablelevelincreaseMenuItem->Checked());
}

// Each menu item clicks its hidden label, which opens the address.
void TMainForm::WWW1Click(TObject*) { INetLabel->Click(); }
void TMainForm::Emailtovorlap1Click(TObject*) { EMailLabel->Click(); }
