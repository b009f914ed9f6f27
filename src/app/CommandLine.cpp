/*
 * Gives the program's identity from the application id and release the build defines, and turns
 * the argument list into a TCommandLine. ParseCommandLine walks the arguments once, left to right;
 * help, version and the first error return at once, so later arguments are never looked at.
 * Options set fields of the result, and one argument that is not an option becomes the replay
 * file. The other functions build the translated texts that help, version and errors print, each
 * naming the program as ProgramName gives it.
 */
#include "app/CommandLine.h"

#include <cstdlib>

#include "support/Translation.h"

// The build passes the application id and the release (see the top CMakeLists.txt).
#ifndef KUBELIO_APP_ID
#error "KUBELIO_APP_ID must be defined by the build"
#endif
#ifndef KUBELIO_VERSION
#error "KUBELIO_VERSION must be defined by the build"
#endif

const char* ApplicationId() { return KUBELIO_APP_ID; }
const char* ProgramVersion() { return KUBELIO_VERSION; }

namespace {

// A whole zoom from 1 to MaximumZoom, or 0 when Text is not one.
int ReadZoom(const std::string& Text) {
  // At most two digits, so atoi cannot overflow and "+3" or " 3" are refused; with MaximumZoom 16,
  // "16" gives 16 while "17" or "0" give 0.
  if (Text.empty() || Text.size() > 2) return 0;
  for (char C : Text)
    if (C < '0' || C > '9') return 0;
  const int Value = std::atoi(Text.c_str());
  return Value >= 1 && Value <= MaximumZoom ? Value : 0;
}

// An error result keeps default values in every other field.
TCommandLine Failed(const std::string& Error) {
  TCommandLine Result;
  Result.Action = TCommandLine::TAction::Error;
  Result.Error = Error;
  return Result;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments) {
  TCommandLine Result;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Arg = Arguments[I];
    if (Arg == "-h" || Arg == "--help") {
      Result.Action = TCommandLine::TAction::Help;
      return Result;
    }
    if (Arg == "--version") {
      Result.Action = TCommandLine::TAction::Version;
      return Result;
    }
    if (Arg == "-f" || Arg == "--fullscreen") {
      Result.Program.FullScreen = true;
      continue;
    }
    // The rfind at position 0 is a prefix test, so "--zoom=4" matches while "--zoomy" falls
    // through to the unrecognized-option error.
    if (Arg == "-z" || Arg == "--zoom" || Arg.rfind("--zoom=", 0) == 0) {
      std::string Value;
      // Only "--zoom=N" has '=' at index 6: "-z" is too short and "--zoom" ends there, so both
      // take the next argument, e.g. "-z 3" reads "3" and skips past it.
      if (Arg.size() > 6 && Arg[6] == '=') {
        Value = Arg.substr(7);
      } else if (I + 1 < Arguments.size()) {
        Value = Arguments[++I];
      } else {
        return Failed(FillIn(_("option '%1' needs a zoom, a whole number from 1 to %2"),
                             {Arg, std::to_string(MaximumZoom)}));
      }
      Result.Zoom = ReadZoom(Value);
      if (Result.Zoom == 0)
        return Failed(FillIn(_("invalid zoom '%1': a whole number from 1 to %2 is expected"),
                             {Value, std::to_string(MaximumZoom)}));
      continue;
    }
    // After "--" a name that begins with "-" is a file too.
    const bool AfterDashes = Arg == "--";
    if (AfterDashes && ++I == Arguments.size()) break;
    const std::string& Name = Arguments[I];
    // A lone "-" has size 1 and so is taken as a file name, not an option.
    if (!AfterDashes && Name.size() > 1 && Name[0] == '-') return Failed(FillIn(_("unrecognized option '%1'"), {Name}));
    // One replay file to watch; a game shows one recording at a time.
    if (!Result.Program.ReplayFile.empty() || Name.empty()) return Failed(FillIn(_("unexpected argument '%1'"), {Name}));
    Result.Program.ReplayFile = Name;
    // After "--" exactly one name may follow, so in "-- a b" the "b" is reported.
    if (AfterDashes && I + 1 < Arguments.size()) return Failed(FillIn(_("unexpected argument '%1'"), {Arguments[I + 1]}));
  }
  return Result;
}

std::string ProgramName(const char* Argv0) {
  // A null argv[0] gives "", which ends as "kubelio"; "/usr/games/kubelio" gives "kubelio", and a
  // path ending in "/" also gives "kubelio".
  std::string Name = Argv0 ? Argv0 : "";
  const size_t Slash = Name.rfind('/');
  if (Slash != std::string::npos) Name = Name.substr(Slash + 1);
  return Name.empty() ? "kubelio" : Name;
}

std::string UsageText(const std::string& Name) {
  // The options' descriptions line up in a column in every language: the translators
  // keep the spaces before them.
  return FillIn(_("Usage: %1 [OPTION]... [FILE]\n"
                  "Kubelio, a falling-block puzzle game: fit the falling bricks into full rows.\n"
                  "With FILE, a replay file (.kubelio-replay), the game plays that replay.\n"
                  "\n"
                  "  -f, --fullscreen  start in full screen (Escape leaves it)\n"
                  "  -z, --zoom=N      show the game at N times its size (1 to %2)\n"
                  "                    instead of the largest size that fits the screen\n"
                  "  -h, --help        print this help and exit\n"
                  "      --version     print the version and exit\n"
                  "\n"
                  "A second start while the game runs brings its window to the front\n"
                  "and hands it the FILE to play.\n"
                  "Installed, the game keeps its top scores in $XDG_DATA_HOME/kubelio/\n"
                  "(~/.local/share/kubelio/); see the manual page kubelio(6).\n"),
                {Name, std::to_string(MaximumZoom)});
}

std::string VersionText() { return std::string("Kubelio ") + ProgramVersion() + "\n"; }

// With name "kubelio" the error comes after "kubelio: " on its own line, followed by the hint to
// try "kubelio --help".
std::string CommandLineErrorText(const std::string& Name, const std::string& Error) {
  return Name + ": " + Error + "\n" + FillIn(_("Try '%1 --help' for more information.\n"), {Name});
}
