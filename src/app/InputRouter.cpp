#include "app/InputRouter.h"

#include <algorithm>
#include <iterator>

#include "app/PlaybackView.h"
#include "game/BoardModel.h"
#include "platform/Controls.h"

namespace {

TInputAction Do(TInputKind Kind, int Arg = 0) { return {Kind, Arg, false}; }

// The player's own game (not a demonstration or replay) shows on the board and is
// being played; running: and is not paused.
bool InOwnGame(const TScreenState& S) {
  return S.GameInProgress && !S.Replay && S.Board && !S.TextScreen && S.GamePlaying;
}
bool OwnGameRunning(const TScreenState& S) { return InOwnGame(S) && S.BoardRunning; }
// Nothing typed while the player's game is paused reaches the board: a move queued now
// would be carried out when the pause ends, before the player sees the brick again.
bool OwnGamePaused(const TScreenState& S) { return InOwnGame(S) && !S.BoardRunning; }

// Queues Command, unless a replay plays or the player's game is paused.
TInputAction Command(int Command, const TScreenState& S) {
  return S.Replay || OwnGamePaused(S) ? Do(TInputKind::None) : Do(TInputKind::BoardCommand, Command);
}

// The recording's pace asked for by Key, while a recording with controls shows.
std::optional<TInputAction> PlaybackAction(uint16_t Key, const TScreenState& S) {
  if (!S.PlaybackControls || !S.Replay || !S.Board || S.TextScreen) return std::nullopt;
  const auto Is = [Key](const auto& Keys) { return std::find(std::begin(Keys), std::end(Keys), Key) != std::end(Keys); };
  const auto Command = [](TPlaybackCommand C) { return Do(TInputKind::Playback, static_cast<int>(C)); };
  if (Is(PlaybackPauseKeys)) return Command(TPlaybackCommand::TogglePause);
  if (Is(PlaybackStepKeys)) return Command(TPlaybackCommand::Step);
  switch (Key) {
    case '1': return Command(TPlaybackCommand::Rate1);
    case '2': return Command(TPlaybackCommand::Rate2);
    case '4': return Command(TPlaybackCommand::Rate4);
    default: return std::nullopt;
  }
}

// A board command asked for by Key; nothing when the command means nothing where the
// player is (the key then does what it does on that screen).
std::optional<TInputAction> BoardAction(TBoardAction Action, uint16_t Key, const TScreenState& S) {
  const bool OnBoard = S.Board && !S.TextScreen;
  // A text screen that takes keys sees the sideways keys first (the score table turns
  // its view with them); those it refuses come back here without the screen.
  if ((Action == TBoardAction::MoveLeft || Action == TBoardAction::MoveRight) && S.TextScreen && S.AskTextScreen)
    return std::nullopt;
  switch (Action) {
    case TBoardAction::MoveLeft:
      // Queued even while no board shows: the queue is emptied when a try starts.
      return Command(cmdMoveLeft, S);
    case TBoardAction::MoveRight:
      return Command(cmdMoveRight, S);
    case TBoardAction::Pause:
      return S.Replay ? Do(TInputKind::None) : Do(TInputKind::TogglePause);
    case TBoardAction::Rotate:
      if (!OnBoard) return std::nullopt;
      if (S.Replay) return Do(TInputKind::None);
      if (Key == VK_RETURN || Key == VK_SPACE) {
        // The confirming keys also end the pause after a game, and do not turn a brick
        // that the pause holds.
        if (!S.GamePlaying) return Do(TInputKind::Skip);
        return S.BoardRunning ? Do(TInputKind::BoardCommand, cmdRotate) : Do(TInputKind::None);
      }
      return Command(cmdRotate, S);
    case TBoardAction::Drop:
      if (!OnBoard) return std::nullopt;
      return Command(cmdDrop, S);
    case TBoardAction::Abort:
      if (!OnBoard) return std::nullopt;
      // During play the abort ends the game, also while it is paused or clearing rows.
      // Once the game is over it ends the "Game Over" pause as Enter does: a top score
      // is still entered, so a player never loses one to a reflex.
      if (S.Replay) return Do(TInputKind::AbortReplay);
      return S.GamePlaying ? Do(TInputKind::AbortGame) : Do(TInputKind::Skip);
  }
  return std::nullopt;
}

// A key's part on the start menu and the text screens; Bound keys are no letters of a
// brick code.
TInputAction KeyOnScreen(uint16_t Key, bool Bound, const TScreenState& S) {
  // The top-score table picks an entry to watch with its keys.
  if (S.TextScreen && S.AskTextScreen) return Do(TInputKind::TextScreenKey, Key);
  switch (Key) {
    case VK_RETURN:
    case VK_SPACE:
      if (S.Replay) return Do(TInputKind::None);
      if (S.TextScreen) return Do(TInputKind::ConfirmText);
      // A confirming key that no longer rotates still ends the pause after a game.
      if (S.Board) return S.GamePlaying ? Do(TInputKind::None) : Do(TInputKind::Skip);
      return Do(TInputKind::ActivateHighlighted);
    case VK_ESCAPE:
      // A text screen lies over the board while it is up (a round message, the name
      // entry after the game): Escape leaves the screen.
      if (S.TextScreen) return Do(TInputKind::Escape);
      if (S.Board && !S.Replay && !S.GamePlaying) return Do(TInputKind::Skip);
      return Do(TInputKind::None);
    case VK_UP:
    case VK_DOWN:
      if (S.Replay || S.TextScreen || S.Board || S.Highlighted < 0) return Do(TInputKind::None);
      return Do(TInputKind::Highlight, (S.Highlighted + (Key == VK_UP ? 2 : 1)) % 3);
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
      return Do(TInputKind::None);
    default:
      // A key that steers the brick is no letter of a brick code.
      return Bound ? Do(TInputKind::None) : Do(TInputKind::TypedKey, Key);
  }
}

}  // namespace

TInputAction RouteKey(uint16_t Key, const TScreenState& S, const TKeyBindings& Bindings) {
  if (S.WipeActive) {
    // Escape on a text screen that is still wiping in leaves it as well.
    return Do(Key == VK_ESCAPE && S.TextScreen ? TInputKind::SkipWipeAndEscape : TInputKind::SkipWipe);
  }
  TInputAction Action = [&] {
    // Escape always brings the window back from full screen, whatever it is bound to.
    if (Key == VK_ESCAPE && S.FullScreen) return Do(TInputKind::LeaveFullScreen);
    if (const std::optional<TInputAction> Pace = PlaybackAction(Key, S)) return *Pace;
    const std::optional<TBoardAction> Bound = Bindings.ActionFor(Key);
    if (Bound)
      if (const std::optional<TInputAction> OnBoard = BoardAction(*Bound, Key, S)) return *OnBoard;
    return KeyOnScreen(Key, Bound.has_value(), S);
  }();
  Action.EndsMouseSteering = true;
  return Action;
}

TInputAction RoutePadButton(TPadButton Button, const TScreenState& S) {
  static const TKeyBindings PadMap = TKeyBindings::Defaults();
  switch (Button) {
    case TPadButton::Left: return RouteKey(VK_LEFT, S, PadMap);
    case TPadButton::Right: return RouteKey(VK_RIGHT, S, PadMap);
    case TPadButton::Up: return RouteKey(VK_UP, S, PadMap);
    case TPadButton::Down: return RouteKey(VK_DOWN, S, PadMap);
    // A turns the brick, and elsewhere confirms as Enter does.
    case TPadButton::A: return RouteKey(VK_RETURN, S, PadMap);
    // B drops the brick; off the board it has nothing to do.
    case TPadButton::B: return S.Board && !S.TextScreen ? RouteKey(VK_DOWN, S, PadMap) : Do(TInputKind::None);
    // During play Start is the pause button of every console game; elsewhere it starts
    // and skips as Enter does.
    case TPadButton::Start:
      if (InOwnGame(S)) return Do(TInputKind::TogglePause);
      // A recording the player watches pauses as a game does.
      if (const std::optional<TInputAction> Pace = PlaybackAction(VK_PAUSE, S)) return *Pace;
      return RouteKey(VK_RETURN, S, PadMap);
    case TPadButton::Back: return RouteKey(VK_ESCAPE, S, PadMap);
    // A player whose controller came loose must not lose bricks while plugging it back in.
    case TPadButton::Removed: return OwnGameRunning(S) ? Do(TInputKind::TogglePause) : Do(TInputKind::None);
    case TPadButton::X:
    case TPadButton::Y: break;
  }
  return Do(TInputKind::None);
}

TInputAction RouteFocusLost(const TScreenState& S, bool PauseWhenLeft) {
  // Only the player's own game pauses: a demonstration or replay plays on, and a game
  // that is paused already stays so. The player resumes it with the pause key.
  return PauseWhenLeft && OwnGameRunning(S) ? Do(TInputKind::TogglePause) : Do(TInputKind::None);
}
