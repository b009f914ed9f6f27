#pragma once
// The probe's experimental tick workers, for comparison with the GTK backend's own,
// which sleeps to an absolute schedule and hurries the tick after a late one to catch
// up. The frame panel's rate correction ignores long intervals as stalls but counts the
// short interval that catching up puts right after each of them.
// - Spaced: the same schedule while ticks are handed over on time, but never a tick
//   sooner than one period less a millisecond after the previous tick started; a late
//   tick is not caught up by a hurried one.
// - Gentle: the same schedule, but a late tick is caught up half a millisecond per
//   tick instead of by one hurried tick, so that no interval is read as a fast frame;
//   more than a period behind, the schedule starts afresh, as the GTK worker's does.
// - FixedPeriod: the GTK worker's schedule and catching up, but the first period set
//   stays: the corrections of the interval do not reach it (nor restart it), which
//   shows the rate the schedule keeps without them.
#include <functional>
#include <memory>
#include <thread>

#include "platform/Backend.h"

enum class TPacing { Spaced, Gentle, FixedPeriod };

class TProbeTickWorker final : public ITickWorker {
 public:
  TProbeTickWorker(std::function<void()> Tick, TPacing Pacing);
  ~TProbeTickWorker() override;
  TProbeTickWorker(const TProbeTickWorker&) = delete;
  TProbeTickWorker& operator=(const TProbeTickWorker&) = delete;

  void SetInterval(uint32_t Milliseconds) override;
  void SetIntervalMicroseconds(uint64_t Microseconds) override;
  void Resume() override;
  void Suspend() override;
  bool Suspended() const override;
  void SetPriority(int Priority) override;

  struct TState;

 private:
  std::shared_ptr<TState> FState;
  std::thread FThread;
};
