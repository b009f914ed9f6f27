#include "AutoPlayer.h"

#include <cstdlib>

#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/Playfield.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/Backend.h"
#include "support/IntUtils.h"

namespace {

// Turns and slides tried before the player settles for what it has.
constexpr int MaxTurnTries = 4;
constexpr int MaxSlideTries = 3;

}  // namespace

TAutoPlayer::TAutoPlayer() = default;

TAutoPlayer::~TAutoPlayer() { Stop(); }

void TAutoPlayer::Start(uint32_t IntervalMs) {
  Stop();
  FInterval = IntervalMs;
  FDice.seed(JitterSeed);
  Look();
}

void TAutoPlayer::Look() {
  const uint32_t Interval = Jitter ? std::uniform_int_distribution<uint32_t>(1, Jitter)(FDice) : FInterval;
  FTimer = Backend().AddTimer(Interval, [this] {
    if (Jitter) {
      // The next look after a pause of its own.
      Backend().RemoveTimer(FTimer);
      Look();
    }
    Tick();
  });
}

void TAutoPlayer::Stop() {
  if (FTimer == 0) return;
  Backend().RemoveTimer(FTimer);
  FTimer = 0;
}

void TAutoPlayer::Queue(int Code) {
  if (Press)
    Press(Code);
  else
    GameForm->QueueCommand(Code);
  ++FCommandsQueued;
}

autoplay::TWell TAutoPlayer::ReadWell() const {
  autoplay::TWell Well{};
  for (int Row = 0; Row < autoplay::WellRows; ++Row)
    for (int Col = 0; Col < autoplay::WellColumns; ++Col) Well[Row][Col] = GameForm->Model().Field().CellValue(Col, Row);
  return Well;
}

void TAutoPlayer::Replan(unsigned AllowedFrames) {
  const TSprite* Brick = GameForm->CurrentBrick();
  autoplay::TBrickState State;
  State.Shape = &FShape;
  State.Frame = GameForm->BrickFrame();
  State.Col = DivFloor(Brick->Left(), CellSize);
  State.Row = DivCeil(Brick->Top(), CellSize);
  State.Clockwise = GameSettings().RotationDirectionClockwise;
  State.AllowedFrames = AllowedFrames;
  // Against the clock a cleared row is worth more than a tidy stack.
  State.LineBonus = GameLogicForm->GameType() == gtTime ? 10 : 0;
  FPlan = autoplay::BestPlacement(ReadWell(), State);
  if (!FPlan.Found) {
    // Nowhere to go: let the brick fall where it is.
    FPlan.Found = true;
    FPlan.Frame = State.Frame;
    FPlan.Col = State.Col;
  }
}

void TAutoPlayer::PlanNewBrick() {
  const int Type = GameForm->CurrentType();
  FShape = {};
  FShape.Size = BrickCells(Type);
  for (int Frame = 0; Frame < 4; ++Frame)
    for (int J = 0; J < 4; ++J)
      for (int I = 0; I < 4; ++I) FShape.Solid[Frame][J][I] = BrickCellSolid(Type, Frame, I, J);
  FDone = false;
  FTurnTries = 0;
  FSlideTries = 0;
  ++FBricksHandled;
  if (GiveUpAfterBricks >= 0 && FBricksHandled > GiveUpAfterBricks) {
    Queue(cmdDrop);
    FDone = true;
    return;
  }
  Replan(0xF);
}

void TAutoPlayer::Tick() {
  if (!GameForm || !GameLogicForm || GameLogicForm->TheGame->Replaying()) return;
  if (!GameLogicForm->TheGame->Playing() || GameForm->GamePanel->FramesPerSec() == 0) return;
  const TSprite* Brick = GameForm->CurrentBrick();
  if (!Brick || !Brick->Visible()) return;
  // Commands given before are carried out at the brick's next step; look again after it.
  if (!GameForm->Model().Commands().empty()) return;
  if (GameForm->Model().BrickCount() != FBrick) {
    FBrick = GameForm->Model().BrickCount();
    PlanNewBrick();
  }
  if (FDone) return;

  if (GameForm->BrickFrame() != FPlan.Frame) {
    if (++FTurnTries <= MaxTurnTries) {
      // All the turns at once: the brick carries them out in one step.
      const int Frame = GameForm->BrickFrame();
      const int Turns = GameSettings().RotationDirectionClockwise ? (FPlan.Frame - Frame + 4) % 4 : (Frame - FPlan.Frame + 4) % 4;
      for (int K = 0; K < Turns; ++K) Queue(cmdRotate);
      return;
    }
    // The brick will not turn here: aim with the frame it has.
    Replan(1u << GameForm->BrickFrame());
  }
  if (GameForm->Model().Motion().PendingMoves != 0 || Brick->Left() % CellSize != 0) return;
  const int Col = Brick->Left() / CellSize;
  if (Col != FPlan.Col && ++FSlideTries <= MaxSlideTries) {
    for (int K = 0; K < std::abs(FPlan.Col - Col); ++K) Queue(FPlan.Col < Col ? cmdMoveLeft : cmdMoveRight);
    return;
  }
  Queue(cmdDrop);
  FDone = true;
}
