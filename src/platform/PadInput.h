#pragma once
// Turns the raw state of a game controller (buttons going down and up, the left
// stick's position) into button presses for the program, with held directions
// repeating as a held key does. Shared by the real controllers and the scripted ones,
// so both behave alike.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/Gamepad.h"

class TPadInput {
 public:
  // Held directions repeat after RepeatDelay, then every RepeatInterval (ms), unless
  // the program sets a repeat of its own (SetRepeat).
  static constexpr uint32_t RepeatDelay = 400;
  static constexpr uint32_t RepeatInterval = 60;
  // How far the stick must be pushed (of 32767) to count as a direction, and how far it
  // must come back to let go of it, so that a stick resting near the edge does not
  // chatter.
  static constexpr int StickPress = 16000;
  static constexpr int StickRelease = 12000;

  explicit TPadInput(std::function<void(TPadButton)> Press);
  ~TPadInput();
  TPadInput(const TPadInput&) = delete;
  TPadInput& operator=(const TPadInput&) = delete;

  // The repeat of held directions for every controller, now and later (ms); the
  // player's own key repeat sets it, so that keys and controllers repeat alike.
  static void SetRepeat(uint32_t Delay, uint32_t Interval);
  static uint32_t Delay() { return SharedDelay; }
  static uint32_t Interval() { return SharedInterval; }
  // Every controller lets go of what is held, without presses: the game's window lost
  // the focus, and a direction still held when it comes back must not go on repeating.
  // A direction acts again when its button or the stick is next pushed.
  static void ReleaseAll();

  // A button of the controller went down or up at Now (ms).
  void Button(TPadButton Button, bool Down, uint32_t Now);
  // The left stick moved: Horizontal is the x axis (else y); Value from -32768 (left,
  // up) to 32767 (right, down).
  void Stick(bool Horizontal, int Value, uint32_t Now);
  // Sends the repeats that are due by Now.
  void Tick(uint32_t Now);
  // Lets go of everything without presses (the controller was unplugged).
  void Reset();
  // Some direction is held, so Tick has work to do.
  bool Holding() const;

 private:
  static constexpr int Directions = 4;  // Up, Down, Left, Right
  struct THeld {
    bool Button = false, Stick = false;
    uint32_t NextRepeat = 0;
  };
  std::function<void(TPadButton)> FPress;
  std::array<THeld, Directions> FHeld{};
  static inline uint32_t SharedDelay = RepeatDelay, SharedInterval = RepeatInterval;

  static int DirectionIndex(TPadButton Button);
  void Hold(int Direction, bool FromButton, bool Down, uint32_t Now);
};
