/*
 * A worker thread sleeps until each deadline, posts the tick to the GLib main loop as an idle
 * source, and waits until the main loop has run it before it plans the next deadline. One mutex
 * guards every field of the shared state, and the condition variable wakes both sides on each
 * change. Suspending, a new Resume, a zero interval or stopping interrupts a run, and the next run
 * starts a fresh schedule one interval from then.
 */
#include "SpacedTickWorker.h"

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

struct TSpacedTickWorker::TState {
  std::function<void()> Tick;
  mutable std::mutex Mutex;
  std::condition_variable Changed;
  bool Suspended = true;
  bool Stopped = false;
  bool TickPending = false;
  TClock::time_point TickStarted;
  uint64_t Interval = 1000000;
  uint64_t ResumeCount = 0;
  pid_t ThreadId = 0;
  int Nice = 0;
};

namespace {

using TState = TSpacedTickWorker::TState;

gboolean RunTick(gpointer Data) {
  // Copying the shared_ptr keeps the state alive while the tick runs, even if the worker thread
  // has already exited on Stopped; FreeTickData frees the heap copy afterwards.
  std::shared_ptr<TState> State = *static_cast<std::shared_ptr<TState>*>(Data);
  bool Wanted;
  {
    std::lock_guard Lock(State->Mutex);
    // TickStarted is stamped even when the tick is skipped, so the spacing is measured from the
    // hand-over.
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
    // Run marks this resume; a Resume that arrives during the run changes ResumeCount and restarts
    // the schedule.
    const uint64_t Run = State->ResumeCount;
    TClock::time_point Deadline = TClock::now() + std::chrono::microseconds(State->Interval);
    const auto Interrupted = [&] {
      return State->Stopped || State->Suspended || State->Interval == 0 || State->ResumeCount != Run;
    };
    while (!Interrupted()) {
      if (State->Changed.wait_until(Lock, Deadline, Interrupted)) break;
      State->TickPending = true;
      auto Data = std::make_unique<std::shared_ptr<TState>>(State);
      g_idle_add_full(G_PRIORITY_DEFAULT, RunTick, Data.release(), FreeTickData);
      // Waits for the main loop to finish the tick, so at most one tick is ever pending.
      State->Changed.wait(Lock, [&] { return !State->TickPending || State->Stopped; });
      const auto Interval = std::chrono::microseconds(State->Interval);
      // Keeps the absolute schedule unless the tick started late. With a 10000 us interval, a
      // deadline of 100 ms and a tick that started at 104 ms, this gives max(110, 113) = 113 ms,
      // so the next interval is 9 ms rather than 6.
      Deadline = std::max(Deadline + Interval, State->TickStarted + Interval - Slack);
    }
  }
}

}  // namespace

TSpacedTickWorker::TSpacedTickWorker(std::function<void()> Tick) : FState(std::make_shared<TState>()) {
  FState->Tick = std::move(Tick);
  FThread = std::thread(WorkerBody, FState);
}

TSpacedTickWorker::~TSpacedTickWorker() {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Stopped = true;
  }
  FState->Changed.notify_all();
  FThread.join();
}

void TSpacedTickWorker::SetInterval(uint32_t Milliseconds) { SetIntervalMicroseconds(uint64_t{Milliseconds} * 1000); }

void TSpacedTickWorker::SetIntervalMicroseconds(uint64_t Microseconds) {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Interval = Microseconds;
  }
  FState->Changed.notify_all();
}

void TSpacedTickWorker::Resume() {
  {
    std::lock_guard Lock(FState->Mutex);
    if (!FState->Suspended) return;
    FState->Suspended = false;
    ++FState->ResumeCount;
  }
  FState->Changed.notify_all();
}

void TSpacedTickWorker::Suspend() {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Suspended = true;
  }
  FState->Changed.notify_all();
}

bool TSpacedTickWorker::Suspended() const {
  std::lock_guard Lock(FState->Mutex);
  return FState->Suspended;
}

void TSpacedTickWorker::SetPriority(int Priority) {
  std::lock_guard Lock(FState->Mutex);
  FState->Nice = NiceForPriority(Priority);
  // While ThreadId is still 0, the worker applies the stored Nice itself when it starts.
  if (FState->ThreadId != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(FState->ThreadId), FState->Nice);
}
