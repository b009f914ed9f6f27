#include "platform/Timer.h"

#include "platform/Backend.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  if (FTimerId) Backend().RemoveTimer(FTimerId);
}

void TTimer::SetInterval(uint32_t Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  Update();
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Update();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  Update();
}

// Every change starts the period afresh, as the window system's timers do when they
// are set again.
void TTimer::Update() {
  if (FTimerId) {
    Backend().RemoveTimer(FTimerId);
    FTimerId = 0;
  }
  if (!FEnabled || FInterval == 0 || !FOnTimer) return;
  FTimerId = Backend().AddTimer(FInterval, [this] {
    // A copy, since the handler may assign another handler while it runs.
    TNotifyEvent Handler = FOnTimer;
    if (Handler) Handler(this);
  });
}
