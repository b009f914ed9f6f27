/*
 * Connects the key-repeat logic to a window timer. Press gives it the player's current timing and
 * the current tick count, and Release, ReleaseAll and each timer tick re-time the timer, which
 * runs only while a repeat is due.
 */
#include "app/KeyRepeatDriver.h"

#include <algorithm>

#include "app/PlayerSettings.h"
#include "platform/Timer.h"
#include "support/Host.h"

namespace {

// The keys that repeat while held with the game's own repeat: the sideways moves. A
// held turn, drop or pause acts once.
bool RepeatsWhenHeld(uint16_t Key) {
  // The binding is looked up on every press, so a key rebound on the keys page repeats or stops
  // repeating at once.
  const std::optional<TBoardAction> Action = PlayerSettings().Keys.ActionFor(Key);
  return Action == TBoardAction::MoveLeft || Action == TBoardAction::MoveRight;
}

}  // namespace

TKeyRepeatDriver::TKeyRepeatDriver(TComponent* Owner, std::function<void(uint16_t Key)> Carry)
    : FCarry(std::move(Carry)) {
  // The timer starts disabled, and only Schedule turns it on.
  FTimer = new TTimer(Owner);
  FTimer->Name = "KeyRepeatTimer";
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer([this](TObject*) { TimerFired(); });
}

bool TKeyRepeatDriver::Press(uint16_t Key) {
  const TInputOptions& Input = PlayerSettings().Input;
  FKeyRepeat.SetTiming(Input.OwnRepeat, static_cast<uint32_t>(Input.RepeatDelay), static_cast<uint32_t>(Input.RepeatInterval));
  return FKeyRepeat.Press(Key, RepeatsWhenHeld(Key), host::Host().GetTickCount());
}

void TKeyRepeatDriver::Release(uint16_t Key) {
  FKeyRepeat.Release(Key);
  Schedule();
}

void TKeyRepeatDriver::ReleaseAll() {
  FKeyRepeat.ReleaseAll();
  Schedule();
}

void TKeyRepeatDriver::Schedule() {
  const std::optional<uint32_t> Wait = FKeyRepeat.UntilNext(host::Host().GetTickCount());
  // A wait of 0, meaning a repeat due now, is raised to 1 ms so the timer still gets a positive
  // interval.
  if (Wait) FTimer->SetInterval(std::max<uint32_t>(*Wait, 1));
  FTimer->SetEnabled(Wait.has_value());
}

void TKeyRepeatDriver::TimerFired() {
  // Every key due at this tick is carried out before the timer is timed for the next repeat.
  for (uint16_t Key : FKeyRepeat.Due(host::Host().GetTickCount())) FCarry(Key);
  Schedule();
}
