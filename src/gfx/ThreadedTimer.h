#pragma once
// A timer whose period is measured by a worker thread instead of the window system's
// timer messages, so that it ticks faster and more regularly. Every tick runs on the
// main thread; the worker waits for it to finish before it sleeps again, so ticks never
// overlap and never pile up. The frame panels drive their frame loops with it.
#include <cstdint>
#include <memory>

#include "platform/Controls.h"

// Scheduling priorities of the worker thread.
enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The operating-system priority a value stands for (-15, -2, -1, 0, 1, 2, 15).
int ThreadPriorityLevel(TThreadPriority Priority);

class TThreadedTimer : public TComponent {
 public:
  explicit TThreadedTimer(TComponent* AOwner);
  ~TThreadedTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

  // Milliseconds between ticks; 0 stops the ticks.
  uint16_t Interval() const { return FInterval; }
  // Also drops a precise period set before, so that the new interval governs.
  void SetInterval(uint16_t Value);

  // An optional period in microseconds that replaces Interval as the worker's sleep,
  // for rates that whole milliseconds cannot express (72 a second needs 13889 us, which
  // 13 ms would turn into 77 a second). 0 returns to Interval. Interval still decides
  // whether the timer runs at all.
  uint32_t PeriodMicroseconds() const { return FPeriodMicroseconds; }
  void SetPeriodMicroseconds(uint32_t Value);

  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  // Always re-decides whether the worker runs, even when the handler is the same.
  void SetOnTimer(TNotifyEvent Value);

  TThreadPriority ThreadPriority() const { return FThreadPriority; }
  void SetThreadPriority(TThreadPriority Value);

  // Suspends the worker, then resumes it when ticks are wanted: Interval not 0,
  // Enabled and OnTimer assigned.
  void UpdateTimer();
  // Whether the worker is running, as UpdateTimer last decided.
  bool Running() const;

  // One tick on the main thread: OnTimer, unless the application is terminating.
  void Timer();

 private:
  bool FEnabled = true;
  uint16_t FInterval = 1000;
  uint32_t FPeriodMicroseconds = 0;
  TNotifyEvent FOnTimer;
  TThreadPriority FThreadPriority = TThreadPriority::tpNormal;
  // Cleared when destruction begins. The worker's tick callback holds its own share
  // and looks at it first, so a tick that was already handed over when the timer went
  // away does nothing.
  std::shared_ptr<bool> FAlive;
  std::unique_ptr<ITickWorker> FTimerThread;

  void ApplyWorkerInterval();
};
