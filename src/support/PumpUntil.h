#pragma once
// The one way to wait for something on the main thread: let the messages run, sleeping
// in the host between them, until a condition holds or the program is asked to end.
// Every wait of the program (the game's animations, the screens, the wipes, the
// typewriter, start-up) goes through here, so that none spins and none outlives a
// terminate request.
#include <cstdint>
#include <functional>

namespace host {

// Asks Done, and until it answers true lets messages run, sleeping until something can
// have changed or the tick count reaches WakeAt() (asked anew before each sleep).
// Answers true when Done held, false when the program is ending first. Done runs before
// every sleep, so it may also carry out a step of its own.
bool PumpUntil(const std::function<bool()>& Done, const std::function<uint32_t()>& WakeAt);
// The same, waking at least every WakeEvery milliseconds to ask Done again (for
// conditions that no message announces).
bool PumpUntil(const std::function<bool()>& Done, uint32_t WakeEvery = 1000);
// The same, waking at the tick count WakeAt at the latest.
bool PumpUntilTick(const std::function<bool()>& Done, uint32_t WakeAt);

}  // namespace host
