#include "platform/headless/HeadlessBackend.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/Controls.h"
#include "platform/DialogModel.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

constexpr uint64_t kMs = 1000;  // microseconds in a millisecond
constexpr uint64_t kDay = 24ull * 3600 * 1000 * kMs;
// A wait longer than this with nothing scheduled can only end at its deadline, which
// nothing the program does can bring closer: the program waits for ever.
constexpr uint64_t kForever = 7 * kDay;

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

THeadlessBackend::THeadlessBackend() : FNow(10000 * kMs), FTimeSetAt(FNow) {}

THeadlessBackend::~THeadlessBackend() {
  // The forms go while this backend can still remove their timers and windows.
  FApplication.reset();
  if (host::HasHost() && &host::Host() == this) {
    SetBackend(nullptr);
    host::SetHost(nullptr);
  }
}

void THeadlessBackend::Install() {
  SetBackend(this);
  host::SetHost(this);
  if (!Application) FApplication = std::make_unique<TApplication>();
}

void THeadlessBackend::Reset() {
  FEvents.clear();
  FAnswers.clear();
  FMessageBoxes.clear();
  FDialogScripts.clear();
  FDialogs.clear();
  FSounds.clear();
  FClipboardText.clear();
  FOpenedUris.clear();
  FOpenUriResult = true;
  FCursorShapes.clear();
  FDisplayDepth = 24;
  // The same time of day after every reset, so that whatever is seeded from it comes
  // out the same whichever tests ran before.
  SetTimeOfDay({12, 0, 0, 0});
  FDate = {2026, 3, 5};
  FTerminated = false;
  FHaltHandler = nullptr;
  FExecutablePath.clear();
  FIdleLimit = 0;
  FIdleMark = FNow;
}

// --- the clock ------------------------------------------------------------------------

uint32_t THeadlessBackend::GetTickCount() { return static_cast<uint32_t>(FNow / kMs); }

uint64_t THeadlessBackend::ToMicroseconds(uint32_t TickCount) const {
  // Tick counts wrap; a value up to 2^31 ms ahead is in the future, the rest is past.
  const auto Ahead = static_cast<int32_t>(TickCount - static_cast<uint32_t>(FNow / kMs));
  if (Ahead <= 0) return FNow;
  return (FNow / kMs + static_cast<uint64_t>(Ahead)) * kMs;
}

void THeadlessBackend::Sleep(uint32_t Milliseconds) { FNow += Milliseconds * kMs; }

void THeadlessBackend::SetTimeOfDay(const host::TTimeOfDay& Time) {
  FTimeOfDayBase =
      ((static_cast<uint64_t>(Time.Hour) * 60 + Time.Minute) * 60 + Time.Second) * 1000 * kMs + Time.Millisecond * kMs;
  FTimeSetAt = FNow;
}

host::TTimeOfDay THeadlessBackend::UtcTimeOfDay() {
  const uint64_t Ms = (FTimeOfDayBase + (FNow - FTimeSetAt)) % kDay / kMs;
  host::TTimeOfDay T;
  T.Millisecond = static_cast<int>(Ms % 1000);
  T.Second = static_cast<int>(Ms / 1000 % 60);
  T.Minute = static_cast<int>(Ms / 60000 % 60);
  T.Hour = static_cast<int>(Ms / 3600000);
  return T;
}

host::TDate THeadlessBackend::LocalDate() { return FDate; }

void THeadlessBackend::SetIdleLimit(uint32_t Milliseconds) {
  FIdleLimit = Milliseconds * kMs;
  FIdleMark = FNow;
}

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
  struct TDone {
    TTimerState& S;
    ~TDone() { S.Running = false; }
  } Done{*T};
  Dispatch(T->Callback);
}

void THeadlessBackend::DeliverWorker(const std::shared_ptr<TWorkerState>& W) {
  if (!W->Alive || W->Suspended || W->Running || W->Next > FNow) return;
  const uint64_t Deadline = W->Next;
  W->Running = true;
  struct TDone {
    TWorkerState& S;
    const uint64_t Deadline, &Now;
    ~TDone() {
      S.Running = false;
      if (!S.Alive || S.Suspended) return;
      // Absolute deadlines keep the rate; a tick that ran past its next deadline
      // starts a fresh sleep instead of queueing ticks up.
      S.Next = Deadline + S.Period();
      if (S.Next < Now) S.Next = Now + S.Period();
    }
  } Done{*W, Deadline, FNow};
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

// --- scripted input -------------------------------------------------------------------

void THeadlessBackend::Queue(TAt At, std::function<void()> Action, bool Scripted) {
  const uint64_t When = At ? ToMicroseconds(*At) : FNow;
  FEvents.push_back({When, ++FSeq, std::move(Action)});
  if (Scripted) FIdleMark = std::max(FIdleMark, When);
}

TForm* THeadlessBackend::ActiveForm() const {
  if (Application && Application->MainForm() && Application->MainForm()->Visible()) return Application->MainForm();
  for (auto It = FShown.rbegin(); It != FShown.rend(); ++It) {
    if ((*It)->Form().Visible()) return &(*It)->Form();
  }
  return nullptr;
}

void THeadlessBackend::QueueForActive(TAt At, std::function<void(TForm&)> Action) {
  Queue(At, [this, Action = std::move(Action)] {
    if (TForm* Form = ActiveForm()) Action(*Form);
  });
}

void THeadlessBackend::QueueKey(uint16_t Key, TShiftState Shift, TAt At) {
  QueueForActive(At, [Key, Shift](TForm& F) { F.HandleKeyDown(Key, Shift); });
}

void THeadlessBackend::QueueChar(const std::string& Utf8, TAt At) {
  QueueForActive(At, [Utf8](TForm& F) { F.HandleChar(Utf8); });
}

void THeadlessBackend::QueueMouseMove(int X, int Y, TAt At) {
  QueueForActive(At, [this, X, Y](TForm& F) {
    FPointer = {X, Y};
    F.HandleMouseMove(0, X, Y);
  });
}

void THeadlessBackend::QueueMouseDown(int X, int Y, TMouseButton Button, TAt At) {
  QueueForActive(At, [this, X, Y, Button](TForm& F) {
    FPointer = {X, Y};
    F.HandleMouseDown(Button, Button == TMouseButton::Left ? ssLeft : ssRight, X, Y);
  });
}

void THeadlessBackend::QueueMouseUp(int X, int Y, TMouseButton Button, TAt At) {
  QueueForActive(At, [this, X, Y, Button](TForm& F) {
    FPointer = {X, Y};
    F.HandleMouseUp(Button, 0, X, Y);
  });
}

void THeadlessBackend::QueueClick(int X, int Y, TAt At) {
  QueueMouseDown(X, Y, TMouseButton::Left, At);
  QueueMouseUp(X, Y, TMouseButton::Left, At);
}

void THeadlessBackend::QueueMenu(const std::string& PathOrName, TAt At) {
  QueueForActive(At, [PathOrName](TForm& F) {
    TMenuItem* Item = F.Menu() ? F.Menu()->Items()->Find(PathOrName) : nullptr;
    if (!Item) throw EHeadlessScript("headless: no menu item \"" + PathOrName + "\" on the active form");
    F.HandleMenuClick(Item);
  });
}

void THeadlessBackend::QueueClose(TAt At) {
  QueueForActive(At, [](TForm& F) { F.HandleCloseRequest(); });
}

void THeadlessBackend::QueueCall(std::function<void()> Action, TAt At) { Queue(At, std::move(Action)); }

void THeadlessBackend::GetCursorPos(int& X, int& Y) {
  X = FPointer.X;
  Y = FPointer.Y;
}

void THeadlessBackend::SetCursorPos(int X, int Y) {
  // As on the desktop, the window under the pointer hears a move, so a changed cursor
  // shape shows at once. The screen of this backend is the active form's client area.
  FPointer = {X, Y};
  Queue(
      {},
      [this, X, Y] {
        TForm* F = ActiveForm();
        if (F && F->ClientRect().Contains({X, Y})) F->HandleMouseMove(0, X, Y);
      },
      false);
}

// --- windows --------------------------------------------------------------------------

std::unique_ptr<INativeWindow> THeadlessBackend::CreateNativeWindow(TForm& Form) {
  auto Window = std::make_unique<THeadlessWindow>(*this, Form);
  FWindows.push_back(Window.get());
  return Window;
}

void THeadlessBackend::WindowShown(THeadlessWindow* Window) {
  std::erase(FShown, Window);
  FShown.push_back(Window);
  // The window system activates a new window a moment later, as a message.
  Queue({}, [this, Window] { Activate(Window); }, false);
}

void THeadlessBackend::WindowHidden(THeadlessWindow* Window) {
  std::erase(FShown, Window);
  if (Window != FActive) return;
  THeadlessWindow* Next = FShown.empty() ? nullptr : FShown.back();
  Queue({}, [this, Next] { Activate(Next); }, false);
}

void THeadlessBackend::WindowDestroyed(THeadlessWindow* Window) {
  std::erase(FWindows, Window);
  std::erase(FShown, Window);
  if (FActive == Window) FActive = nullptr;
}

void THeadlessBackend::Activate(THeadlessWindow* Window) {
  if (Window && (std::find(FWindows.begin(), FWindows.end(), Window) == FWindows.end() || !Window->Visible)) return;
  if (Window == FActive) return;
  THeadlessWindow* Old = FActive;
  FActive = Window;
  if (Old && std::find(FWindows.begin(), FWindows.end(), Old) != FWindows.end()) Old->Form().HandleActivate(false);
  if (Window) Window->Form().HandleActivate(true);
}

THeadlessWindow* THeadlessBackend::WindowOf(const TForm& Form) {
  return dynamic_cast<THeadlessWindow*>(Form.NativeWindow());
}

TBitmap THeadlessBackend::Shot(const TForm& Form) { return Form.Surface(); }

// --- boxes, dialogs and the desktop ---------------------------------------------------

host::TMsgResult THeadlessBackend::MessageBox(const std::string& Caption, const std::string& Text,
                                              host::TMsgButtons Buttons, host::TMsgIcon Icon) {
  using host::TMsgResult;
  std::vector<TMsgResult> Allowed;
  switch (Buttons) {
    case host::TMsgButtons::OK:
      Allowed = {TMsgResult::OK};
      break;
    case host::TMsgButtons::YesNo:
      Allowed = {TMsgResult::Yes, TMsgResult::No};
      break;
    case host::TMsgButtons::OKAbort:
      Allowed = {TMsgResult::OK, TMsgResult::Abort};
      break;
  }
  TMsgResult Answer = Allowed.front();
  if (!FAnswers.empty()) {
    Answer = FAnswers.front();
    FAnswers.erase(FAnswers.begin());
    if (std::find(Allowed.begin(), Allowed.end(), Answer) == Allowed.end()) {
      throw EHeadlessScript("headless: the queued answer fits no button of the box \"" + Caption + "\"");
    }
  }
  FMessageBoxes.push_back({Caption, Text, Buttons, Icon, Answer});
  return Answer;
}

bool THeadlessBackend::RunDialog(TDialogModel& Model) {
  bool Accepted = false;
  if (!FDialogScripts.empty()) {
    TDialogScript Script = std::move(FDialogScripts.front());
    FDialogScripts.erase(FDialogScripts.begin());
    Accepted = Script(Model);
  }
  FDialogs.push_back({Model.Name, Model.Caption, Accepted});
  return Accepted;
}

bool THeadlessBackend::OpenUri(const std::string& Uri) {
  FOpenedUris.push_back(Uri);
  return FOpenUriResult;
}

void THeadlessBackend::SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) {
  (void)Picture;
  (void)Mask;
  FCursorShapes[Slot] = HotSpot;
}

void THeadlessBackend::Halt(int ExitCode) {
  if (FHaltHandler) FHaltHandler(ExitCode);
  std::exit(ExitCode);
}

std::string THeadlessBackend::ExecutablePath() {
  if (!FExecutablePath.empty()) return FExecutablePath;
  char Buffer[PATH_MAX];
  const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
  return Length > 0 ? std::string(Buffer, static_cast<size_t>(Length)) : std::string();
}

std::string THeadlessBackend::ApplicationTitle() { return Application ? Application->Title : "Kubelio"; }
