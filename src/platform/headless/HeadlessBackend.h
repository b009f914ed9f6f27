#pragma once
// The test backend: no display, a virtual clock and scripted input. Time stands still
// while messages are handled and jumps to the next due timer, tick, scripted event or
// deadline when a loop waits, so a whole game runs in milliseconds and the same way
// every time. Message boxes and dialogs are answered from queues and recorded.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/HelpWindows.h"

class TApplication;
class THeadlessWindow;

// A script that cannot be carried out (a menu item that does not exist, an answer that
// fits no button) or a wait for something that can never come. The message loop lets
// it through to the caller instead of showing it.
class EHeadlessScript : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class THeadlessBackend : public IBackend {
 public:
  static constexpr uint64_t kMs = 1000;  // microseconds in a millisecond
  static constexpr uint64_t kDay = 24ull * 3600 * 1000 * kMs;

  THeadlessBackend();
  ~THeadlessBackend() override;
  THeadlessBackend(const THeadlessBackend&) = delete;
  THeadlessBackend& operator=(const THeadlessBackend&) = delete;

  // Installs this backend as the platform's backend and as the support layer's host,
  // and makes the global Application when there is none yet.
  void Install();
  // Forgets scripted input, queued answers and everything recorded, clears the
  // terminate request and the halt handler, and sets the time of day back to noon of
  // the default date. Timers and workers of live objects stay; the clock runs on.
  void Reset();

  // --- host services ---
  void ProcessMessages() override;
  void WaitForEvent(uint32_t Deadline) override;
  void Sleep(uint32_t Milliseconds) override;
  uint32_t GetTickCount() override;
  host::TTimeOfDay UtcTimeOfDay() override;
  host::TDate LocalDate() override;
  bool Terminated() override { return FTerminated; }
  void Terminate() override { FTerminated = true; }
  host::TMsgResult MessageBox(const std::string& Caption, const std::string& Text, host::TMsgButtons Buttons,
                              host::TMsgIcon Icon) override;
  [[noreturn]] void Halt(int ExitCode) override;
  void GetCursorPos(int& X, int& Y) override;
  void SetCursorPos(int X, int Y) override;
  std::string ExecutablePath() override;
  std::string ApplicationTitle() override;

  // --- window system ---
  std::unique_ptr<INativeWindow> CreateNativeWindow(TForm& Form) override;
  uintptr_t AddTimer(uint32_t Interval, std::function<void()> Callback) override;
  void RemoveTimer(uintptr_t Id) override;
  std::unique_ptr<ITickWorker> CreateTickWorker(std::function<void()> Tick) override;
  void SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) override;
  int DisplayDepth() override { return FDisplayDepth; }
  void SetClipboardText(const std::string& Text) override { FClipboardText = Text; }
  bool OpenUri(const std::string& Uri) override;
  void PlaySound(const std::string& ResourceName) override { FSounds.push_back(ResourceName); }
  bool RunDialog(TDialogModel& Model) override;
  void ShowAbout(const TAboutFacts& Facts) override;
  void ShowShortcuts(const std::vector<TShortcutGroup>& Groups) override;
  std::string ChooseFile(const TFileChoice& Choice) override;

  // --- the virtual clock ---
  // The clock counts microseconds; the tick count starts at 10000 ms.
  uint64_t NowMicroseconds() const { return FNow; }
  // The UTC time of day at this moment (it runs on with the clock), and the local date
  // (it stays as set).
  void SetTimeOfDay(const host::TTimeOfDay& Time);
  void SetDate(const host::TDate& Date) { FDate = Date; }
  // A wait that would take the clock more than Milliseconds past the last scripted
  // input (or this call) raises EHeadlessScript; 0 switches the check off (the default).
  void SetIdleLimit(uint32_t Milliseconds);

  // --- scripted input ---
  // Each event goes to the active form (the main form when it is visible, else the
  // form shown last) when the clock reaches At, a tick count; without At at once.
  // It is delivered by whichever loop is handling messages at that moment.
  using TAt = std::optional<uint32_t>;
  void QueueKey(uint16_t Key, TShiftState Shift = 0, TAt At = {});
  // The key is let go.
  void QueueKeyUp(uint16_t Key, TShiftState Shift = 0, TAt At = {});
  void QueueChar(const std::string& Utf8, TAt At = {});
  void QueueMouseMove(int X, int Y, TAt At = {});
  void QueueMouseDown(int X, int Y, TMouseButton Button = TMouseButton::Left, TAt At = {});
  void QueueMouseUp(int X, int Y, TMouseButton Button = TMouseButton::Left, TAt At = {});
  void QueueClick(int X, int Y, TAt At = {});  // a left press and release
  // A menu item by its path of captions without "&" ("Game/New") or by its name; an
  // item that does not exist raises EHeadlessScript when the event comes.
  void QueueMenu(const std::string& PathOrName, TAt At = {});
  void QueueClose(TAt At = {});  // the user closes the active form's window
  // Any other action, run as a message at that time.
  void QueueCall(std::function<void()> Action, TAt At = {});
  size_t PendingEvents() const { return FEvents.size(); }
  TForm* ActiveForm() const;

  // --- message boxes ---
  struct TMessageBoxRecord {
    std::string Caption, Text;
    host::TMsgButtons Buttons;
    host::TMsgIcon Icon;
    host::TMsgResult Answer;
  };
  // The answer of the next box; a box with no answer queued takes its first button.
  void QueueAnswer(host::TMsgResult Answer) { FAnswers.push_back(Answer); }
  const std::vector<TMessageBoxRecord>& MessageBoxes() const { return FMessageBoxes; }
  void ClearMessageBoxes() { FMessageBoxes.clear(); }

  // --- dialogs ---
  // The next dialog is given to Script, which changes the model as the user would and
  // answers true for OK. A dialog with no script queued is cancelled.
  using TDialogScript = std::function<bool(TDialogModel&)>;
  struct TDialogRecord {
    std::string Name, Caption;
    bool Accepted;
  };
  void QueueDialog(TDialogScript Script) { FDialogScripts.push_back(std::move(Script)); }
  const std::vector<TDialogRecord>& Dialogs() const { return FDialogs; }
  // The answer of the next file chooser (a path, or "" for cancel); a chooser with no
  // answer queued is cancelled. The choosers asked, in order.
  void QueueFileAnswer(const std::string& Path) { FFileAnswers.push_back(Path); }
  const std::vector<TFileChoice>& FileChoices() const { return FFileChoices; }
  // The Help menu's windows shown last: their content, and how often each was shown.
  const TAboutFacts& ShownAbout() const { return FAbout; }
  const std::vector<TShortcutGroup>& ShownShortcuts() const { return FShortcuts; }
  int AboutShown() const { return FAboutShown; }
  int ShortcutsShown() const { return FShortcutsShown; }

  // --- the rest of the desktop ---
  void SetDisplayDepth(int Bits) { FDisplayDepth = Bits; }
  const std::vector<std::string>& Sounds() const { return FSounds; }
  void ClearSounds() { FSounds.clear(); }
  const std::string& ClipboardText() const { return FClipboardText; }
  const std::vector<std::string>& OpenedUris() const { return FOpenedUris; }
  void SetOpenUriResult(bool Result) { FOpenUriResult = Result; }
  // Cursor slots given a shape, with their hot spots.
  const std::map<int, TPoint>& CursorShapes() const { return FCursorShapes; }
  // The path ExecutablePath answers (the program folder is its folder); empty: the
  // test program's own. Tests point it at a folder of their own files.
  void SetExecutablePath(const std::string& Path) { FExecutablePath = Path; }
  // Halt must not return: the handler may throw (tests do); otherwise, or when it
  // returns, the process exits.
  void SetHaltHandler(std::function<void(int)> Handler) { FHaltHandler = std::move(Handler); }

  // --- windows ---
  // The headless window of a form that has been shown, or nullptr.
  static THeadlessWindow* WindowOf(const TForm& Form);
  // A copy of what the form's surface holds now.
  static TBitmap Shot(const TForm& Form);

  // Used by the headless windows.
  void WindowShown(THeadlessWindow* Window);
  void WindowHidden(THeadlessWindow* Window);
  void WindowDestroyed(THeadlessWindow* Window);

  struct TTimerState;
  struct TWorkerState;

 private:
  struct TEvent {
    uint64_t At;
    uint64_t Seq;
    std::function<void()> Action;
  };

  uint64_t FNow;
  uint64_t FTimeOfDayBase = 12ull * 3600 * 1000000;  // microseconds after midnight at FTimeSetAt (noon)
  uint64_t FTimeSetAt;
  host::TDate FDate{2026, 3, 5};
  uint64_t FIdleLimit = 0, FIdleMark = 0;
  uint64_t FPaintRoundAt = 0;  // the instant of the last wait that only repainted
  bool FTerminated = false;
  uint64_t FSeq = 0;
  std::vector<TEvent> FEvents;
  std::vector<std::shared_ptr<TTimerState>> FTimers;
  std::vector<std::shared_ptr<TWorkerState>> FWorkers;
  uintptr_t FNextTimerId = 1;
  std::vector<THeadlessWindow*> FWindows;  // live windows
  std::vector<THeadlessWindow*> FShown;    // shown windows, last shown on top
  THeadlessWindow* FActive = nullptr;
  TPoint FPointer;

  std::vector<host::TMsgResult> FAnswers;
  std::vector<TMessageBoxRecord> FMessageBoxes;
  std::vector<TDialogScript> FDialogScripts;
  std::vector<TDialogRecord> FDialogs;
  std::vector<std::string> FFileAnswers;
  std::vector<TFileChoice> FFileChoices;
  TAboutFacts FAbout;
  std::vector<TShortcutGroup> FShortcuts;
  int FAboutShown = 0, FShortcutsShown = 0;
  int FDisplayDepth = 24;
  std::vector<std::string> FSounds;
  std::string FClipboardText;
  std::vector<std::string> FOpenedUris;
  bool FOpenUriResult = true;
  std::map<int, TPoint> FCursorShapes;
  std::function<void(int)> FHaltHandler;
  std::string FExecutablePath;
  std::unique_ptr<TApplication> FApplication;

  uint64_t ToMicroseconds(uint32_t TickCount) const;
  void Queue(TAt At, std::function<void()> Action, bool Scripted = true);
  void QueueForActive(TAt At, std::function<void(TForm&)> Action);
  bool AnythingDue() const;  // a timer, tick or event (repaints aside)
  std::optional<uint64_t> NextScheduled() const;
  void Dispatch(const std::function<void()>& Action);
  void DeliverTimer(const std::shared_ptr<TTimerState>& Timer);
  void DeliverWorker(const std::shared_ptr<TWorkerState>& Worker);
  void DeliverEvent(uint64_t Seq);
  void Activate(THeadlessWindow* Window);
  void PaintForms();
};
