#pragma once
// The shape of a game: a game is a sequence of rounds, a round a sequence of tries, and
// a try is played by calling the perform step over and over while the message queue is
// handled between steps. Everything specific to the game is plugged in through the
// events, which the rules form assigns.
#include "platform/Controls.h"

// A question to the game; Result comes preset to false, so an empty handler answers no.
using TTestEvent = std::function<void(TObject* Sender, bool& Result)>;

class TvlGameController : public TComponent {
 public:
  explicit TvlGameController(TComponent* AOwner);

  // Runs one whole game; returns when it is over, aborted, or the application is
  // terminating. Other handlers run meanwhile, inside the message handling.
  void Play();
  // Ends the game once the current perform step has returned.
  void Abort();
  // Makes the game end after the current round.
  void SetGameOver();
  bool Playing() const { return FPlaying; }
  bool Aborted() const { return FAborted; }
  bool GameOver() const { return FGameOver; }
  // The game is the built-in demonstration or a replay: the board takes its commands
  // from the recording and the keys that steer are ignored. The run that plays the
  // recording sets it around the game.
  bool Replaying() const { return FReplaying; }
  void SetReplaying(bool Value) { FReplaying = Value; }

  virtual void DoInitGame();
  virtual void DoInitLevel();
  virtual void DoInitRound();
  virtual void DoInitTry();
  virtual void DoRoundCompleted();
  // Answers true without asking once the game is over; a true answer of
  // OnTestGameOver makes the game over until the next game.
  virtual bool DoTestGameOver();
  virtual bool DoTestTryFailed();
  virtual bool DoTestRoundCompleted();

  TNotifyEvent OnInitGame;
  TNotifyEvent OnInitLevel;
  TNotifyEvent OnInitRound;
  TNotifyEvent OnInitTry;
  TNotifyEvent OnPerform;
  TTestEvent OnTestTryFailed;
  TTestEvent OnTestRoundCompleted;
  TTestEvent OnTestGameOver;
  TNotifyEvent OnGameOver;
  TNotifyEvent OnGameFinished;
  TNotifyEvent AfterRound;
  TNotifyEvent OnRoundCompleted;

 protected:
  bool FAborted = false;
  bool FPlaying = false;
  bool FGameOver = false;
  bool FReplaying = false;

  void Notify(const TNotifyEvent& Event);
  bool Ask(const TTestEvent& Event);

 private:
  // The inner loop's exit test, in its order; the first true answer ends it.
  bool StepEndsRound();
  // The game's rounds up to its game-over event; false when the application is closing.
  bool PlayRounds();
};
