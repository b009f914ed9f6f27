#include "platform/gtk/GtkTickWorker.h"

#include <glib.h>
#include <sys/resource.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "platform/gtk/GtkMessages.h"
#include "support/Host.h"

// How much earlier than one interval after the previous tick a late worker may tick,
// in microseconds.
constexpr int64_t MaxCatchUp = 500;

// The worker sleeps on a timer of the kernel that the main thread sets when it has
// finished a tick. So the hand-over costs one wake-up of each thread per tick: the
// worker's at the deadline, the main thread's for the tick. The worker is not woken
// again only to learn that the tick is done. It hands the tick over by signalling an
// event counter that the main loop watches, never by touching the main loop itself,
// whose lock the just woken main thread would otherwise have to wait for.
struct TGtkTickWorker::TState {
  std::function<void()> Tick;
  std::mutex Mutex;
  bool Suspended = true;
  bool Stopped = false;
  bool TickPending = false;  // handed to the main loop, not yet finished
  uint64_t Interval = 1000000;  // microseconds
  int64_t Deadline = 0;  // monotonic microseconds: of the tick handed over last, or of the next
  int TimerFd = -1;
  int HandOverFd = -1;  // an event counter: readable while a tick waits for the main thread
  GSource* Source = nullptr;  // the main loop's end of the hand-over; lives until the thread is joined
  pid_t ThreadId = 0;
  int Nice = 0;
  bool NiceWanted = false;

  ~TState() {
    if (TimerFd >= 0) close(TimerFd);
    if (HandOverFd >= 0) close(HandOverFd);
  }
};

namespace {

using TState = TGtkTickWorker::TState;

// The main loop's end of the hand-over: a source that the worker makes ready when a
// tick is due. One source serves every tick of a worker, so a tick allocates nothing.
struct TTickSource {
  GSource Base;
  std::shared_ptr<TState>* State;
};

void ApplyNice(pid_t ThreadId, int Nice) {
  // Raising the priority needs privileges; without them the worker simply keeps the
  // normal one.
  if (ThreadId != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(ThreadId), Nice);
}

void SetTimer(int Fd, int Flags, int64_t Microseconds) {
  itimerspec Timing{};
  Timing.it_value.tv_sec = static_cast<time_t>(Microseconds / 1000000);
  Timing.it_value.tv_nsec = static_cast<long>(Microseconds % 1000000) * 1000;
  timerfd_settime(Fd, Flags, &Timing, nullptr);
}

// The worker wakes at Deadline (monotonic microseconds, the clock of the timer).
void ArmAt(TState& State, int64_t Deadline) { SetTimer(State.TimerFd, TFD_TIMER_ABSTIME, std::max<int64_t>(Deadline, 1)); }

void Disarm(TState& State) { SetTimer(State.TimerFd, 0, 0); }

// Wakes the worker at once, to see that it must stop.
void WakeNow(TState& State) { SetTimer(State.TimerFd, 0, 1); }

// A fresh start: the first tick comes one interval from now.
void StartSchedule(TState& State) {
  State.Deadline = g_get_monotonic_time() + static_cast<int64_t>(State.Interval);
  ArmAt(State, State.Deadline);
}

// Runs on the main thread from the main loop.
gboolean DispatchTick(GSource* Source, GSourceFunc, gpointer) {
  std::shared_ptr<TState> State = *reinterpret_cast<TTickSource*>(Source)->State;
  uint64_t HandedOver = 0;
  if (read(State->HandOverFd, &HandedOver, sizeof HandedOver) < 0) return G_SOURCE_CONTINUE;
  bool Wanted;
  {
    std::lock_guard Lock(State->Mutex);
    Wanted = !State->Stopped && !State->Suspended;
  }
  const bool Ticked = Wanted && !host::Host().Terminated();
  if (Ticked) {
    try {
      State->Tick();
    } catch (...) {
      // A tick's failure must not stop the frames; the timer above reports nothing either.
    }
  }
  {
    std::lock_guard Lock(State->Mutex);
    State->TickPending = false;
    // The frame panel corrects its interval from inside its own tick, which suspends and
    // resumes the worker; that is a change of interval, not a new start, so the schedule
    // goes on. The next deadline is absolute, so that the time the main thread took does
    // not add up. A late tick is made up gently, never by a hurried one: the frame panel
    // measures the intervals, and a short one after a stall would read as a frame rate
    // too high and push its interval the wrong way.
    if (!State->Stopped && !State->Suspended && State->Interval != 0) {
      const auto Interval = static_cast<int64_t>(State->Interval);
      State->Deadline = std::max(State->Deadline + Interval, g_get_monotonic_time() + Interval - MaxCatchUp);
      ArmAt(*State, State->Deadline);
    }
  }
  // What the tick changed is painted once the tick is over: a paint that waits for this
  // worker's next ticks (a frame panel wiping in) gets them.
  if (Ticked) gtkmsg::PaintForms();
  return G_SOURCE_CONTINUE;
}

void FinalizeTickSource(GSource* Source) { delete reinterpret_cast<TTickSource*>(Source)->State; }

GSourceFuncs TickSourceFuncs = {nullptr, nullptr, DispatchTick, FinalizeTickSource, nullptr, nullptr};

void WorkerBody(std::shared_ptr<TState> State) {
  {
    std::lock_guard Lock(State->Mutex);
    State->ThreadId = static_cast<pid_t>(syscall(SYS_gettid));
    if (State->NiceWanted) ApplyNice(State->ThreadId, State->Nice);
  }
  for (;;) {
    uint64_t Expirations = 0;
    if (read(State->TimerFd, &Expirations, sizeof Expirations) < 0 && errno != EINTR && errno != EAGAIN) return;
    {
      std::lock_guard Lock(State->Mutex);
      if (State->Stopped) return;
      // The timer is set only while a tick is wanted; a schedule changed meanwhile (a
      // suspension, a tick still running) hands nothing over.
      if (State->TickPending || State->Suspended || State->Interval == 0) continue;
      if (g_get_monotonic_time() < State->Deadline) {
        ArmAt(*State, State->Deadline);
        continue;
      }
      State->TickPending = true;
    }
    // Handed over with the lock let go: the main thread wakes at once and takes the
    // lock first thing, and would otherwise have to sleep again until the worker let
    // it go. A tick handed over is not handed over again before it has been run.
    const uint64_t One = 1;
    if (write(State->HandOverFd, &One, sizeof One) < 0) return;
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
  FState->TimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  FState->HandOverFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  GSource* Source = g_source_new(&TickSourceFuncs, sizeof(TTickSource));
  reinterpret_cast<TTickSource*>(Source)->State = new std::shared_ptr<TState>(FState);
  g_source_set_priority(Source, G_PRIORITY_DEFAULT);
  // The paint after a tick may wait for this worker's next ticks, which the main loop
  // then dispatches inside it. Ticks themselves never overlap: the worker hands over
  // no tick before the last one has been run.
  g_source_set_can_recurse(Source, TRUE);
  // The main loop dispatches the source whenever the counter is readable.
  g_source_add_unix_fd(Source, FState->HandOverFd, G_IO_IN);
  g_source_attach(Source, nullptr);
  FState->Source = Source;
  FThread = std::thread(WorkerBody, FState);
}

TGtkTickWorker::~TGtkTickWorker() {
  {
    std::lock_guard Lock(FState->Mutex);
    FState->Stopped = true;
    WakeNow(*FState);
  }
  FThread.join();
  // A tick still waiting in the main loop is dropped with the source. (Inside that very
  // tick the source goes once the tick has returned.)
  g_source_destroy(FState->Source);
  g_source_unref(FState->Source);
}

void TGtkTickWorker::SetInterval(uint32_t Milliseconds) { SetIntervalMicroseconds(uint64_t{Milliseconds} * 1000); }

void TGtkTickWorker::SetIntervalMicroseconds(uint64_t Microseconds) {
  std::lock_guard Lock(FState->Mutex);
  const bool WasZero = FState->Interval == 0;
  FState->Interval = Microseconds;
  // Otherwise the new interval takes effect from the next sleep.
  if (Microseconds == 0) {
    Disarm(*FState);
  } else if (WasZero && !FState->Suspended && !FState->TickPending && !FState->Stopped) {
    StartSchedule(*FState);
  }
}

void TGtkTickWorker::Resume() {
  std::lock_guard Lock(FState->Mutex);
  if (!FState->Suspended) return;
  FState->Suspended = false;
  // A tick still under way sets the next deadline when it ends.
  if (!FState->TickPending && FState->Interval != 0 && !FState->Stopped) StartSchedule(*FState);
}

void TGtkTickWorker::Suspend() {
  std::lock_guard Lock(FState->Mutex);
  FState->Suspended = true;
  if (!FState->Stopped) Disarm(*FState);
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
