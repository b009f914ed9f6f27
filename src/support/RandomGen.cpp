/*
 * The state is unsigned 32-bit, so the multiply-and-add wraps modulo 2^32.
 */
#include "support/RandomGen.h"

#include "support/Host.h"

uint32_t Seed = 0;

int Random(int Range) { return RandomFrom(Seed, Range); }

int RandomFrom(uint32_t& State, int Range) {
  State = State * 134775813u + 1u;
  if (Range <= 0) return 0;
  return static_cast<int>((static_cast<uint64_t>(State) * static_cast<uint32_t>(Range)) >> 32);
}

void Randomize() {
  const host::TTimeOfDay Now = host::Host().UtcTimeOfDay();
  // For 01:02:03.004 UTC the seed is ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
  Seed = static_cast<uint32_t>(((Now.Hour * 60 + Now.Minute) * 60 + Now.Second) * 1000 +
                               Now.Millisecond);
}
