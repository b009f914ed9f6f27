// The player's commands carried out at once. A key, a controller's button or a click
// used to wait for the brick's next frame, up to a whole frame (40 ms); now the first
// command of a frame takes effect and is drawn when it comes, exactly as that frame
// would have carried it out, and the frame does the rest of its step. The rules of it
// are the model's (TBoardModel::CarryOutAhead); here are the game's conditions around
// it and the drawing.
#include "game/BoardForm.h"
#include "game/GameState.h"
#include "game/LandingSpot.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "gfx/Wiper.h"
#include "platform/InputLatency.h"
#include "support/Host.h"

void TGameForm::PlayerCommand(int Code) {
  if (CarryOutAtOnce(Code)) return;
  if (BrickFalling()) FCommandsQueued.Count();
  QueueCommand(Code);
}

bool TGameForm::CarryOutAtOnce(int Code) {
  // Only between two frames of the running board of the player's own game, with the
  // brick in play: a paused board, a wipe, a replay, rows being cleared, the end of the
  // game, and a command given while a frame is being composed all leave their commands
  // to the frame, as they always did.
  if (!CommandsAtOnce || Replaying() || !Playing() || !BrickFalling() || !FCurrentBrick->Visible() ||
      !BoardRunning() || !GamePanel->Showing() || GamePanel->Composing() || GamePanel->FirstPaintPending ||
      GamePanel->Wiper().Wiping() || host::Host().Terminated())
    return false;
  const TBrickPose Before = FModel.Pose();
  TBoardFrame Report;
  if (!FModel.CarryOutAhead(static_cast<uint8_t>(Code & 0x7F), BoardSettings(), Report)) return false;
  FCommandsAtOnce.Count();
  PlaceBrickSprite();
  PlayBrickSounds(Report);
  // The landing spot lies beneath the brick; both are drawn again where they now are.
  if (LandingSpot && LandingSpot->Visible()) LandingSpot->Follow();
  GamePanel->RedrawImages();
  UpdateCursor();
  const TBrickPose After = FModel.Pose();
  if (After.Left != Before.Left || After.Top != Before.Top || After.Frame != Before.Frame)
    InputLatency().EffectDrawn();
  return true;
}
