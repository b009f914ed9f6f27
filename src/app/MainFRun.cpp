// The main window's game run, demo frame, text screens, level selection and menus.
#include "app/MainF.h"
#include "app/OptionsF.h"
#include "game/GameF.h"
#include "game/GameLogicF.h"
#include "game/Global.h"
#include "game/vorlapGameCtrl.h"
#include "gfx/GfxPanel.h"
#include "support/vorlapFlowControl.h"

namespace {

// Runs Cleanup when the scope ends, also when an exception passes.
template <class F>
class TFinally {
 public:
  explicit TFinally(F Cleanup) : FCleanup(std::move(Cleanup)) {}
  ~TFinally() { FCleanup(); }
  TFinally(const TFinally&) = delete;
  TFinally& operator=(const TFinally&) = delete;

 private:
  F FCleanup;
};

}  // namespace

void TMainForm::UpdateMenus() {
  const bool Idle = !GameInProgress;
  const bool Free = !TextScreenShown && !GameInProgress;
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

void TMainForm::RunGame() {
  bool Again = true;
  while (Again) {
    StopSparkles();
    // An Escape that skipped the last game's name entry must not skip this one's.
    ClearRequests();
    if (Links.StartRecording) Links.StartRecording();
    GameInProgress = true;
    UpdateMenus();
    {
      // A game that ends by an exception must not leave the menus locked.
      TFinally Done([this] {
        if (Links.StopRecording) Links.StopRecording();
        GameInProgress = false;
        UpdateMenus();
      });
      GameLogicForm->TheGame->Play();
    }
    Again = RestartRequested && !Application->Terminated();
    RestartRequested = false;
  }
  TintleTimer->SetEnabled(true);
}

void TMainForm::PlayRecording() {
  bool Again = false;
  {
    StopSparkles();
    ClearRequests();
    TintleTimer->SetEnabled(false);
    GameInProgress = true;
    DemoPlaying = true;
    // Uses up a pending forced brick, which belongs to the player's next own game
    // no more than to the recording.
    GameForm->GenerateBrick();
    UpdateMenus();
    TFinally Done([this] {
      if (Links.EndReplay) Links.EndReplay();
      DemoPlaying = false;
      GameInProgress = false;
      UpdateMenus();
    });
    GameLogicForm->TheGame->Play();
  }
  Again = RestartRequested && !Application->Terminated();
  RestartRequested = false;
  if (Again)
    RunGame();
  else
    TintleTimer->SetEnabled(true);
}

void TMainForm::StartImageClick(TObject*) { RunGame(); }

void TMainForm::NewGameItemClick(TObject*) {
  if (!GameInProgress) {
    RunGame();
    return;
  }
  // The run that is on the stack starts the new game once Play has returned.
  RestartRequested = true;
  GameLogicForm->TheGame->Abort();
}

void TMainForm::DemoItemClick(TObject*) {
  if (GameInProgress || TextScreenShown || !Links.PrepareDemo) return;
  if (Links.PrepareDemo()) PlayRecording();
}

void TMainForm::ReplayItemClick(TObject*) {
  if (GameInProgress || TextScreenShown || !Links.PrepareReplay) return;
  if (Links.PrepareReplay()) PlayRecording();
}

void TMainForm::SaveDemoDataButtonClick(TObject*) {
  if (Links.SaveDemoData) Links.SaveDemoData();
}

namespace {

void ShowTextScreen(TMainForm& Form, const std::function<void()>& Screen) {
  if (!Screen || GameInProgress || TextScreenShown) return;
  Form.StopSparkles();
  TextScreenShown = true;
  Form.UpdateMenus();
  {
    TFinally Done([&Form] {
      TextScreenShown = false;
      Form.UpdateMenus();
    });
    Screen();
  }
  Form.TintleTimer->SetEnabled(true);
}

}  // namespace

void TMainForm::TopScoreImageClick(TObject*) { ShowTextScreen(*this, Links.ShowTopScores); }

void TMainForm::CreditsImageClick(TObject*) { ShowTextScreen(*this, Links.ShowCredits); }

void TMainForm::ShowTimeRoundText() {
  if (Links.ShowTimeRoundText) Links.ShowTimeRoundText();
}

void TMainForm::ShowCleanRoundText() {
  if (Links.ShowCleanRoundText) Links.ShowCleanRoundText();
}

void TMainForm::EnterTopScore() {
  if (Links.EnterTopScore) Links.EnterTopScore();
}

bool TMainForm::BoardVisible() const { return GameForm && GameForm->GamePanel && GameForm->GamePanel->Visible(); }

bool TMainForm::TextScreenVisible() const { return Links.TextScreenVisible && Links.TextScreenVisible(); }

void TMainForm::LevelClick(TObject* Sender) {
  if (BoardVisible()) return;
  auto* Label = dynamic_cast<TComponent*>(Sender);
  if (!Label) return;
  ShowLevel(Label->Tag);
  GameLogicForm->Level = Label->Tag;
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
