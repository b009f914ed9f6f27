/*
 * Feeds scripted controller input into a TPadInput at virtual times through the backend's queue,
 * and sends the presses it produces to the application's main form. A backend timer drives its
 * hold repeat, and the destructor removes that timer, so the pad must go before the backend.
 */
#include "platform/headless/HeadlessPad.h"

#include "platform/Controls.h"

namespace {

TForm* MainFormOrNull() { return Application ? Application->MainForm() : nullptr; }

void PressOnMainForm(TPadButton Button) {
  // With no main form the press is dropped.
  if (TForm* Form = MainFormOrNull()) Form->HandlePadButton(Button);
}

}  // namespace

THeadlessPad::THeadlessPad(THeadlessBackend& Backend) : FBackend(Backend), FInput(PressOnMainForm) {
  // Held directions repeat on the virtual clock as they do on the real one.
  FRepeatTimer = FBackend.AddTimer(10, [this] {
    // The timer fires every 10 ms, but the input only ticks while something is held.
    if (FInput.Holding()) FInput.Tick(FBackend.GetTickCount());
  });
}

THeadlessPad::~THeadlessPad() { FBackend.RemoveTimer(FRepeatTimer); }

void THeadlessPad::QueueButton(TPadButton Button, uint32_t At, uint32_t HoldMs) {
  FBackend.QueueCall([this, Button] { FInput.Button(Button, true, FBackend.GetTickCount()); }, At);
  // With At 1000 and HoldMs 250, the button goes down at 1000 and up at 1250. With HoldMs 0 both
  // run at 1000, press first.
  FBackend.QueueCall([this, Button] { FInput.Button(Button, false, FBackend.GetTickCount()); }, At + HoldMs);
}

void THeadlessPad::QueueStick(bool Horizontal, int Value, uint32_t At, uint32_t HoldMs) {
  FBackend.QueueCall([this, Horizontal, Value] { FInput.Stick(Horizontal, Value, FBackend.GetTickCount()); }, At);
  FBackend.QueueCall([this, Horizontal] { FInput.Stick(Horizontal, 0, FBackend.GetTickCount()); }, At + HoldMs);
}

void THeadlessPad::QueueUnplug(uint32_t At) {
  FBackend.QueueCall(
      [this] {
        // Reset comes first, so no held state keeps repeating after the removal.
        FInput.Reset();
        PressOnMainForm(TPadButton::Removed);
      },
      At);
}

void QueueMainWindowFocus(THeadlessBackend& Backend, bool In, THeadlessBackend::TAt At) {
  Backend.QueueCall(
      [In] {
        if (TForm* Form = MainFormOrNull()) Form->HandleActivate(In);
      },
      At);
}
