#pragma once
// Counters of the frame path (frames composed by each frame panel, paints of each
// window) that a measuring tool can read from the running program. Counting is one
// increment; nothing is written unless a tool asks (see the GTK backend).
#include <cstdint>
#include <string>

class TComponent;

class TFrameCounter {
 public:
  // Counts What ("frames", "paints") of Owner, which must outlive the counter. The
  // owner's name is read when the counters are reported, since layouts name their
  // components after creating them.
  TFrameCounter(const TComponent& Owner, const char* What);
  ~TFrameCounter();
  TFrameCounter(const TFrameCounter&) = delete;
  TFrameCounter& operator=(const TFrameCounter&) = delete;

  void Count() { ++FCount; }
  int64_t Value() const { return FCount; }

 private:
  const TComponent& FOwner;
  const char* FWhat;
  int64_t FCount = 0;

  friend std::string FrameCountersReport();
};

// One line per living counter: owner name, what it counts, the count so far.
std::string FrameCountersReport();
