#include "gfx/ThreadedTimer.h"

#include <utility>

int ThreadPriorityLevel(TThreadPriority Priority) {
  switch (Priority) {
    case TThreadPriority::tpIdle: return -15;
    case TThreadPriority::tpLowest: return -2;
    case TThreadPriority::tpLower: return -1;
    case TThreadPriority::tpNormal: return 0;
    case TThreadPriority::tpHigher: return 1;
    case TThreadPriority::tpHighest: return 2;
    case TThreadPriority::tpTimeCritical: return 15;
  }
  return 0;
}

TThreadedTimer::TThreadedTimer(TComponent* AOwner) : TComponent(AOwner), FAlive(std::make_shared<bool>(true)) {
  // The worker is created suspended and only learns about this timer through the
  // callback, so it cannot tick before the timer is complete.
  std::shared_ptr<bool> Alive = FAlive;
  FTimerThread = Backend().CreateTickWorker([this, Alive] {
    if (!*Alive) return;
    // A tick's work may fail in any way; the frame it belonged to is simply lost and
    // the next tick starts afresh, without bothering the player.
    try {
      Timer();
    } catch (...) {
    }
  });
  ApplyWorkerInterval();
  FTimerThread->SetPriority(ThreadPriorityLevel(FThreadPriority));
}

TThreadedTimer::~TThreadedTimer() {
  *FAlive = false;
  FEnabled = false;
  UpdateTimer();
  FTimerThread.reset();
}

void TThreadedTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TThreadedTimer::SetInterval(uint16_t Value) {
  if (Value == FInterval && FPeriodMicroseconds == 0) return;
  FInterval = Value;
  FPeriodMicroseconds = 0;
  ApplyWorkerInterval();
  UpdateTimer();
}

void TThreadedTimer::SetPeriodMicroseconds(uint32_t Value) {
  if (Value == FPeriodMicroseconds) return;
  FPeriodMicroseconds = Value;
  ApplyWorkerInterval();
  UpdateTimer();
}

void TThreadedTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TThreadedTimer::SetThreadPriority(TThreadPriority Value) {
  if (Value == FThreadPriority) return;
  FThreadPriority = Value;
  FTimerThread->SetPriority(ThreadPriorityLevel(Value));
  UpdateTimer();
}

void TThreadedTimer::ApplyWorkerInterval() {
  if (FPeriodMicroseconds != 0)
    FTimerThread->SetIntervalMicroseconds(FPeriodMicroseconds);
  else
    FTimerThread->SetInterval(FInterval);
}

void TThreadedTimer::UpdateTimer() {
  if (!FTimerThread) return;
  if (!FTimerThread->Suspended()) FTimerThread->Suspend();
  if (FInterval != 0 && FEnabled && FOnTimer && *FAlive) FTimerThread->Resume();
}

bool TThreadedTimer::Running() const { return FTimerThread && !FTimerThread->Suspended(); }

void TThreadedTimer::Timer() {
  if (!FOnTimer || host::Host().Terminated()) return;
  // The handler may replace itself or free this timer; a copy keeps the running
  // handler alive until it returns.
  TNotifyEvent Handler = FOnTimer;
  Handler(this);
}
