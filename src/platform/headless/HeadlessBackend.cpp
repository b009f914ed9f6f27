// The headless backend: made, installed and reset for each test, and its virtual clock
// (the message loop, the scripted input and the desktop are in the Headless*.cpp files
// beside this one).
#include "platform/headless/HeadlessBackend.h"

#include "platform/Controls.h"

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
  FFileAnswers.clear();
  FFileChoices.clear();
  FAbout = {};
  FShortcuts.clear();
  FAboutShown = FShortcutsShown = 0;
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
