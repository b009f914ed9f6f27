#pragma once
// The player's own keys for the board's commands. Each command has up to three keys;
// a key belongs to one command at most. The defaults are the game's own key map.
// Keys are the virtual-key codes the window hands the main window (13 Enter, 27
// Escape, 37 to 40 the arrows, 65 to 90 the letters, 112 on the function keys).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class TBoardAction { MoveLeft, MoveRight, Rotate, Drop, Pause, Abort };
constexpr int BoardActionCount = 6;
constexpr int KeysPerAction = 3;

struct TKeyBindings {
  // Keys[action][slot]; 0 is an empty slot.
  std::array<std::array<uint16_t, KeysPerAction>, BoardActionCount> Keys{};

  // The game's own map: Left, Right, Up / Enter / Space, Down, P and Escape.
  static TKeyBindings Defaults();
  // The command Key is bound to, if any.
  std::optional<TBoardAction> ActionFor(uint16_t Key) const;
  const std::array<uint16_t, KeysPerAction>& KeysOf(TBoardAction Action) const {
    return Keys[static_cast<int>(Action)];
  }
  bool operator==(const TKeyBindings&) const = default;
};

// The name a player knows a key by ("Left", "Enter", "P", "F5", "Num 4"), in the
// player's language; empty for 0.
std::string KeyName(uint16_t Key);
// The command as the keys page shows it, in the player's language ("Move left"), and
// as the settings file names it, the same in every language ("MoveLeft").
std::string ActionCaption(TBoardAction Action);
std::string ActionSettingName(TBoardAction Action);
// Keys that cannot be given to a command: the window takes them for itself (F10 opens
// the menu bar) or they carry no key at all.
bool KeyAssignable(uint16_t Key);
// Keys the start menu, the name entry and the text screens need: Enter and Space take
// and confirm, Escape leaves, Up and Down choose.
bool ScreenKey(uint16_t Key);
// True when Action acts on a showing board only, so that its keys still reach the
// menu and the screens everywhere else (rotate, drop, abort). Moving and pausing act
// wherever the player is, and would take a screen key from the screens.
bool ActsOnBoardOnly(TBoardAction Action);
// Why Key cannot be Action's, in words for the keys page; empty when it can.
std::string KeyRefusal(TBoardAction Action, uint16_t Key);

// The stored form of one command's keys: their codes joined by commas ("38,13,32").
std::string WriteStoredKeys(const std::array<uint16_t, KeysPerAction>& Keys);
// Reads every command's stored keys (nothing stored keeps the default). Bindings that
// would give one key to two commands, name an unusable key or take a screen key from
// the screens are dropped as a whole: the player then has the defaults rather than a
// map that cannot be played.
TKeyBindings ReadStoredBindings(const std::array<std::optional<std::string>, BoardActionCount>& Stored);
