#include "app/Program.h"

#include <exception>

#include "app/Config.h"
#include "app/Cursors.h"
#include "app/MainF.h"
#include "app/OptionsF.h"
#include "game/GameF.h"
#include "game/GameLogicF.h"
#include "game/Sounds.h"
#include "gfx/PalMerge.h"
#include "gfx/VorlapF.h"
#include "gfx/Wiper.h"
#include "support/PathUtils.h"

namespace {

// What the units set up before the start-up proper: the cursor slots and the sound.
void StartUnits() {
  LoadCursors();
  EnableSound();
}

}  // namespace

int RunProgram() {
  StartUnits();
  // 1. The application object. It frees its forms when it goes, before the backend
  // that shows them. It is the program's Application for as long as the program runs,
  // even where the backend made one of its own (the headless backend does).
  struct TRestoreApplication {
    TApplication* Previous = Application;
    ~TRestoreApplication() { Application = Previous; }
  } Restore;
  TApplication App;
  Application = &App;
  // 2. The settings, before any window exists.
  LoadSettings();
  // 3. The merged palette. A missing master palette ends the program with its message
  // before any window shows, and nothing is saved.
  try {
    MakeMergedPalette(ProgramFolder() + "MasterP.bmp");
  } catch (const std::exception& E) {
    App.ShowException(E);
    return 1;
  }
  // 4. Too few colours end the program here; 256 colours ask first.
  CheckDisplayMode();
  // 5. The splash screen is created, shown and painted here.
  // 6. A terminate request ends the program before any other window exists, and the
  // settings are not saved.
  if (App.Terminated()) return 0;
  // 7. The forms, in this order. The first becomes the main form; the game board form
  // moves its panel into the main window's frame panel, so the main window comes first.
  App.CreateForm<TMainForm>();
  App.CreateForm<TVorlapMMForm>();
  // (The text screens' form, TShowForm, is created here.)
  App.CreateForm<TGameLogicForm>();
  App.CreateForm<TGameForm>();
  // (The demo recorder's form, TDemoForm, is created here.)
  OptionsForm = App.CreateForm<TOptionsForm>();
  // 8. No wipe may still be running when the splash goes.
  WaitForWipes();
  // 9. and 10. Wait until the splash screen has been dismissed, then close and free it.
  // 11. The message loop shows the main window and runs until it closes.
  App.Run();
  // 12. The settings go back to the store.
  SaveSettings();
  return 0;
}
