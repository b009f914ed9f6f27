/*
 * Registers each frame counter while it lives, in a list built on first use, so that
 * FrameCountersReport can write one line per counter in creation order.
 */
#include "platform/FrameCounters.h"

#include <algorithm>
#include <vector>

#include "platform/Controls.h"

namespace {

// Counters are made and read on the main thread only.
std::vector<const TFrameCounter*>& Living() {
  static std::vector<const TFrameCounter*> Counters;
  return Counters;
}

}  // namespace

TFrameCounter::TFrameCounter(const TComponent& Owner, const char* What) : FOwner(Owner), FWhat(What) {
  Living().push_back(this);
}

TFrameCounter::~TFrameCounter() { std::erase(Living(), this); }

std::string FrameCountersReport() {
  std::string Report;
  for (const TFrameCounter* Counter : Living()) {
    const std::string& Name = Counter->FOwner.Name;
    // The owner's name is read here, not at construction; an empty name is written as unnamed.
    Report += (Name.empty() ? std::string("unnamed") : Name) + " " + Counter->FWhat + " " +
              std::to_string(Counter->FCount) + "\n";
  }
  return Report;
}
