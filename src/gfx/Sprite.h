#pragma once
// Sprites: images that move by a fixed speed every frame and show one frame of a
// horizontal picture strip, advanced by their animation. The frame panel performs each
// visible sprite once per frame.
#include <functional>
#include <memory>

#include "gfx/MaskedImage.h"

enum TAnimModes { amOnce = 0, amCont = 1, amPingPong = 2 };
enum TAnimDirections { adUp = 0, adDown = 1 };

// Which frame of the strip a sprite shows, and when it changes.
class TAnimation {
 public:
  int FrameCount() const { return FFrameCount; }
  // A different count notifies the owner (OnChange).
  void SetFrameCount(int Value);

  int CurrentFrame = -1;
  // Frame ticks to wait between frame changes; negative stops the animation.
  int Delay = 0;
  TAnimModes AnimMode = amOnce;
  TAnimDirections AnimDirection = adUp;

  // Set by Step, cleared only by Reset.
  bool TouchedEdge() const { return FTouchedEdge; }
  bool Finished() const { return FFinished; }

  // One frame tick. True when the tick passed the delay (the frame may or may not have
  // changed).
  bool Step();
  // Starts the delay afresh and clears TouchedEdge and Finished; the frame, the
  // direction and the settings stay.
  void Reset();

  std::function<void()> OnChange;

 private:
  int FFrameCount = 0;
  int FDelayCounter = 0;
  bool FTouchedEdge = false;
  bool FFinished = false;
  bool AtEndFrame() const;
};

class TSprite : public TVL_CustomImage {
 public:
  explicit TSprite(TComponent* AOwner);
  ~TSprite() override;

  // Published for layouts; the frame panel frees killed sprites without sending it.
  TNotifyEvent OnKilled;
  // Asks the panel to free the sprite in its next frame.
  bool Killed = false;
  int HoriSpeed = 0, VertSpeed = 0;
  int UserData1 = 0, UserData2 = 0, UserData3 = 0, UserData4 = 0;
  TAnimation& Animation() { return *FAnimation; }
  const TAnimation& Animation() const { return *FAnimation; }
  TNotifyEvent OnPerform;
  TNotifyEvent OnAnimTouchedEdge;
  TNotifyEvent OnAnimFinished;

  // Width of one frame of the strip; a count below 1 counts as one frame.
  int FrameWidth() const;

  void DrawImage() override;
  void EraseImage() override;
  // One frame: move, OnPerform, select the frame, draw, step the animation and send
  // its events.
  virtual void Perform();
  // Selects the animation's present frame of the strip and draws it, as a frame does,
  // without moving or stepping anything.
  void DrawCurrentFrame();

 private:
  std::unique_ptr<TAnimation> FAnimation;
};
