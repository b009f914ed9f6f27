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
  // Starts counting afresh: earlier frames belong to the warm-up.
  void StartMeasuring();
  void StopMeasuring();

  // Frames composed (OnPerform) while measuring, and their times.
  int64_t FramesComposed() const { return static_cast<int64_t>(FFrameTimes.size()); }
  const std::vector<TClock::time_point>& FrameTimes() const { return FFrameTimes; }

  TForm& Form() const { return *FForm; }
  TGfxPanel& Panel() const { return *FPanel; }

 private:
  TForm* FForm = nullptr;
  TGfxPanel* FPanel = nullptr;
  bool FMeasuring = false;
  std::vector<TClock::time_point> FFrameTimes;

  void AddSprite(int Index, int Size);
};
