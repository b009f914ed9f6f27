#pragma once
// Drives the game's own key repeat for a window: follows the player's repeat timing,
// leaves out the desktop's repeats of a held key while the own repeat is on, and
// presses the held sideways moves again on a timer of the window's.
#include <cstdint>
#include <functional>

#include "app/InputOptions.h"

class TComponent;
class TTimer;

class TKeyRepeatDriver {
 public:
  // The timer (named "KeyRepeatTimer") belongs to Owner; Carry carries out a key that
  // is pressed again.
  TKeyRepeatDriver(TComponent* Owner, std::function<void(uint16_t Key)> Carry);

  // Key went down: true when the press is to be carried out. Takes the player's present
  // repeat timing first (the options may have changed since the last press).
  bool Press(uint16_t Key);
  void Release(uint16_t Key);
  // The keys held will not be heard let go (the focus went elsewhere).
  void ReleaseAll();
  // Times the timer for the next repeat due, or stops it.
  void Schedule();
  // The timer that presses held keys again; it runs only while a held key repeats.
  const TTimer& Timer() const { return *FTimer; }

 private:
  void TimerFired();

  TKeyRepeat FKeyRepeat;
  TTimer* FTimer = nullptr;
  std::function<void(uint16_t)> FCarry;
};
