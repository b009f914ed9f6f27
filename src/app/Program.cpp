#include "app/Program.h"

#include "app/MainF.h"

int RunProgram() {
  // The first application made becomes the global Application; it frees its forms
  // when it goes, before the backend that shows them.
  TApplication App;
  MainForm = App.CreateForm<TMainForm>();
  App.Run();
  MainForm = nullptr;
  return 0;
}
