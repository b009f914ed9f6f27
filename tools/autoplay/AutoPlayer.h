#pragma once
// A player for tests and for recording the demonstration: it watches the well and the
// falling brick and steers only by queueing the board's commands, as the keys do. For
// every new brick it picks a placement (AutoPlanner), then turns the brick, slides it
// and drops it, one command after the other as the brick carries them out.
#include <cstdint>

#include "AutoPlanner.h"

class TAutoPlayer {
 public:
  TAutoPlayer();
  ~TAutoPlayer();
  TAutoPlayer(const TAutoPlayer&) = delete;
  TAutoPlayer& operator=(const TAutoPlayer&) = delete;

  // Looks at the board every IntervalMs on the window system's timer.
  void Start(uint32_t IntervalMs = 10);
  void Stop();
  bool Running() const { return FTimer != 0; }

  // One look at the board: queues what the falling brick needs next, if anything.
  void Tick();

  // After this many bricks the player stops aiming and drops every brick where it
  // appears, so that a game comes to its end soon; -1 never gives up.
  int GiveUpAfterBricks = -1;
  // Bricks the player has aimed (or dropped, once it has given up).
  int BricksHandled() const { return FBricksHandled; }
  // Commands queued so far.
  int CommandsQueued() const { return FCommandsQueued; }

 private:
  uintptr_t FTimer = 0;
  int FBrick = -1;  // the board's count of the brick being steered
  autoplay::TPlacement FPlan;
  autoplay::TBrickShape FShape;
  bool FDone = false;
  int FTurnTries = 0;
  int FSlideTries = 0;
  int FBricksHandled = 0;
  int FCommandsQueued = 0;

  void Queue(int Code);
  void PlanNewBrick();
  void Replan(unsigned AllowedFrames);
  autoplay::TWell ReadWell() const;
};
