#pragma once
// The player's settings as one value: what the options dialog shows and changes, the
// player's own keys, and what the settings store keeps besides. app/Config.h loads the
// value at start-up and saves it at exit; the options dialog edits a copy and hands it
// back on OK. The game's part is installed for the game (game/GameSettings.h); the
// rest only the application reads. Each default is the game as it always played.
#include <string>

#include "app/InputOptions.h"
#include "app/KeyBindings.h"
#include "game/GameSettings.h"

// The largest zoom the options offer.
constexpr int MaxWindowZoom = 8;

struct TPlayerSettings {
  // What the game reads.
  TGameSettings Game;
  // No screen shake when rows collapse (only the picture: the collapse takes exactly
  // as long).
  bool CalmScreen = false;
  // Pauses the player's own game when the window loses the keyboard focus, is
  // minimised or the game controller in use is unplugged.
  bool PauseWhenLeft = true;
  // The window's zoom: 0 chooses the largest whole zoom that fits the screen, 1 and up
  // ask for that zoom (still never more than fits).
  int WindowZoom = 0;
  // Folder of the top-score file; empty means the program's folder.
  std::string ScoreListPath;
  // Stored only.
  bool MIDIMusicEnabled = true;
  bool GameMusicEnabled = true;
  int GameMusicNo = 0;
  // The player's own keys for the board's commands.
  TKeyBindings Keys = TKeyBindings::Defaults();
  // The game's own repeat of held moves and the question before Escape ends a game.
  TInputOptions Input;

  bool operator==(const TPlayerSettings&) const = default;
};

// The settings of the running program. The first use installs their game part for
// the game, so that the game and the application read the same value.
TPlayerSettings& PlayerSettings();
