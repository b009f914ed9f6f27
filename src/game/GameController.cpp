#include "game/GameController.h"

#include "support/Host.h"

TvlGameController::TvlGameController(TComponent* AOwner) : TComponent(AOwner) { FPlaying = false; }

// Handlers may replace events while they run (the rules swap the round test), so the
// handler is copied before the call and the one being run stays alive until it returns.
void TvlGameController::Notify(const TNotifyEvent& Event) {
  if (!Event) return;
  const TNotifyEvent Handler = Event;
  Handler(this);
}

bool TvlGameController::Ask(const TTestEvent& Event) {
  bool Result = false;
  if (!Event) return Result;
  const TTestEvent Handler = Event;
  Handler(this, Result);
  return Result;
}

void TvlGameController::DoInitGame() {
  FGameOver = false;
  Notify(OnInitGame);
}

void TvlGameController::DoInitLevel() { Notify(OnInitLevel); }
void TvlGameController::DoInitRound() { Notify(OnInitRound); }
void TvlGameController::DoInitTry() { Notify(OnInitTry); }
void TvlGameController::DoRoundCompleted() { Notify(OnRoundCompleted); }

bool TvlGameController::DoTestGameOver() {
  if (FGameOver) return true;
  if (Ask(OnTestGameOver)) FGameOver = true;
  return FGameOver;
}

bool TvlGameController::DoTestTryFailed() { return Ask(OnTestTryFailed); }
bool TvlGameController::DoTestRoundCompleted() { return Ask(OnTestRoundCompleted); }

void TvlGameController::Abort() { FAborted = true; }
void TvlGameController::SetGameOver() { FGameOver = true; }

bool TvlGameController::StepEndsRound() {
  return DoTestTryFailed() || DoTestRoundCompleted() || DoTestGameOver() || FAborted ||
         host::Host().Terminated();
}

void TvlGameController::Play() {
  FAborted = false;
  // A game that ends by an exception (reported by whoever handles it, a score list that
  // cannot take the entry, say) still finishes: its board goes, and the screen behind it
  // comes back.
  try {
    if (!PlayRounds()) return;
  } catch (...) {
    FPlaying = false;
    Notify(OnGameFinished);
    throw;
  }
  Notify(OnGameFinished);
}

bool TvlGameController::PlayRounds() {
  bool NeedLevel = true;
  bool NeedTry = true;
  DoInitGame();
  do {
    if (NeedLevel) {
      DoInitLevel();
      NeedLevel = false;
    }
    DoInitRound();
    if (NeedTry) DoInitTry();
    NeedTry = false;
    do {
      FPlaying = true;
      Notify(OnPerform);
      host::Host().ProcessMessages();
    } while (!StepEndsRound());
    // The application is closing: leave at once, without any further event.
    if (host::Host().Terminated()) return false;
    Notify(AfterRound);
    // The tests are asked again: AfterRound may have changed the answers, and a round
    // that completed on the step that ended the game still counts.
    if (DoTestTryFailed()) {
      NeedTry = true;
    } else if (DoTestRoundCompleted()) {
      DoRoundCompleted();
      NeedTry = true;
    }
  } while (!FGameOver && !FAborted);
  FPlaying = false;
  if (!FAborted) Notify(OnGameOver);
  return true;
}
