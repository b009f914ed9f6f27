// The main window's comforts for today's players: game controllers, and the pause when
// the player leaves the window. Both go through the same commands as the keys, so a
// game recorded with them replays as any other.
#include "app/AppState.h"
#include "app/MainF.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/PlayerOptions.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"

namespace {

// The controllers speak the game's own key map, whatever keys the player chose for
// the keyboard: a controller's layout is fixed and printed on it.
const TKeyBindings& PadMap() {
  static const TKeyBindings Map = TKeyBindings::Defaults();
  return Map;
}

}  // namespace

bool TMainForm::InOwnGame() const {
  return GameInProgress && !DemoPlaying && GameForm && BoardVisible() && !TextScreenVisible() &&
         GameLogicForm->TheGame->Playing();
}

bool TMainForm::OwnGameRunning() const { return InOwnGame() && GameForm->GamePanel->FramesPerSec() != 0; }

void TMainForm::FormPadButton(TObject*, TPadButton Button) {
  switch (Button) {
    case TPadButton::Left: KeyRole(VK_LEFT, PadMap()); break;
    case TPadButton::Right: KeyRole(VK_RIGHT, PadMap()); break;
    case TPadButton::Up: KeyRole(VK_UP, PadMap()); break;
    case TPadButton::Down: KeyRole(VK_DOWN, PadMap()); break;
    // A turns the brick, and elsewhere confirms as Enter does.
    case TPadButton::A: KeyRole(VK_RETURN, PadMap()); break;
    // B drops the brick; off the board it has nothing to do.
    case TPadButton::B:
      if (BoardVisible() && !TextScreenVisible()) KeyRole(VK_DOWN, PadMap());
      break;
    case TPadButton::Start:
      // During play Start is the pause button of every console game; elsewhere it
      // starts and skips as Enter does.
      if (InOwnGame())
        TogglePause();
      else
        KeyRole(VK_RETURN, PadMap());
      break;
    case TPadButton::Back: KeyRole(VK_ESCAPE, PadMap()); break;
    case TPadButton::Removed:
      // A player whose controller came loose must not lose bricks while plugging it
      // back in.
      if (OwnGameRunning()) TogglePause();
      break;
    case TPadButton::X:
    case TPadButton::Y: break;
  }
}

void TMainForm::FormFocusChanged(bool Active) {
  // Only the player's own game pauses: a demonstration or replay plays on, and a game
  // that is paused already stays so. Coming back does not resume it: the player does,
  // with the pause key, when ready.
  if (!Active && PauseWhenLeft && OwnGameRunning()) TogglePause();
}
