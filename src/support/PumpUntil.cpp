/*
 * All three waits run the same loop. The interval form reckons a new deadline from the current
 * tick count before each sleep; the tick form passes the same deadline every time.
 */
#include "support/PumpUntil.h"

#include "support/Host.h"

namespace host {

bool PumpUntil(const std::function<bool()>& Done, const std::function<uint32_t()>& WakeAt) {
  IHost& H = Host();
  while (!Done()) {
    // Checked only while Done is false, so a condition already met answers true even while the
    // program is ending.
    if (H.Terminated()) return false;
    H.WaitForEvent(WakeAt());
  }
  return true;
}

bool PumpUntil(const std::function<bool()>& Done, uint32_t WakeEvery) {
  return PumpUntil(Done, [WakeEvery] { return Host().GetTickCount() + WakeEvery; });
}

bool PumpUntilTick(const std::function<bool()>& Done, uint32_t WakeAt) {
  return PumpUntil(Done, [WakeAt] { return WakeAt; });
}

}  // namespace host
