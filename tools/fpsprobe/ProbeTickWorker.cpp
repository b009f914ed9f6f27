#include "ProbeTickWorker.h"

#include <glib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/gtk/GtkMessages.h"
#include "platform/gtk/GtkTickWorker.h"
#include "support/Host.h"

using TClock = std::chrono::steady_clock;

// How much sooner than a whole period after the previous tick's start a tick may come:
// enough to stay on the schedule when the hand-over takes its usual fraction of a
// millisecond, too little for the correction to read as a fast frame.
constexpr std::chrono::microseconds Slack{1000};
// How much a gentle schedule catches up per tick. The correction's lower limit lies
// a whole millisecond below the period at most rates (13 ms against 13.9 at 72 a
// second, measured in whole milliseconds), so half of one never reaches it.
constexpr std::chrono::microseconds CatchUp{500};

struct TProbeTickWorker::TState {
  std::function<void()> Tick;
  TPacing Pacing = TPacing::Spaced;
  mutable std::mutex Mutex;
  std::condition_variable Changed;
  bool Suspended = true;
  bool Stopped = false;
  bool TickPending = false;
  TClock::time_point TickStarted;
  uint64_t Interval = 1000000;
  uint64_t ResumeCount = 0;
  bool PeriodSet = false;  // a fixed period no longer changes
  pid_t ThreadId = 0;
  int Nice = 0;
};

namespace {

using TState = TProbeTickWorker::TState;

gboolean RunTick(gpointer Data) {
  std::shared_ptr<TState> State = *static_cast<std::shared_ptr<TState>*>(Data);
  bool Wanted;
  {
    std::lock_guard Lock(State->Mutex);
    State->TickStarted = TClock::now();
    Wanted = !State->Stopped && !State->Suspended;
  }
  if (Wanted && !host::Host().Terminated()) {
    try {
      State->Tick();
    } catch (...) {
    }
    gtkmsg::PaintForms();
  }
  {
    std::lock_guard Lock(State->Mutex);
    State->TickPending = false;
  }
  State->Changed.notify_all();
  return G_SOURCE_REMOVE;
}

void FreeTickData(gpointer Data) { delete static_cast<std::shared_ptr<TState>*>(Data); }

void WorkerBody(std::shared_ptr<TState> State) {
  std::unique_lock Lock(State->Mutex);
  State->ThreadId = static_cast<pid_t>(syscall(SYS_gettid));
  setpriority(PRIO_PROCESS, static_cast<id_t>(State->ThreadId), State->Nice);
  while (!State->Stopped) {
    if (State->Suspended || State->Interval == 0) {
      State->Changed.wait(Lock);
      continue;
    }
    // A fixed period ignores a suspend and resume in one go, as a correction makes them.
    const bool Fixed = State->Pacing == TPacing::FixedPeriod;
    const uint64_t Run = State->ResumeCount;
    // Schedule is the tick's place on the absolute schedule, Deadline when it is handed
    // over; they differ only while a gentle schedule catches up.
    TClock::time_point Schedule = TClock::now() + std::chrono::microseconds(State->Interval);
    TClock::time_point Deadline = Schedule;
    const auto Interrupted = [&] {
      return State->Stopped || State->Suspended || State->Interval == 0 || (!Fixed && State->ResumeCount != Run);
    };
    while (!Interrupted()) {
      if (State->Changed.wait_until(Lock, Deadline, Interrupted)) break;
      State->TickPending = true;
      auto Data = std::make_unique<std::shared_ptr<TState>>(State);
      g_idle_add_full(G_PRIORITY_DEFAULT, RunTick, Data.release(), FreeTickData);
      State->Changed.wait(Lock, [&] { return !State->TickPending || State->Stopped; });
      const auto Interval = std::chrono::microseconds(State->Interval);
      if (Fixed) {
        // The GTK worker's own rule: catch up, but not after a stall of a whole period.
        Deadline += Interval;
        const auto Now = TClock::now();
        if (Now - Deadline > Interval) Deadline = Now + Interval;
      } else if (State->Pacing == TPacing::Gentle) {
        // The tick after a late one waits at least a period less CatchUp, so the
        // lateness is made up over several ticks.
        Schedule += Interval;
        const auto Earliest = State->TickStarted + Interval - CatchUp;
        if (Earliest - Schedule > Interval) Schedule = State->TickStarted + Interval;
        Deadline = std::max(Schedule, Earliest);
      } else {
        Deadline = std::max(Deadline + Interval, State->TickStarted + Interval - Slack);
      }
    }
  }
}

}  // namespace

TProbeTickWorker::TProbeTickWorker(std::function<void()> Tick, TPacing Pacing) : FState(std::make_shared<TState>()) {
  FState->Tick = std::move(Tick);
  FState->Pacing = Pacing;
  FThread = std::thread(WorkerBody, FState);
}

TProbeTickWorker::~TProbeTickWorker() {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Stopped = true;
  }
  FState->Changed.notify_all();
  FThread.join();
}

void TProbeTickWorker::SetInterval(uint32_t Milliseconds) { SetIntervalMicroseconds(uint64_t{Milliseconds} * 1000); }

void TProbeTickWorker::SetIntervalMicroseconds(uint64_t Microseconds) {
  {
    std::lock_guard Lock(FState->Mutex);
    if (FState->Pacing == TPacing::FixedPeriod && FState->PeriodSet) return;
    FState->Interval = Microseconds;
  }
  FState->Changed.notify_all();
}

void TProbeTickWorker::Resume() {
  {
    std::lock_guard Lock(FState->Mutex);
    if (!FState->Suspended) return;
    FState->Suspended = false;
    // The period of the first start is the frame rate's own; it stays from then on.
    FState->PeriodSet = true;
    ++FState->ResumeCount;
  }
  FState->Changed.notify_all();
}

void TProbeTickWorker::Suspend() {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Suspended = true;
  }
  FState->Changed.notify_all();
}

bool TProbeTickWorker::Suspended() const {
  std::lock_guard Lock(FState->Mutex);
  return FState->Suspended;
}

void TProbeTickWorker::SetPriority(int Priority) {
  std::lock_guard Lock(FState->Mutex);
  FState->Nice = NiceForPriority(Priority);
  if (FState->ThreadId != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(FState->ThreadId), FState->Nice);
}
