#pragma once
// The game board form: the board panel with the falling bricks, the settled cells, the
// row-clear flashes and the collapsing block, the board's pictures, its captions, its
// mouse control and cursors. The form itself is never shown: at creation it moves its
// board panel into the main window's frame panel.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/Controls.h"

class TGfxPanel;
class TLandingSpot;
class TSImage;
class TSprite;

// Player commands, also the action codes of the demo data.
enum : int { cmdMoveLeft = 0, cmdMoveRight = 1, cmdRotate = 2, cmdDrop = 3, cmdAbort = 4 };
// Further action codes, recorded so that a replay makes the same decisions as the game
// it replays: the Time round's clock ran out (the clock itself runs on the window
// system's timer, whose ticks a replay cannot meet at the same moment), and a typed
// brick code forced the next brick's kind (cmdForceKind + kind, 0..6).
enum : int { cmdTimeUp = 5, cmdForceKind = 8, cmdForceKindLast = cmdForceKind + 6 };

// The board's geometry: a well of 10 by 20 cells of 16 by 16 pixels.
constexpr int CellSize = 16;
constexpr int WellColumns = 10;
constexpr int WellRows = 20;
constexpr int BoardWidth = WellColumns * CellSize;
constexpr int BoardHeight = WellRows * CellSize;

// Handles messages, sleeping while nothing happens, until Done answers true. False
// when the program is shutting down first. The board's waits for animations and the
// rules' waits for a brick and a wipe go through it.
bool PumpUntil(const std::function<bool()>& Done);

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

  // ---- Bricks ------------------------------------------------------------------------
  // Draws the next brick's type (or takes ForcedNextType): one random draw per brick.
  void GenerateBrick();
  // Makes a brick of NextBrickType the current brick at its spawn position (hidden).
  void StartBrick();
  // Shows NextBrickType in the main window's preview.
  void ShowNextBrick();
  // Appends a command (its low seven bits) for the next brick step.
  void QueueCommand(int Code);
  void ClearCommands();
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
  // Set by the rules while the landed brick is settled and rows are cleared.
  bool Settling = false;
  // A click on the board ends the playback (while a kept top-score game is watched).
  bool ClickEndsPlayback = false;
  const std::deque<uint8_t>& Commands() const { return FCommands; }

  // The brick has been unable to fall for 10 frames and no sideways travel is pending.
  bool Landed() const;
  // The current brick with Frame's top-left cell at (Col, Row) would overlap a wall,
  // the floor or a settled cell. Rows above the well never collide.
  bool Collides(int Col, int Row, int Frame) const;
  // Cell (I, J) of Frame of the current brick is solid; false without a brick.
  bool CellSolid(int I, int J, int Frame) const;
  // Cell (I, J) of Frame of brick type Type is solid, as the brick picture says.
  bool TypeCellSolid(int Type, int I, int J, int Frame) const;
  // Whole empty columns from the left (rows from the top) of Frame of the current brick.
  int LeadingEmptyColumns(int Frame) const;
  int LeadingEmptyRows(int Frame) const;

  bool CanFall() const;
  bool CanShiftLeft() const;
  bool CanShiftRight() const;
  bool CanMoveLeftCell() const;
  bool CanMoveRightCell() const;

  // The commands, as the brick step carries them out.
  void MoveLeft();
  void MoveRight();
  void Rotate();
  void Drop();

  // The per-frame step of the falling brick (the brick sprites' OnPerform).
  void SpriteBrickPerform(TObject* Sender);

  // The falling brick (nullptr between bricks), its type and rotation frame.
  TSprite* CurrentBrick() const { return FCurrentBrick; }
  int CurrentType() const { return FCurrentType; }
  int BrickFrame() const;
  void SetBrickFrame(int Frame);
  // Hides the brick, removes its per-frame step and forgets it.
  void ReleaseBrick();
  // Bricks started since the form was made; tells one brick from the next.
  int BrickCount() const { return FBrickCount; }
  // Cells along each side of the square frames of brick type Type.
  int BrickCells(int Type) const { return FCellsPerSide[Type]; }

  int NextBrickType = 0;
  int PendingMoves = 0;
  bool HalfStep = false;
  int FallStep = 0;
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
  void SettleBrick();
  void SettleCells();
  void CollapseRows();
  void ZapSpritePerform(TObject* Sender);
  void ZapSpriteAnimFinished(TObject* Sender);
  void FallSpritePerform(TObject* Sender);
  bool CollapseDone = false;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);

 private:
  std::array<TSprite*, 7> FBrickSprites{};
  std::array<TSImage*, 8> FCellImages{};
  std::array<TSprite*, 4> FZapSprites{};
  TSprite* FCurrentBrick = nullptr;
  int FCurrentType = -1;
  int FBrickCount = 0;
  std::deque<uint8_t> FCommands;
  std::vector<uint8_t> FEventsAfterBrick;
  TBitmap FCleanBackground;
  int FBricksCursor = -1;  // none set yet
  bool FHaveMouse = false;
  // The brick pictures carry the kinds' symbols (see BrickSymbols.h).
  bool FBrickSymbolsShown = false;
  // Brick shapes read from the brick pictures: [type][frame][j][i], 4 x 4 at most.
  std::array<std::array<std::array<std::array<bool, 4>, 4>, 4>, 7> FShapes{};
  std::array<int, 7> FCellsPerSide{};

  void BuildComponents();
  void ReadBrickShapes();
  bool PointOverSolidCell(int X, int Y) const;
  // Carries out one command; false for the abort, which ends the brick's step.
  bool CarryOut(uint8_t Code);
  // The step's parts: the commands (false when the game was aborted), sideways travel
  // and the fall.
  bool TakeCommands();
  void SteerByMouse();
  void Travel();
  void Fall();
  int FallSpeedThisFrame() const;
  // The tests for the brick placed at (Left, Top) in its present frame.
  bool CanFallAt(int Left, int Top) const;
  bool CanShiftLeftAt(int Left, int Top) const;
  bool CanShiftRightAt(int Left, int Top) const;
  bool CanMoveCellAt(int Left, int Top, int Direction) const;
  // Draws Cell at cell (Col, Row) into the panel's picture and background and into the
  // board pictures.
  void DrawCell(const TBitmap& Cell, int Col, int Row);
  // Lets the block of Height rows whose lowest line is Line fall by Gap rows, with its
  // bounce; Top is the number of empty rows above it.
  void DropBlock(int Line, int Gap, int Top, int Height);
};

// The offsets the collapsing block moves by, step after step, for a gap of Gap rows.
const std::vector<int>& BounceOffsets(int Gap);

// The one game board form, set while it exists.
extern TGameForm* GameForm;
