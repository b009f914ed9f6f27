#pragma once
// The scene the probe measures: one shown form holding a 192 by 416 frame panel with a
// gradient picture and eight bouncing, animating sprites (four of 5 by 5 pixels, four
// of 16 by 16), the sizes of the main window's sparkles and bricks. It notes the time
// of every composed frame while measuring.
#include <chrono>
#include <cstdint>
#include <vector>

class TForm;
class TGfxPanel;

class TProbeScene {
 public:
  using TClock = std::chrono::steady_clock;

  // Builds the form and its panel (owned by the application) with the given frame rate.
  explicit TProbeScene(int FramesPerSec);

  void Show();

  // Prints every change of the timer interval with the samples that caused it.
  bool Trace = false;
  // Puts the timer back to the frame rate's own interval and period after every
  // correction, to see the rate the worker keeps without the correction.
  bool PinInterval = false;
  // Starts counting afresh: earlier frames belong to the warm-up.
  void StartMeasuring();
  void StopMeasuring();

  // Frames composed (OnPerform) while measuring, and their times.
  int64_t FramesComposed() const { return static_cast<int64_t>(FFrameTimes.size()); }
  const std::vector<TClock::time_point>& FrameTimes() const { return FFrameTimes; }

  // How the panel's correction moved the timer while measuring: the number of
  // changes and the shortest and longest interval seen, in ms.
  int IntervalChanges() const { return FIntervalChanges; }
  int ShortestInterval() const { return FShortestInterval; }
  int LongestInterval() const { return FLongestInterval; }

  TForm& Form() const { return *FForm; }
  TGfxPanel& Panel() const { return *FPanel; }

 private:
  TForm* FForm = nullptr;
  TGfxPanel* FPanel = nullptr;
  bool FMeasuring = false;
  std::vector<TClock::time_point> FFrameTimes;
  int FLastInterval = 0;
  int FIntervalChanges = 0;
  int FShortestInterval = 0, FLongestInterval = 0;

  void NoteFrame();
  void TraceChange(int OldInterval, int NewInterval) const;

  void AddSprite(int Index, int Size);
};
