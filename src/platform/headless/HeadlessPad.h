#pragma once
// Scripted input that the headless backend's queue does not cover: a game controller
// whose buttons and stick are pressed and held at given moments on the virtual clock,
// and the main window losing and regaining the keyboard focus. The main form hears
// them exactly as it hears a real controller and a real window.
#include <cstdint>

#include "platform/PadInput.h"
#include "platform/headless/HeadlessBackend.h"

class THeadlessPad {
 public:
  explicit THeadlessPad(THeadlessBackend& Backend);
  ~THeadlessPad();
  THeadlessPad(const THeadlessPad&) = delete;
  THeadlessPad& operator=(const THeadlessPad&) = delete;

  // Button goes down at the tick count At and comes up HoldMs later (0: at once).
  void QueueButton(TPadButton Button, uint32_t At, uint32_t HoldMs = 0);
  // The left stick is pushed to Value (-32768 to 32767) on one axis at At and comes
  // back to the middle HoldMs later.
  void QueueStick(bool Horizontal, int Value, uint32_t At, uint32_t HoldMs = 0);
  // The controller is unplugged at At.
  void QueueUnplug(uint32_t At);

 private:
  THeadlessBackend& FBackend;
  TPadInput FInput;
  uintptr_t FRepeatTimer = 0;
};

// The main window loses (In false) or regains the keyboard focus at At.
void QueueMainWindowFocus(THeadlessBackend& Backend, bool In, THeadlessBackend::TAt At = {});
