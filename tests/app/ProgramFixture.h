#pragma once
// Runs the whole program (its real start-up and message loop) on the headless backend,
// with test steps queued at virtual times: each step runs inside whichever loop is
// handling messages at that moment, as a player's input would.
#include <functional>

#include "AppFixture.h"
#include "app/MainF.h"
#include "app/Program.h"

class ProgramTest : public AppTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Step runs Ms milliseconds of virtual time after the program starts.
  void At(uint32_t Ms, std::function<void()> Step);
  void KeyAt(uint32_t Ms, uint16_t Key);
  // The main window closes at Ms.
  void CloseAt(uint32_t Ms);
  // Runs the program to its end; answers its exit code. The splash screen is clicked
  // away as soon as it takes clicks, as a player would, unless ClickSplashAway is off.
  int Run();
  bool ClickSplashAway = true;
  // What the command line asks of the run.
  TProgramOptions Options;

  // The main window's client point of a point of its frame panel.
  static TPoint OnPanel(int X, int Y);

 private:
  uint32_t FStart = 0;
};
