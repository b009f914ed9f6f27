#include "app/Program.h"
#include "app/WindowZoom.h"

#include <exception>

#include "app/PlayerSettings.h"
#include "app/Config.h"
#include "app/Cursors.h"
#include "app/MainF.h"
#include "app/OptionsF.h"
#include "app/JoinForms.h"
#include "app/TextScreenForm.h"
#include "app/SplashF.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "game/Sounds.h"
#include "gfx/MergedPalette.h"
#include "gfx/FullScreenForm.h"
#include "gfx/Wiper.h"
#include "platform/Backend.h"
#include "support/Host.h"
#include "support/PumpUntil.h"
#include "support/OnExit.h"
#include "support/PathUtils.h"

namespace {

// What the units set up before the start-up proper: the cursor slots and the sound.
void StartUnits() {
  LoadCursors();
  EnableSound();
}

}  // namespace

int RunProgram(const TProgramOptions& Options) {
  StartUnits();
  // 1. The application object. It frees its forms when it goes, before the backend
  // that shows them. It is the program's Application for as long as the program runs,
  // even where the backend made one of its own (the headless backend does).
  TOnExit Restore([Previous = Application] { Application = Previous; });
  TApplication App;
  Application = &App;
  // 2. The settings, before any window exists.
  PlayerSettings() = LoadSettings();
  ApplyWindowZoom();
  ApplyInputOptions(PlayerSettings().Input);
  // 3. The merged palette. A missing master palette ends the program with its message
  // before any window shows, and nothing is saved.
  try {
    MakeMergedPalette(DataFilePath(MasterPaletteFile));
  } catch (const std::exception& E) {
    App.ShowException(E);
    return 1;
  }
  // 4. Too few colours end the program here; 256 colours ask first.
  CheckDisplayMode();
  // 5. The splash screen, owned by the application, is shown and drawn while the
  // other windows are made. Its first paint, at the first messages handled, plays its
  // wipe.
  auto* Splash = new TSplashScreen(&App);
  Splash->Show();
  // 6. A terminate request ends the program before any other window exists, and the
  // settings are not saved.
  if (App.Terminated()) {
    Splash->BeforeDestruction();
    delete Splash;
    return 0;
  }
  // 7. The forms, in this order. The first becomes the main form; the game board form
  // moves its panel into the main window's frame panel, so the main window comes first.
  auto* Main = App.CreateForm<TMainForm>();
  App.CreateForm<TVorlapMMForm>();
  auto* Screens = App.CreateForm<TShowForm>();
  auto* Rules = App.CreateForm<TGameLogicForm>();
  auto* Board = App.CreateForm<TGameForm>();
  Rules->SetBoard(Board);
  auto* Recorder = App.CreateForm<TDemoForm>();
  OptionsForm = App.CreateForm<TOptionsForm>();
  // The main window takes the game, the text screens and the recorder.
  JoinForms({Main, Screens, Rules, Board, Recorder});
  // A replay file of the command line plays once the main window shows (the desktop
  // hands over more while the game runs: see JoinForms).
  TOnExit NoMoreFiles([] { Backend().SetOpenFileHandler(nullptr); });
  if (!Options.ReplayFile.empty()) Main->ReplayMenu().OpenReplayFileSoon(Options.ReplayFile);
  // 8. No wipe may still be running when the splash goes.
  WaitForWipes();
  // 9. The splash stays until it is dismissed (a click, a key or its time-out) or the
  // program is asked to end (Escape on it); a splash closed by the window system counts
  // as dismissed. The loop sleeps between messages.
  host::PumpUntil([Splash] { return Splash->Done() || !Splash->Visible(); });
  // 10. Close the splash, free it and forget it.
  Splash->Close();
  Splash->BeforeDestruction();
  delete Splash;
  Splash = nullptr;
  // 11. The message loop shows the main window and runs until it closes. Asked to, the
  // window goes full screen at the first message after it shows.
  TTimer FullScreenAtStart(nullptr);
  FullScreenAtStart.SetEnabled(Options.FullScreen);
  FullScreenAtStart.SetInterval(1);
  FullScreenAtStart.SetOnTimer([&FullScreenAtStart](TObject*) {
    if (!MainForm || !MainForm->Visible()) return;  // not shown yet: at the next tick
    FullScreenAtStart.SetEnabled(false);
    if (!MainForm->FullScreen()) MainForm->GoFullScreen();
  });
  App.Run();
  FullScreenAtStart.SetEnabled(false);
  // 12. The settings go back to the store.
  SaveSettings(PlayerSettings());
  return 0;
}
