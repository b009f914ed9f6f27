#pragma once
// The main window (TMainForm), the view of the application: the only window the player
// normally sees. Its frame panel shows the start menu, the level selector, the score,
// the next-brick preview, the Time round's gauges and the sparkles; the game board and
// the text screens are lent into it. It owns the main menu, the top-score list, the
// sparkles and the screen shake. What its menu items and start entries ask for, the run
// controller runs; what a key or a controller's button does, the input router says
// (MainFKeys.cpp carries it out). The score plate, the replay files' items, the game's
// own key repeat and the top-score file are rooms of their own (ScorePlate.h,
// ReplayMenu.h, KeyRepeatDriver.h, TopScoreFile.h).
#include <memory>
#include <string>

#include "app/InputOptions.h"
#include "app/InputRouter.h"
#include "app/JoinForms.h"
#include "app/KeyRepeatDriver.h"
#include "app/MenuSparkles.h"
#include "app/ReplayMenu.h"
#include "app/RunController.h"
#include "app/ScorePlate.h"
#include "app/ScreenShake.h"
#include "app/TypedCodes.h"
#include "game/ShellLink.h"
#include "gfx/FullScreenForm.h"
#include "app/AllGamesStats.h"
#include "support/ScoreList.h"

class TGfxPanel;
class TSImage;
class TSprite;
class TUrlLabel;

class TMainForm : public TVorlapMMForm, public IShell, public IRunView {
 public:
  explicit TMainForm(TComponent* AOwner);
  ~TMainForm() override;

  // ---- Components, in declaration order ----------------------------------------------
  std::unique_ptr<TScoreList> ScoreList;
  // The statistics over all games, kept beside the top-score file.
  TAllGamesStats AllGamesStats;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Game1 = nullptr;
  TMenuItem* NewGameItem = nullptr;
  TMenuItem* DemoItem = nullptr;
  TMenuItem* ReplayItem = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* ShowTopscoresItem = nullptr;
  TMenuItem* StatisticsItem = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* Options1 = nullptr;
  TMenuItem* GametypeItem = nullptr;
  TMenuItem* SpeedItem = nullptr;
  TMenuItem* TimeItem = nullptr;
  TMenuItem* CleanItem = nullptr;
  TMenuItem* ShowOptionsItem = nullptr;
  TMenuItem* Fullscreenesccancels1 = nullptr;
  TMenuItem* DisablelevelincreaseMenuItem = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* ShowCreditsItem = nullptr;
  TMenuItem* N4 = nullptr;
  TMenuItem* KubelioontheWWW1 = nullptr;
  TMenuItem* WWW1 = nullptr;
  TMenuItem* Emailtovorlap1 = nullptr;
  TTimer* TintleTimer = nullptr;
  TGfxPanel* FramePanel_ = nullptr;
  TPaintBox* PaintBox1 = nullptr;
  TPaintBox* PaintBox2 = nullptr;
  TPaintBox* PaintBox3 = nullptr;
  // The score, its heading, the level labels, their mark and the "+".
  std::unique_ptr<TScorePlate> Plate;
  TSImage* StartImage = nullptr;
  TSImage* TopScoreImage = nullptr;
  TSImage* CreditsImage = nullptr;
  TSImage* NextBrickImage_ = nullptr;
  TSprite* RowsSprite_ = nullptr;
  TSprite* TimeSprite_ = nullptr;
  TSpeedButton* SaveDemoDataButton = nullptr;
  // The Help menu's links (hidden labels that open their address when clicked).
  TUrlLabel* INetLabel = nullptr;
  TUrlLabel* EMailLabel = nullptr;

  // Takes the program's parts and starts the run controller over them; the parts and the
  // runs (only after Join).
  void Join(TMainParts Parts);
  const TMainParts& Parts() const { return FParts; }
  TRunController& Runs() { return *FRuns; }
  bool Joined() const { return FRuns != nullptr; }
  // The Game menu's replay items and the replay files handed to the game.
  TReplayMenu& ReplayMenu() { return *FReplayMenu; }
  // The game's own key repeat (its timer runs while a held key repeats).
  const TKeyRepeatDriver& KeyRepeat() const { return *FKeyRepeat; }

  // ---- IShell: what the game asks of the main window ---------------------------------
  TGfxPanel* FramePanel() override { return FramePanel_; }
  TSImage* NextBrickImage() override { return NextBrickImage_; }
  TSprite* RowsSprite() override { return RowsSprite_; }
  TSprite* TimeSprite() override { return TimeSprite_; }
  void ShowLevel(int Level) override { Plate->ShowLevel(Level); }
  void ShowScore(int Score) override { Plate->ShowScore(Score); }
  bool DisableLevelIncrease() override;
  void Shake(int Kind) override { FShake.Request(Kind); }
  void ShowTimeRoundText() override;
  void ShowCleanRoundText() override;
  void GameOver(const TGameResult& Result) override;

  // ---- IRunView: what a run asks of the window ---------------------------------------
  // Enables the menu items that the run state allows.
  void UpdateMenus() override;
  // Stops new sparkles; those on the panel finish on their own.
  void StopSparkles() override;
  void RestartSparkles() override;

  // ---- The screen's state ------------------------------------------------------------
  // The board panel is visible (a game, demo or replay shows).
  bool BoardVisible() const;
  // The text-screen panel is visible.
  bool TextScreenVisible() const;
  // The start-menu entry that is highlighted: 0 Start, 1 Top scores, 2 Credits, -1 none.
  int Highlighted() const;
  void Highlight(int Entry);
  const TTypedCodes& TypedCodes() const { return FTypedCodes; }
  const TScreenShake& ScreenShake() const { return FShake; }

  // ---- Event handlers ----------------------------------------------------------------
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
  // The keys held will not be heard let go (see TForm::OnKeysLost).
  void FormKeysLost(TObject* Sender);
  // A button of a game controller.
  void FormPadButton(TObject* Sender, TPadButton Button);
  // The window lost the keyboard focus or was minimised (Active false), or came back.
  void FormFocusChanged(bool Active);
  void FramePanelShow(TObject* Sender);
  void FramePanelPerform(TObject* Sender);
  void FramePanelClick(TObject* Sender);
  void PaintBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void PaintBox2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void PaintBox3MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void StartImageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void StartImageClick(TObject* Sender);
  void TopScoreImageClick(TObject* Sender);
  void CreditsImageClick(TObject* Sender);
  // A level label was clicked: the level chosen for the next game.
  void LevelClick(int Level);
  void TintleTimerTimer(TObject* Sender);
  void NewGameItemClick(TObject* Sender);
  void DemoItemClick(TObject* Sender);
  void ReplayItemClick(TObject* Sender);
  void StatisticsItemClick(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void SpeedItemClick(TObject* Sender);
  void TimeItemClick(TObject* Sender);
  void CleanItemClick(TObject* Sender);
  void ShowOptionsItemClick(TObject* Sender);
  void Fullscreenesccancels1Click(TObject* Sender);
  void DisablelevelincreaseMenuItemClick(TObject* Sender);
  void WWW1Click(TObject* Sender);
  void Emailtovorlap1Click(TObject* Sender);
  void SaveDemoDataButtonClick(TObject* Sender);

 private:
  void BuildMenu();
  void BuildComponents();
  void SetGameTypeItem(TMenuItem* Item, int Type);
  void RequestRun(TRunRequest What, bool Restart = false);
  // What the screen shows, for the input router.
  TScreenState ScreenState() const;
  // Carries out what the input router answered for Key (0 for no key).
  void Carry(const TInputAction& Action, uint16_t Key);
  void TogglePause();
  // Escape asks before the player's game ends (when the player wants to be asked).
  void AskAbortGame();
  void ActivateHighlighted();

  TMainParts FParts;
  std::unique_ptr<TRunController> FRuns;
  TTypedCodes FTypedCodes;
  TScreenShake FShake;
  std::unique_ptr<TKeyRepeatDriver> FKeyRepeat;
  std::unique_ptr<TReplayMenu> FReplayMenu;
  std::unique_ptr<TMenuSparkles> FSparkles;
};

// The main window, set while it exists; global as one of the program's named forms
// (why: beside GameForm in game/BoardForm.h).
extern TMainForm* MainForm;

