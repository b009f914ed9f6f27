// The input router as a plain function: keys, controller buttons and the focus lost,
// on each screen, without any window.
#include <gtest/gtest.h>

#include "app/InputRouter.h"
#include "app/PlaybackView.h"
#include "game/BoardModel.h"
#include "platform/KeyCodes.h"

namespace {

using K = TInputKind;

// The screens a key can meet.
TScreenState StartMenu() {
  // The start menu with its first entry highlighted and no game on the board.
  TScreenState S;
  S.Highlighted = 0;
  return S;
}
// The player's own game on the board; Running false stands for a paused game.
TScreenState OwnGame(bool Running = true) {
  TScreenState S;
  S.Board = S.GameInProgress = S.GamePlaying = true;
  S.BoardRunning = Running;
  return S;
}
// The game is still in progress but no longer playing: the pause that follows the game's end.
TScreenState GameOverPause() {
  TScreenState S = OwnGame();
  S.GamePlaying = false;
  return S;
}
// The board as the own game sets it, marked as a replay.
TScreenState Replay() {
  TScreenState S = OwnGame();
  S.Replay = true;
  return S;
}
// A text screen with no highlighted entry, shown either over a game's board or over the start
// menu.
TScreenState TextScreen(bool OverBoard) {
  TScreenState S = OverBoard ? OwnGame() : StartMenu();
  S.TextScreen = true;
  S.Highlighted = -1;
  return S;
}

// Refused is a text screen with AskTextScreen off: the router no longer passes it keys, so Enter
// and Escape act on their own and down does nothing. Watched turns on the playback keys for a
// replay, and WatchedMessage lays a text screen over it.
TEST(InputRouterTest, KeysOnEveryScreen) {
  const TKeyBindings Keys = TKeyBindings::Defaults();
  TScreenState Refused = TextScreen(false);
  Refused.AskTextScreen = false;
  TScreenState Wiping = StartMenu();
  Wiping.WipeActive = true;
  TScreenState WipingText = TextScreen(false);
  WipingText.WipeActive = true;
  TScreenState Full = OwnGame();
  Full.FullScreen = true;
  TScreenState Watched = Replay();
  Watched.PlaybackControls = true;
  TScreenState WatchedMessage = Watched;
  WatchedMessage.TextScreen = true;
  // Builds the Playback action that carries the playback command as its number.
  const auto Pace = [](TPlaybackCommand C) { return TInputAction{K::Playback, static_cast<int>(C), true}; };
  struct TCase {
    const char* What;
    TScreenState Screen;
    uint16_t Key;
    TInputAction Action;
  };
  const TCase Cases[] = {
      {"left in a game", OwnGame(), VK_LEFT, {K::BoardCommand, cmdMoveLeft, true}},
      {"right in a game", OwnGame(), VK_RIGHT, {K::BoardCommand, cmdMoveRight, true}},
      {"up turns", OwnGame(), VK_UP, {K::BoardCommand, cmdRotate, true}},
      {"Enter turns", OwnGame(), VK_RETURN, {K::BoardCommand, cmdRotate, true}},
      {"Enter does not turn a paused brick", OwnGame(false), VK_RETURN, {K::None, 0, true}},
      {"up turns no paused brick", OwnGame(false), VK_UP, {K::None, 0, true}},
      {"down drops", OwnGame(), VK_DOWN, {K::BoardCommand, cmdDrop, true}},
      {"P pauses", OwnGame(), 'P', {K::TogglePause, 0, true}},
      {"Escape aborts", OwnGame(), VK_ESCAPE, {K::AbortGame, 0, true}},
      {"Escape ends the game over pause", GameOverPause(), VK_ESCAPE, {K::Skip, 0, true}},
      {"Enter ends the game over pause", GameOverPause(), VK_RETURN, {K::Skip, 0, true}},
      {"a letter in a game is a code letter", OwnGame(), 'W', {K::TypedKey, 'W', true}},
      {"Delete is no letter", OwnGame(), VK_DELETE, {K::None, 0, true}},
      {"left is queued on the start menu", StartMenu(), VK_LEFT, {K::BoardCommand, cmdMoveLeft, true}},
      {"up moves the highlight", StartMenu(), VK_UP, {K::Highlight, 2, true}},
      {"down moves the highlight", StartMenu(), VK_DOWN, {K::Highlight, 1, true}},
      {"Enter starts the entry", StartMenu(), VK_RETURN, {K::ActivateHighlighted, 0, true}},
      {"Escape on the start menu", StartMenu(), VK_ESCAPE, {K::None, 0, true}},
      {"a replay ignores the steering", Replay(), VK_LEFT, {K::None, 0, true}},
      {"a replay ignores the pause", Replay(), 'P', {K::None, 0, true}},
      {"Escape ends a replay", Replay(), VK_ESCAPE, {K::AbortReplay, 0, true}},
      {"P pauses a watched replay", Watched, 'P', Pace(TPlaybackCommand::TogglePause)},
      {"Space pauses a watched replay", Watched, VK_SPACE, Pace(TPlaybackCommand::TogglePause)},
      {"2 plays it at 2x", Watched, '2', Pace(TPlaybackCommand::Rate2)},
      {"4 plays it at 4x", Watched, '4', Pace(TPlaybackCommand::Rate4)},
      {"1 plays it at its own pace", Watched, '1', Pace(TPlaybackCommand::Rate1)},
      {"right steps it", Watched, VK_RIGHT, Pace(TPlaybackCommand::Step)},
      {"Escape still ends a watched replay", Watched, VK_ESCAPE, {K::AbortReplay, 0, true}},
      {"a round message over a watched replay takes its keys", WatchedMessage, '2', {K::TextScreenKey, '2', true}},
      {"the demonstration has no pace keys", Replay(), '2', {K::TypedKey, '2', true}},
      {"a game has no pace keys", OwnGame(), '4', {K::TypedKey, '4', true}},
      {"a text screen is asked first", TextScreen(false), VK_DOWN, {K::TextScreenKey, VK_DOWN, true}},
      {"Enter on a text screen", Refused, VK_RETURN, {K::ConfirmText, 0, true}},
      {"Escape on a text screen", Refused, VK_ESCAPE, {K::Escape, 0, true}},
      {"down on a text screen", Refused, VK_DOWN, {K::None, 0, true}},
      {"Escape on a round message over the board", TextScreen(true), VK_ESCAPE, {K::TextScreenKey, VK_ESCAPE, true}},
      {"a key during a wipe hurries it", Wiping, VK_LEFT, {K::SkipWipe, 0, false}},
      {"Escape during a text screen's wipe leaves it", WipingText, VK_ESCAPE, {K::SkipWipeAndEscape, 0, false}},
      {"Escape in full screen goes back to the window", Full, VK_ESCAPE, {K::LeaveFullScreen, 0, true}},
  };
  // All cases use the default bindings; a failure names the case.
  for (const TCase& C : Cases) EXPECT_EQ(RouteKey(C.Key, C.Screen, Keys), C.Action) << C.What;
}

// Moving MoveLeft to 'A' makes 'A' steer and the arrow do nothing. A bound key is never read as a
// typed letter, even on the start menu where it moves nothing: 'S' bound to Drop gives None, while
// unbound it gives TypedKey.
TEST(InputRouterTest, OwnKeysSteerAndFreeTheGameKeys) {
  TKeyBindings Own = TKeyBindings::Defaults();
  Own.Keys[static_cast<int>(TBoardAction::MoveLeft)] = {'A', 0, 0};
  EXPECT_EQ(RouteKey('A', OwnGame(), Own), (TInputAction{K::BoardCommand, cmdMoveLeft, true}));
  // The arrow no longer steers; on the board it does nothing, and it is no code letter.
  EXPECT_EQ(RouteKey(VK_LEFT, OwnGame(), Own), (TInputAction{K::None, 0, true}));
  // A bound key is no letter of a brick code, also where it does nothing.
  Own.Keys[static_cast<int>(TBoardAction::Drop)] = {'S', 0, 0};
  EXPECT_EQ(RouteKey('S', StartMenu(), Own), (TInputAction{K::None, 0, true}));
  EXPECT_EQ(RouteKey('S', StartMenu(), TKeyBindings::Defaults()), (TInputAction{K::TypedKey, 'S', true}));
}

// Pad buttons are routed without bindings. Removed pauses only a running own game; a paused game
// or a replay ignores it. Start means pause in a game, choose on the start menu, and a playback
// command in a watched replay.
TEST(InputRouterTest, ControllerButtonsSpeakTheGamesOwnKeys) {
  TKeyBindings Own = TKeyBindings::Defaults();
  TScreenState Watched = Replay();
  Watched.PlaybackControls = true;
  Own.Keys[static_cast<int>(TBoardAction::MoveLeft)] = {'A', 0, 0};
  struct TCase {
    const char* What;
    TScreenState Screen;
    TPadButton Button;
    TInputAction Action;
  };
  const TCase Cases[] = {
      {"left", OwnGame(), TPadButton::Left, {K::BoardCommand, cmdMoveLeft, true}},
      {"A turns", OwnGame(), TPadButton::A, {K::BoardCommand, cmdRotate, true}},
      {"B drops", OwnGame(), TPadButton::B, {K::BoardCommand, cmdDrop, true}},
      {"B off the board", StartMenu(), TPadButton::B, {K::None, 0, false}},
      {"Start pauses a game", OwnGame(), TPadButton::Start, {K::TogglePause, 0, false}},
      {"Start resumes a paused game", OwnGame(false), TPadButton::Start, {K::TogglePause, 0, false}},
      {"Start on the start menu", StartMenu(), TPadButton::Start, {K::ActivateHighlighted, 0, true}},
      {"Back aborts", OwnGame(), TPadButton::Back, {K::AbortGame, 0, true}},
      {"unplugged during play", OwnGame(), TPadButton::Removed, {K::TogglePause, 0, false}},
      {"unplugged while paused", OwnGame(false), TPadButton::Removed, {K::None, 0, false}},
      {"unplugged during a replay", Replay(), TPadButton::Removed, {K::None, 0, false}},
      {"Start pauses a watched replay", Watched, TPadButton::Start,
       {K::Playback, static_cast<int>(TPlaybackCommand::TogglePause), false}},
      {"X does nothing", OwnGame(), TPadButton::X, {K::None, 0, false}},
  };
  // Each case's screen and button go through RoutePadButton, and a failure names the case.
  for (const TCase& C : Cases) EXPECT_EQ(RoutePadButton(C.Button, C.Screen), C.Action) << C.What;
}

// Nothing typed while the player's game is paused reaches the board, from the keys or
// a controller: it would be carried out the moment the pause ends.
TEST(InputRouterTest, APausedGameTakesNoMoves) {
  // Drop is bound to 'S', so the loop also covers a key the player chose. Each key has to be a
  // board command in a running game and nothing in a paused one, so the difference comes from the
  // pause alone.
  TKeyBindings Own = TKeyBindings::Defaults();
  Own.Keys[static_cast<int>(TBoardAction::Drop)] = {'S', 0, 0};
  for (uint16_t Key : {uint16_t(VK_LEFT), uint16_t(VK_RIGHT), uint16_t(VK_UP), uint16_t(VK_RETURN), uint16_t(VK_SPACE), uint16_t('S')}) {
    EXPECT_EQ(RouteKey(Key, OwnGame(false), Own).Kind, K::None) << Key;
    EXPECT_EQ(RouteKey(Key, OwnGame(true), Own).Kind, K::BoardCommand) << Key;
  }
  // The pad's moves, turn and drop are refused the same way while the game is paused.
  for (TPadButton Button : {TPadButton::Left, TPadButton::Right, TPadButton::Up, TPadButton::A, TPadButton::B})
    EXPECT_EQ(RoutePadButton(Button, OwnGame(false)).Kind, K::None) << static_cast<int>(Button);
  // The pause and the abort still act; after the game, moves are used up harmlessly.
  EXPECT_EQ(RouteKey('P', OwnGame(false), Own).Kind, K::TogglePause);
  // Escape still asks to end a paused game, and Start on the pad still ends the pause.
  EXPECT_EQ(RouteKey(VK_ESCAPE, OwnGame(false), Own).Kind, K::AbortGame);
  EXPECT_EQ(RoutePadButton(TPadButton::Start, OwnGame(false)).Kind, K::TogglePause);
  // In the pause after the game's end, moves still reach the board.
  EXPECT_EQ(RouteKey(VK_LEFT, GameOverPause(), Own).Kind, K::BoardCommand);
}

// Only a running own game pauses, and only when the second argument is true; a paused game, a
// replay, the end-of-game pause and a text screen over the board are left as they are.
TEST(InputRouterTest, LeavingTheWindowPausesOnlyTheOwnRunningGame) {
  EXPECT_EQ(RouteFocusLost(OwnGame(), true).Kind, K::TogglePause);
  EXPECT_EQ(RouteFocusLost(OwnGame(), false).Kind, K::None);
  EXPECT_EQ(RouteFocusLost(OwnGame(false), true).Kind, K::None) << "a paused game stays paused";
  EXPECT_EQ(RouteFocusLost(Replay(), true).Kind, K::None);
  EXPECT_EQ(RouteFocusLost(GameOverPause(), true).Kind, K::None);
  EXPECT_EQ(RouteFocusLost(TextScreen(true), true).Kind, K::None);
}

}  // namespace
