// kubelio-bench: the costs of the sprite engine's per-frame work. Composing frames of
// the main window's and the board's panels, one step of every wipe, and the
// transparent copy. Runs on the headless backend; not part of the test run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gfx/BitmapHelpers.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "gfx/Wiper.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/SkipAndEscape.h"

namespace {

TBitmap Gradient(int W, int H) {
  TBitmap B(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.SetPixel(X, Y, RGB(X * 255 / W, Y * 255 / H, (X + Y) & 255));
  return B;
}

// A sprite strip with black see-through corners.
TBitmap SpriteStrip(int W, int H, int Frames) {
  TBitmap B(W * Frames, H, clYellow);
  for (int F = 0; F < Frames; ++F) {
    B.SetPixel(F * W, 0, clBlack);
    B.SetPixel(F * W + W - 1, H - 1, clBlack);
  }
  return B;
}

// A panel on a shown form, past its show sequence, with Count sprites of Size pixels
// moving across it. Each measured frame is composed and then repainted on the form's
// surface, as the window system would.
struct TPanelScene {
  std::unique_ptr<TForm> Form;
  TGfxPanel* Panel = nullptr;

  TPanelScene(int W, int H, int Count, int Size) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetClientSize(W, H);
    Panel = new TGfxPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(0, 0, W, H);
    Panel->SetPicture(Gradient(W, H));
    for (int N = 0; N < Count; ++N) {
      auto* S = new TSprite(Form.get());
      S->SetParent(Panel);
      S->SetPicture(SpriteStrip(Size, Size, 4));
      S->SetBounds((N * 37) % (W - Size), (N * 53) % (H - Size), Size, Size);
      S->SetTransparent(true);
      S->Animation().SetFrameCount(4);
      S->Animation().CurrentFrame = 0;
      S->Animation().AnimMode = amCont;
      S->Animation().Delay = 1;
      S->HoriSpeed = 1;
      S->VertSpeed = 1;
      S->OnPerform = [W, H, Size](TObject* Sender) {
        auto* Me = static_cast<TSprite*>(Sender);
        if (Me->Left() + Size >= W || Me->Top() + Size >= H) Me->SetBounds(0, 0, Size, Size);
      };
      S->Loaded();
    }
    // The first paint runs the show sequence (no wipe) and starts the frame loop; the
    // virtual clock stands still, so no tick of its own comes during the measurement.
    Form->Show();
    host::Host().ProcessMessages();
  }
};

void ComposeMainPanel(benchmark::State& State) {
  TPanelScene Scene(192, 416, 10, 5);
  for (auto _ : State) {
    Scene.Panel->ComposeFrame();
    host::Host().ProcessMessages();  // the repaint of what the frame invalidated
  }
}
BENCHMARK(ComposeMainPanel)->Name("Compose 192x416, 10 sprites 5x5 (with repaint)");

void ComposeBoardPanel(benchmark::State& State) {
  TPanelScene Scene(160, 320, 1, 48);
  for (auto _ : State) {
    Scene.Panel->ComposeFrame();
    host::Host().ProcessMessages();
  }
}
BENCHMARK(ComposeBoardPanel)->Name("Compose 160x320, 1 sprite 48x48 (with repaint)");

struct TWipeCase {
  TWipeTypes Type;
  int BlockSize, FrameCount;
};

void WipeStep(benchmark::State& State, TWipeCase Case) {
  const TBitmap Picture = Gradient(160, 320);
  TBitmap Screen(160, 320);
  TBitmap Mask(160 * Case.FrameCount, 320, clBlack);
  TCanvas Canvas(&Screen);
  TWiper Wiper;
  Wiper.WipeType = Case.Type;
  Wiper.BlockSize = Case.BlockSize;
  Wiper.FrameCount = Case.FrameCount;
  Wiper.TargetCanvas = &Canvas;
  if (Case.Type == wtMask) Wiper.WipeMask = &Mask;
  for (auto _ : State) {
    State.PauseTiming();
    if (!Wiper.Wiping()) {
      Wiper.WipeWidth = Wiper.WipeHeight = 0;
      Wiper.Wipe1(0, 0, &Picture);
    }
    State.ResumeTiming();
    Wiper.WipeStep();
  }
}
BENCHMARK_CAPTURE(WipeStep, Row, TWipeCase{wtRow, 16, 8})->Name("Wipe step wtRow 16/8 on 160x320");
BENCHMARK_CAPTURE(WipeStep, Mosaic, TWipeCase{wtMosaic, 2, 36})->Name("Wipe step wtMosaic 2/36 on 160x320");
BENCHMARK_CAPTURE(WipeStep, ZoomIn, TWipeCase{wtZoomIn, 16, 8})->Name("Wipe step wtZoomIn 8 frames on 160x320");
BENCHMARK_CAPTURE(WipeStep, Triangle, TWipeCase{wtTriangle, 8, 4})->Name("Wipe step wtTriangle 8/4 on 160x320");
BENCHMARK_CAPTURE(WipeStep, Mask, TWipeCase{wtMask, 16, 8})->Name("Wipe step wtMask 8 frames on 160x320");
BENCHMARK_CAPTURE(WipeStep, Blinds, TWipeCase{wtBlinds, 32, 16})->Name("Wipe step wtBlinds 32/16 on 160x320");
BENCHMARK_CAPTURE(WipeStep, Fence, TWipeCase{wtFence, 5, 8})->Name("Wipe step wtFence 5/8 on 160x320");
BENCHMARK_CAPTURE(WipeStep, Plait, TWipeCase{wtPlait, 40, 20})->Name("Wipe step wtPlait 40/20 on 160x320");

// Starting a wipe: the mosaic's random order and the zoom frames are prepared then.
void WipeStart(benchmark::State& State, TWipeCase Case) {
  const TBitmap Picture = Gradient(160, 320);
  TBitmap Screen(160, 320);
  TCanvas Canvas(&Screen);
  TWiper Wiper;
  Wiper.WipeType = Case.Type;
  Wiper.BlockSize = Case.BlockSize;
  Wiper.FrameCount = Case.FrameCount;
  Wiper.TargetCanvas = &Canvas;
  for (auto _ : State) Wiper.Wipe1(0, 0, &Picture);
}
BENCHMARK_CAPTURE(WipeStart, Mosaic, TWipeCase{wtMosaic, 2, 36})->Name("Wipe start wtMosaic 2/36 on 160x320");
BENCHMARK_CAPTURE(WipeStart, ZoomIn, TWipeCase{wtZoomIn, 16, 8})->Name("Wipe start wtZoomIn 8 frames on 160x320");

void MaskedCopy(benchmark::State& State, int W, int H) {
  const TBitmap Picture = SpriteStrip(W, H, 1);
  const TBitmap Mask = MakeMonochromeMask(Picture, clBlack);
  TBitmap Screen = Gradient(std::max(W, 64), std::max(H, 64));
  TCanvas Canvas(&Screen);
  for (auto _ : State) CopyRectMasked({0, 0, W, H}, Canvas, Picture, {0, 0, W, H}, Mask);
}
BENCHMARK_CAPTURE(MaskedCopy, Small, 16, 16)->Name("CopyRectMasked 16x16");
BENCHMARK_CAPTURE(MaskedCopy, Board, 160, 320)->Name("CopyRectMasked 160x320");

}  // namespace

int main(int argc, char** argv) {
  THeadlessBackend Backend;
  Backend.Install();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
