#include "gfx/GfxPanel.h"

#include <algorithm>

#include "gfx/BitmapHelpers.h"
#include "gfx/MaskedImage.h"
#include "gfx/MergedPalette.h"
#include "gfx/Sprite.h"
#include "support/OnExit.h"
#include "support/PumpUntil.h"
#include "support/RectUtils.h"

namespace {
// Set true at the end of every frame composed by any panel; WaitForFrame clears it.
bool FrameComposed = false;
}  // namespace

TGfxPanel::TGfxPanel(TComponent* AOwner) : TCustomPanel(AOwner), FWiper(std::make_unique<TWiper>()) {
  Opaque = true;
  FTimer = new TThreadedTimer(this);
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer([this](TObject* Sender) { FrameTick(Sender); });
  FTimer->SetThreadPriority(TThreadPriority::tpTimeCritical);
  SetFramesPerSec(100);
  FPicture.OnChange = [this] { PictureChanged(); };
}

TGfxPanel::~TGfxPanel() {
  // The timer is freed with the panel's components, after this body: it must not tick
  // into a panel that is half gone.
  FTimer->SetOnTimer(nullptr);
  FTimer->SetEnabled(false);
  FPicture.OnChange = nullptr;
  FWiper.reset();
  // The picture is left clean, without the images drawn into it.
  if (!FBackground.Empty())
    CopyBitmapRect(FPicture.Bitmap(), {0, 0, FBackground.Width(), FBackground.Height()}, FBackground,
                   {0, 0, FBackground.Width(), FBackground.Height()}, TCopyMode::SrcCopy);
}

void TGfxPanel::SetFramesPerSec(int Value) {
  if (Value <= 0) {
    // The target stays, so that the correction resumes where it was.
    FFramesPerSec = 0;
    FTimer->SetInterval(0);
    return;
  }
  Value = std::min(Value, 100);
  if (Value == FFramesPerSec) return;
  FFramesPerSec = static_cast<TFrameRate>(Value);
  FTargetInterval = 1000 / Value;
  FTargetPeriod = 1000000 / Value;
  SetTimerInterval(FTargetInterval);
}

void TGfxPanel::SetTimerInterval(int Interval) {
  FTimer->SetInterval(static_cast<uint16_t>(Interval));
  // The worker sleeps the exact period: the whole milliseconds of Interval plus the
  // fraction the frame rate asks for (888 us at 72 a second), so that a correction by
  // one millisecond keeps that fraction.
  const int Fraction = static_cast<int>(FTargetPeriod) - FTargetInterval * 1000;
  if (Interval > 0) FTimer->SetPeriodMicroseconds(static_cast<uint32_t>(Interval * 1000 + std::max(Fraction, 0)));
}

void TGfxPanel::SetVisible(bool Value) {
  if (!Value) FirstPaintPending = true;
  TCustomPanel::SetVisible(Value);
}

void TGfxPanel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  PictureChanged();
}

void TGfxPanel::SetCenter(bool Value) {
  if (Value == FCenter) return;
  FCenter = Value;
  PictureChanged();
}

void TGfxPanel::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  PictureChanged();
}

const TPalette* TGfxPanel::GetPalette() const { return FPicture.Empty() ? nullptr : FPicture.Bitmap().Palette; }

void TGfxPanel::RestoreBackground(const TRect& R) {
  CopyBitmapRect(FPicture.Bitmap(), R, FBackground, R, TCopyMode::SrcCopy);
}

void TGfxPanel::SaveBackground() {
  const TBitmap& Bitmap = FPicture.Bitmap();
  if (FBackground.Empty() || FBackground.Width() != Bitmap.Width() || FBackground.Height() != Bitmap.Height()) {
    FBackground = Bitmap;
    return;
  }
  const TRect Whole{0, 0, Bitmap.Width(), Bitmap.Height()};
  CopyBitmapRect(FBackground, Whole, Bitmap, Whole, TCopyMode::SrcCopy);
}

TRect TGfxPanel::PictureRect() const {
  return PlacePicture(Width(), Height(), FPicture.Width(), FPicture.Height(), FStretch, FCenter);
}

void TGfxPanel::InvalidatePictureRect(const TRect& R) {
  const int PictureWidth = FPicture.Width(), PictureHeight = FPicture.Height();
  if (R.IsEmpty() || PictureWidth <= 0 || PictureHeight <= 0) return;
  const TRect P = PictureRect();
  if (P.Width() == PictureWidth && P.Height() == PictureHeight) {
    InvalidateRect(R.Offset(P.Left, P.Top));
    return;
  }
  // A stretched picture: the rectangle covers these panel pixels, rounded outwards.
  const auto Down = [](long long A, long long B) { return static_cast<int>(A >= 0 ? A / B : -((-A + B - 1) / B)); };
  const auto Up = [&](long long A, long long B) { return -Down(-A, B); };
  InvalidateRect({P.Left + Down(1LL * R.Left * P.Width(), PictureWidth),
                  P.Top + Down(1LL * R.Top * P.Height(), PictureHeight),
                  P.Left + Up(1LL * R.Right * P.Width(), PictureWidth),
                  P.Top + Up(1LL * R.Bottom * P.Height(), PictureHeight)});
}

void TGfxPanel::Loaded() {
  TCustomPanel::Loaded();
  // Our bitmaps always hold display pixels; off a 256-colour display the picture only
  // stops being a palette bitmap, so that no frame copy needs a conversion.
  if (!Is256ColorDisplay()) FPicture.Bitmap().Palette = nullptr;
}

void TGfxPanel::PictureChanged() {
  if (!FPaletteAdapted) {
    FPaletteAdapted = true;
    RemapToPalette(MergedPalette, FPicture.Bitmap());
  }
  if (FAutoSize && FPicture.Width() >= 1 && FPicture.Height() >= 1)
    SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
  if (FPicture.Width() >= Width() && FPicture.Height() >= Height()) {
    // Owners that draw into the frame buffer rely on the frame loop's invalidation.
    Opaque = true;
  } else {
    Opaque = false;
    Invalidate();
  }
}

void TGfxPanel::Paint(TCanvas& Canvas) {
  const TRect R = PictureRect();
  const int PictureWidth = FPicture.Width();
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Pen.Color = Color;
  for (const TRect& Margin :
       {TRect{0, 0, R.Left, Height()}, TRect{R.Right, 0, Width(), Height()},
        TRect{R.Left, 0, R.Left + PictureWidth, R.Top}, TRect{R.Left, R.Bottom, R.Left + PictureWidth, Height()}})
    if (!Margin.IsEmpty()) Canvas.FillRect(Margin);
  if (FirstPaintPending) {
    StartShowSequence(Canvas, R);
    return;
  }
  if (!FPicture.Empty())
    Canvas.CopyRectMode(R, FPicture.Bitmap(), {0, 0, FPicture.Width(), FPicture.Height()}, TCopyMode::SrcCopy);
}

void TGfxPanel::StartShowSequence(TCanvas& Canvas, const TRect& R) {
  FirstPaintPending = false;
  SaveBackground();
  // The frame loop starts with the first show and then keeps running; a frame rate of
  // 0 pauses it.
  if (!FTimer->Enabled()) FTimer->SetEnabled(true);
  if (FWiper->WipeType == wtNone) {
    if (!FPicture.Empty())
      Canvas.CopyRectMode(R, FPicture.Bitmap(), {0, 0, FPicture.Width(), FPicture.Height()}, TCopyMode::SrcCopy);
    if (OnShow) OnShow(this);
    return;
  }
  FWiper->TargetCanvas = &TWinControl::Canvas();
  FWiper->DestLeft = R.Left;
  FWiper->DestTop = R.Top;
  FWiper->WipeWidth = R.Width();
  FWiper->WipeHeight = R.Height();
  FWiper->Wipe1(0, 0, &FPicture.Bitmap());
  // The wipe's steps and the final OnShow come from the frame ticks; meanwhile every
  // other message is handled. Where no tick can come, the steps are paced from here,
  // at the panel's frame interval: a paused frame loop (frame rate 0) does not tick, and
  // a paint that runs inside this panel's own tick (a handler of the tick handled
  // messages, or the platform painted before it let the tick go) holds the next tick
  // back until it returns. A running loop whose ticks stay away for a few frames is
  // taken to be held so. The pace counts from the last step, not from the last message:
  // other panels' frames come far more often than a slow panel's interval.
  host::IHost& Host = host::Host();
  const uint32_t Interval = static_cast<uint32_t>(std::max(FTargetInterval, 1));
  constexpr uint32_t TicksAwayAllowed = 3;
  uint32_t LastStepAt = Host.GetTickCount();
  int LastStep = FWiper->Step();
  bool Held = false;
  const auto NextStepAt = [&] {
    return LastStepAt + (FTimer->Running() && !Held ? TicksAwayAllowed * Interval : Interval);
  };
  host::PumpUntil(
      [&] {
        if (!FWiper->Wiping()) return true;
        if (FWiper->Step() != LastStep) {
          // A tick stepped the wipe.
          Held = false;
        } else if (static_cast<int32_t>(Host.GetTickCount() - NextStepAt()) >= 0) {
          Held = FTimer->Running();
          StepWipe();
        } else {
          return false;
        }
        LastStep = FWiper->Step();
        LastStepAt = Host.GetTickCount();
        return !FWiper->Wiping();
      },
      NextStepAt);
}

void TGfxPanel::StepWipe() {
  if (!FWiper->Wiping()) return;
  FWiper->WipeStep();
  if (!FWiper->Wiping() && OnShow) OnShow(this);
}

void TGfxPanel::FrameTick(TObject*) {
  if (host::Host().Terminated()) return;
  if (!FWiper->Wiping() && !FirstPaintPending) {
    AdjustFrameRate();
    if (Visible()) ComposeFrame();
    if (OnPerform) OnPerform(this);
  }
  if (FWiper->Wiping()) StepWipe();
}

void TGfxPanel::AdjustFrameRate() {
  const uint32_t Now = host::Host().GetTickCount();
  if (FLastTick == 0) {
    FLastTick = Now;
    return;
  }
  FIntervals[FRingIndex] = static_cast<int32_t>(Now - FLastTick);
  FLastTick = Now;
  FRingIndex = (FRingIndex + 1) % 5;
  ++FSampleCount;
  if (FSampleCount <= 5) return;
  FSampleCount = 5;
  // Samples of 4/3 of the target or more are pauses or stalls, not the pace.
  int Good = 0, Sum = 0;
  for (int32_t Sample : FIntervals)
    if (Sample < (4 * FTargetInterval) / 3) {
      ++Good;
      Sum += Sample;
    }
  if (Good < 3) return;
  const int Average = Sum / Good;
  // The tolerance is 1/40 either side of the exact period. In whole milliseconds it is
  // the same as of the interval when the rate divides 1000; for 72 a second the
  // measured 13 and 14 ms of a true 13.9 ms period both lie inside it.
  const int Upper = static_cast<int>((41ULL * FTargetPeriod) / 40000);
  const int Lower = static_cast<int>((39ULL * FTargetPeriod) / 40000);
  const int Interval = FTimer->Interval();
  if (Average > Upper) {
    SetTimerInterval(std::max(1, Interval - 1));
    FSampleCount = 0;
  } else if (Average < Lower) {
    SetTimerInterval(std::min(1000, Interval + 1));
    FSampleCount = 0;
  }
}

void TGfxPanel::EraseImages() {
  const int Count = ControlCount();
  for (int I = 0; I < Count && I < ControlCount(); ++I) {
    auto* Image = dynamic_cast<TVL_CustomImage*>(ControlAt(I));
    if (Image && !Image->RespondToPaint() && Image->Visible()) Image->EraseImage();
  }
}

void TGfxPanel::RedrawImages() {
  if (FComposing || FWiper->Wiping() || FirstPaintPending || !Visible()) return;
  EraseImages();
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* Child = ControlAt(I);
    if (!Child->Visible()) continue;
    // A killed sprite is already gone from the picture; the next frame frees it.
    if (auto* Sprite = dynamic_cast<TSprite*>(Child)) {
      if (!Sprite->Killed) Sprite->DrawCurrentFrame();
    } else if (auto* Image = dynamic_cast<TSImage*>(Child); Image && !Image->RespondToPaint())
      Image->DrawImage();
  }
  FRedrawsCounted.Count();
}

void TGfxPanel::ComposeFrame() {
  FComposing = true;
  TOnExit Done([this] { FComposing = false; });
  EraseImages();
  // Removal pass: killed sprites go before anything is performed.
  for (int I = 0; I < ControlCount();) {
    auto* Sprite = dynamic_cast<TSprite*>(ControlAt(I));
    if (Sprite && Sprite->Killed)
      delete Sprite;  // freeing a component takes it off its owner and its parent
    else
      ++I;
  }
  // Draw pass, in child order: later children are drawn over earlier ones. Handlers
  // may add or free children, so the list is read afresh at every step.
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* Child = ControlAt(I);
    if (!Child->Visible()) continue;
    if (auto* Sprite = dynamic_cast<TSprite*>(Child))
      Sprite->Perform();
    else if (auto* Image = dynamic_cast<TSImage*>(Child); Image && !Image->RespondToPaint())
      Image->DrawImage();
  }
  FrameComposed = true;
  FFramesCounted.Count();
}

bool TGfxPanel::AnyFrameComposed() { return FrameComposed; }

void TGfxPanel::WaitForFrame(const std::function<bool()>& GiveUp) {
  FrameComposed = false;
  host::PumpUntil([&] { return FrameComposed || (GiveUp && GiveUp()); }, 100);
}
