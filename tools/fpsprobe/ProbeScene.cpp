/*
 * Builds the measured scene: a form with a gradient panel and eight sprites that bounce and
 * animate. While measuring, the panel's OnPerform notes each composed frame's time and the panel
 * timer's interval. That handler can also pin the timer back to its target after a correction.
 * StartMeasuring resets the counts from the timer's current interval, and NoteFrame only runs
 * after it. TraceChange reads the first and the latest frame time, which NoteFrame has always
 * pushed before it calls TraceChange.
 */
#include "ProbeScene.h"

#include <algorithm>
#include <cstdio>

#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/Controls.h"

namespace {

constexpr int PanelWidth = 192;
constexpr int PanelHeight = 416;
constexpr int SpriteFrames = 4;

TBitmap Gradient(int W, int H) {
  TBitmap B(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.SetPixel(X, Y, RGB(40 + X * 160 / W, 30 + Y * 200 / H, 200 - Y * 150 / H));
  return B;
}

// A strip of Frames square frames, each a disc of its own colour on black, so that the
// mask made from black leaves the corners see-through and the animation shows.
TBitmap SpriteStrip(int Size, int Frames) {
  static constexpr TColor Colours[] = {clYellow, clRed, clWhite, clAqua};
  TBitmap B(Size * Frames, Size, clBlack);
  const double Radius = Size / 2.0;
  for (int F = 0; F < Frames; ++F) {
    for (int Y = 0; Y < Size; ++Y) {
      for (int X = 0; X < Size; ++X) {
        // Tests each pixel's centre against the disc. For Size 5 the radius is 2.5, and corner
        // pixel (0,0) gives DX = DY = -2, so 8 > 6.25 and it stays black, which the mask makes
        // see-through.
        const double DX = X + 0.5 - Radius, DY = Y + 0.5 - Radius;
        if (DX * DX + DY * DY <= Radius * Radius) B.SetPixel(F * Size + X, Y, Colours[F % 4]);
      }
    }
  }
  return B;
}

}  // namespace

TProbeScene::TProbeScene(int FramesPerSec) {
  FForm = Application->CreateForm<TForm>();
  FForm->SetCaption("Kubelio frame probe");
  FForm->SetClientSize(PanelWidth, PanelHeight);
  FPanel = new TGfxPanel(FForm);
  FPanel->SetParent(FForm);
  FPanel->SetBounds(0, 0, PanelWidth, PanelHeight);
  FPanel->SetPicture(Gradient(PanelWidth, PanelHeight));
  FPanel->SetFramesPerSec(FramesPerSec);
  FPanel->OnPerform = [this](TObject*) {
    if (FMeasuring) NoteFrame();
    // Only with PinInterval set: the correction changed the timer, so both the interval and the
    // microsecond period are put back to the frame rate's own.
    if (PinInterval && FPanel->Timer().Interval() != FPanel->TargetInterval()) {
      FPanel->Timer().SetInterval(static_cast<uint16_t>(FPanel->TargetInterval()));
      FPanel->Timer().SetPeriodMicroseconds(FPanel->TargetPeriodMicroseconds());
    }
  };
  // Even indices get 5-pixel sprites and odd ones 16-pixel sprites, four of each.
  for (int I = 0; I < 8; ++I) AddSprite(I, I % 2 == 0 ? 5 : 16);
  FForm->Loaded();
}

void TProbeScene::AddSprite(int Index, int Size) {
  auto* S = new TSprite(FForm);
  S->SetParent(FPanel);
  S->SetPicture(SpriteStrip(Size, SpriteFrames));
  // Every sprite starts inside the panel. The last, index 7, sits at 158,346 with size 16 and
  // reaches 174,362, within 192 by 416.
  S->SetBounds(11 + Index * 21, 17 + Index * 47, Size, Size);
  S->SetTransparent(true);
  S->Animation().SetFrameCount(SpriteFrames);
  S->Animation().CurrentFrame = Index % SpriteFrames;
  S->Animation().AnimMode = Index % 2 == 0 ? amCont : amPingPong;
  S->Animation().Delay = 1 + Index % 3;
  // Index 0, 3 and 6 move left by 2, the others right by 2 or 3. Even indices fall by 3 and odd
  // ones rise by 2.
  S->HoriSpeed = Index % 3 == 0 ? -2 : 1 + Index % 3;
  S->VertSpeed = Index % 2 == 0 ? 3 : -1 - Index % 2;
  // Bounce off the panel's edges: the sprite has already moved when this runs, so a
  // sprite that left the panel is put back on the edge and turned round.
  S->OnPerform = [Size](TObject* Sender) {
    auto* Me = static_cast<TSprite*>(Sender);
    int X = Me->Left(), Y = Me->Top();
    if (X < 0 || X + Size > PanelWidth) {
      Me->HoriSpeed = -Me->HoriSpeed;
      // A 16-pixel sprite found at X = 180 is put back at 176 with its horizontal speed reversed.
      X = X < 0 ? 0 : PanelWidth - Size;
    }
    if (Y < 0 || Y + Size > PanelHeight) {
      Me->VertSpeed = -Me->VertSpeed;
      Y = Y < 0 ? 0 : PanelHeight - Size;
    }
    if (X != Me->Left() || Y != Me->Top()) Me->SetBounds(X, Y, Size, Size);
  };
}

void TProbeScene::Show() { FForm->Show(); }

void TProbeScene::NoteFrame() {
  FFrameTimes.push_back(TClock::now());
  // The correction runs right before each frame, so a change shows here at once.
  const int Interval = FPanel->Timer().Interval();
  if (Interval != FLastInterval) {
    ++FIntervalChanges;
    if (Trace) TraceChange(FLastInterval, Interval);
  }
  FLastInterval = Interval;
  FShortestInterval = std::min(FShortestInterval, Interval);
  FLongestInterval = std::max(FLongestInterval, Interval);
}

void TProbeScene::TraceChange(int OldInterval, int NewInterval) const {
  // Seconds since the first frame noted in this measurement.
  const double At = std::chrono::duration<double>(FFrameTimes.back() - FFrameTimes.front()).count();
  std::printf("%8.3f s  frame %5zu  interval %d -> %d ms; samples", At, FFrameTimes.size(), OldInterval, NewInterval);
  for (int32_t Sample : FPanel->Intervals()) std::printf(" %d", Sample);
  std::printf("\n");
}

void TProbeScene::StartMeasuring() {
  FFrameTimes.clear();
  // Reserving room keeps reallocation out of the timed frames for the first 4096 of them.
  FFrameTimes.reserve(4096);
  // The extremes start from the interval the timer has now, so a run without any changes reports
  // that one value.
  FLastInterval = FShortestInterval = FLongestInterval = FPanel->Timer().Interval();
  FIntervalChanges = 0;
  FMeasuring = true;
}

void TProbeScene::StopMeasuring() { FMeasuring = false; }
