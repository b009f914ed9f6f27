#pragma once
// The input router: what a key, a game controller's button or the window's focus does,
// given what the screen shows. A plain function of its inputs; the main window gathers
// the screen's state, asks here, and carries out the answer.
#include <cstdint>

#include "app/KeyBindings.h"
#include "platform/KeyCodes.h"
#include "platform/Gamepad.h"

// What the main window shows and what runs when the input comes.
struct TScreenState {
  // A wipe is playing (any panel).
  bool WipeActive = false;
  bool FullScreen = false;
  // A text screen is up (round message, name entry, table, credits).
  bool TextScreen = false;
  // The text screen is asked first whether it takes the key (the top-score table's
  // picks); false when it has just refused it.
  bool AskTextScreen = true;
  // The board panel is visible.
  bool Board = false;
  // A game, demonstration or replay is running.
  bool GameInProgress = false;
  // A demonstration or replay is running.
  bool Replay = false;
  // The recording running can be paused, sped up and stepped (see PlaybackView.h).
  bool PlaybackControls = false;
  // The game is being played (not over, not before its start).
  bool GamePlaying = false;
  // The board's frames run (the game is not paused).
  bool BoardRunning = false;
  // The start-menu entry highlighted: 0 Start, 1 Top scores, 2 Credits, -1 none.
  int Highlighted = -1;
};

enum class TInputKind {
  None,
  // Hurry the wipe (RequestSkip); with Escape on a text screen, leave it as well.
  SkipWipe,
  SkipWipeAndEscape,
  LeaveFullScreen,
  // Queue the board command Arg.
  BoardCommand,
  TogglePause,
  // RequestSkip: hurry a screen, end the pause after a game.
  Skip,
  // RequestEscape: leave the text screen.
  Escape,
  // Enter or Space on a text screen: hurry it and end the name entry.
  ConfirmText,
  // End the replay at once; end the player's game as its abort command does.
  AbortReplay,
  AbortGame,
  // Offer key Arg to the text screen; when it refuses, route it again with
  // AskTextScreen false.
  TextScreenKey,
  ActivateHighlighted,
  // Highlight start-menu entry Arg.
  Highlight,
  // Key Arg is a letter of a typed brick code.
  TypedKey,
  // The recording's pace: Arg is a TPlaybackCommand.
  Playback,
};

// The keys that steer a recording's pace while it plays (with PlaybackControls).
inline constexpr uint16_t PlaybackPauseKeys[] = {'P', VK_SPACE, VK_PAUSE};
inline constexpr uint16_t PlaybackStepKeys[] = {VK_RIGHT, 'N'};

struct TInputAction {
  TInputKind Kind = TInputKind::None;
  int Arg = 0;
  // The keyboard takes the brick over from the mouse.
  bool EndsMouseSteering = false;
  bool operator==(const TInputAction&) const = default;
};

// What Key does with the player's Bindings.
TInputAction RouteKey(uint16_t Key, const TScreenState& Screen, const TKeyBindings& Bindings);
// What a game controller's button does: the game's own key map, whatever keys the
// player chose for the keyboard (a controller's layout is fixed and printed on it).
TInputAction RoutePadButton(TPadButton Button, const TScreenState& Screen);
// What the window losing the keyboard focus (or being minimised) does: the player's
// own running game pauses when PauseWhenLeft. Coming back does nothing.
TInputAction RouteFocusLost(const TScreenState& Screen, bool PauseWhenLeft);
