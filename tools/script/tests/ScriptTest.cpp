// The script language and whole scripted runs of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EmbeddedResources.h"
#include "Runner.h"
#include "ScriptFixture.h"
#include "Script.h"
#include "gfx/MergedPalette.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/PathUtils.h"

namespace fs = std::filesystem;

namespace {

// Exceptions from ParseScript, EScriptError among them, pass straight through to the caller.
TScript Parse(const std::string& Text) {
  std::istringstream In(Text);
  return ParseScript(In);
}

TEST(ScriptLanguage, LinesBecomeTimedEvents) {
  // Lines before start (clock, date, depth, answer) become settings of the script, not events. A
  // '#' after "answer Yes" starts a comment, while the '#' in "type xlk 1#" stays part of the
  // text.
  TScript S = Parse(
      "# a comment\n"
      "clock 08:30:15.250\n"
      "date 2027-01-31\n"
      "depth 16\n"
      "answer Yes   # before the start: queued before the program runs\n"
      "start\n"
      "dump\n"
      "wait 1500\n"
      "key Enter\n"
      "type xlk 1#\n"
      "click 30 40 right\n"
      "wait 250\n"
      "menu Options/Show Options...\n"
      "options clockwise=off nastiness=2 grid=on sound=off cancel\n"
      "autoplay on\n"
      "shot out.png\n"
      "quit\n");
  ASSERT_TRUE(S.Clock);
  EXPECT_EQ(S.Clock->Hour, 8);
  EXPECT_EQ(S.Clock->Minute, 30);
  EXPECT_EQ(S.Clock->Second, 15);
  EXPECT_EQ(S.Clock->Millisecond, 250);
  ASSERT_TRUE(S.Date);
  EXPECT_EQ(S.Date->Year, 2027);
  EXPECT_EQ(*S.Depth, 16);
  // The answer given before start is queued in Prepared and is not one of the Events.
  ASSERT_EQ(S.Prepared.size(), 1u);
  EXPECT_EQ(S.Prepared[0].Answer, host::TMsgResult::Yes);
  using K = TScriptEvent::TKind;
  // Wait lines make no events of their own; they move the time of the lines after them. Events
  // before the first wait are at 0, "wait 1500" puts the next four at 1500, and "wait 250" puts
  // the rest at 1500 + 250 = 1750.
  const std::vector<std::pair<K, uint32_t>> Expected = {{K::Dump, 0},    {K::Key, 1500},      {K::Type, 1500},
                                                        {K::Click, 1500}, {K::Menu, 1750},    {K::Options, 1750},
                                                        {K::Autoplay, 1750}, {K::Shot, 1750}, {K::Quit, 1750}};
  ASSERT_EQ(S.Events.size(), Expected.size());
  for (size_t I = 0; I < Expected.size(); ++I) {
    EXPECT_EQ(S.Events[I].Kind, Expected[I].first) << I;
    EXPECT_EQ(S.Events[I].At, Expected[I].second) << I;
  }
  EXPECT_EQ(S.Events[1].KeyCode, 13);
  EXPECT_EQ(S.Events[2].Text, "xlk 1#");
  EXPECT_TRUE(S.Events[3].Right);
  EXPECT_EQ(S.Events[3].X, 30);
  EXPECT_EQ(S.Events[4].Text, "Options/Show Options...");
  const TScriptEvent& O = S.Events[5];
  EXPECT_EQ(O.Clockwise, false);
  EXPECT_EQ(O.Nastiness, 2);
  EXPECT_EQ(O.Grid, true);
  EXPECT_EQ(O.Sound, false);
  EXPECT_FALSE(O.OptionsOk);
  EXPECT_TRUE(S.Events[6].On);
  EXPECT_EQ(S.Events[7].Text, "out.png");
  // Line counts source lines from 1, comment line included, so quit, the seventeenth line, reports
  // 17.
  EXPECT_EQ(S.Events[8].Line, 17);
}

// A single character stands for itself ("p" gives 80, as 'P' does, and "7" gives 55), while two or
// more digits are read as a number ("16" gives 16). "00" and "256" are both refused.
TEST(ScriptLanguage, KeyNames) {
  const std::pair<const char*, int> Cases[] = {{"Enter", 13}, {"escape", 27}, {"SPACE", 32}, {"Left", 37},
                                               {"Up", 38},    {"Right", 39},  {"Down", 40},  {"Delete", 46},
                                               {"p", 80},     {"B", 66},      {"7", 55},     {"80", 80},
                                               {"16", 16}, {"0", 48}};
  for (const auto& [Name, Code] : Cases) EXPECT_EQ(KeyCodeOf(Name), std::optional<uint16_t>(Code)) << Name;
  for (const char* Bad : {"", "Enterr", "-", "256", "00", "F13", "$"}) EXPECT_FALSE(KeyCodeOf(Bad)) << Bad;
}

// Each case names the line the parser must blame. Wait before start, clock after start, "ok"
// before other options and nastiness 3 are all refused. A script with no start is blamed on the
// line after its last one.
TEST(ScriptLanguage, BadLinesAreNamedByNumber) {
  const std::pair<const char*, int> Cases[] = {
      {"wait 10\nstart\n", 1},
      {"start\nclock 10:00:00\n", 2},
      {"start\nfly away\n", 2},
      {"start\nkey Hyper\n", 2},
      {"start\nclick 10\n", 2},
      {"start\nmove 1 2 3\n", 2},
      {"start\nwait -5\n", 2},
      {"start\nwait soon\n", 2},
      {"start\nanswer Maybe\n", 2},
      {"start\noptions grid=maybe\n", 2},
      {"start\noptions ok grid=on\n", 2},
      {"start\noptions speed=1\n", 2},
      {"start\noptions nastiness=3\n", 2},
      {"date 2026-02-30\nstart\n", 1},
      {"clock 25:00:00\nstart\n", 1},
      {"clock 10:00\nstart\n", 1},
      {"depth 0\nstart\n", 1},
      {"start\nstart\n", 2},
      {"start\nquit\ndump\n", 3},
      {"start\nautoplay maybe\n", 2},
      {"start\ndump now\n", 2},
      {"start\ntype\n", 2},
      {"# nothing\ndump\n", 2},
      {"clock 10:00:00\n", 2},  // no start at all: after the last line
  };
  // Every case must throw, and the message must also carry "line N" with the same number as
  // E.Line.
  for (const auto& [Text, Line] : Cases) {
    try {
      Parse(Text);
      ADD_FAILURE() << "accepted: " << Text;
    } catch (const EScriptError& E) {
      EXPECT_EQ(E.Line, Line) << Text << " -> " << E.what();
      EXPECT_NE(std::string(E.what()).find("line " + std::to_string(Line)), std::string::npos);
    }
  }
}

// Whole runs: the program's own start-up and loops on the headless backend.
class ScriptRunTest : public TScriptRunFixture {
 protected:
  void SetUp() override { SetUpFolder("kubelio-scripttest", {"MasterP.bmp"}); }
};

// Ten o'clock is 10 × 3600 × 1000 = 36000000 ms. Has matches a part of the text, so "3600" also
// covers the longer number.
TEST_F(ScriptRunTest, StartDumpPlayAndQuit) {
  const std::string Shot = At("board.png");
  const int Code = RunScript(
      "clock 10:00:00.000\nstart\nwait 2000\ndump\nkey Enter\nwait 2500\ndump\nshot " + Shot +
      "\nkey Escape\nwait 2000\ndump\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  const std::vector<std::string> L = Lines();
  ASSERT_EQ(L.size(), 3u) << Out.str();
  EXPECT_TRUE(Has(L[0], "\"Screen\":\"menu\"")) << L[0];
  EXPECT_TRUE(Has(L[0], "\"GameInProgress\":false"));
  EXPECT_TRUE(Has(L[0], "\"Brick\":null"));
  EXPECT_TRUE(Has(L[1], "\"Screen\":\"game\"")) << L[1];
  EXPECT_TRUE(Has(L[1], "\"GameInProgress\":true"));
  EXPECT_TRUE(Has(L[1], "\"Brick\":{\"Type\":"));
  EXPECT_TRUE(Has(L[1], "\"BoardFramesPerSec\":25"));
  // The game was seeded from the scripted clock: ten o'clock in milliseconds.
  EXPECT_TRUE(Has(L[1], "\"GameSeed\":3600")) << L[1];
  EXPECT_TRUE(Has(L[1], "\"Playfield\":[\"..........\""));
  EXPECT_TRUE(Has(L[2], "\"GameInProgress\":false"));
  EXPECT_TRUE(Has(L[2], "\"Screen\":\"menu\""));
  // The shot is read back from the file it was written to, and its size is checked.
  TBitmap Picture;
  ASSERT_TRUE(Picture.LoadFromFile(Shot));
  EXPECT_EQ(Picture.Width(), 192);
  EXPECT_EQ(Picture.Height(), 416);
  // Settings saved at the end, in the run's own folder.
  EXPECT_TRUE(fs::exists(At("settings/vorlap/Kubelio.ini")));
}

TEST_F(ScriptRunTest, OptionsAndAnswersComeFromTheScript) {
  // The options event comes before the menu line that opens the dialog, so the dialog finds the
  // answers waiting. "ok" confirms them, and the settings file written at the end shows the
  // values.
  const int Code = RunScript(
      "start\nwait 1000\noptions clockwise=off nastiness=2 grid=on sound=off ok\nmenu Options/Show Options...\n"
      "wait 100\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  std::ifstream In(At("settings/vorlap/Kubelio.ini"));
  std::stringstream Saved;
  Saved << In.rdbuf();
  EXPECT_TRUE(Has(Saved.str(), "RotationDirectionClockwise=0")) << Saved.str();
  EXPECT_TRUE(Has(Saved.str(), "Speed=2"));
  EXPECT_TRUE(Has(Saved.str(), "ShowGridLines=1"));
  EXPECT_TRUE(Has(Saved.str(), "SoundEffectEnabled=0"));
}

TEST_F(ScriptRunTest, TheAutoplayerPlaysThroughTheBoardsCommands) {
  // Forty seconds of autoplay must score something and must have played a sound whose name begins
  // with "Flip".
  const int Code = RunScript("start\nwait 1000\nkey Enter\nautoplay on\nwait 40000\nautoplay off\ndump\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  const std::vector<std::string> L = Lines();
  ASSERT_EQ(L.size(), 1u);
  EXPECT_FALSE(Has(L[0], "\"Score\":0,")) << L[0];
  EXPECT_TRUE(Has(L[0], "\"Sounds\":[\"Flip")) << L[0];
}

TEST_F(ScriptRunTest, FailuresNameTheLine) {
  EXPECT_EQ(RunScript("start\nwait 1000\nmenu Game/Fly\ndump\n"), 2);
  EXPECT_TRUE(Has(Err.str(), "line 3")) << Err.str();
  EXPECT_TRUE(Lines().empty());  // nothing after the failure

  // Err is cleared so that the second check sees only the second run's message.
  Err.str("");
  Headless.Reset();
  // Choosing Exit program while lines are still left ends the run with code 3.
  EXPECT_EQ(RunScript("start\nwait 1000\nmenu Game/Exit program\nwait 500\ndump\n"), 3);
  EXPECT_TRUE(Has(Err.str(), "before the script's later lines")) << Err.str();
}


// A field of the dump's JSON as text (up to the next comma at its level is not needed:
// the fields compared here are numbers or flat objects).
std::string Field(const std::string& Dump, const std::string& Name) {
  // Only the first occurrence of the name is found; a missing name gives "".
  const size_t At = Dump.find("\"" + Name + "\":");
  if (At == std::string::npos) return "";
  // The value starts after the quoted name and its colon, that is Name.size() + 3 characters on.
  // For "Left" found at position p, it starts at p + 7.
  const size_t Start = At + Name.size() + 3;
  // An object runs up to its first closing brace; any other value runs up to the next comma. With
  // no comma after it, substr clamps, and the value runs to the end of the text.
  const size_t End = Dump[Start] == '{' ? Dump.find('}', Start) + 1 : Dump.find(',', Start);
  return Dump.substr(Start, End - Start);
}

TEST_F(ScriptRunTest, LeavingTheWindowPausesOnlyThePlayersOwnGame) {
  struct TCase {
    const char* Setup;
    const char* Run;
    const char* Rate;
    const char* Why;
  };
  const TCase Cases[] = {
      {"", "key Enter", "0", "own game: paused, and still so after coming back"},
      {"options pausewhenleft=off\nmenu Options/Show Options...\n", "key Enter", "25", "switched off"},
      {"", "menu Game/Demo", "", "the demonstration plays on (never paused)"},
  };
  // Out and the backend are reset for each case, so each case has exactly one dump. Err keeps what
  // earlier cases wrote.
  for (const TCase& C : Cases) {
    Out.str("");
    Headless.Reset();
    const int Code = RunScript(std::string("clock 10:00:00\nstart\nwait 1000\n") + C.Setup + C.Run +
                               "\nwait 6000\nfocus out\nwait 200\nfocus in\nwait 500\ndump\nquit\n");
    EXPECT_EQ(Code, 0) << Err.str();
    ASSERT_EQ(Lines().size(), 1u) << C.Why;
    // An empty Rate means only that the board must not stand at 0 frames per second.
    if (*C.Rate)
      EXPECT_EQ(Field(Lines()[0], "BoardFramesPerSec"), C.Rate) << C.Why;
    else
      EXPECT_NE(Field(Lines()[0], "BoardFramesPerSec"), "0") << C.Why;
  }
}

TEST_F(ScriptRunTest, AControllerGivesTheSameCommandsAsTheKeys) {
  // Both plays start a game, move left twice, rotate once and drop. They then dump, press pause
  // and dump again, so the two runs can be compared dump by dump.
  const char* const Plays[] = {
      "key Enter\nwait 2500\nkey Left\nkey Left\nkey Up\nwait 300\nkey Down\nwait 300\ndump\n"
      "key P\nwait 100\ndump\n",
      "pad start\nwait 2500\npad left\npad stick-left\npad a\nwait 300\npad b\nwait 300\ndump\n"
      "pad start\nwait 100\ndump\n",
  };
  std::vector<std::vector<std::string>> Dumps;
  for (const char* Play : Plays) {
    Out.str("");
    Headless.Reset();
    EXPECT_EQ(RunScript(std::string("clock 10:00:00\nstart\nwait 1000\n") + Play + "quit\n"), 0) << Err.str();
    Dumps.push_back(Lines());
    ASSERT_EQ(Dumps.back().size(), 2u);
  }
  EXPECT_EQ(Field(Dumps[0][0], "Brick"), Field(Dumps[1][0], "Brick"));
  // One rotation leaves the brick at frame 1.
  EXPECT_NE(Field(Dumps[0][0], "Brick").find("\"Frame\":1"), std::string::npos) << Dumps[0][0];
  EXPECT_EQ(Field(Dumps[0][0], "Demo"), Field(Dumps[1][0], "Demo")) << "the same commands recorded";
  EXPECT_EQ(Field(Dumps[1][1], "BoardFramesPerSec"), "0") << "Start pauses during play";

  // A held direction repeats; an unplugged controller pauses the game.
  Out.str("");
  Headless.Reset();
  // Here "pad a" comes before the first dump, which expects the board running at 25. Right is held
  // for 1000 ms, then the controller is unplugged.
  EXPECT_EQ(RunScript("clock 10:00:00\nstart\nwait 1000\npad a\nwait 2500\ndump\npad right hold 1000\n"
                      "wait 1500\ndump\npad unplug\nwait 100\ndump\nquit\n"),
            0)
      << Err.str();
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Field(Lines()[0], "BoardFramesPerSec"), "25");
  EXPECT_EQ(Field(Lines()[2], "BoardFramesPerSec"), "0");
  const std::string Before = Field(Lines()[0], "Brick"), After = Field(Lines()[1], "Brick");
  // Before and After are the Brick objects, so Field finds Left inside them, and stoi reads the
  // number up to its comma.
  const int LeftBefore = std::stoi(Field(Before, "Left")), LeftAfter = std::stoi(Field(After, "Left"));
  // Holding right must raise Left by at least 3 × 16 = 48 between the first two dumps.
  EXPECT_GE(LeftAfter - LeftBefore, 3 * 16) << Before << " " << After;
}

TEST_F(ScriptRunTest, OwnKeysSteerAndAKeyInUseIsRefused) {
  const int Code = RunScript(
      "clock 10:00:00\nstart\nwait 1000\noptions rotate=Z moveleft=Left,Z\nmenu Options/Show Options...\n"
      "wait 100\nkey Enter\nwait 2500\nkey Up\nwait 200\ndump\nkey Z\nwait 200\ndump\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  EXPECT_TRUE(Has(Err.str(), "Refused: Z is already used for Rotate")) << Err.str();
  ASSERT_EQ(Lines().size(), 2u);
  // With Z bound to rotating, Up leaves the brick at frame 0, and Z turns it to frame 1.
  EXPECT_NE(Field(Lines()[0], "Brick").find("\"Frame\":0"), std::string::npos) << "Up no longer rotates";
  EXPECT_NE(Field(Lines()[1], "Brick").find("\"Frame\":1"), std::string::npos) << "Z does";
  std::ifstream In(At("settings/vorlap/Kubelio.ini"));
  std::stringstream Saved;
  Saved << In.rdbuf();
  // The saved key codes are ASCII 'Z' = 90 and the code 37 for Left.
  EXPECT_TRUE(Has(Saved.str(), "Rotate=90\n")) << Saved.str();
  EXPECT_TRUE(Has(Saved.str(), "MoveLeft=37\n")) << Saved.str();
}

TEST_F(ScriptRunTest, TheDemonstrationPlaysTheSameWithEveryOption) {
  std::vector<std::string> Ends;
  // The first pass uses the default options. The second switches on the options listed, moves two
  // commands to other keys and sets zoom, before the same sixty seconds of demonstration.
  for (const char* Options : {"", "options landing=on symbols=on calm=on rotate=Z drop=X zoom=2\n"
                                  "menu Options/Show Options...\nwait 100\n"}) {
    Out.str("");
    Headless.Reset();
    EXPECT_EQ(RunScript(std::string("clock 10:00:00\nstart\nwait 1000\n") + Options +
                        "menu Game/Demo\nwait 60000\ndump\nquit\n"),
              0)
        << Err.str();
    ASSERT_EQ(Lines().size(), 1u);
    // Each end joins the score, the recorded demo field and at most 240 characters of the dump
    // starting at "Playfield". The two runs must give the same text.
    Ends.push_back(Field(Lines()[0], "Score") + Field(Lines()[0], "Demo") +
                   Lines()[0].substr(Lines()[0].find("\"Playfield\"")).substr(0, 240));
  }
  EXPECT_EQ(Ends[0], Ends[1]);
}

}  // namespace
