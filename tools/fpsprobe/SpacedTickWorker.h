#pragma once
// The probe's experimental tick worker, for comparison with the GTK backend's own. It
// keeps the same absolute schedule while ticks are handed over on time, but it never
// starts a tick sooner than one period less a millisecond after the previous tick
// started: a late tick is not caught up by a hurried one. The frame panel's rate
// correction ignores long intervals as stalls; it was never meant to see the short
// interval that catching up puts right after each of them.
#include <functional>
#include <memory>
#include <thread>

#include "platform/Backend.h"

class TSpacedTickWorker final : public ITickWorker {
 public:
  explicit TSpacedTickWorker(std::function<void()> Tick);
  ~TSpacedTickWorker() override;
  TSpacedTickWorker(const TSpacedTickWorker&) = delete;
  TSpacedTickWorker& operator=(const TSpacedTickWorker&) = delete;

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
