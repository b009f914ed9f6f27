/*
 * Steps a sprite's strip animation and moves and draws the sprite once per frame. TAnimation::Step
 * counts delay ticks, then moves CurrentFrame one frame in AnimDirection or, at the end frame,
 * wraps, turns or finishes according to AnimMode, setting TouchedEdge. TSprite::Perform moves the
 * sprite by its speeds and calls OnPerform. It then draws the current frame's slice of the strip
 * and steps the animation. When the step passes the delay, it draws again and sends the edge and
 * finish events.
 */
#include "gfx/Sprite.h"

#include "support/ErrorReports.h"

void TAnimation::SetFrameCount(int Value) {
  if (Value == FFrameCount) return;
  FFrameCount = Value;
  if (OnChange) OnChange();
}

bool TAnimation::AtEndFrame() const {
  return AnimDirection == adUp ? CurrentFrame == FFrameCount - 1 : CurrentFrame == 0;
}

bool TAnimation::Step() {
  if (Delay < 0) return false;
  // With Delay 2 a tick passes on every third call: the counter goes 0 to 1, 1 to 2, then resets
  // to 0.
  if (Delay > FDelayCounter) {
    ++FDelayCounter;
    return false;
  }
  FDelayCounter = 0;
  if (!AtEndFrame()) {
    CurrentFrame += AnimDirection == adUp ? 1 : -1;
    return true;
  }
  switch (AnimMode) {
    case amCont:
      CurrentFrame = AnimDirection == adUp ? 0 : FFrameCount - 1;
      break;
    case amPingPong:
      // A strip of one frame has nowhere to turn to; it stays on its frame instead of
      // walking out of the strip.
      if (AnimDirection == adUp) {
        AnimDirection = adDown;
        if (FFrameCount > 1) --CurrentFrame;
      } else {
        AnimDirection = adUp;
        if (FFrameCount > 1) ++CurrentFrame;
      }
      // Finished is set at the second edge reached since Reset, after one full turn.
      if (FTouchedEdge) FFinished = true;
      break;
    case amOnce:
      FFinished = true;
      break;
  }
  FTouchedEdge = true;
  return true;
}

void TAnimation::Reset() {
  FDelayCounter = 0;
  FTouchedEdge = false;
  FFinished = false;
}

TSprite::TSprite(TComponent* AOwner) : TVL_CustomImage(AOwner), FAnimation(std::make_unique<TAnimation>()) {
  // The owner learns about a new frame count, but nothing depends on it until the next
  // Perform selects a frame.
  FAnimation->OnChange = [] {};
  SetBounds(Left(), Top(), 32, 32);
}

TSprite::~TSprite() = default;

int TSprite::FrameWidth() const {
  const int Count = FAnimation->FrameCount();
  return FPicture.Width() / (Count >= 1 ? Count : 1);
}

void TSprite::DrawImage() { TVL_CustomImage::DrawImage(); }

void TSprite::EraseImage() { TVL_CustomImage::EraseImage(); }

void TSprite::DrawCurrentFrame() {
  // Frame 3 of a 128-pixel strip of 4 frames starts at SourceX 96.
  SetSourceX(FrameWidth() * FAnimation->CurrentFrame);
  // Sprites with RespondToPaint set draw only when the window system asks them to paint.
  if (!FRespondToPaint) DrawImage();
}

void TSprite::Perform() {
  Precondition(!FPicture.Empty() || FAnimation != nullptr, "TSprite.Perform");
  if (HoriSpeed != 0 || VertSpeed != 0) SetBounds(Left() + HoriSpeed, Top() + VertSpeed, Width(), Height());
  if (OnPerform) OnPerform(this);
  DrawCurrentFrame();
  if (FAnimation->Step()) {
    DrawImage();
    if (FAnimation->TouchedEdge() && OnAnimTouchedEdge) OnAnimTouchedEdge(this);
    if (FAnimation->Finished() && OnAnimFinished) OnAnimFinished(this);
  }
}
