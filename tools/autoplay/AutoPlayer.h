#pragma once
// A player for tests and for recording the demonstration: it watches the well and the
// falling brick and steers only by the board's commands, queued for the brick's next
// frame or given as the player's keys give them. For every new brick it picks a
// placement (AutoPlanner), then turns the brick, slides it and drops it, one command
// after the other as the brick carries them out.
#include <cstdint>
#include <functional>
#include <random>

#include "AutoPlanner.h"

class TAutoPlayer {
 public:
  TAutoPlayer();
  ~TAutoPlayer();
  TAutoPlayer(const TAutoPlayer&) = delete;
  TAutoPlayer& operator=(const TAutoPlayer&) = delete;

  // Looks at the board every IntervalMs on the window system's timer; with Jitter set,
  // after a random 1 to Jitter ms each time instead, so that its commands come at every
  // moment between two frames of the board.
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
  // Commands given so far.
  int CommandsQueued() const { return FCommandsQueued; }
  // Gives a command as the player does (a key); unset, commands are queued for the
  // brick's next frame, as the demonstration was recorded.
  std::function<void(int Code)> Press;
  // The longest random pause between two looks in ms (0: the fixed interval), and the
  // seed of its draws.
  uint32_t Jitter = 0;
  uint32_t JitterSeed = 1;

 private:
  uintptr_t FTimer = 0;
  uint32_t FInterval = 10;
  std::mt19937 FDice;
  int FBrick = -1;  // the board's count of the brick being steered
  autoplay::TPlacement FPlan;
  autoplay::TBrickShape FShape;
  bool FDone = false;
  int FTurnTries = 0;
  int FSlideTries = 0;
  int FBricksHandled = 0;
  int FCommandsQueued = 0;

  void Queue(int Code);
  void Look();
  void PlanNewBrick();
  void Replan(unsigned AllowedFrames);
  autoplay::TWell ReadWell() const;
};
