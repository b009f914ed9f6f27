#pragma once
// Counts how often GTK paints the probe's windows: the paint phases of each shown
// top-level window's frame clock. Composed frames only reach the screen through these
// paints, so the two counts side by side show what the window system keeps up with.
#include <cstdint>
#include <vector>

class TPaintCounter {
 public:
  TPaintCounter() = default;
  ~TPaintCounter();
  TPaintCounter(const TPaintCounter&) = delete;
  TPaintCounter& operator=(const TPaintCounter&) = delete;

  // Attaches to the frame clocks of the realised top-level windows; false when none
  // has one yet.
  bool Attach();
  void Reset() { FPaints = 0; }
  int64_t Paints() const { return FPaints; }

 private:
  int64_t FPaints = 0;
  struct TConnection {
    void* Clock;
    unsigned long Handler;
  };
  // Each holds a reference on its clock until the counter goes.
  std::vector<TConnection> FConnections;
};
