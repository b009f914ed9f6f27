#pragma once
// The frame panel: the drawing surface of every screen. It shows a background picture
// and hosts images and sprites. Its threaded timer runs the frame loop: each tick erases
// the panel-mode images, frees killed sprites, performs every visible sprite, draws the
// panel-mode images again and sends OnPerform; only the rectangles drawn reach the
// screen. When it becomes visible, its wiper reveals it and OnShow follows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "gfx/Picture.h"
#include "gfx/ThreadedTimer.h"
#include "gfx/Wiper.h"
#include "platform/Controls.h"
#include "platform/FrameCounters.h"

// Frame rates a panel accepts: 0 (paused) to 100 frames a second.
using TFrameRate = uint8_t;

class TGfxPanel : public TCustomPanel {
 public:
  explicit TGfxPanel(TComponent* AOwner);
  ~TGfxPanel() override;

  TFrameRate FramesPerSec() const { return FFramesPerSec; }
  // 0 stops the frame loop; another value sets the timer to 1000 div Value ms (and to
  // the exact period in microseconds) and makes that the target of the correction.
  void SetFramesPerSec(int Value);
  // The timer interval the frame rate asks for, in ms, and the exact period in us.
  int TargetInterval() const { return FTargetInterval; }
  uint32_t TargetPeriodMicroseconds() const { return FTargetPeriod; }

  // The frame buffer: the background with the panel-mode images drawn into it.
  TPicture& Picture() { return FPicture; }
  const TPicture& Picture() const { return FPicture; }
  void SetPicture(const TBitmap& Value) { FPicture.Assign(Value); }
  // The clean copy of the background from which images restore what they covered.
  const TBitmap& Background() const { return FBackground; }
  // Writable for owners that keep permanent things in the background themselves (the
  // game board draws settled cells and cleared rows into it).
  TBitmap& Background() { return FBackground; }
  bool HasBackground() const { return !FBackground.Empty(); }
  // Copies R (picture coordinates) of the background into the frame buffer.
  void RestoreBackground(const TRect& R);
  // The whole frame buffer becomes the clean background. Owners call it after drawing
  // permanent things into the picture.
  void SaveBackground();
  // Marks R (picture coordinates) as changed on the panel's window.
  void InvalidatePictureRect(const TRect& R);

  TWiper& Wiper() { return *FWiper; }
  TThreadedTimer& Timer() { return *FTimer; }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);

  // Sent at every tick that composes a frame, right after the frame.
  TNotifyEvent OnPerform;
  // Sent once per show sequence, when the panel is fully revealed.
  TNotifyEvent OnShow;

  // The next paint starts the show sequence; true at creation and after every hide.
  bool FirstPaintPending = true;

  // Hiding arms the show sequence for the next paint.
  void SetVisible(bool Value) override;
  void Loaded() override;
  void Paint(TCanvas& Canvas) override;
  // Where the picture is shown in the panel.
  TRect PictureRect() const;
  // The palette the window system must realise for the panel.
  const TPalette* GetPalette() const;

  // The timer's tick: compose a frame, or step the running wipe.
  void FrameTick(TObject* Sender);
  void AdjustFrameRate();
  void ComposeFrame();
  // Draws the panel's images again where they stand now, between two frames, so that a
  // change made since the last frame (a brick moved by the player) reaches the screen
  // at once rather than with the next frame. Nothing is performed and no animation
  // steps: the next frame composes exactly what it would have.
  void RedrawImages();
  // A frame is being composed (its sprites are performing).
  bool Composing() const { return FComposing; }
  void PictureChanged();
  // Handles messages, sleeping in between, until some panel has composed a frame, or
  // until GiveUp (when given) answers true.
  void WaitForFrame(const std::function<bool()>& GiveUp = nullptr);
  // Some panel has composed a frame since the last WaitForFrame began (or since the
  // program started).
  static bool AnyFrameComposed();

  // The measured frame intervals, for the correction (ms, newest at the index before
  // RingIndex).
  const std::array<int32_t, 5>& Intervals() const { return FIntervals; }
  int SampleCount() const { return FSampleCount; }

 private:
  uint32_t FLastTick = 0;
  std::array<int32_t, 5> FIntervals{};
  int FRingIndex = 0;
  int FSampleCount = 0;
  bool FPaletteAdapted = false;
  TFrameRate FFramesPerSec = 0;
  int FTargetInterval = 0;
  // The exact period the frame rate asks for (1e6 div fps us); the part of it beyond
  // whole milliseconds rides along with every correction of the interval.
  uint32_t FTargetPeriod = 0;
  TThreadedTimer* FTimer = nullptr;  // owned as a component of the panel
  TFrameCounter FFramesCounted{*this, "frames"};
  TFrameCounter FRedrawsCounted{*this, "redraws"};
  bool FComposing = false;
  std::unique_ptr<TWiper> FWiper;
  TPicture FPicture;
  TBitmap FBackground;
  bool FAutoSize = false, FStretch = false, FCenter = false;

  void SetTimerInterval(int Interval);
  void StartShowSequence(TCanvas& Canvas, const TRect& R);
  void StepWipe();
  // The background goes back under every panel-mode image.
  void EraseImages();
};
