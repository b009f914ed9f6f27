#pragma once
// The worker behind the threaded timer: a thread that sleeps to an absolute deadline,
// hands the tick to the main loop and waits until the main thread has run it.
#include <functional>
#include <memory>
#include <thread>

#include "platform/Backend.h"

class TGtkTickWorker final : public ITickWorker {
 public:
  explicit TGtkTickWorker(std::function<void()> Tick);
  // Stops and joins the thread; no tick starts after the destructor has begun, also
  // when it runs inside a tick of this very worker.
  ~TGtkTickWorker() override;
  TGtkTickWorker(const TGtkTickWorker&) = delete;
  TGtkTickWorker& operator=(const TGtkTickWorker&) = delete;

  void SetInterval(uint32_t Milliseconds) override;
  void SetIntervalMicroseconds(uint64_t Microseconds) override;
  void Resume() override;
  void Suspend() override;
  bool Suspended() const override;
  void SetPriority(int Priority) override;

  // State shared by the thread, the main thread and a tick waiting in the main loop.
  struct TState;

 private:
  std::shared_ptr<TState> FState;
  std::thread FThread;
};

// The nice value for a thread priority of the original system (-15 idle ... 15 time critical).
int NiceForPriority(int Priority);
