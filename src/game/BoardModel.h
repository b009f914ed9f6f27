#pragma once
// The board as plain data and rules: the well, the falling brick, the next kind, the
// command queue and the speeds, with one step per board frame. It knows no sprite,
// picture, window, clock or program-wide variable, so every rule of a falling brick can
// be tested on its own. The board's form draws what it says and runs the animations;
// the rules form drives it.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/Playfield.h"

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

// The seven brick kinds. Each has four rotation frames, squares of 2, 3 or 4 cells; the
// brick pictures are drawn from the same shapes.
constexpr int BrickKinds = 7;
// Cells along each side of Kind's frames (0 for a kind that does not exist).
int BrickCells(int Kind);
// Cell (I, J) of Frame of Kind is solid; false outside the kind's square.
bool BrickCellSolid(int Kind, int Frame, int I, int J);

// The weights of the next brick's draw at Score: long bars and tees grow rarer from
// 7000 points on, down to 3 in 10 from 13000. KindOfDraw answers the kind of a draw
// below KindWeightTotal(Score).
int KindWeightTotal(int Score);
int KindOfDraw(int Score, int Draw);

// The settings a board frame reads: the rotate command's direction and the
// "Nastiness" choice, whose drop is faster (0 Normal, 1 Turbo, 2 Too fast; other values
// drop as Normal does).
struct TBoardSettings {
  bool Clockwise = true;
  int Nastiness = 0;
};

// What happened to the brick in a board frame, in order, for the view's sounds.
enum class TBoardEvent : uint8_t {
  Rotated,
  // A rotation was refused: the turned brick would have overlapped something.
  RotateBlocked,
  // The brick came to rest on something (the first frame it could not fall).
  TouchedDown,
};

// What one board frame did.
struct TBoardFrame {
  std::vector<TBoardEvent> Events;
  // The abort command was taken: the game is to end, and the frame ended there.
  bool Aborted = false;
  // After this frame the brick counts as landed.
  bool Landed = false;
};

// Where a frame's commands come from: the player's queue, or a recording that carries
// out its commands where the brick stands.
class IBoardCommandFeed {
 public:
  virtual ~IBoardCommandFeed() = default;
  // The next command to carry out with the brick at (Left, Top), or false when none is
  // due now. Asked again after each command, since a drop moves the brick.
  virtual bool NextCommand(int Left, int Top, uint8_t& Code) = 0;
  // The command just answered has been carried out (the abort never is: it ends the
  // frame, and a replay meets it again where it stopped).
  virtual void CommandDone() {}
};

// The cells a settled brick added to the well, and which of the four lines it may have
// reached are now full.
struct TSettledBrick {
  struct TCell {
    int Col, Row;
  };
  std::vector<TCell> Cells;
  // The lowest line (counted from the bottom) the brick's frame reaches.
  int Line = 0;
  // Full[K]: line Line - 3 + K is full.
  std::array<bool, 4> Full{};
};

// How the falling brick is moving: sideways travel still due, the odd speed's half
// pixel, the drop, and the frames it has been unable to fall.
struct TBrickMotion {
  // Cell moves still to travel sideways (negative to the left).
  int PendingMoves = 0;
  // An odd fall speed gains its half pixel every second frame.
  bool HalfStep = false;
  // The brick has been dropped.
  bool Dropping = false;
  // Frames in a row in which the brick could not move down.
  int LandCount = 0;
};

// Where the falling brick stands, which way it is turned and how it moves.
struct TBrickPose {
  int Frame = 0;
  int Left = 0;
  int Top = 0;
  TBrickMotion Motion;
};

// The first command of a frame, carried out when it came rather than when its frame
// came (see TBoardModel::CarryOutAhead).
struct TCommandAhead {
  bool Taken = false;
  uint8_t Code = 0;
  // The brick as the last frame left it, where the command was carried out.
  TBrickPose Before;
  // The frame's sideways travel was done with the command; it goes back when another
  // command comes for the same frame.
  bool Travelled = false;
  int LeftBeforeTravel = 0;
  int PendingBeforeTravel = 0;
};

// The lowest gap in the stack after rows were cleared: the block of Height rows whose
// lowest line is Line falls by Gap rows; Top empty rows lie above it.
struct TStackGap {
  int Line = 0;
  int Gap = 0;
  int Top = 0;
  int Height = 0;
};

class TBoardModel {
 public:
  // Frames in a row a brick must be unable to fall before it counts as landed.
  static constexpr int LandingFrames = 10;

  TPlayfield& Field() { return FField; }
  const TPlayfield& Field() const { return FField; }

  // ---- The rules' inputs -------------------------------------------------------------
  // Half pixels per board frame the brick falls; pixels per frame it slides.
  void SetSpeeds(int Fall, int Side) {
    FFallSpeed = Fall;
    FSideSpeed = Side;
  }
  int FallSpeed() const { return FFallSpeed; }
  int SideSpeed() const { return FSideSpeed; }

  // ---- The next brick ----------------------------------------------------------------
  // The kind the next spawned brick has (drawn by the rules).
  int NextKind() const { return FNextKind; }
  void SetNextKind(int Kind) { FNextKind = Kind; }
  // A kind forced for the next brick drawn (a typed brick code), -1 for none.
  int ForcedNextKind() const { return FForcedNextKind; }
  void ForceNextKind(int Kind) { FForcedNextKind = Kind; }
  // Takes the forced kind if there is one (true), putting the force back to none.
  bool TakeForcedKind();

  // ---- The falling brick -------------------------------------------------------------
  // Makes a brick of NextKind the falling brick at its spawn place, in frame 0 and not
  // yet shown: its first solid row in the well's top row, its square centred.
  void Spawn();
  // Forgets the brick (its commands stay queued).
  void Release();
  bool HasBrick() const { return FKind >= 0; }
  int Kind() const { return FKind; }
  int Frame() const { return FFrame; }
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  void SetFrame(int Frame) { FFrame = Frame; }
  void MoveTo(int Left, int Top);
  // The brick is shown and falls; a brick not yet shown or already settled takes its
  // commands but neither travels nor falls.
  bool Shown() const { return FShown; }
  void SetShown(bool Shown) { FShown = Shown; }
  // Bricks spawned since the model was made; tells one brick from the next.
  int BrickCount() const { return FBrickCount; }

  // How the brick moves; SetMotion puts a brick into a state of motion, as MoveTo puts
  // it in a place.
  const TBrickMotion& Motion() const { return FMotion; }
  void SetMotion(const TBrickMotion& Motion) { FMotion = Motion; }
  // The brick as it stands now.
  TBrickPose Pose() const { return {FFrame, FLeft, FTop, FMotion}; }

  // The brick has been unable to fall for LandingFrames frames and no sideways travel
  // is pending. Between frames it is landed or not as the last frame left it.
  bool Landed() const;
  // The brick in Frame with its top-left cell at (Col, Row) would overlap a wall, the
  // floor or a settled cell. Rows above the well never collide. False without a brick.
  bool Collides(int Col, int Row, int Frame) const;
  // The brick as spawned overlaps the stack: the game is over.
  bool SpawnBlocked() const;
  // Cell (I, J) of Frame of the brick is solid; false without a brick.
  bool CellSolid(int I, int J, int Frame) const;
  // Whole empty columns from the left (rows from the top) of Frame of the brick.
  int LeadingEmptyColumns(int Frame) const;
  int LeadingEmptyRows(int Frame) const;
  // The pixel tests at the brick's place: a pixel down, a pixel sideways, a whole cell
  // sideways.
  bool CanFall() const;
  bool CanShiftLeft() const;
  bool CanShiftRight() const;
  bool CanMoveLeftCell() const;
  bool CanMoveRightCell() const;

  // ---- Commands ----------------------------------------------------------------------
  // Appends a command (its low seven bits) for the next frame. After a command carried
  // out ahead of that frame it takes back the travel done ahead (see CarryOutAhead).
  void QueueCommand(int Code);
  void ClearCommands() { FCommands.clear(); }
  // Takes the moves, turns and drops out of the queue but the next frame's first one
  // (which may have been carried out ahead); an abort and a forced brick kind stay.
  void DropQueuedMoves();
  const std::deque<uint8_t>& Commands() const { return FCommands; }
  // Takes the first queued command; false when the queue is empty.
  bool TakeCommand(uint8_t& Code);

  // ---- One board frame ---------------------------------------------------------------
  // Carries out the commands Feed has for this frame (a command other than the abort is
  // ignored unless Playing), then, when the brick is shown, the sideways travel and
  // the fall. The abort ends the frame at once.
  TBoardFrame Step(IBoardCommandFeed& Feed, bool Playing, const TBoardSettings& Settings);
  // The same with the commands from the queue.
  TBoardFrame Step(bool Playing, const TBoardSettings& Settings);
  // Carries out one command, as the frame does; false for the abort.
  bool CarryOut(uint8_t Code, bool Playing, const TBoardSettings& Settings, TBoardFrame& Report);

  // ---- A command ahead of its frame --------------------------------------------------
  // The first command of a frame may be carried out as soon as it comes, together with
  // the sideways travel of that frame, so that the player sees it at once; the frame
  // then does only the rest of its step. Every frame still ends exactly as it would
  // have: nothing the frame does before its commands changes the brick, a command
  // queued after this one for the same frame first takes the travel back (the frame
  // carries out all its commands before it travels), and between frames the brick
  // counts as landed or not as the last frame left it. Recording the command is left
  // to the frame, so that a frame that never comes (the game ended while paused)
  // records nothing, as with a queued command.
  // Carries out a move, turn or drop of a game in play ahead of the next frame, events
  // to Report; false, with nothing done, when the next frame would not carry it out
  // first: no brick shown and falling, a command already queued or carried out ahead,
  // the brick landed, or another code.
  bool CarryOutAhead(uint8_t Code, const TBoardSettings& Settings, TBoardFrame& Report);
  const TCommandAhead& Ahead() const { return FAhead; }
  // The brick as the last frame left it.
  TBrickPose FramePose() const { return FAhead.Taken ? FAhead.Before : Pose(); }
  // Puts the brick back where the travel done ahead found it, and the travel back among
  // what the frame does: whatever comes next for this frame meets the brick where the
  // frame's commands meet it.
  void TakeBackTravel();

  // ---- The well ----------------------------------------------------------------------
  // Puts the brick's cells into the well (cells above it are dropped) and reports them
  // with the lines now full. The brick stays as it is.
  TSettledBrick Settle();
  // The Clean round's pre-filled cell (value 2).
  void Prefill(int Col, int Row) { FField.SetCellValue(Col, Row, 2); }
  // The lowest gap left in the stack by cleared rows; Height 0 when none is left.
  TStackGap LowestGap() const;
  // Closes Gap: the block above it moves down by its height.
  void CloseGap(const TStackGap& Gap);

 private:
  TPlayfield FField;
  int FFallSpeed = 2;
  int FSideSpeed = 2;
  int FNextKind = 0;
  int FForcedNextKind = -1;
  bool FShown = false;
  TBrickMotion FMotion;
  int FKind = -1;
  int FFrame = 0;
  int FLeft = 0;
  int FTop = 0;
  int FBrickCount = 0;
  std::deque<uint8_t> FCommands;
  TCommandAhead FAhead;

  void MoveLeft();
  void MoveRight();
  void Rotate(const TBoardSettings& Settings, TBoardFrame& Report);
  void Drop();
  void Travel();
  void Fall(const TBoardSettings& Settings, TBoardFrame& Report);
  // The tests for the brick placed at (Left, Top) in its present frame; FallStep is
  // how far the brick has already fallen in this frame.
  bool CanFallAt(int Left, int Top, int FallStep = 0) const;
  bool CanShiftLeftAt(int Left, int Top) const;
  bool CanShiftRightAt(int Left, int Top) const;
  bool CanMoveCellAt(int Left, int Top, int Direction) const;
};
