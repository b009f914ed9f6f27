// Scripted input: keys, characters, the mouse, menu commands and closing, queued at
// virtual times for the form that is active then.
#include "platform/headless/HeadlessBackend.h"

#include "platform/Controls.h"
#include "platform/InputLatency.h"
#include "platform/headless/HeadlessWindow.h"

// --- scripted input -------------------------------------------------------------------

void THeadlessBackend::Queue(TAt At, std::function<void()> Action, bool Scripted) {
  // With no time given, the event is due at the current virtual time, so the next ProcessMessages
  // delivers it.
  const uint64_t When = At ? ToMicroseconds(*At) : FNow;
  // The sequence number breaks ties: events due at the same instant run in the order they were
  // queued.
  FEvents.push_back({When, ++FSeq, std::move(Action)});
  // Only scripted input moves the idle mark. WaitForEvent throws once the clock would pass
  // FIdleMark plus FIdleLimit, so internal events like SetCursorPos's move pass false.
  if (Scripted) FIdleMark = std::max(FIdleMark, When);
}

// The visible main form wins. Otherwise the window shown last that is still visible wins, and with
// none the result is nullptr.
TForm* THeadlessBackend::ActiveForm() const {
  if (Application && Application->MainForm() && Application->MainForm()->Visible()) return Application->MainForm();
  for (auto It = FShown.rbegin(); It != FShown.rend(); ++It) {
    if ((*It)->Form().Visible()) return &(*It)->Form();
  }
  return nullptr;
}

// The form is chosen when the event runs, not when it is queued, so input queued before a dialog
// opens reaches the dialog. With no visible form the action is dropped.
void THeadlessBackend::QueueForActive(TAt At, std::function<void(TForm&)> Action) {
  Queue(At, [this, Action = std::move(Action)] {
    if (TForm* Form = ActiveForm()) Action(*Form);
  });
}

void THeadlessBackend::QueueKey(uint16_t Key, TShiftState Shift, TAt At) {
  QueueForActive(At, [this, Key, Shift](TForm& F) {
    // Key downs and mouse downs are stamped with the virtual time for InputLatency, which Present
    // later reports to; other input is not.
    TInputEvent Measured(FNow);
    F.HandleKeyDown(Key, Shift);
  });
}

void THeadlessBackend::QueueKeyUp(uint16_t Key, TShiftState Shift, TAt At) {
  QueueForActive(At, [Key, Shift](TForm& F) { F.HandleKeyUp(Key, Shift); });
}

void THeadlessBackend::QueueChar(const std::string& Utf8, TAt At) {
  QueueForActive(At, [Utf8](TForm& F) { F.HandleChar(Utf8); });
}

void THeadlessBackend::QueueMouseMove(int X, int Y, TAt At) {
  QueueForActive(At, [this, X, Y](TForm& F) {
    // The position is stored at delivery, so GetCursorPos reports the last move delivered.
    FPointer = {X, Y};
    F.HandleMouseMove(0, X, Y);
  });
}

void THeadlessBackend::QueueMouseDown(int X, int Y, TMouseButton Button, TAt At) {
  QueueForActive(At, [this, X, Y, Button](TForm& F) {
    FPointer = {X, Y};
    TInputEvent Measured(FNow);
    // The left button gives ssLeft; every other button gives ssRight.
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
  // Both halves share one time, and sequence order delivers the down before the up.
  QueueMouseDown(X, Y, TMouseButton::Left, At);
  QueueMouseUp(X, Y, TMouseButton::Left, At);
}

void THeadlessBackend::QueueMenu(const std::string& PathOrName, TAt At) {
  QueueForActive(At, [PathOrName](TForm& F) {
    TMenuItem* Item = F.Menu() ? F.Menu()->Items()->Find(PathOrName) : nullptr;
    // Dispatch passes EHeadlessScript through to the caller, so a missing item fails the script
    // instead of being shown as a program exception.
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
        // The move is heard only when the point lies inside the active form's client rectangle at
        // delivery.
        if (F && F->ClientRect().Contains({X, Y})) F->HandleMouseMove(0, X, Y);
      },
      false);
}
