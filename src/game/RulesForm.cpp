#include "game/RulesForm.h"

#include <algorithm>

#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/ShellLink.h"
#include "game/Sounds.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "support/ErrorReports.h"
#include "support/Host.h"
#include "support/PumpUntil.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"

TGameLogicForm* GameLogicForm = nullptr;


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
  const int Kind = TGameRules::DrawKind(Player().Score, Random);
  if (Kind < 0)
    RuntimeWarning("GenerateBrick", "Illegal value");
  else
    Model.SetNextKind(Kind);
}

void TGameLogicForm::SetGameType(int Type) {
  FRules.SetGameType(Type);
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
  const TLevelSpeeds Speeds = TGameRules::LevelSpeeds(L, GameSettings().Speed);
  FBoard->Model().SetSpeeds(Speeds.Fall, Speeds.Side);
}

void TGameLogicForm::SetRowsDone(int Count) {
  FRules.SetRowsDone(Count);
  ShowGauges();
}

void TGameLogicForm::SetTimeTicks(int Count) {
  FRules.SetTimeTicks(Count);
  ShowGauges();
}

void TGameLogicForm::ShowGauges() {
  // A gauge is moved only once the round has its goal and its limit.
  if (TSprite* Gauge = Shell().RowsSprite(); Gauge && FRules.RowsGoal() > 0) Gauge->SetTop(FRules.RowsGaugeTop());
  if (TSprite* Gauge = Shell().TimeSprite(); Gauge && FRules.TimeLimit() > 0) Gauge->SetTop(FRules.TimeGaugeTop());
}

void TGameLogicForm::TimeTickerTimer(TObject*) {
  for (int Tick = 0; Tick < TimeTicksPerTick; ++Tick) FRules.TimeTick(FBoard && FBoard->BoardRunning());
  ShowGauges();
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
  if (TheGame->Replaying()) {
    Seed = DemoRecorder().GameSeed();
  } else {
    Randomize();
    DemoRecorder().SetGameSeed(Seed);
  }
  // The score goes back to 0 before the first brick is drawn: the kinds' weights
  // depend on the score, and a replay starts from 0 whatever the last game reached.
  Player().SetScore(0);
  // A brick code typed before the game forces its first brick.
  if (TheGame->Replaying())
    ReplayDueEvents();
  else if (FBoard->Model().ForcedNextKind() != -1)
    DemoRecorder().RecordEvent(static_cast<uint8_t>(cmdForceKind + FBoard->Model().ForcedNextKind()), epAfterBrick);
  GenerateBrick();
  FBoard->MouseSteering = false;
  // One setting for the whole game, as its recording keeps it: a change of the menu
  // mark during a game counts from the next game on.
  FRules.StartGame(LevelIncreaseDisabled(TheGame->Replaying()), host::Host().GetTickCount());
  FStats.StartGame(GameType(), Level());
}

void TGameLogicForm::ReplayDueEvents() {
  IDemoRecorder& Recorder = DemoRecorder();
  uint8_t Command = 0;
  while (Recorder.EventDue(epAfterBrick, Command) && Command != cmdTimeUp) {
    if (Command >= cmdForceKind && Command <= cmdForceKindLast)
      FBoard->Model().ForceNextKind(Command - cmdForceKind);
    else if (Command == cmdAbort)
      TheGame->Abort();
    Recorder.NextAction();
  }
}

void TGameLogicForm::TheGameInitRound(TObject*) {
  Shell().ShowLevel(Level());
  FStats.RoundStarted(Level());
  const bool NewBoard = FRules.RoundStartsAfresh();
  if (NewBoard) ResetBoard();
  switch (GameType()) {
    case gtSpeed:
      SetLevelSpeed(Level());
      break;
    case gtTime:
      SetLevelSpeed(Level());
      FRules.StartTimeRound();
      ShowGauges();
      if (TSprite* Gauge = Shell().RowsSprite()) Gauge->Show();
      if (TSprite* Gauge = Shell().TimeSprite()) Gauge->Show();
      break;
    case gtClean:
      SetLevelSpeed(Level());
      for (const TGameRules::TCell& Cell : TGameRules::PrefillCells(Level(), Random))
        FBoard->PrefillCell(Cell.Col, Cell.Row);
      break;
    default:
      break;
  }
  if (NewBoard) WipeInBoard();
  if (GameType() == gtTime) TimeTicker->SetEnabled(true);
}

void TGameLogicForm::WipeInBoard() {
  // Hiding and showing the panel replays its show sequence, which wipes the fresh
  // board in; the round starts when the wipe has ended.
  TGfxPanel* Panel = FBoard->GamePanel;
  Panel->Hide();
  Panel->Show();
  host::PumpUntil([this, Panel] {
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

  const bool Ended = host::PumpUntil([this, &Board] { return Board.Model().Landed() || TheGame->Aborted(); });
  FStats.FallingFrames(Board.FallingFrames());
  if (!Ended) return;
  if (!TheGame->Replaying()) Board.RecordEventsAfterBrick();

  if (!TheGame->Aborted()) {
    PlayBrickSettledSound();
    Board.Settling = true;
    SettleBrick();
    Board.Settling = false;
  }
  // What happened in the game while the brick settled (a code typed, an abort).
  if (TheGame->Replaying()) ReplayDueEvents();
  Board.Model().ClearCommands();
  Board.ReleaseBrick();
}

void TGameLogicForm::AddScore(int Points) { Player().SetScore(Player().Score + Points); }

void TGameLogicForm::SettleBrick() {
  if (!FBoard->CurrentBrick()) return;
  const int Kind = FBoard->Model().Kind();
  FBoard->SettleCells();
  AddScore(TGameRules::BrickPoints);
  int RowsClosed = 0;
  const int Rows = FBoard->ClearFullRows(RowsClosed);
  if (host::Host().Terminated()) return;
  if (RowsClosed > 0) SetRowsDone(FRules.RowsDone() + RowsClosed);
  if (Rows > 0) AddScore(TGameRules::RowPoints(Rows));
  FStats.BrickSettled(Kind, Rows, Player().Score);
}

void TGameLogicForm::TheGameTestGameOver(TObject*, bool& Result) {
  if (FBoard->Model().HasBrick()) Result = FBoard->Model().SpawnBlocked();
  if (GameType() == gtTime && TimeRanOut()) Result = true;
}

bool TGameLogicForm::TimeRanOut() {
  // Asked when a brick has just been placed, and after each brick.
  const int Phase = FBoard->CurrentBrick() ? epAtSpawn : epAfterBrick;
  IDemoRecorder& Recorder = DemoRecorder();
  if (TheGame->Replaying()) {
    // A replay's clock is the recording: time runs out exactly where it ran out in
    // the game, however the replay's timer ticks.
    uint8_t Command = 0;
    if (!Recorder.EventDue(Phase, Command) || Command != cmdTimeUp) return false;
    Recorder.NextAction();
    return true;
  }
  if (!FRules.TimeUp()) return false;
  Recorder.RecordEvent(cmdTimeUp, Phase);
  return true;
}

void TGameLogicForm::TheGameTestTryCompletedWhenSpeed(TObject*, bool& Result) {
  Result = FRules.SpeedRoundDone(Player().Score);
}

void TGameLogicForm::TheGameTestTryCompletedWhenTime(TObject*, bool& Result) { Result = FRules.TimeRoundDone(); }

void TGameLogicForm::TheGameTestTryCompletedWhenCleaning(TObject*, bool& Result) {
  Result = TGameRules::CleanRoundDone(FBoard->Model().Field().IsCleaned());
}

void TGameLogicForm::TheGameAfterRound(TObject*) {
  if (GameType() == gtTime) TimeTicker->SetEnabled(false);
  if (GameType() != gtSpeed) FBoard->Model().ClearCommands();
}

void TGameLogicForm::TheGameRoundCompleted(TObject*) {
  switch (GameType()) {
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
  FStats.RoundCompleted();
  FRules.RoundCompleted();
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
  // The game's length ends here; the pause and the name entry are not part of it.
  const uint32_t EndedAt = host::Host().GetTickCount();
  FBoard->GamePanel->SetFramesPerSec(0);
  FBoard->ShowGameOver(true);
  host::Host().ProcessMessages();
  Delay(1000);
  if (TheGame->Replaying()) return;
  // "New" during the pause ends it at once (the score still goes to the list).
  Wait(10, [this] { return TheGame->Aborted(); });
  if (EscapeRequested()) return;
  TGameResult Result = FRules.Result(Player().Score, TheGame->Aborted(), EndedAt);
  Result.KeptGame = DemoRecorder().KeptGame();
  Shell().GameOver(Result);
}

void TGameLogicForm::TheGameGameFinished(TObject*) {
  TimeTicker->SetEnabled(false);
  if (TSprite* Gauge = Shell().RowsSprite()) Gauge->Hide();
  if (TSprite* Gauge = Shell().TimeSprite()) Gauge->Hide();
  FBoard->GamePanel->Hide();
  if (TSImage* Preview = Shell().NextBrickImage()) Preview->Hide();
}
