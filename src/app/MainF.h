#pragma once
// The main window: the only window the player normally sees. Its frame panel shows the
// start menu, the level selector, the score, the next-brick preview, the Time round's
// gauges and the sparkles; the game board and the text screens are lent into it. The
// window owns the main menu, the key handler that drives play, the game run, the screen
// shake and the top-score list.
#include <functional>
#include <memory>
#include <string>

#include "app/KeyBindings.h"
#include "game/ShellLink.h"
#include "gfx/FullScreenForm.h"
#include "support/ScoreList.h"

class TGfxPanel;
class TSImage;
class TSprite;

// The tag of the controls new sparkles keep away from: the three start-menu images,
// the sparkle templates and every sparkle.
constexpr int SparkleTag = 543;

// What the screens and the demo recorder, which join the program later, lend the main
// window. A member left empty means the part is not there yet: its menu items and
// start-menu entries then stay disabled, and its steps of the game run are skipped.
struct TMainFormLinks {
  // The text screens (each returns when its screen has gone).
  std::function<void()> ShowTopScores, ShowCredits;
  std::function<void()> ShowTimeRoundText, ShowCleanRoundText;
  std::function<void(const TGameResult&)> EnterTopScore;
  // The text-screen panel is visible.
  std::function<bool()> TextScreenVisible;
  // Enter and Space on a text screen also hide the name-entry box.
  std::function<void()> HideNameEdit;
  // The name-entry box is up.
  std::function<bool()> NameEntryShown;
  // The recorder's part of a game run: select the last-game slot and start recording
  // (before Play), stop recording (after it).
  std::function<void()> StartRecording, StopRecording;
  // The recorder holds a last game to replay.
  std::function<bool()> HasLastGame;
  // Prepares the built-in demonstration or the replay of the last game for
  // PlayRecording (false: nothing to play), and puts the user's settings back after it.
  std::function<bool()> PrepareDemo, PrepareReplay;
  // Prepares the game kept with the top-score entry at Row for PlayRecording (false:
  // it cannot be played; the player has been told why).
  std::function<bool(int Row)> PrepareWatch;
  // The top-score table takes Up, Down, Enter and Space to pick an entry to watch
  // (true: the key was taken).
  std::function<bool(uint16_t Key)> TableKey;
  std::function<void()> EndReplay;
  // The demo recorder saves the selected recording as "DemoData".
  std::function<void()> SaveDemoData;
  // The two links of the Help menu.
  std::function<void()> OpenWebPage, OpenMail;
};

// What the player asked the main window to run.
enum class TRunRequest { None, Game, Demo, Replay, TopScores, Credits, Watch };

class TMainForm : public TVorlapMMForm, public IShell {
 public:
  explicit TMainForm(TComponent* AOwner);
  ~TMainForm() override;

  // ---- Components, in declaration order ----------------------------------------------
  std::unique_ptr<TScoreList> ScoreList;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Game1 = nullptr;
  TMenuItem* NewGameItem = nullptr;
  TMenuItem* DemoItem = nullptr;
  TMenuItem* ReplayItem = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* ShowTopscoresItem = nullptr;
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
  TSImage* LevelMark = nullptr;
  TLabel* ScoreLabelText = nullptr;
  TLabel* ScoreLabel = nullptr;
  TLabel* Level0Label = nullptr;
  TLabel* Level1Label = nullptr;
  TLabel* Level2Label = nullptr;
  TLabel* Level3Label = nullptr;
  TLabel* Level4Label = nullptr;
  TSImage* StartImage = nullptr;
  TSImage* TopScoreImage = nullptr;
  TSImage* CreditsImage = nullptr;
  TLabel* PlusLabel = nullptr;
  TSImage* NextBrickImage_ = nullptr;
  TSprite* RowsSprite_ = nullptr;
  TSprite* TimeSprite_ = nullptr;
  TSpeedButton* SaveDemoDataButton = nullptr;
  TSprite* BlueTinselSprite = nullptr;
  TSprite* RedTinselSprite = nullptr;
  TSprite* PurpleTinselSprite = nullptr;

  // What later parts lend the window (see TMainFormLinks).
  TMainFormLinks Links;

  // ---- IShell: what the game asks of the main window ---------------------------------
  TGfxPanel* FramePanel() override { return FramePanel_; }
  TSImage* NextBrickImage() override { return NextBrickImage_; }
  TSprite* RowsSprite() override { return RowsSprite_; }
  TSprite* TimeSprite() override { return TimeSprite_; }
  void ShowLevel(int Level) override;
  void ShowScore(int Score) override;
  bool DisableLevelIncrease() override;
  void Shake(int Kind) override;
  void ShowTimeRoundText() override;
  void ShowCleanRoundText() override;
  void GameOver(const TGameResult& Result) override;

  // ---- Operations --------------------------------------------------------------------
  // Stops new sparkles; those on the panel finish on their own.
  void StopSparkles();
  // Enables the menu items that the shell state allows.
  void UpdateMenus();
  // Gives ScoreList the ten default entries.
  void ScoreListNoFile(TObject* Sender);
  // The game run: records and plays games until no restart is asked for. Does nothing
  // while a game runs.
  void RunGame();
  // The frame of a demo or a replay, once the recorder has been prepared. True when a
  // new game was asked for during it and has been played after it.
  bool PlayRecording();
  // A game, the demonstration, the replay or a text screen, as the menu and the start
  // entries ask for it: at once from the start menu, or after the text screen on show
  // has gone. With Restart (the menu's New), a new game also during a game, demo or
  // replay, which then ends first; a game that is only starting is that new game.
  void RequestRun(TRunRequest What, bool Restart = false);
  // A text screen of the start menu (or, with DuringGame, the table after a name
  // entry): the screen's run, with the menus and sparkles it needs.
  void ShowTextScreen(const std::function<void()>& Screen, bool DuringGame = false);
  // The board panel is visible (a game, demo or replay shows).
  bool BoardVisible() const;
  // The text-screen panel is visible.
  bool TextScreenVisible() const;
  // The start-menu entry that is highlighted: 0 Start, 1 Top scores, 2 Credits, -1 none.
  int Highlighted() const;
  void Highlight(int Entry);
  // Where the top-score file lies, without its extension: in the folder ScoreListPath
  // names, else in Folder (the folder the program writes its files to).
  static std::string ScoreFilePath(const std::string& ScoreListPath, const std::string& Folder);

  // ---- Event handlers ----------------------------------------------------------------
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  // A button of a game controller (see MainFComforts.cpp).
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
  void LevelClick(TObject* Sender);
  void TintleTimerTimer(TObject* Sender);
  void BlueTinselSpriteAnimFinished(TObject* Sender);
  void TintleSprite1AnimFinished(TObject* Sender);
  void BlueTinselSpritePerform(TObject* Sender);
  void NewGameItemClick(TObject* Sender);
  void DemoItemClick(TObject* Sender);
  void ReplayItemClick(TObject* Sender);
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

  // The typed brick codes: the kind a three-letter code forces, or -1.
  static int TypedCodeKind(const std::string& Keys);
  // The shake tables (1 to 4), each ending with ShakeEnd.
  static constexpr int ShakeEnd = 555;
  static const int* ShakeTable(int Kind);

 private:
  void BuildMenu();
  void BuildComponents();
  void LoadPictures();
  void SetGameTypeItem(TMenuItem* Item, int Type);
  void TypedKey(uint16_t Key);
  void StartRun(TRunRequest What);
  void WatchKeptGame();
  void RunPendingRequest();
  // A run asked for while a text screen was up.
  TRunRequest FPendingRun = TRunRequest::None;

 public:
  // The top-score entry whose kept game a Watch request plays.
  int WatchRow = -1;

 private:
  void QueueBoardCommand(int Code);
  // What a key does with the commands bound by Bindings: the board command it is bound
  // to where the board takes it, else its part on the screen that shows.
  void KeyRole(uint16_t Key, const TKeyBindings& Bindings);
  // Carries out a board command asked for by Key; false when the command means
  // nothing where the player is (the key then does what it does on that screen).
  bool BoardAction(TBoardAction Action, uint16_t Key);
  // A key's part on the start menu and the text screens; Bound keys are no letters of
  // a brick code.
  void ScreenKey(uint16_t Key, bool Bound);
  // The player's own game (not a demonstration or replay) shows on the board and is
  // being played; OwnGameRunning: and is not paused.
  bool InOwnGame() const;
  bool OwnGameRunning() const;
  void TogglePause();
  void ActivateHighlighted();
  void MakeSparkle();

 public:
  // No control tagged SparkleTag on the frame panel meets (or touches) the square.
  bool SparkleSpotFree(int Left, int Top, int Width, int Height) const;
};

extern TMainForm* MainForm;
