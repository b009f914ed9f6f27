#pragma once
// How long the player waits to see what an input did: from the time of the input event
// (a key or a mouse button pressed) to the moment the frame that shows its effect was
// handed to the display server. The backend says when the event being handled happened
// and when frames went out; the program says when it has drawn what the event did.
// The samples are only counted, in classes of their length, and reported with the frame
// counters (see the README's frame measurements).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TInputLatency {
 public:
  // The upper ends of the classes in microseconds, each class holding the samples
  // longer than the one before; one more class holds the samples longer than the last.
  static constexpr std::array<uint32_t, 20> Limits = {250,  500,   750,   1000,  1500,  2000,  2500,
                                                       3000, 4000,  5000,  6000,  8000,  10000, 15000,
                                                       20000, 30000, 40000, 50000, 100000, 1000000};

  // The backend, around the handling of an input event that happened at Microseconds,
  // on the clock of the times given to Presented.
  void BeginEvent(uint64_t Microseconds);
  void EndEvent();
  // The program: the event being handled has changed the picture. The sample is taken
  // when the next frame goes out. Nothing is counted outside an input event, and an
  // event counts once however much it changed.
  void EffectDrawn();
  // The backend: what was drawn went to the display server at Microseconds.
  void Presented(uint64_t Microseconds);

  int64_t Samples() const { return FSamples; }
  // Samples in each class (Limits.size() + 1 classes).
  const std::array<int64_t, Limits.size() + 1>& Classes() const { return FClasses; }
  // "InputToScreen WHAT COUNT" lines as the frame counters write them: the samples, their
  // sum in microseconds, and for each limit the samples no longer than it (so that two
  // reports give the figures of the time between them).
  std::string Report() const;
  // Forgets every sample, for tests.
  void Reset();

 private:
  bool FInEvent = false;
  bool FEventDrawn = false;
  uint64_t FEventAt = 0;
  // The times of the events whose effects are drawn but not yet on their way.
  std::vector<uint64_t> FWaiting;
  int64_t FSamples = 0;
  uint64_t FTotal = 0;
  std::array<int64_t, Limits.size() + 1> FClasses{};
};

// The program's one measurement.
TInputLatency& InputLatency();

// Marks the handling of one input event, for its lifetime.
class TInputEvent {
 public:
  explicit TInputEvent(uint64_t Microseconds) { InputLatency().BeginEvent(Microseconds); }
  ~TInputEvent() { InputLatency().EndEvent(); }
  TInputEvent(const TInputEvent&) = delete;
  TInputEvent& operator=(const TInputEvent&) = delete;
};

// The time on the monotonic clock (microseconds, now NowMicroseconds) of an event
// stamped EventMilliseconds by the window system, whose millisecond clock is the
// monotonic clock cut to 32 bits (X servers and compositors on Linux). A stamp that
// cannot be on that clock (none, ahead of now, or older than ten seconds) gives now:
// the event is then measured from its arrival.
uint64_t EventTimeOnMonotonicClock(uint32_t EventMilliseconds, uint64_t NowMicroseconds);
