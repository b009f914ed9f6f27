#pragma once
// The rules of the game: the game types, the levels and their speeds, how each round
// starts and ends, when the game is over and what happens between rounds. The form is
// never shown; it owns the game flow controller TheGame, whose events it answers, the
// Time round's ticker and the player, and it drives the board it is given: the board
// form and its model.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Controls.h"

class TGameForm;
class TKubelioPlayer;
class TvlGameController;

// Game types.
enum : uint8_t { gtSpeed = 0, gtTime = 1, gtClean = 2 };

class TGameLogicForm : public TForm {
 public:
  explicit TGameLogicForm(TComponent* AOwner);
  ~TGameLogicForm() override;

  // Components (owned by the form).
  TvlGameController* TheGame = nullptr;
  TTimer* TimeTicker = nullptr;

  // 0 Speed, 1 Time, 2 Clean. Points the round test at the type's test; another value
  // is stored without changing the test.
  uint8_t GameType() const { return FGameType; }
  void SetGameType(int Type);

  // The current level (0-based), written by the main window's level labels between
  // games and raised by completed rounds; the level the running game began at.
  int Level = 0;
  int StartLevel = 0;
  // The Time round's 50-ms ticks, rows counted, goal and limit (seconds).
  int TimeTicks = 0;
  int RowsDone = 0;
  int RowsGoal = 0;
  int TimeLimit = 0;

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
  void SetTimeGoal(int L);
  void SetRowsDone(int Count);
  void SetTimeTicks(int Count);
  // A fresh, empty board shown at the game frame rate with the invisible cursor.
  void ResetBoard();

  TKubelioPlayer& Player() { return *FPlayer; }
  // Whole seconds since the running (or last) game began.
  int SecondsPlayed() const;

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
  // The Time round's limit has been reached: the time gauge is at the finish line.
  bool TimeUp() const;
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

  uint8_t FGameType = gtSpeed;
  // Level increase switched off for the running game (read at its start).
  bool FLevelIncreaseDisabled = false;
  // The tick count when the running game began.
  uint32_t FGameStartTick = 0;
  // Where the time gauge stands (also kept when the main window shows no gauge).
  int FTimeGaugeTop = 400;
  std::unique_ptr<TKubelioPlayer> FPlayer;
  TGameForm* FBoard = nullptr;
};

// The one rules form, set while it exists.
extern TGameLogicForm* GameLogicForm;
