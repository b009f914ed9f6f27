/*
 * Prepares whole-program runs on the headless backend: SetUp registers embedded resources once per
 * process, writes the master palette, caps idle waiting and notes the start time that At, KeyAt
 * and CloseAt offset from. Run clicks the splash away on a 20 ms timer while RunProgram runs, then
 * removes that timer.
 */
#include "ProgramFixture.h"

#include "EmbeddedResources.h"
#include "app/Program.h"
#include "app/SplashF.h"
#include "gfx/GfxPanel.h"
#include "gfx/MergedPalette.h"

void ProgramTest::SetUp() {
  AppTest::SetUp();
  static bool Registered = false;
  // Registered is static, so later tests in the same process skip registration.
  if (!Registered) RegisterEmbeddedResources();
  Registered = true;
  WriteMasterPalette();
  // A run that waits for ever fails instead of hanging the test program.
  Headless.SetIdleLimit(10 * 60 * 1000);
  FStart = Now();
}

void ProgramTest::TearDown() {
  Headless.SetIdleLimit(0);
  FreeMergedPalette();
  AppTest::TearDown();
}

// Times are relative to FStart: with FStart 1000, At(500, Step) queues Step for 1500.
void ProgramTest::At(uint32_t Ms, std::function<void()> Step) { Headless.QueueCall(std::move(Step), FStart + Ms); }

void ProgramTest::KeyAt(uint32_t Ms, uint16_t Key) { Headless.QueueKey(Key, 0, FStart + Ms); }

void ProgramTest::CloseAt(uint32_t Ms) {
  At(Ms, [] {
    // With no application or main window at that moment, the step does nothing.
    if (Application && Application->MainForm()) Application->MainForm()->HandleCloseRequest();
  });
}

int ProgramTest::Run() {
  uintptr_t Clicker = 0;
  if (ClickSplashAway) {
    Clicker = Headless.AddTimer(20, [] {
      for (TForm* Form : Application->Forms()) {
        auto* Splash = dynamic_cast<TSplashScreen*>(Form);
        if (Splash && Splash->Visible() && Splash->Ready()) Splash->HandleMouseDown(TMouseButton::Left, ssLeft, 10, 10);
        // Checked again because the press may have changed the splash's state.
        if (Splash && Splash->Visible() && Splash->Ready()) Splash->HandleMouseUp(TMouseButton::Left, 0, 10, 10);
      }
    });
  }
  const int Code = RunProgram(Options);
  if (Clicker) Headless.RemoveTimer(Clicker);
  return Code;
}

TPoint ProgramTest::OnPanel(int X, int Y) {
  const TGfxPanel* Panel = MainForm->FramePanel();
  return {X + Panel->Left(), Y + Panel->Top()};
}
