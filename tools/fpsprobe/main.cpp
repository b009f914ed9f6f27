// kubelio-fpsprobe: measures the frame loop in a real GTK window. One form holds a
// 192 by 416 frame panel with eight moving, animating sprites; after a warm-up of two
// seconds the probe counts the frames composed for the given number of seconds and
// prints the frame rate, the CPU time of the process as a share of one core, the
// resident memory, and how often GTK painted the window meanwhile.
//
//   kubelio-fpsprobe [--fps N] [--trace] [--pin] [--bare] [SECONDS]
//     --fps N   the panel's frame rate, 1 to 100 (default 72)
//     --trace   print every correction of the timer interval with its five samples
//     --pin     undo every correction at once (the rate the worker keeps on its own)
//     --bare    no window and no panel: only a tick worker at the frame rate's exact
//               period whose ticks do nothing, to see the hand-over's own jitter
//     SECONDS   length of the measurement, 1 to 3600 (default 10)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "EmbeddedResources.h"
#include "PaintCounter.h"
#include "ProbeScene.h"
#include "ProcessStats.h"
#include "gfx/GfxPanel.h"
#include "platform/Controls.h"
#include "platform/gtk/GtkBackend.h"

namespace {

using TClock = TProbeScene::TClock;

constexpr int WarmUpMilliseconds = 2000;

struct TOptions {
  int FramesPerSec = 72;
  int Seconds = 10;
  bool Trace = false;
  bool Pin = false;
  bool Bare = false;
};

bool ParseNumber(const char* Text, int Low, int High, int& Result) {
  char* End = nullptr;
  const long Value = std::strtol(Text, &End, 10);
  if (End == Text || *End != '\0' || Value < Low || Value > High) return false;
  Result = static_cast<int>(Value);
  return true;
}

bool ParseOptions(int argc, char** argv, TOptions& Options) {
  for (int I = 1; I < argc; ++I) {
    const std::string Arg = argv[I];
    if (Arg == "--fps") {
      if (I + 1 >= argc || !ParseNumber(argv[++I], 1, 100, Options.FramesPerSec)) return false;
    } else if (Arg == "--trace") {
      Options.Trace = true;
    } else if (Arg == "--bare") {
      Options.Bare = true;
    } else if (Arg == "--pin") {
      Options.Pin = true;
    } else if (!ParseNumber(argv[I], 1, 3600, Options.Seconds)) {
      return false;
    }
  }
  return true;
}

// Handles messages, sleeping in between, until Milliseconds have passed or the window
// was closed. False when it was closed.
bool RunFor(int Milliseconds) {
  host::IHost& Host = host::Host();
  const uint32_t Deadline = Host.GetTickCount() + static_cast<uint32_t>(Milliseconds);
  while (!Host.Terminated() && static_cast<int32_t>(Deadline - Host.GetTickCount()) > 0)
    Host.WaitForEvent(Deadline);
  return !Host.Terminated();
}

double Ms(TClock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

// The spread of the intervals between composed frames: what the average rate hides.
void PrintIntervals(const std::vector<TClock::time_point>& Times, double TargetMs) {
  if (Times.size() < 2) return;
  double Sum = 0, SumSquares = 0, Shortest = 1e9, Longest = 0;
  int Late = 0;
  for (size_t I = 1; I < Times.size(); ++I) {
    const double D = Ms(Times[I] - Times[I - 1]);
    Sum += D;
    SumSquares += D * D;
    Shortest = std::min(Shortest, D);
    Longest = std::max(Longest, D);
    if (D > 1.5 * TargetMs) ++Late;
  }
  const double N = static_cast<double>(Times.size() - 1);
  const double Mean = Sum / N;
  const double Deviation = std::sqrt(std::max(0.0, SumSquares / N - Mean * Mean));
  std::printf("frame interval    mean %.3f ms (target %.3f), min %.2f, max %.2f, sd %.2f; %d over 1.5x target\n",
              Mean, TargetMs, Shortest, Longest, Deviation, Late);
}

// The tick worker alone, ticking an empty handler at the exact period.
int MeasureBare(const TOptions& Options) {
  bool Measuring = false;
  std::vector<TClock::time_point> Times;
  Times.reserve(4096);
  std::unique_ptr<ITickWorker> Worker = Backend().CreateTickWorker([&] {
    if (Measuring) Times.push_back(TClock::now());
  });
  Worker->SetIntervalMicroseconds(1000000 / static_cast<uint64_t>(Options.FramesPerSec));
  Worker->SetPriority(15);
  Worker->Resume();
  RunFor(WarmUpMilliseconds);
  Measuring = true;
  const TClock::time_point Start = TClock::now();
  RunFor(Options.Seconds * 1000);
  const double Seconds = std::chrono::duration<double>(TClock::now() - Start).count();
  Measuring = false;
  Worker.reset();
  std::printf("bare ticks        %zu in %.3f s, %.2f per second (asked %d)\n", Times.size(), Seconds,
              static_cast<double>(Times.size()) / Seconds, Options.FramesPerSec);
  PrintIntervals(Times, 1000.0 / Options.FramesPerSec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions Options;
  if (!ParseOptions(argc, argv, Options)) {
    std::fprintf(stderr, "usage: %s [--fps N] [--trace] [--pin] [--bare] [SECONDS]\n", argv[0]);
    return 2;
  }
  try {
    TGtkBackend Backend;
    Backend.Install();
    RegisterEmbeddedResources();
    TApplication App;
    if (Options.Bare) return MeasureBare(Options);
    TProbeScene Scene(Options.FramesPerSec);
    Scene.Trace = Options.Trace;
    Scene.PinInterval = Options.Pin;
    Scene.Show();
    if (!RunFor(WarmUpMilliseconds)) {
      std::fprintf(stderr, "fpsprobe: the window was closed during the warm-up\n");
      return 1;
    }
    TPaintCounter Paints;
    const bool Counting = Paints.Attach();

    Scene.StartMeasuring();
    const TCpuTimes CpuBefore = ReadCpuTimes();
    const uint64_t WaitBefore = ReadRunQueueWait();
    const TClock::time_point Start = TClock::now();
    const bool Complete = RunFor(Options.Seconds * 1000);
    const TClock::time_point End = TClock::now();
    const TCpuTimes CpuAfter = ReadCpuTimes();
    const uint64_t WaitAfter = ReadRunQueueWait();
    Scene.StopMeasuring();

    const double Seconds = std::chrono::duration<double>(End - Start).count();
    const double Frames = static_cast<double>(Scene.FramesComposed());
    const double CpuSeconds = static_cast<double>(CpuAfter.Process - CpuBefore.Process) / 1e6;
    const double MainSeconds = static_cast<double>(CpuAfter.CallingThread - CpuBefore.CallingThread) / 1e6;
    const TThreadedTimer& Timer = Scene.Panel().Timer();

    std::printf("frame rate asked  %d per second\n", Options.FramesPerSec);
    std::printf("frames composed   %lld in %.3f s\n", static_cast<long long>(Scene.FramesComposed()), Seconds);
    std::printf("frames per second %.2f\n", Frames / Seconds);
    PrintIntervals(Scene.FrameTimes(), 1000.0 / Options.FramesPerSec);
    std::printf("timer             interval %u ms, period %u us at the end; %d changes, %d to %d ms\n",
                static_cast<unsigned>(Timer.Interval()), static_cast<unsigned>(Timer.PeriodMicroseconds()),
                Scene.IntervalChanges(), Scene.ShortestInterval(), Scene.LongestInterval());
    std::printf("cpu               %.2f%% of one core (%.3f s; main thread %.3f s, other threads %.3f s)\n",
                100.0 * CpuSeconds / Seconds, CpuSeconds, MainSeconds, CpuSeconds - MainSeconds);
    std::printf("main thread       %.3f s runnable but waiting for a CPU (%.1f%% of the time)\n",
                static_cast<double>(WaitAfter - WaitBefore) / 1e9,
                100.0 * static_cast<double>(WaitAfter - WaitBefore) / 1e9 / Seconds);
    const long Resident = ReadResidentKilobytes();
    std::printf("resident memory   %.1f MB (VmRSS %ld kB)\n", static_cast<double>(Resident) / 1024.0, Resident);
    if (Counting)
      std::printf("window paints     %lld (%.2f per second)\n", static_cast<long long>(Paints.Paints()),
                  static_cast<double>(Paints.Paints()) / Seconds);
    if (!Complete) {
      std::fprintf(stderr, "fpsprobe: the window was closed before the end; the figures cover the time until then\n");
      return 1;
    }
    Scene.Form().Close();
    return 0;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "fpsprobe: %s\n", E.what());
    return 1;
  }
}
