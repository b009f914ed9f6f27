#pragma once
// The rules form (TGameLogicForm): the game flow controller's events, the waits of a game
// and what they show. The rules themselves (levels, speeds, round tests, points, the
// Time round's clock, the result) are the plain model TGameRules, which this form drives
// with the time and the events. The form is never shown; it owns the game flow
// controller TheGame, the Time round's ticker and the player, and it drives the board it
// is given: the board form and its model.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/GameRules.h"
#include "game/GameStats.h"
#include "platform/Controls.h"

class TGameForm;
class TKubelioPlayer;
class TvlGameController;

class TGameLogicForm : public TForm {
 public:
  explicit TGameLogicForm(TComponent* AOwner);
  ~TGameLogicForm() override;

  // Components (owned by the form).
  TvlGameController* TheGame = nullptr;
  TTimer* TimeTicker = nullptr;
  // The Time round's clock moves this many ticks at each tick of TimeTicker: a recording
  // watched at twice its pace runs its clock twice as fast.
  int TimeTicksPerTick = 1;

  // The rules' state: type, levels, the Time round's clock. Read it here; change it
  // through the form's methods, which also show the change.
  const TGameRules& Model() const { return FRules; }

  // 0 Speed, 1 Time, 2 Clean. Points the round test at the type's test; another value
  // is stored without changing the test.
  uint8_t GameType() const { return FRules.GameType(); }
  void SetGameType(int Type);
  // The level (0-based) the next game begins at: the main window's level labels choose
  // it between games; completed rounds raise it.
  int Level() const { return FRules.Level(); }
  void SelectLevel(int Level) { FRules.SelectLevel(Level); }

  // The board the rules drive; it answers to TheGame from then on. Set once, after both
  // forms are made.
  void SetBoard(TGameForm* Board);
  TGameForm& Board() { return *FBoard; }

  // Draws the next brick's kind into the board model (or takes the forced kind): one
  // random draw per brick, weighted by the score.
  void GenerateBrick();
  // Settles the landed brick, clears the rows it completed and awards the points.
  void SettleBrick();
  // The level's fall and side speeds, set into the board model.
  void SetLevelSpeed(int L);
  // The Time round's rows and ticks, with their gauges.
  void SetRowsDone(int Count);
  void SetTimeTicks(int Count);
  // A fresh, empty board shown at the game frame rate with the invisible cursor.
  void ResetBoard();

  TKubelioPlayer& Player() { return *FPlayer; }
  // The statistics of the game running or played last, counted as it went.
  const TGameStats& Stats() const { return FStats.Stats(); }

  // Controller events.
  void TheGameInitGame(TObject* Sender);
  void TheGameInitRound(TObject* Sender);
  void TheGameInitTry(TObject* Sender);
  void TheGamePerform(TObject* Sender);
  void TheGameTestGameOver(TObject* Sender, bool& Result);
  void TheGameTestTryCompletedWhenSpeed(TObject* Sender, bool& Result);
  void TheGameTestTryCompletedWhenTime(TObject* Sender, bool& Result);
  void TheGameTestTryCompletedWhenCleaning(TObject* Sender, bool& Result);
  void TheGameAfterRound(TObject* Sender);
  void TheGameRoundCompleted(TObject* Sender);
  void TheGameGameOver(TObject* Sender);
  void TheGameGameFinished(TObject* Sender);
  void TimeTickerTimer(TObject* Sender);

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);

 private:
  // Moves the Time round's gauges to where the rules say they stand.
  void ShowGauges();
  // The game-over test's clock: in a game the gauge (recorded when it has run out), in
  // a replay the recording.
  bool TimeRanOut();
  // During a replay: carries out the recorded game events of the present moment (typed
  // brick codes, an abort while the brick settled).
  void ReplayDueEvents();
  // Shows a message between rounds without disturbing the game's random draws.
  void ShowRoundMessage(const std::function<void()>& Show);
  // The Clean round's pre-filled cells in the bottom Rows rows.
  void PrefillRows(int Rows);
  // Shows the board panel again so that it wipes in; returns when the wipe has ended.
  void WipeInBoard();
  void AddScore(int Points);

  TGameRules FRules;
  TGameStatsCounter FStats;
  std::unique_ptr<TKubelioPlayer> FPlayer;
  TGameForm* FBoard = nullptr;
};

// The one rules form, set while it exists.
// Global because it is one of the program's named forms: start-up, the whole-program
// tools and the tests find the form by this name. Inside the program only its own
// layer reads it; the other layers are handed the form when the forms are joined.
extern TGameLogicForm* GameLogicForm;
