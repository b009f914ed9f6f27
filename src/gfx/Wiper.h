#pragma once
// Transition wipes: a picture is revealed on a target canvas over a number of steps in
// one of eight patterns. Each frame panel owns one and runs it when it is shown: its
// paint starts the wipe, its frame tick draws one step per tick. A pending skip or
// escape request makes a running wipe show the whole picture and finish at once.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

enum TWipeTypes {
  wtNone = 0,
  wtRow = 1,
  wtMosaic = 2,
  wtZoomIn = 3,
  wtTriangle = 4,
  wtMask = 5,
  wtBlinds = 6,
  wtFence = 7,
  wtPlait = 8
};

class TWiper {
 public:
  TWiper() = default;
  // A wiper that goes away in the middle of a wipe no longer counts as active.
  ~TWiper();
  TWiper(const TWiper&) = delete;
  TWiper& operator=(const TWiper&) = delete;

  TWipeTypes WipeType = wtNone;
  // Pattern size: block, band or strip size, or the number of pickets (wtFence).
  int BlockSize = 16;
  // Number of steps; for wtTriangle the cell size in pixels.
  int FrameCount = 8;
  // Where the wipe draws. Not owned.
  TCanvas* TargetCanvas = nullptr;
  int DestLeft = 0, DestTop = 0;
  // Size of the wiped area; 0 (or more than the bitmap has) takes the bitmap's size.
  int WipeWidth = 0, WipeHeight = 0;
  // The mask strip of wtMask and of a see-through wtZoomIn. Not owned.
  const TBitmap* WipeMask = nullptr;

  // Starts revealing Bitmap (not owned; it must live until the wipe ends) at
  // (DestLeft + X, DestTop + Y).
  void Wipe1(int X, int Y, const TBitmap* Bitmap);
  // One step; the last one (or a pending skip or escape request) ends the wipe.
  void WipeStep();
  bool Wiping() const { return FWiping; }
  // Steps done in the running wipe.
  int Step() const { return FStep; }

 private:
  int FX = 0, FY = 0;
  const TBitmap* FBitmap = nullptr;
  int FStep = 0;
  bool FWiping = false;
  // The mosaic's block order, prepared at the start so that the steps only copy.
  std::vector<std::pair<int, int>> FMosaicOrder;
  size_t FMosaicIndex = 0;
  // The zoom frames, prepared at the start; each is freed once shown.
  static constexpr int MaxZoomFrames = 32;
  std::array<std::unique_ptr<TBitmap>, MaxZoomFrames> FZoomFrames;
  int FZoomFrameCount = 0;
  int FAx = 0, FAy = 0;  // destination origin of the running step

  void FinishWipe();
  void BuildMosaicOrder();
  void BuildZoomFrames();
  // Copies the w-by-h rectangle at (x, y) of the bitmap to the same place in the wiped
  // area, clipped to that area.
  void Copy(int X, int Y, int W, int H);
  void CopyWhole();
  void RowStep(int K);
  void MosaicStep();
  void ZoomStep(int K);
  void TriangleStep();
  void MaskStep(int K);
  void BlindsStep(int K);
  void FenceStep(int K);
  void PlaitStep(int K);
};

// Number of wipes running in the whole program.
int ActiveWipeCount();
bool AnyWipeActive();
// Handles messages once, then sleeps and handles them until no wipe runs any more (or
// the application is terminating).
void WaitForWipes();
