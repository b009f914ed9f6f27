#include "app/ScreenShake.h"

#include "platform/Control.h"

namespace {

// Pixel offsets added to the panels' tops, one per frame.
constexpr int Shake1[] = {1, 0, -1, -1, 1, TScreenShake::ShakeEnd};
constexpr int Shake2[] = {1, 1, 0, -1, -1, -1, 0, 1, TScreenShake::ShakeEnd};
constexpr int Shake3[] = {2, 1, 0, -1, -2, -1, -1, 0, 1, 1, 1, 0, -1, TScreenShake::ShakeEnd};
constexpr int Shake4[] = {3, 2, 1, 0, -1, -2, -3, -2, -1, 0, 1, 2, 1, 1, 0, -1, -1, -1, 0, 1, TScreenShake::ShakeEnd};

}  // namespace

const int* TScreenShake::Table(int Kind) {
  switch (Kind) {
    case 1: return Shake1;
    case 2: return Shake2;
    case 3: return Shake3;
    case 4: return Shake4;
    default: return nullptr;
  }
}

void TScreenShake::Request(int Kind) {
  if (FPos != -1) return;
  FPos = 0;
  FKind = Kind;
}

void TScreenShake::Frame(TControl* FramePanel, TControl* BoardPanel, bool Calm) {
  if (FPos == -1) return;
  const int* Shake = Table(FKind);
  if (!Shake) {
    // No such shake: end it, so that the next request is not refused for ever.
    FPos = -1;
    return;
  }
  const int Offset = Calm ? 0 : Shake[FPos];
  if (FramePanel) FramePanel->SetTop(FramePanel->Top() + Offset);
  if (BoardPanel) BoardPanel->SetTop(BoardPanel->Top() + Offset);
  ++FPos;
  if (Shake[FPos] == ShakeEnd) FPos = -1;
}
