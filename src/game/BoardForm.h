#pragma once
// The game board form, the board model's view: the board panel with the falling brick,
// the settled cells, the row-clear flashes and the collapsing block, the board's
// pictures, its captions, its mouse control and cursors. It owns the model, runs its
// step once per board frame and draws what it says. The form itself is never shown: at
// creation it moves its board panel into the main window's frame panel.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "game/BoardModel.h"
#include "platform/Controls.h"
#include "platform/FrameCounters.h"

class TGfxPanel;
class TLandingSpot;
class TSImage;
class TSprite;
class TvlGameController;

// The cursor slots the board uses (loaded by the application at start-up).
enum : int { crArrowD = 0, crHammer = 1, crFlip = 2, crInvisible = 3 };

class TGameForm : public TForm {
 public:
  explicit TGameForm(TComponent* AOwner);
  ~TGameForm() override;

  // ---- Components, in layout order (owned by the form) ------------------------------
  TGfxPanel* GamePanel = nullptr;
  TSprite* SpriteBrickType0 = nullptr;
  TSprite* SpriteBrickType1 = nullptr;
  TSprite* SpriteBrickType2 = nullptr;
  TSprite* SpriteBrickType3 = nullptr;
  TSprite* SpriteBrickType4 = nullptr;
  TSprite* SpriteBrickType5 = nullptr;
  TSprite* SpriteBrickType6 = nullptr;
  TSprite* ZapSprite1 = nullptr;
  TSprite* ZapSprite2 = nullptr;
  TSprite* ZapSprite3 = nullptr;
  TSprite* ZapSprite4 = nullptr;
  TSprite* FallSprite = nullptr;
  TSImage* SmallType1 = nullptr;
  TSImage* SmallType2 = nullptr;
  TSImage* SmallType3 = nullptr;
  TSImage* SmallType4 = nullptr;
  TSImage* SmallType5 = nullptr;
  TSImage* SmallType6 = nullptr;
  TSImage* SmallType7 = nullptr;
  TSImage* SmallType8 = nullptr;
  TSImage* GameBkgImage = nullptr;
  TSImage* BricksImage = nullptr;
  TSImage* MaskImage = nullptr;
  TLabel* GameOverLabel = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  // Outlines where the falling brick would land (see LandingSpot.h).
  TLandingSpot* LandingSpot = nullptr;

  // The sprite of brick type Type (0..6), the settled-cell image of Type (0..6; 7 is the
  // pre-filled cell).
  TSprite* BrickSprite(int Type) const { return FBrickSprites[Type]; }
  TSImage* CellImage(int Type) const { return FCellImages[Type]; }

  // The board's rules and state.
  TBoardModel& Model() { return FModel; }
  const TBoardModel& Model() const { return FModel; }
  // The game flow controller the board answers to: commands count only while it plays,
  // the abort command ends its game, and an abort ends the board's waits. Set by the
  // rules form.
  void SetGame(TvlGameController* Game) { FGame = Game; }
  // The game on the board is a recording played back.
  bool Replaying() const;

  // ---- Bricks ------------------------------------------------------------------------
  // Makes a brick of the model's next kind the falling brick at its spawn place
  // (hidden), and ShowBrick shows it.
  void StartBrick();
  void ShowBrick();
  // Shows the model's next kind in the main window's preview.
  void ShowNextBrick();
  // Appends a command for the next brick step.
  void QueueCommand(int Code) { FModel.QueueCommand(Code); }
  // A command the player gives by a key, a controller's button or the mouse. The first
  // command of a frame is carried out and drawn at once, as that frame would carry it
  // out (see TBoardModel::CarryOutAhead): in the player's own game, while the brick
  // falls on a running board, between two frames. Any other is queued for the frame.
  void PlayerCommand(int Code);
  // Off, every command waits for its frame (the tests' reference for what at once must
  // not change).
  bool CommandsAtOnce = true;
  // The player's commands carried out at once so far.
  int64_t CommandsCarriedOutAtOnce() const { return FCommandsAtOnce.Value(); }
  // A typed brick code: the kind of the brick after the one shown in the preview (or
  // the first brick of the next game). In the player's own game it is recorded as a
  // game event after the brick in play, so that a replay forces the same brick. A
  // demonstration or replay ignores it.
  void ForceNextKind(int Kind);
  // Records the game events that happened while the brick fell (at its landing).
  void RecordEventsAfterBrick();
  // Ends the game at once, as the abort command does, also while the board is paused or
  // rows are being cleared. The abort is recorded where a replay meets it again.
  void AbortGame();
  // A brick is falling and takes commands (false while it settles and between bricks).
  bool BrickFalling() const;
  // Frames in which the brick in play was still falling (the game's statistics).
  int FallingFrames() const { return FFallingFrames; }
  // Set by the rules while the landed brick is settled and rows are cleared.
  bool Settling = false;
  // A click on the board ends the playback (while a kept top-score game is watched).
  bool ClickEndsPlayback = false;

  // The per-frame step of the falling brick (the brick sprites' OnPerform).
  void SpriteBrickPerform(TObject* Sender);

  // The falling brick's sprite (nullptr between bricks), its kind and rotation frame.
  TSprite* CurrentBrick() const { return FCurrentBrick; }
  int CurrentType() const { return FModel.Kind(); }
  int BrickFrame() const { return FModel.Frame(); }
  // Hides the brick, removes its per-frame step and forgets it.
  void ReleaseBrick();
  // Moves the brick's sprite to where the model has the brick.
  void PlaceBrickSprite();

  // The falling brick follows the mouse pointer horizontally.
  bool MouseSteering = false;
  int MouseX = 0, MouseY = 0;

  // ---- Board pictures and captions ---------------------------------------------------
  // The board background with the grid lines when enabled: the source for erasing.
  TBitmap& CleanBackground() { return FCleanBackground; }
  // The board side of ApplyBoardSettings: the panel's picture becomes the background
  // picture (with grid lines when ShowGridLines), copied into CleanBackground; the
  // landing spot and the brick symbols follow their settings.
  void ApplyBackgroundSettings();
  // BricksImage black and MaskImage white over the whole board.
  void ClearBoardPictures();
  // Draws the pre-filled cell at (Col, Row) and marks it in the playfield (value 2).
  void PrefillCell(int Col, int Row);
  void ShowGameOver(bool Visible);
  void ShowPaused(bool Visible);
  // The board's frame loop runs (it is not paused).
  bool BoardRunning() const;
  // Rebuilds the panel's picture and background as CleanBackground with the settled
  // cells drawn over it through MaskImage.
  void RedrawBoard();

  // ---- Mouse and cursors -------------------------------------------------------------
  void GamePanelMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void GamePanelMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void GamePanelMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void SpriteBrickType0MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void SpriteBrickType2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void UpdateCursor();
  void GamePanelShow(TObject* Sender);
  void GamePanelPerform(TObject* Sender);

  // ---- Settling and row clearing -----------------------------------------------------
  // Puts the landed brick's cells into the well and draws them.
  void SettleCells();
  // Flashes the full rows the brick completed, clears them and closes the gaps with
  // their bounce. Answers the number of rows cleared; RowsClosed is the number of rows
  // the stack moved down by.
  int ClearFullRows(int& RowsClosed);
  // Closes the gaps left in the stack, lowest first; answers the rows closed.
  int CollapseRows();
  void ZapSpritePerform(TObject* Sender);
  void ZapSpriteAnimFinished(TObject* Sender);
  void FallSpritePerform(TObject* Sender);
  bool CollapseDone = false;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);

 private:
  TBoardModel FModel;
  TvlGameController* FGame = nullptr;
  std::array<TSprite*, 7> FBrickSprites{};
  std::array<TSImage*, 8> FCellImages{};
  std::array<TSprite*, 4> FZapSprites{};
  TSprite* FCurrentBrick = nullptr;
  std::vector<uint8_t> FEventsAfterBrick;
  int FFallingFrames = 0;
  TSettledBrick FSettled;
  TBitmap FCleanBackground;
  int FBricksCursor = -1;  // none set yet
  bool FHaveMouse = false;
  // The brick pictures carry the kinds' symbols (see BrickSymbols.h).
  bool FBrickSymbolsShown = false;

  void BuildComponents();
  bool Playing() const;
  bool Aborted() const;
  TBoardSettings BoardSettings() const;
  bool PointOverSolidCell(int X, int Y) const;
  bool PointOverSolidCell(int X, int Y, const TBrickPose& Pose) const;
  // (X, Y) on the board lies on the brick's picture were it at Pose.
  bool PointOverBrick(int X, int Y, const TBrickPose& Pose) const;
  // A press of a mouse button at (X, Y) on the board or on the brick.
  void BoardMouseDown(int X, int Y);
  void SteerByMouse();
  void PlayBrickSounds(const TBoardFrame& Frame);
  // Carries out Code ahead of its frame and draws it, when it may go at once.
  bool CarryOutAtOnce(int Code);
  TFrameCounter FCommandsAtOnce{*this, "commands-at-once"};
  TFrameCounter FCommandsQueued{*this, "commands-queued"};
  // Draws Cell at cell (Col, Row) into the panel's picture and background and into the
  // board pictures.
  void DrawCell(const TBitmap& Cell, int Col, int Row);
  // Lets the block above Gap fall by its height, with its bounce.
  void DropBlock(const TStackGap& Gap);
};

// The offsets the collapsing block moves by, step after step, for a gap of Gap rows.
const std::vector<int>& BounceOffsets(int Gap);

// The one game board form, set while it exists.
// Global because it is one of the program's named forms: start-up, the whole-program
// tools and the tests find the form by this name. Inside the program only its own
// layer reads it; the other layers are handed the form when the forms are joined.
extern TGameForm* GameForm;
