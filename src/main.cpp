// The program entry: the command line, the real backend, the embedded pictures, sounds
// and cursors, and the game itself.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "EmbeddedResources.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/gtk/GtkBackend.h"
#include "support/Translation.h"

int main(int argc, char** argv) {
  StartTranslations();
  // The command line is read before the display is opened: --help and --version work
  // without one.
  const std::string Name = ProgramName(argc > 0 ? argv[0] : nullptr);
  const TCommandLine Line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (Line.Action) {
    case TCommandLine::TAction::Help:
      std::fputs(UsageText(Name).c_str(), stdout);
      return 0;
    case TCommandLine::TAction::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case TCommandLine::TAction::Error:
      std::fputs(CommandLineErrorText(Name, Line.Error).c_str(), stderr);
      return 2;
    case TCommandLine::TAction::Play:
      break;
  }
  try {
    TGtkBackend Backend(ApplicationId());
    Backend.SetZoom(Line.Zoom);
    Backend.Install();
    RegisterEmbeddedResources();
    // One player, one game: a second start hands over to the game that runs, which
    // brings its window to the front, and ends here.
    bool HandedOver = false;
    std::vector<std::string> Files;
    // A running copy may have another current folder: it gets the file's full path.
    if (!Line.Program.ReplayFile.empty()) Files.push_back(std::filesystem::absolute(Line.Program.ReplayFile).string());
    const int ExitCode = Backend.RunApplication([&Line] { return RunProgram(Line.Program); }, HandedOver, Files);
    if (HandedOver)
      std::fputs(FillIn(_("%1: Kubelio is running already; its window was brought to the front.\n"), {Name}).c_str(),
                 stderr);
    return ExitCode;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "Kubelio: %s\n", E.what());
    return 1;
  }
}
