#include "platform/gtk/GtkTickWorker.h"

#include <glib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/gtk/GtkMessages.h"
#include "support/Host.h"

using TClock = std::chrono::steady_clock;

// How much earlier than one interval after the previous tick a late worker may tick.
constexpr std::chrono::microseconds MaxCatchUp{500};

struct TGtkTickWorker::TState {
  std::function<void()> Tick;
  mutable std::mutex Mutex;
  std::condition_variable Changed;
  bool Suspended = true;
  bool Stopped = false;
  bool TickPending = false;   // handed to the main loop, not yet finished
  guint PendingSource = 0;    // the idle source of that tick
  uint64_t Interval = 1000000;  // microseconds
  uint64_t ResumeCount = 0;   // lets the thread notice a suspend/resume while it slept
  pid_t ThreadId = 0;
  int Nice = 0;
  bool NiceWanted = false;
};

namespace {

using TState = TGtkTickWorker::TState;

void ApplyNice(pid_t ThreadId, int Nice) {
  // Raising the priority needs privileges; without them the worker simply keeps the
  // normal one.
  if (ThreadId != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(ThreadId), Nice);
}

// Runs on the main thread from the main loop.
gboolean RunTick(gpointer Data) {
  std::shared_ptr<TState> State = *static_cast<std::shared_ptr<TState>*>(Data);
  bool Wanted;
  {
    std::lock_guard Lock(State->Mutex);
    State->PendingSource = 0;
    Wanted = !State->Stopped && !State->Suspended;
  }
  if (Wanted && !host::Host().Terminated()) {
    try {
      State->Tick();
    } catch (...) {
      // A tick's failure must not stop the frames; the timer above reports nothing either.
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
  if (State->NiceWanted) ApplyNice(State->ThreadId, State->Nice);
  while (!State->Stopped) {
    if (State->Suspended || State->Interval == 0) {
      State->Changed.wait(Lock);
      continue;
    }
    // A fresh start: the first tick comes one interval from now.
    uint64_t Run = State->ResumeCount;
    TClock::time_point Deadline = TClock::now() + std::chrono::microseconds(State->Interval);
    while (!State->Stopped && !State->Suspended && State->Interval != 0 && State->ResumeCount == Run) {
      if (State->Changed.wait_until(Lock, Deadline, [&] {
            return State->Stopped || State->Suspended || State->Interval == 0 ||
                   State->ResumeCount != Run;
          })) {
        break;
      }
      State->TickPending = true;
      auto Data = std::make_unique<std::shared_ptr<TState>>(State);
      State->PendingSource = g_idle_add_full(G_PRIORITY_DEFAULT, RunTick, Data.release(), FreeTickData);
      State->Changed.wait(Lock, [&] { return !State->TickPending || State->Stopped; });
      // The frame panel corrects its interval from inside its own tick, which suspends
      // and resumes the worker; that is a change of interval, not a new start, so the
      // schedule goes on.
      if (!State->Suspended) Run = State->ResumeCount;
      // Sleep to an absolute deadline so that the time the main thread took does not
      // add up. A late tick is made up gently, never by a hurried one: the frame panel
      // measures the intervals, and a short one after a stall would read as a frame
      // rate too high and push its interval the wrong way.
      const auto Interval = std::chrono::microseconds(State->Interval);
      const auto Now = TClock::now();
      Deadline = std::max(Deadline + Interval, Now + Interval - MaxCatchUp);
    }
  }
}

}  // namespace

int NiceForPriority(int Priority) {
  if (Priority >= 15) return -10;
  if (Priority >= 2) return -5;
  if (Priority == 1) return -2;
  if (Priority == 0) return 0;
  if (Priority == -1) return 2;
  if (Priority >= -2) return 5;
  return 19;
}

TGtkTickWorker::TGtkTickWorker(std::function<void()> Tick) : FState(std::make_shared<TState>()) {
  FState->Tick = std::move(Tick);
  FThread = std::thread(WorkerBody, FState);
}

TGtkTickWorker::~TGtkTickWorker() {
  guint Source = 0;
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Stopped = true;
    Source = FState->PendingSource;
    FState->PendingSource = 0;
  }
  FState->Changed.notify_all();
  FThread.join();
  // A tick still waiting in the main loop would only find the worker stopped; removing
  // it keeps the loop free of dead sources. (Inside that very tick the source id has
  // already been cleared.)
  if (Source != 0) g_source_remove(Source);
}

void TGtkTickWorker::SetInterval(uint32_t Milliseconds) { SetIntervalMicroseconds(uint64_t{Milliseconds} * 1000); }

void TGtkTickWorker::SetIntervalMicroseconds(uint64_t Microseconds) {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Interval = Microseconds;
  }
  FState->Changed.notify_all();
}

void TGtkTickWorker::Resume() {
  {
    std::lock_guard Lock(FState->Mutex);
    if (!FState->Suspended) return;
    FState->Suspended = false;
    ++FState->ResumeCount;
  }
  FState->Changed.notify_all();
}

void TGtkTickWorker::Suspend() {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Suspended = true;
  }
  FState->Changed.notify_all();
}

bool TGtkTickWorker::Suspended() const {
  std::lock_guard Lock(FState->Mutex);
  return FState->Suspended;
}

void TGtkTickWorker::SetPriority(int Priority) {
  std::lock_guard Lock(FState->Mutex);
  FState->Nice = NiceForPriority(Priority);
  FState->NiceWanted = true;
  ApplyNice(FState->ThreadId, FState->Nice);
}
