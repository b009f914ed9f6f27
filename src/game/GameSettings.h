#pragma once
// The player's settings the game itself reads, as one value. The application owns the
// player's settings (app/PlayerSettings.h), loads and saves them, and installs its game
// part here at start-up; the game reads them through GameSettings(). None of them
// changes the rules of a recorded game: a replay puts the recording's rotation and
// speed in place for as long as it runs (game/DemoRecorder.h).
#include <cstdint>

struct TGameSettings {
  // The rotate command turns the brick clockwise (else counter-clockwise).
  bool RotationDirectionClockwise = true;
  // The "Nastiness" choice: 0 Normal, 1 Turbo, 2 Too fast. Values above 2 read from the
  // store are kept as read; the game gives them no meaning of their own.
  uint8_t Speed = 0;
  // Outlines on the board where the falling brick would land if dropped now.
  bool ShowLandingSpot = false;
  // Vertical grid lines on the board background.
  bool ShowGridLines = false;
  // Sound effects on or off (applied to the sound switch by ApplyBoardSettings).
  bool SoundEffectEnabled = true;
  // Every cell of each brick kind carries a symbol of its own, so that the kinds can be
  // told apart without their colours.
  bool BrickSymbols = false;

  bool operator==(const TGameSettings&) const = default;
};

// The settings the game reads: the ones installed, or until then (and in the game's
// own tests) a value of the game's own holding the defaults.
TGameSettings& GameSettings();
// Installs Settings (nullptr puts the game's own value back).
void SetGameSettings(TGameSettings* Settings);
