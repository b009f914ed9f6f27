// The headless message loop in virtual time: queued events, timers and tick workers
// in the order of their due times, painting when nothing else is due, and the wait.
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <climits>

#include "platform/Controls.h"
#include "support/OnExit.h"

namespace {

constexpr uint64_t kMs = THeadlessBackend::kMs;
// A wait longer than this with nothing scheduled can only end at its deadline, which
// nothing the program does can bring closer: the program waits for ever.
constexpr uint64_t kForever = 7 * THeadlessBackend::kDay;

}  // namespace

struct THeadlessBackend::TTimerState {
  uintptr_t Id;
  uint64_t Interval;
  uint64_t Next;
  std::function<void()> Callback;
  bool Alive = true;
  bool Running = false;
};

struct THeadlessBackend::TWorkerState {
  uint64_t Seq;
  std::function<void()> Tick;
  uint64_t Interval = 1000 * kMs;
  uint64_t Next = 0;
  bool Suspended = true;
  bool Running = false;
  bool Alive = true;
  int Priority = 0;
  // An interval of 0 would tick without end at one instant; it ticks every
  // millisecond instead, as a sleeping thread would at best.
  uint64_t Period() const { return Interval ? Interval : kMs; }
};

namespace {

// The worker of a threaded timer in virtual time: it sleeps to an absolute deadline,
// ticks, and only then counts its next deadline.
class THeadlessTickWorker : public ITickWorker {
 public:
  THeadlessTickWorker(std::shared_ptr<THeadlessBackend::TWorkerState> State, const THeadlessBackend& Backend)
      : FState(std::move(State)), FBackend(Backend) {}
  ~THeadlessTickWorker() override { FState->Alive = false; }
  void SetInterval(uint32_t Milliseconds) override { FState->Interval = Milliseconds * kMs; }
  void SetIntervalMicroseconds(uint64_t Microseconds) override { FState->Interval = Microseconds; }
  void Resume() override {
    if (!FState->Suspended) return;
    FState->Suspended = false;
    // A worker resumed inside its own tick counts its deadline when the tick ends.
    if (!FState->Running) FState->Next = FBackend.NowMicroseconds() + FState->Period();
  }
  void Suspend() override { FState->Suspended = true; }
  bool Suspended() const override { return FState->Suspended; }
  void SetPriority(int Priority) override { FState->Priority = Priority; }

 private:
  std::shared_ptr<THeadlessBackend::TWorkerState> FState;
  const THeadlessBackend& FBackend;
};

}  // namespace

// --- the message loop -----------------------------------------------------------------

void THeadlessBackend::Dispatch(const std::function<void()>& Action) {
  // As in a real message loop, an exception that leaves a handler is shown and the
  // loop goes on. Script failures and anything that is not a standard exception (a
  // test's halt) go through to the caller.
  try {
    Action();
  } catch (const EHeadlessScript&) {
    throw;
  } catch (const std::exception& E) {
    if (!Application) throw;
    Application->ShowException(E);
  }
}

void THeadlessBackend::ProcessMessages() {
  // What is due now, oldest first; at the same moment timers before ticks before input.
  struct TDue {
    uint64_t At;
    int Kind;
    uint64_t Seq;
    std::shared_ptr<TTimerState> Timer;
    std::shared_ptr<TWorkerState> Worker;
  };
  std::vector<TDue> Due;
  for (const auto& T : FTimers) {
    if (T->Alive && !T->Running && T->Next <= FNow) Due.push_back({T->Next, 0, T->Id, T, nullptr});
  }
  for (const auto& W : FWorkers) {
    if (W->Alive && !W->Suspended && !W->Running && W->Next <= FNow) Due.push_back({W->Next, 1, W->Seq, nullptr, W});
  }
  for (const TEvent& E : FEvents) {
    if (E.At <= FNow) Due.push_back({E.At, 2, E.Seq, nullptr, nullptr});
  }
  std::sort(Due.begin(), Due.end(), [](const TDue& A, const TDue& B) {
    if (A.At != B.At) return A.At < B.At;
    if (A.Kind != B.Kind) return A.Kind < B.Kind;
    return A.Seq < B.Seq;
  });
  // A loop nested in one of these handlers may deliver later entries first; each is
  // checked again when its turn comes.
  for (const TDue& D : Due) {
    if (D.Timer) {
      DeliverTimer(D.Timer);
    } else if (D.Worker) {
      DeliverWorker(D.Worker);
    } else {
      DeliverEvent(D.Seq);
    }
  }
  PaintForms();
}

void THeadlessBackend::DeliverTimer(const std::shared_ptr<TTimerState>& T) {
  if (!T->Alive || T->Running || T->Next > FNow) return;
  // Periodic from when the timer was set; a late timer fires once, not once per
  // period missed.
  T->Next += T->Interval;
  if (T->Next <= FNow) T->Next = FNow + T->Interval;
  T->Running = true;
  TOnExit Done([&T] { T->Running = false; });
  Dispatch(T->Callback);
}

void THeadlessBackend::DeliverWorker(const std::shared_ptr<TWorkerState>& W) {
  if (!W->Alive || W->Suspended || W->Running || W->Next > FNow) return;
  const uint64_t Deadline = W->Next;
  W->Running = true;
  TOnExit Done([&W, Deadline, this] {
    TWorkerState& S = *W;
    S.Running = false;
    if (!S.Alive || S.Suspended) return;
    // Absolute deadlines keep the rate; a tick that ran past its next deadline
    // starts a fresh sleep instead of queueing ticks up.
    S.Next = Deadline + S.Period();
    if (S.Next < FNow) S.Next = FNow + S.Period();
  });
  Dispatch(W->Tick);
}

void THeadlessBackend::DeliverEvent(uint64_t Seq) {
  auto It = std::find_if(FEvents.begin(), FEvents.end(), [Seq](const TEvent& E) { return E.Seq == Seq; });
  if (It == FEvents.end()) return;
  std::function<void()> Action = std::move(It->Action);
  FEvents.erase(It);
  Dispatch(Action);
}

void THeadlessBackend::PaintForms() {
  if (Application) Dispatch([] { Application->PaintPendingForms(); });
}

bool THeadlessBackend::AnythingDue() const {
  for (const auto& T : FTimers) {
    if (T->Alive && !T->Running && T->Next <= FNow) return true;
  }
  for (const auto& W : FWorkers) {
    if (W->Alive && !W->Suspended && !W->Running && W->Next <= FNow) return true;
  }
  for (const TEvent& E : FEvents) {
    if (E.At <= FNow) return true;
  }
  return false;
}

std::optional<uint64_t> THeadlessBackend::NextScheduled() const {
  std::optional<uint64_t> Next;
  auto Consider = [&Next](uint64_t At) { Next = Next ? std::min(*Next, At) : At; };
  for (const auto& T : FTimers) {
    if (T->Alive && !T->Running) Consider(T->Next);
  }
  for (const auto& W : FWorkers) {
    if (W->Alive && !W->Suspended && !W->Running) Consider(W->Next);
  }
  for (const TEvent& E : FEvents) Consider(E.At);
  return Next;
}

void THeadlessBackend::WaitForEvent(uint32_t Deadline) {
  const uint64_t Until = ToMicroseconds(Deadline);
  bool Due = AnythingDue();
  // Waiting repaints count as due, but only once per instant: a Paint that invalidates
  // again would otherwise hold the clock still for ever.
  if (!Due && FPaintRoundAt != FNow && Application && Application->HasPendingPaint()) {
    Due = true;
    FPaintRoundAt = FNow;
  }
  if (!Due && Until > FNow) {
    const std::optional<uint64_t> Next = NextScheduled();
    if (!Next && Until - FNow >= kForever) {
      throw EHeadlessScript("headless: the program waits for an event, but nothing is scheduled");
    }
    const uint64_t Target = Next ? std::min(*Next, Until) : Until;
    if (FIdleLimit && Target > FIdleMark + FIdleLimit) {
      throw EHeadlessScript("headless: no scripted input for longer than the idle limit");
    }
    FNow = std::max(FNow, Target);
  }
  ProcessMessages();
}

// --- timers and workers ---------------------------------------------------------------

uintptr_t THeadlessBackend::AddTimer(uint32_t Interval, std::function<void()> Callback) {
  auto T = std::make_shared<TTimerState>();
  T->Id = FNextTimerId++;
  T->Interval = std::max<uint64_t>(Interval, 1) * kMs;
  T->Next = FNow + T->Interval;
  T->Callback = std::move(Callback);
  FTimers.push_back(T);
  return T->Id;
}

void THeadlessBackend::RemoveTimer(uintptr_t Id) {
  // The state lives on while its callback runs (the running delivery holds it).
  for (auto It = FTimers.begin(); It != FTimers.end(); ++It) {
    if ((*It)->Id == Id) {
      (*It)->Alive = false;
      FTimers.erase(It);
      return;
    }
  }
}

std::unique_ptr<ITickWorker> THeadlessBackend::CreateTickWorker(std::function<void()> Tick) {
  std::erase_if(FWorkers, [](const auto& W) { return !W->Alive; });
  auto W = std::make_shared<TWorkerState>();
  W->Seq = ++FSeq;
  W->Tick = std::move(Tick);
  FWorkers.push_back(W);
  return std::make_unique<THeadlessTickWorker>(W, *this);
}
