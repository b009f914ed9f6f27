#include "gfx/Wiper.h"

#include <algorithm>

#include "gfx/BitmapHelpers.h"
#include "support/ErrorReports.h"
#include "support/Host.h"
#include "support/PumpUntil.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"

namespace {

int GActiveWipeCount = 0;

// What a wipe reveals when it was started without a picture: nothing, so that no step
// reads outside its data.
const TBitmap& NoPicture() {
  static const TBitmap Empty;
  return Empty;
}

// The quotient rounded up, for non-negative A and positive B.
int DivUp(int A, int B) { return A <= 0 ? 0 : (A - 1) / B + 1; }

// The K-th (0-based) free slot of a Fenwick tree holding 1 for every free slot.
class TFreeSlots {
 public:
  explicit TFreeSlots(int Count) : FTree(Count + 1, 0) {
    for (int I = 1; I <= Count; ++I) {
      FTree[I] += 1;
      const int Parent = I + (I & -I);
      if (Parent <= Count) FTree[Parent] += FTree[I];
    }
    FTop = 1;
    while (FTop * 2 <= Count) FTop *= 2;
  }
  int TakeNth(int K) {
    int Pos = 0;
    for (int Step = FTop; Step > 0; Step /= 2) {
      const int Next = Pos + Step;
      if (Next < static_cast<int>(FTree.size()) && FTree[Next] <= K) {
        Pos = Next;
        K -= FTree[Next];
      }
    }
    // Pos + 1 is the slot (1-based); mark it taken.
    for (int I = Pos + 1; I < static_cast<int>(FTree.size()); I += I & -I) FTree[I] -= 1;
    return Pos;
  }

 private:
  std::vector<int> FTree;
  int FTop = 1;
};

}  // namespace

int ActiveWipeCount() { return GActiveWipeCount; }

bool AnyWipeActive() { return GActiveWipeCount != 0; }

void WaitForWipes() {
  host::Host().ProcessMessages();
  host::PumpUntil([] { return !AnyWipeActive(); }, 100);
}

TWiper::~TWiper() {
  if (FWiping) FinishWipe();
}

void TWiper::Wipe1(int X, int Y, const TBitmap* Bitmap) {
  Precondition(Bitmap != nullptr, "TWiper.Wipe1");
  if (!Bitmap) Bitmap = &NoPicture();
  // A new start while a wipe runs replaces it; it must not be counted twice.
  if (FWiping) FinishWipe();
  ++GActiveWipeCount;
  FStep = 0;
  FX = X;
  FY = Y;
  FBitmap = Bitmap;
  if (Bitmap->Width() < WipeWidth || WipeWidth == 0) WipeWidth = Bitmap->Width();
  if (Bitmap->Height() < WipeHeight || WipeHeight == 0) WipeHeight = Bitmap->Height();
  if (WipeType == wtMosaic) BuildMosaicOrder();
  if (WipeType == wtZoomIn) BuildZoomFrames();
  FWiping = true;
}

void TWiper::FinishWipe() {
  FMosaicOrder.clear();
  FMosaicOrder.shrink_to_fit();
  FMosaicIndex = 0;
  for (auto& Frame : FZoomFrames) Frame.reset();
  FZoomFrameCount = 0;
  FWiping = false;
  --GActiveWipeCount;
}

void TWiper::WipeStep() {
  if (!FWiping) return;
  FAx = DestLeft + FX;
  FAy = DestTop + FY;
  if (SkipOrEscapeRequested()) {
    // The question let messages run; the wipe may have been ended or restarted there.
    if (!FWiping) return;
    CopyWhole();
    FinishWipe();
    return;
  }
  if (!FWiping) return;
  const int K = FStep;
  switch (WipeType) {
    case wtNone: break;
    case wtRow: RowStep(K); break;
    case wtMosaic: MosaicStep(); break;
    case wtZoomIn: ZoomStep(K); break;
    case wtTriangle: TriangleStep(); break;
    case wtMask: MaskStep(K); break;
    case wtBlinds: BlindsStep(K); break;
    case wtFence: FenceStep(K); break;
    case wtPlait: PlaitStep(K); break;
  }
  ++FStep;
  if (FStep >= FrameCount) FinishWipe();
}

void TWiper::Copy(int X, int Y, int W, int H) {
  if (!TargetCanvas || W <= 0 || H <= 0) return;
  const TRect Area{0, 0, std::min(WipeWidth, FBitmap->Width()), std::min(WipeHeight, FBitmap->Height())};
  const TRect R = Bounds(X, Y, W, H).Intersect(Area);
  if (R.IsEmpty()) return;
  TargetCanvas->CopyRect(R.Offset(FAx, FAy), *FBitmap, R);
}

void TWiper::CopyWhole() { Copy(0, 0, WipeWidth, WipeHeight); }

// ---- wtRow: every B-wide column fills with full-height strips, left to right.
void TWiper::RowStep(int K) {
  const int B = BlockSize, F = FrameCount;
  if (B <= 0 || F <= 0) return CopyWhole();
  const int S = B / F;
  for (int C = 0; C < DivUp(WipeWidth, B); ++C) Copy(K * S + B * C, 0, S, WipeHeight);
}

// ---- wtMosaic: B-sized blocks in a random order, an equal share per step.
void TWiper::BuildMosaicOrder() {
  const int B = BlockSize;
  FMosaicOrder.clear();
  FMosaicIndex = 0;
  if (B <= 0) return;
  const int Columns = DivUp(WipeWidth, B), Rows = DivUp(WipeHeight, B);
  const int Count = Columns * Rows;
  // Each block, taken column by column, is inserted into the growing list at a random
  // position before the blocks inserted so far (the first, (0, 0), thus ends last).
  // The final order is worked out backwards instead: the block inserted last sits at
  // its drawn position, every earlier one at its drawn position among the slots the
  // later ones left free. Same order, without moving the list around.
  std::vector<int> Drawn(Count);
  for (int N = 0; N < Count; ++N) Drawn[N] = Random(N);
  FMosaicOrder.assign(Count, {0, 0});
  TFreeSlots Free(Count);
  for (int N = Count - 1; N >= 0; --N) FMosaicOrder[Free.TakeNth(Drawn[N])] = {N / Rows, N % Rows};
}

void TWiper::MosaicStep() {
  const int B = BlockSize, F = FrameCount;
  if (B <= 0) return CopyWhole();
  const int Total = static_cast<int>(FMosaicOrder.size());
  const int PerStep = F > 0 ? DivUp(Total, F) : Total;
  for (int N = 0; N < PerStep && FMosaicIndex < FMosaicOrder.size(); ++N) {
    const auto [I, J] = FMosaicOrder[FMosaicIndex++];
    Copy(B * I, B * J, B, B);
  }
}

// ---- wtZoomIn: the picture grows from the centre over what the target showed.
void TWiper::BuildZoomFrames() {
  for (auto& Frame : FZoomFrames) Frame.reset();
  // At most 32 frames are prepared; further steps show nothing new.
  const int F = std::min(FrameCount, MaxZoomFrames);
  FZoomFrameCount = std::max(F, 0);
  const int W = WipeWidth, H = WipeHeight;
  const TBitmap& Picture = *FBitmap;
  const TRect Whole{0, 0, Picture.Width(), Picture.Height()};
  for (int N = 0; N < FZoomFrameCount; ++N) {
    auto Frame = std::make_unique<TBitmap>(Picture);
    // What the target shows under the wiped area now. The grab is taken where the
    // steps will draw, so the frames grow over exactly that.
    if (TargetCanvas && TargetCanvas->Target()) {
      const TPoint O = TargetCanvas->Origin();
      CopyBitmapRect(*Frame, Whole, *TargetCanvas->Target(),
                     Whole.Offset(DestLeft + FX + O.X, DestTop + FY + O.Y), TCopyMode::SrcCopy);
    }
    const int ZoomW = static_cast<int>(W * 0.125 * 8 * (N + 1) / F);
    const int ZoomH = static_cast<int>(H * 0.125 * 8 * (N + 1) / F);
    const TRect Zoom = Bounds((W - ZoomW) / 2, (H - ZoomH) / 2, ZoomW, ZoomH);
    if (WipeMask) {
      CopyBitmapMasked(*Frame, Zoom, *WipeMask, {0, 0, WipeMask->Width(), WipeMask->Height()}, Picture, Whole);
    } else {
      CopyBitmapRect(*Frame, Zoom, Picture, Whole, TCopyMode::SrcCopy);
    }
    FZoomFrames[N] = std::move(Frame);
  }
}

void TWiper::ZoomStep(int K) {
  if (K < 0 || K >= FZoomFrameCount || !FZoomFrames[K]) return;
  if (TargetCanvas) {
    const TBitmap& Frame = *FZoomFrames[K];
    const TRect Area{0, 0, std::min(WipeWidth, Frame.Width()), std::min(WipeHeight, Frame.Height())};
    TargetCanvas->CopyRect(Area.Offset(FAx, FAy), Frame, Area);
  }
  FZoomFrames[K].reset();
}

// ---- wtTriangle: cells of B-by-B super-blocks along anti-diagonals from the top left.
void TWiper::TriangleStep() {
  const int B = BlockSize, C = FrameCount;
  Precondition(B <= 10, "TriangleWipe");
  if (B <= 0 || C < 0) return CopyWhole();
  std::vector<std::pair<int, int>> Cells;
  Cells.reserve(static_cast<size_t>(B) * B);
  for (int D = 0; D < B; ++D)
    for (int X = 0; X <= D; ++X) Cells.emplace_back(X, D - X);
  for (int D = 1; D < B; ++D)
    for (int X = D; X < B; ++X) Cells.emplace_back(X, B - 1 - (X - D));
  if (C == 0) {
    // Single pixels, read and written one by one.
    const int W = std::min(WipeWidth, FBitmap->Width()), H = std::min(WipeHeight, FBitmap->Height());
    if (!TargetCanvas) return;
    for (const auto& [X, Y] : Cells)
      for (int I = 0; I < DivUp(W, B); ++I)
        for (int J = 0; J < DivUp(H, B); ++J) {
          const int Px = B * I + X, Py = B * J + Y;
          if (Px < W && Py < H) TargetCanvas->SetPixel(FAx + Px, FAy + Py, FBitmap->Pixel(Px, Py));
        }
    return;
  }
  const int SuperColumns = DivUp(DivUp(WipeWidth, C), B), SuperRows = DivUp(DivUp(WipeHeight, C), B);
  for (const auto& [X, Y] : Cells)
    for (int I = 0; I < SuperColumns; ++I)
      for (int J = 0; J < SuperRows; ++J) Copy(I * C * B + X * C, J * C * B + Y * C, C, C);
}

// ---- wtMask: each step reveals the picture where that step's mask frame is black.
// The mask holds one W-by-H frame per step, side by side from the left.
void TWiper::MaskStep(int K) {
  Precondition(WipeMask != nullptr, "MaskWipe");
  const int W = std::min(WipeWidth, FBitmap->Width()), H = std::min(WipeHeight, FBitmap->Height());
  const TRect Frame = Bounds(K * W, 0, W, H);
  if (!WipeMask || Frame.Right > WipeMask->Width() || Frame.Bottom > WipeMask->Height()) return CopyWhole();
  if (!TargetCanvas || W <= 0 || H <= 0) return;
  // The OR needs a picture that is black where the mask keeps the old content.
  TBitmap Shown(W, H);
  for (int Y = 0; Y < H; ++Y) {
    const uint32_t* Mask = WipeMask->Scanline(Y) + Frame.Left;
    const uint32_t* Source = FBitmap->Scanline(Y);
    uint32_t* Out = Shown.Scanline(Y);
    for (int X = 0; X < W; ++X) Out[X] = (Mask[X] & 0xFFFFFF) == clBlack ? Source[X] : clBlack;
  }
  CopyRectMasked(Bounds(FAx, FAy, W, H), *TargetCanvas, Shown, {0, 0, W, H}, *WipeMask, Frame);
}

// ---- wtBlinds: every B-high band opens from its centre line, up and down.
void TWiper::BlindsStep(int K) {
  const int B = BlockSize, F = FrameCount;
  if (B <= 0 || F <= 0) return CopyWhole();
  const int H = (B / F) / 2;
  for (int R = 0; R <= (WipeHeight - 1) / B; ++R) {
    const int M = B * R + B / 2;
    Copy(0, M - K * H - H, WipeWidth, H);
    Copy(0, M + K * H, WipeWidth, H);
  }
}

// ---- wtFence: B pickets, each filled by strips from both of its edges.
void TWiper::FenceStep(int K) {
  const int B = BlockSize, F = FrameCount;
  if (B <= 0 || F <= 0) return CopyWhole();
  const int S = DivUp(WipeWidth, 2 * F) / B;
  const int P = 2 * F * S;
  for (int I = 0; I < B; ++I) {
    Copy(I * P + 2 * K * S, 0, S, WipeHeight);
    Copy(I * P + P - S - 2 * K * S, 0, S, WipeHeight);
  }
}

// ---- wtPlait: horizontal and vertical blinds at once.
void TWiper::PlaitStep(int K) {
  const int B = BlockSize, F = FrameCount;
  if (B <= 0 || F <= 0) return CopyWhole();
  const int H = (B / F) / 2;
  for (int R = 0; R <= (std::max(WipeWidth, WipeHeight) - 1) / B; ++R) {
    const int M = B * R + B / 2;
    Copy(0, M - K * H - H, WipeWidth, H);
    Copy(0, M + K * H, WipeWidth, H);
    Copy(M - K * H - H, 0, H, WipeHeight);
    Copy(M + K * H, 0, H, WipeHeight);
  }
}
