// The command line: what it asks of a run, the texts it prints, and --fullscreen
// carried out by the program.
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "app/CommandLine.h"
#include "app/MainF.h"

namespace {

using TAction = TCommandLine::TAction;

// Takes the vector by value so that tests can pass brace lists directly.
TCommandLine Parse(std::vector<std::string> Arguments) { return ParseCommandLine(Arguments); }

TEST(CommandLine, NoArgumentsPlayAtTheLargestZoomInAWindow) {
  const TCommandLine Line = Parse({});
  EXPECT_EQ(Line.Action, TAction::Play);
  EXPECT_FALSE(Line.Program.FullScreen);
  // Zoom stays 0 when no zoom is given.
  EXPECT_EQ(Line.Zoom, 0);
}

TEST(CommandLine, HelpAndVersionEndTheReadingAtOnce) {
  EXPECT_EQ(Parse({"--help"}).Action, TAction::Help);
  EXPECT_EQ(Parse({"-h"}).Action, TAction::Help);
  EXPECT_EQ(Parse({"--version"}).Action, TAction::Version);
  // --help ends the reading, so the --bogus after it is never looked at.
  EXPECT_EQ(Parse({"--fullscreen", "--help", "--bogus"}).Action, TAction::Help);
  EXPECT_EQ(Parse({"--version", "extra"}).Action, TAction::Version);
  // Order decides: --bogus comes first and ends the reading as an error before --help is seen.
  EXPECT_EQ(Parse({"--bogus", "--help"}).Action, TAction::Error) << "the first error ends the reading";
}

TEST(CommandLine, FullScreenAndZoomShapeTheRun) {
  EXPECT_TRUE(Parse({"--fullscreen"}).Program.FullScreen);
  EXPECT_TRUE(Parse({"-f"}).Program.FullScreen);
  EXPECT_EQ(Parse({"--zoom=3"}).Zoom, 3);
  EXPECT_EQ(Parse({"--zoom", "1"}).Zoom, 1);
  EXPECT_EQ(Parse({"-z", "16"}).Zoom, 16);
  // "--" ends the options; with nothing after it, the run is a plain play.
  const TCommandLine Both = Parse({"-z", "2", "-f", "--"});
  EXPECT_EQ(Both.Action, TAction::Play);
  EXPECT_EQ(Both.Zoom, 2);
  EXPECT_TRUE(Both.Program.FullScreen);
  EXPECT_EQ(Parse({"--zoom=2", "--zoom=4"}).Zoom, 4) << "the last one counts";
}

TEST(CommandLine, OneFileIsAReplayToPlay) {
  const struct {
    std::vector<std::string> Arguments;
    std::string File;
  } Cases[] = {
      {{"game.kubelio-replay"}, "game.kubelio-replay"},
      {{"-f", "/tmp/a b.kubelio-replay", "-z", "2"}, "/tmp/a b.kubelio-replay"},
      {{"--", "-f"}, "-f"},  // after "--" a name is a file, whatever it begins with
      {{"-"}, "-"},
  };
  for (const auto& C : Cases) {
    const TCommandLine Line = Parse(C.Arguments);
    EXPECT_EQ(Line.Action, TAction::Play) << C.File;
    EXPECT_EQ(Line.Program.ReplayFile, C.File);
  }
  // Without a file argument ReplayFile stays empty; -f takes no value.
  EXPECT_TRUE(Parse({"-f"}).Program.ReplayFile.empty());
}

TEST(CommandLine, AnythingElseIsAnErrorThatSaysWhat) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Error;
  } Cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"-x"}, "unrecognized option '-x'"},
      {{"--fullscreen=yes"}, "unrecognized option '--fullscreen=yes'"},
      {{"one.kubelio-replay", "two.kubelio-replay"}, "unexpected argument 'two.kubelio-replay'"},
      {{"--", "-f", "more"}, "unexpected argument 'more'"},
      {{""}, "unexpected argument ''"},
      {{"--zoom"}, "option '--zoom' needs a zoom, a whole number from 1 to 16"},
      {{"-z"}, "option '-z' needs a zoom, a whole number from 1 to 16"},
      {{"--zoom=0"}, "invalid zoom '0': a whole number from 1 to 16 is expected"},
      {{"--zoom=17"}, "invalid zoom '17': a whole number from 1 to 16 is expected"},
      {{"--zoom", "two"}, "invalid zoom 'two': a whole number from 1 to 16 is expected"},
      {{"--zoom="}, "invalid zoom '': a whole number from 1 to 16 is expected"},
      {{"--zoom", "-1"}, "invalid zoom '-1': a whole number from 1 to 16 is expected"},
      {{"--zoomed"}, "unrecognized option '--zoomed'"},
  };
  // Each case must give Error as its action and exactly the listed message, which names the
  // offending argument or value.
  for (const auto& C : Cases) {
    const TCommandLine Line = Parse(C.Arguments);
    EXPECT_EQ(Line.Action, TAction::Error) << C.Error;
    EXPECT_EQ(Line.Error, C.Error);
  }
}

TEST(CommandLine, TheTextsNameTheProgramAndItsVersion) {
  EXPECT_EQ(ProgramName("/usr/games/kubelio"), "kubelio");
  EXPECT_EQ(ProgramName("./kubelio-test"), "kubelio-test");
  EXPECT_EQ(ProgramName(nullptr), "kubelio");
  // A null or empty program path falls back to "kubelio".
  EXPECT_EQ(ProgramName(""), "kubelio");
  EXPECT_EQ(VersionText(), std::string("Kubelio ") + ProgramVersion() + "\n");
  EXPECT_EQ(CommandLineErrorText("kubelio", "unrecognized option '-x'"),
            "kubelio: unrecognized option '-x'\nTry 'kubelio --help' for more information.\n");
  const std::string Usage = UsageText("kubelio");
  // rfind with position 0 only matches at the start, so this checks that the usage text begins
  // with that line.
  EXPECT_EQ(Usage.rfind("Usage: kubelio [OPTION]... [FILE]\n", 0), 0u);
  for (const char* Option : {"--fullscreen", "--zoom=N", "--help", "--version"})
    EXPECT_NE(Usage.find(Option), std::string::npos) << Option;
  // Lines fit a terminal of 80 columns.
  size_t Start = 0;
  // End - Start is the length of one line without its newline; text after the last newline is not
  // checked.
  for (size_t End; (End = Usage.find('\n', Start)) != std::string::npos; Start = End + 1)
    EXPECT_LE(End - Start, 80u) << Usage.substr(Start, End - Start);
}

TEST(CommandLine, TheIdentityIsAReverseDomainNameAndARelease) {
  const std::string Id = ApplicationId();
  EXPECT_EQ(Id.rfind("org.example.kubelio", 0), 0u) << Id;
  // Small letters only, as AppStream asks of the ids of components.
  EXPECT_EQ(Id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._"), std::string::npos) << Id;
  const std::string Version = ProgramVersion();
  EXPECT_FALSE(Version.empty());
  EXPECT_EQ(Version.find_first_not_of("0123456789."), std::string::npos) << Version;
}

// ProgramTest runs the whole program: At, KeyAt and CloseAt schedule actions at the given moments,
// and Run returns the exit code.
class FullScreenOptionTest : public ProgramTest {};

TEST_F(FullScreenOptionTest, TheMainWindowGoesFullScreenAtTheStartAndEscapeLeavesIt) {
  Options.FullScreen = true;
  // Both start at the opposite of the expected value, so an action that never runs fails the test.
  bool AtStart = false, AfterEscape = true;
  At(3000, [&] { AtStart = MainForm->FullScreen(); });
  KeyAt(3100, VK_ESCAPE);
  At(3500, [&] { AfterEscape = MainForm->FullScreen(); });
  CloseAt(3600);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(AtStart);
  EXPECT_FALSE(AfterEscape);
}

TEST_F(FullScreenOptionTest, WithoutTheOptionTheWindowStaysAWindow) {
  // Starts true so the check fails if the scheduled look at the window never runs.
  bool AtStart = true;
  At(3000, [&] { AtStart = MainForm->FullScreen(); });
  CloseAt(3100);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(AtStart);
}

}  // namespace
