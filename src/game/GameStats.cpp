#include "game/GameStats.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "game/DemoRecorder.h"
#include "game/GameRules.h"
#include "game/GameState.h"
#include "game/KeptGameFormat.h"
#include "game/ShellLink.h"
#include "support/RandomGen.h"

int TGameStats::TotalBricks() const { return std::accumulate(Bricks.begin(), Bricks.end(), 0); }

int TGameStats::TotalRows() const {
  int Rows = 0;
  for (int N = 1; N <= 4; ++N) Rows += N * RowClears[static_cast<size_t>(N - 1)];
  return Rows;
}

int64_t TGameStats::MillisecondsPlayed() const { return int64_t{FallingFrames} * 1000 / GameFrameRate; }

int TGameStats::SecondsPlayed() const { return static_cast<int>(MillisecondsPlayed() / 1000); }

int TGameStats::BricksPerMinuteTenths() const {
  const int64_t Ms = MillisecondsPlayed();
  if (Ms <= 0) return 0;
  return static_cast<int>((int64_t{TotalBricks()} * 600000 + Ms / 2) / Ms);
}

void TGameStatsCounter::StartGame(uint8_t GameType, int Level) {
  FStats = {};
  FStats.GameType = GameType;
  FStats.StartLevel = Level;
  FStats.HighestLevel = Level;
}

void TGameStatsCounter::RoundStarted(int Level) { FStats.HighestLevel = std::max(FStats.HighestLevel, Level); }

void TGameStatsCounter::BrickSettled(int Kind, int Rows, int Score) {
  if (Kind >= 0 && Kind < BrickKinds) ++FStats.Bricks[static_cast<size_t>(Kind)];
  if (Rows >= 1 && Rows <= 4) ++FStats.RowClears[static_cast<size_t>(Rows - 1)];
  FStats.Score = Score;
}

namespace {

// The game played again: the steps of the game flow controller and the rules form,
// with the recording's commands carried out where the brick reached their places, as
// a replay on screen carries them out. The board's frames need no clock: each is one
// step of the model.
class TReplayedGame : public IBoardCommandFeed {
 public:
  explicit TReplayedGame(const TKeptGame& Game) : FGame(Game), FSeed(Game.Seed) {}

  bool Play() {
    FRules.SetGameType(FGame.GameType);
    FRules.SelectLevel(FGame.StartLevel);
    FCounter.StartGame(FGame.GameType, FGame.StartLevel);
    ReplayDueEvents();
    GenerateBrick();
    FRules.StartGame(FGame.LevelIncreaseDisabled, 0);
    do {
      InitRound();
      do {
        if (!Perform()) return false;
      } while (!StepEndsRound());
      if (RoundDone()) {
        FCounter.RoundCompleted();
        FRules.RoundCompleted();
      }
    } while (!FGameOver && !FAborted);
    return true;
  }

  const TGameStats& Stats() const { return FCounter.Stats(); }

  bool NextCommand(int Left, int Top, uint8_t& Code) override {
    const bool AfterDrop = FJustDropped;
    FJustDropped = false;
    const TKeptAction* Due = DueAction();
    if (!Due) return false;
    // An action that knows its brick waits for it; one that does not (made before
    // actions knew their bricks) is never the dropped brick's after its drop.
    if (Due->Brick > 0 ? Due->Brick != FBoard.BrickCount() : AfterDrop) return false;
    if (Due->BrickLeft != Left || Due->BrickTop != Top) return false;
    Code = Due->Command;
    return true;
  }

  void CommandDone() override {
    FJustDropped = FGame.Actions[FPosition].Command == cmdDrop;
    ++FPosition;
  }

 private:
  // A brick that has not landed after this many frames means a recording that is not
  // a game; so does a game of more bricks than any well can take in its actions.
  static constexpr int FrameLimit = 1000000;

  const TKeptGame& FGame;
  uint32_t FSeed;
  TBoardModel FBoard;
  TGameRules FRules;
  TGameStatsCounter FCounter;
  size_t FPosition = 0;
  bool FJustDropped = false;
  int FScore = 0;
  bool FGameOver = false;
  bool FAborted = false;
  int FFrames = 0;

  const TKeptAction* DueAction() const {
    return FPosition < FGame.Actions.size() ? &FGame.Actions[FPosition] : nullptr;
  }

  bool EventDue(int Phase, uint8_t& Command) const {
    const TKeptAction* Due = DueAction();
    if (!Due || Due->BrickLeft != FBoard.BrickCount() || Due->BrickTop != TDemoForm::EventTopBase - Phase) return false;
    Command = Due->Command;
    return true;
  }

  int Draw(int Range) { return RandomFrom(FSeed, Range); }

  void GenerateBrick() {
    if (FBoard.TakeForcedKind()) return;
    const int Kind = TGameRules::DrawKind(FScore, [this](int Range) { return Draw(Range); });
    if (Kind >= 0) FBoard.SetNextKind(Kind);
  }

  void ReplayDueEvents() {
    uint8_t Command = 0;
    while (EventDue(epAfterBrick, Command) && Command != cmdTimeUp) {
      if (Command >= cmdForceKind && Command <= cmdForceKindLast)
        FBoard.ForceNextKind(Command - cmdForceKind);
      else if (Command == cmdAbort)
        FAborted = true;
      ++FPosition;
    }
  }

  void InitRound() {
    FCounter.RoundStarted(FRules.Level());
    if (FRules.RoundStartsAfresh()) FBoard.Field().Clear();
    const TLevelSpeeds Speeds = TGameRules::LevelSpeeds(FRules.Level(), FGame.Speed);
    FBoard.SetSpeeds(Speeds.Fall, Speeds.Side);
    if (FGame.GameType == gtTime) FRules.StartTimeRound();
    if (FGame.GameType == gtClean)
      for (const TGameRules::TCell& Cell : TGameRules::PrefillCells(FRules.Level(), [this](int R) { return Draw(R); }))
        FBoard.Prefill(Cell.Col, Cell.Row);
  }

  bool RoundDone() const {
    switch (FGame.GameType) {
      case gtSpeed:
        return FRules.SpeedRoundDone(FScore);
      case gtTime:
        return FRules.TimeRoundDone();
      default:
        return TGameRules::CleanRoundDone(FBoard.Field().IsCleaned());
    }
  }

  // The game-over test: at a brick's spawn, its place taken; in a Time game, the clock
  // ran out where the recording says so.
  bool TestGameOver() {
    if (FGameOver) return true;
    bool Over = FBoard.HasBrick() && FBoard.SpawnBlocked();
    uint8_t Command = 0;
    if (FGame.GameType == gtTime && EventDue(FBoard.HasBrick() ? epAtSpawn : epAfterBrick, Command) &&
        Command == cmdTimeUp) {
      ++FPosition;
      Over = true;
    }
    FGameOver = Over;
    return Over;
  }

  bool StepEndsRound() { return RoundDone() || TestGameOver() || FAborted; }

  // One brick's life; false when the recording does not come to an end.
  bool Perform() {
    FBoard.Spawn();
    if (TestGameOver()) return true;
    FBoard.SetShown(true);
    GenerateBrick();
    const TBoardSettings Settings{FGame.RotationClockwise, FGame.Speed};
    int Frames = 0;
    while (!FBoard.Landed()) {
      ++Frames;
      if (++FFrames > FrameLimit) return false;
      if (FBoard.Step(*this, true, Settings).Aborted) {
        FAborted = true;
        break;
      }
    }
    FCounter.FallingFrames(Frames);
    if (!FAborted) Settle();
    ReplayDueEvents();
    FBoard.ClearCommands();
    FBoard.Release();
    return true;
  }

  void Settle() {
    const int Kind = FBoard.Kind();
    const TSettledBrick Settled = FBoard.Settle();
    FBoard.SetShown(false);
    FScore += TGameRules::BrickPoints;
    int Rows = 0;
    for (int K = 0; K < 4; ++K)
      if (Settled.Full[static_cast<size_t>(K)]) {
        ++Rows;
        FBoard.Field().ClearRow(Settled.Line - 3 + K);
      }
    int Closed = 0;
    for (TStackGap Gap = FBoard.LowestGap(); Gap.Height > 0; Gap = FBoard.LowestGap()) {
      FBoard.CloseGap(Gap);
      Closed += Gap.Gap;
    }
    if (Closed > 0) FRules.AddRowsDone(Closed);
    if (Rows > 0) FScore += TGameRules::RowPoints(Rows);
    FCounter.BrickSettled(Kind, Rows, FScore);
  }
};

}  // namespace

std::optional<TGameStats> GameStatsOfRecording(const std::string& KeptGame) {
  TKeptGame Game;
  if (ReadKeptGame(KeptGame, Game) != TKeptGameFault::None) return std::nullopt;
  TReplayedGame Replay(Game);
  if (!Replay.Play()) return std::nullopt;
  return Replay.Stats();
}
