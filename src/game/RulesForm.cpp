#include "game/RulesForm.h"

#include <algorithm>

#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/ShellLink.h"
#include "game/Sounds.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "support/ErrorReports.h"
#include "support/Host.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"

TGameLogicForm* GameLogicForm = nullptr;

namespace {

// Points the score must reach for each round of a Speed game, counted from the level
// the game began at.
constexpr int SpeedThresholds[] = {1000, 2500, 5000, 7500, 10000, 12000, 14000};

// The Time round gauges climb from this top to the finish line.
constexpr int GaugeStart = 400;
constexpr int GaugeFinish = 80;
constexpr int GaugeTravel = 320;

// Points for the rows one brick completes (index: number of rows).
constexpr int RowAwards[5] = {0, 50, 100, 200, 400};
constexpr int SettleAward = 5;

}  // namespace

TGameLogicForm::TGameLogicForm(TComponent* AOwner) : TForm(AOwner) {
  GameLogicForm = this;
  Name = "GameLogicForm";

  TheGame = new TvlGameController(this);
  TheGame->Name = "TheGame";
  TheGame->OnInitGame = [this](TObject* S) { TheGameInitGame(S); };
  TheGame->OnInitRound = [this](TObject* S) { TheGameInitRound(S); };
  TheGame->OnInitTry = [this](TObject* S) { TheGameInitTry(S); };
  TheGame->OnPerform = [this](TObject* S) { TheGamePerform(S); };
  TheGame->OnTestGameOver = [this](TObject* S, bool& R) { TheGameTestGameOver(S, R); };
  TheGame->AfterRound = [this](TObject* S) { TheGameAfterRound(S); };
  TheGame->OnRoundCompleted = [this](TObject* S) { TheGameRoundCompleted(S); };
  TheGame->OnGameOver = [this](TObject* S) { TheGameGameOver(S); };
  TheGame->OnGameFinished = [this](TObject* S) { TheGameGameFinished(S); };
  TheGame->Loaded();

  TimeTicker = new TTimer(this);
  TimeTicker->Name = "TimeTicker";
  TimeTicker->SetEnabled(false);
  TimeTicker->SetInterval(50);
  TimeTicker->SetOnTimer([this](TObject* S) { TimeTickerTimer(S); });
  TimeTicker->Loaded();

  Loaded();
  FormCreate(this);
}

TGameLogicForm::~TGameLogicForm() {
  FormDestroy(this);
  if (GameLogicForm == this) GameLogicForm = nullptr;
}

void TGameLogicForm::FormCreate(TObject*) {
  FPlayer = std::make_unique<TKubelioPlayer>();
  SetGameType(gtSpeed);
}

void TGameLogicForm::FormDestroy(TObject*) {
  // The ticker may not fire into a half-destroyed form.
  TimeTicker->SetEnabled(false);
  FPlayer.reset();
}

void TGameLogicForm::SetBoard(TGameForm* Board) {
  FBoard = Board;
  if (FBoard) FBoard->SetGame(TheGame);
}

void TGameLogicForm::GenerateBrick() {
  TBoardModel& Model = FBoard->Model();
  if (Model.TakeForcedKind()) return;
  const int Score = Player().Score;
  const int Kind = KindOfDraw(Score, Random(KindWeightTotal(Score)));
  if (Kind < 0)
    RuntimeWarning("GenerateBrick", "Illegal value");
  else
    Model.NextKind = Kind;
}

void TGameLogicForm::SetGameType(int Type) {
  FGameType = static_cast<uint8_t>(Type);
  switch (Type) {
    case gtSpeed:
      TheGame->OnTestRoundCompleted = [this](TObject* S, bool& R) { TheGameTestTryCompletedWhenSpeed(S, R); };
      break;
    case gtTime:
      TheGame->OnTestRoundCompleted = [this](TObject* S, bool& R) { TheGameTestTryCompletedWhenTime(S, R); };
      break;
    case gtClean:
      TheGame->OnTestRoundCompleted = [this](TObject* S, bool& R) {
        TheGameTestTryCompletedWhenCleaning(S, R);
      };
      break;
    default:
      break;
  }
}

void TGameLogicForm::SetLevelSpeed(int L) {
  static constexpr int Fall[] = {2, 3, 5, 8, 10, 12, 14, 16, 18};
  static constexpr int Side[] = {2, 2, 4, 4, 8, 8, 8, 8, 8};
  const int Index = std::clamp(L, 0, 8);
  int& FallSpeed = FBoard->Model().FallSpeed;
  int& SideSpeed = FBoard->Model().SideSpeed;
  FallSpeed = Fall[Index];
  SideSpeed = Side[Index];
  switch (Speed) {
    case 0:
      SideSpeed = std::max(4, std::min(16, SideSpeed));
      break;
    case 1:
      SideSpeed = std::min(16, 2 * SideSpeed);
      FallSpeed = 2 * FallSpeed;
      break;
    case 2:
      SideSpeed = std::min(16, 4 * SideSpeed);
      FallSpeed = 4 * FallSpeed;
      break;
    default:
      break;
  }
}

void TGameLogicForm::SetTimeGoal(int L) {
  static constexpr int Limits[] = {10, 15, 18, 20, 21, 22, 23, 25, 25};
  const int Index = std::clamp(L, 0, 8);
  RowsGoal = L >= 8 ? std::min(12, L + 1) : Index + 1;
  TimeLimit = Limits[Index];
}

void TGameLogicForm::SetRowsDone(int Count) {
  RowsDone = Count;
  if (RowsGoal <= 0) return;
  if (TSprite* Gauge = Shell().RowsSprite())
    Gauge->SetTop(std::max(GaugeFinish, GaugeStart - ((Count + 1) * GaugeTravel) / (RowsGoal + 1)));
}

void TGameLogicForm::SetTimeTicks(int Count) {
  TimeTicks = Count;
  if (TimeLimit <= 0) return;
  // In 64 bits: a count of days must not overflow the product.
  const int64_t Travelled = int64_t{50} * Count * GaugeTravel / 1000 / TimeLimit;
  FTimeGaugeTop = static_cast<int>(std::max<int64_t>(GaugeFinish, GaugeStart - Travelled));
  if (TSprite* Gauge = Shell().TimeSprite()) Gauge->SetTop(FTimeGaugeTop);
}

void TGameLogicForm::TimeTickerTimer(TObject*) {
  // The round's clock stands while the board is paused (the pause key, the window
  // left, a controller pulled out): a pause must not cost the player the round.
  if (FBoard && FBoard->BoardRunning()) SetTimeTicks(TimeTicks + 1);
}

void TGameLogicForm::ResetBoard() {
  FBoard->ClearBoardPictures();
  FBoard->Model().Field().Clear();
  TGfxPanel* Panel = FBoard->GamePanel;
  Panel->SetCursor(crInvisible);
  Panel->SetFramesPerSec(GameFrameRate);
  Panel->Picture().Assign(FBoard->CleanBackground());
  Panel->SaveBackground();
}

void TGameLogicForm::TheGameInitGame(TObject*) {
  FBoard->ShowGameOver(false);
  if (DemoPlaying) {
    Seed = GameSeed;
  } else {
    Randomize();
    GameSeed = Seed;
  }
  // The score goes back to 0 before the first brick is drawn: the kinds' weights
  // depend on the score, and a replay starts from 0 whatever the last game reached.
  Player().SetScore(0);
  // One setting for the whole game, as its recording keeps it: a change of the menu
  // mark during a game counts from the next game on.
  FLevelIncreaseDisabled = LevelIncreaseDisabled();
  // A brick code typed before the game forces its first brick.
  if (DemoPlaying)
    ReplayDueEvents();
  else if (FBoard->Model().ForcedNextKind != -1)
    DemoRecorder().RecordEvent(static_cast<uint8_t>(cmdForceKind + FBoard->Model().ForcedNextKind), epAfterBrick);
  GenerateBrick();
  FBoard->MouseSteering = false;
  StartLevel = Level;
  FGameStartTick = host::Host().GetTickCount();
}

int TGameLogicForm::SecondsPlayed() const {
  return static_cast<int>((host::Host().GetTickCount() - FGameStartTick) / 1000);
}

void TGameLogicForm::ReplayDueEvents() {
  IDemoRecorder& Recorder = DemoRecorder();
  uint8_t Command = 0;
  while (Recorder.EventDue(epAfterBrick, Command) && Command != cmdTimeUp) {
    if (Command >= cmdForceKind && Command <= cmdForceKindLast)
      FBoard->Model().ForcedNextKind = Command - cmdForceKind;
    else if (Command == cmdAbort)
      TheGame->Abort();
    Recorder.NextAction();
  }
}

void TGameLogicForm::TheGameInitRound(TObject*) {
  Shell().ShowLevel(Level);
  const bool NewBoard = FGameType != gtSpeed || Level == StartLevel;
  if (NewBoard) ResetBoard();
  switch (FGameType) {
    case gtSpeed:
      SetLevelSpeed(Level);
      break;
    case gtTime:
      SetLevelSpeed(Level);
      SetTimeGoal(Level);
      SetRowsDone(0);
      SetTimeTicks(0);
      if (TSprite* Gauge = Shell().RowsSprite()) Gauge->Show();
      if (TSprite* Gauge = Shell().TimeSprite()) Gauge->Show();
      break;
    case gtClean:
      SetLevelSpeed(Level);
      PrefillRows(2 * (Level + 1));
      break;
    default:
      break;
  }
  if (NewBoard) WipeInBoard();
  if (FGameType == gtTime) TimeTicker->SetEnabled(true);
}

void TGameLogicForm::PrefillRows(int Rows) {
  // The draws come in exactly this order (one count per row, then its columns), which
  // a replay of the game depends on. The same cell may be drawn twice.
  for (int R = 0; R < Rows; ++R) {
    const int Count = std::max(1, Random(5));
    for (int K = 0; K < Count; ++K) {
      const int Col = Random(10);
      FBoard->PrefillCell(Col, 19 - R);
    }
  }
}

void TGameLogicForm::WipeInBoard() {
  // Hiding and showing the panel replays its show sequence, which wipes the fresh
  // board in; the round starts when the wipe has ended.
  TGfxPanel* Panel = FBoard->GamePanel;
  Panel->Hide();
  Panel->Show();
  PumpUntil([this, Panel] {
    return !Panel->Showing() || (!Panel->FirstPaintPending && !Panel->Wiper().Wiping()) || TheGame->Aborted();
  });
}

void TGameLogicForm::TheGameInitTry(TObject*) { FBoard->Model().ClearCommands(); }

void TGameLogicForm::TheGamePerform(TObject*) {
  TGameForm& Board = *FBoard;
  Board.StartBrick();
  if (TheGame->DoTestGameOver()) return;
  Board.ShowBrick();
  GenerateBrick();
  Board.ShowNextBrick();

  if (!PumpUntil([this, &Board] { return Board.Model().Landed() || TheGame->Aborted(); })) return;
  if (!DemoPlaying) Board.RecordEventsAfterBrick();

  if (!TheGame->Aborted()) {
    PlayBrickSettledSound();
    Board.Settling = true;
    SettleBrick();
    Board.Settling = false;
  }
  // What happened in the game while the brick settled (a code typed, an abort).
  if (DemoPlaying) ReplayDueEvents();
  Board.Model().ClearCommands();
  Board.ReleaseBrick();
}

void TGameLogicForm::AddScore(int Points) { Player().SetScore(Player().Score + Points); }

void TGameLogicForm::SettleBrick() {
  if (!FBoard->CurrentBrick()) return;
  FBoard->SettleCells();
  AddScore(SettleAward);
  int RowsClosed = 0;
  const int Rows = FBoard->ClearFullRows(RowsClosed);
  if (host::Host().Terminated()) return;
  if (RowsClosed > 0) SetRowsDone(RowsDone + RowsClosed);
  if (Rows > 0) AddScore(RowAwards[Rows]);
}

void TGameLogicForm::TheGameTestGameOver(TObject*, bool& Result) {
  if (FBoard->Model().HasBrick()) Result = FBoard->Model().SpawnBlocked();
  if (FGameType == gtTime && TimeRanOut()) Result = true;
}

bool TGameLogicForm::TimeRanOut() {
  // Asked when a brick has just been placed, and after each brick.
  const int Phase = FBoard->CurrentBrick() ? epAtSpawn : epAfterBrick;
  IDemoRecorder& Recorder = DemoRecorder();
  if (DemoPlaying) {
    // A replay's clock is the recording: time runs out exactly where it ran out in
    // the game, however the replay's timer ticks.
    uint8_t Command = 0;
    if (!Recorder.EventDue(Phase, Command) || Command != cmdTimeUp) return false;
    Recorder.NextAction();
    return true;
  }
  if (!TimeUp()) return false;
  Recorder.RecordEvent(cmdTimeUp, Phase);
  return true;
}

bool TGameLogicForm::TimeUp() const {
  if (TSprite* Gauge = Shell().TimeSprite()) return Gauge->Top() <= GaugeFinish;
  return TimeLimit > 0 && FTimeGaugeTop <= GaugeFinish;
}

void TGameLogicForm::TheGameTestTryCompletedWhenSpeed(TObject*, bool& Result) {
  if (FLevelIncreaseDisabled) return;
  const int Round = Level - StartLevel;
  if (Round < 0 || Round >= static_cast<int>(std::size(SpeedThresholds))) return;
  Result = Player().Score >= SpeedThresholds[Round];
}

void TGameLogicForm::TheGameTestTryCompletedWhenTime(TObject*, bool& Result) {
  Result = RowsDone >= RowsGoal;
}

void TGameLogicForm::TheGameTestTryCompletedWhenCleaning(TObject*, bool& Result) {
  Result = FBoard->Model().Field().IsCleaned();
}

void TGameLogicForm::TheGameAfterRound(TObject*) {
  if (FGameType == gtTime) TimeTicker->SetEnabled(false);
  if (FGameType != gtSpeed) FBoard->Model().ClearCommands();
}

void TGameLogicForm::TheGameRoundCompleted(TObject*) {
  switch (FGameType) {
    case gtSpeed:
      TheGame->OnTestRoundCompleted = [this](TObject* S, bool& R) { TheGameTestTryCompletedWhenSpeed(S, R); };
      break;
    case gtTime:
      ShowRoundMessage([] { Shell().ShowTimeRoundText(); });
      break;
    case gtClean:
      ShowRoundMessage([] { Shell().ShowCleanRoundText(); });
      break;
    default:
      break;
  }
  if (!FLevelIncreaseDisabled) ++Level;
}

void TGameLogicForm::ShowRoundMessage(const std::function<void()>& Show) {
  // An aborted game ends without its message.
  if (TheGame->Aborted()) return;
  // The message's typewriter draws sparkles from the game's random generator, as many
  // as the typing makes; the game's own sequence of draws goes on afterwards as if the
  // message had drawn nothing, so that a replay meets the same bricks however the
  // message was typed or hurried.
  const uint32_t GameSeedNow = Seed;
  Show();
  Seed = GameSeedNow;
}

void TGameLogicForm::TheGameGameOver(TObject*) {
  FBoard->GamePanel->SetFramesPerSec(0);
  FBoard->ShowGameOver(true);
  host::Host().ProcessMessages();
  Delay(1000);
  if (DemoPlaying) return;
  // "New" during the pause ends it at once (the score still goes to the list).
  Wait(10, [this] { return TheGame->Aborted(); });
  if (!EscapeRequested()) Shell().EnterTopScore();
}

void TGameLogicForm::TheGameGameFinished(TObject*) {
  TimeTicker->SetEnabled(false);
  if (TSprite* Gauge = Shell().RowsSprite()) Gauge->Hide();
  if (TSprite* Gauge = Shell().TimeSprite()) Gauge->Hide();
  FBoard->GamePanel->Hide();
  if (TSImage* Preview = Shell().NextBrickImage()) Preview->Hide();
}
