// Scripted runs of the game as installed under a prefix (the executable in games/, its
// data in share/kubelio/): it finds its data there, and a player's top scores go to
// the player's data folder, made at the first save, never beside the executable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EmbeddedResources.h"
#include "Runner.h"
#include "ScriptFixture.h"
#include "Script.h"
#include "app/AppState.h"
#include "game/GameState.h"
#include "gfx/MergedPalette.h"
#include "platform/SettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ErrorReports.h"
#include "support/PathUtils.h"
#include "support/ScoreListItem.h"
#include "support/SkipAndEscape.h"

namespace fs = std::filesystem;

namespace {

// Paths relative to Folder for files only; sorting makes the comparison with Installed independent
// of directory order.
std::vector<std::string> FilesUnder(const fs::path& Folder) {
  std::vector<std::string> Files;
  for (const auto& Entry : fs::recursive_directory_iterator(Folder))
    if (!Entry.is_directory()) Files.push_back(fs::relative(Entry.path(), Folder).string());
  std::sort(Files.begin(), Files.end());
  return Files;
}

class InstalledScriptTest : public TScriptRunFixture {
 protected:
  // Runs the program from prefix/games while its data lies in prefix/share/kubelio, nothing beside
  // the executable.
  void SetUp() override {
    // The layout of "cmake --install --prefix <Folder>/prefix".
    ProgramFolder = "prefix/games";
    SetUpFolder("kubelio-installedscript", {});
    CopyData(Folder / "prefix/share/kubelio", {"MasterP.bmp", "DemoData.DAT"});
  }
  int RunScript(const std::string& Text) { return RunScriptAfresh(Text); }
  std::vector<std::string> Dumps() const { return Lines(); }
  fs::path ScoreFile() const { return Folder / "data/kubelio/Kubelio.DAT"; }
  std::vector<std::string> InstalledFiles() const { return FilesUnder(Folder / "prefix"); }
};

// Sorted the way FilesUnder sorts, so equality means no file was added, removed or renamed under
// the prefix.
const std::vector<std::string> Installed = {"share/kubelio/DemoData.DAT", "share/kubelio/MasterP.bmp"};

TEST_F(InstalledScriptTest, TheGameStartsFromItsDataAndPlaysTheDemonstration) {
  const int Code = RunScript("start\nwait 1500\ndump\nmenu Game/Demo\nwait 5000\ndump\nkey Escape\nwait 2000\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  const std::vector<std::string> D = Dumps();
  ASSERT_EQ(D.size(), 2u) << Out.str();
  EXPECT_TRUE(Has(D[0], "\"Screen\":\"menu\"")) << D[0];
  EXPECT_TRUE(Has(D[1], "\"DemoPlaying\":true")) << D[1];
  // The comma keeps "Actions":0 from matching counts such as 05 or 0-prefixed text; its absence
  // means the demo has recorded actions.
  EXPECT_FALSE(Has(D[1], "\"Actions\":0,")) << D[1];
  EXPECT_EQ(InstalledFiles(), Installed);
  EXPECT_FALSE(fs::exists(Folder / "data")) << "nothing was saved, so nothing was made";
}

TEST_F(InstalledScriptTest, TheTopScoresGoToThePlayersDataFolderMadeAtTheFirstSave) {
  // The first look at the top scores makes the list with its starting entries.
  int Code = RunScript("start\nwait 1500\nkey Down\nkey Enter\nwait 4000\nkey Escape\nwait 1500\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  ASSERT_TRUE(fs::exists(ScoreFile()));
  // The list made on first viewing is expected to be written at once at its full size, 5200 bytes.
  EXPECT_EQ(fs::file_size(ScoreFile()), 5200u);
  struct stat Info;
  ASSERT_EQ(::stat((Folder / "data/kubelio").c_str(), &Info), 0);
  // Only the permission bits are compared, so the folder must be readable, writable and enterable
  // by its owner alone.
  EXPECT_EQ(Info.st_mode & 07777, 0700u) << "the player's folder is the player's only";
  EXPECT_EQ(InstalledFiles(), Installed);

  // A list that every game beats; a game, and a name entered at its end.
  {
    std::ofstream Scores(ScoreFile(), std::ios::binary | std::ios::trunc);
    // Ten entries named LOW scoring 10 down to 1, written as raw records in best-first order, so
    // any finished game ranks first.
    for (int K = 10; K >= 1; --K) {
      TScoreListItem Item;
      Item.SetName("LOW");
      Item.SetScore(K);
      Scores.write(reinterpret_cast<const char*>(Item.Record().data()), Item.Record().size());
    }
  }
  // The options line is prepared before start; autoplay runs for eight seconds, then the long wait
  // lets the game end before the name is typed.
  Code = RunScript(
      "clock 10:00:00\noptions nastiness=2 ok\nstart\nwait 1500\nmenu Options/Show Options...\nclick 155 55\n"
      "key Enter\nautoplay on\nwait 8000\nautoplay off\nwait 40000\ntype Ann\nkey Enter\nwait 3000\ndump\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  const std::vector<std::string> D = Dumps();
  ASSERT_EQ(D.size(), 1u) << Out.str();
  EXPECT_TRUE(Has(D[0], "\"ScoreList\":[{\"Name\":\"Ann\"")) << D[0];
  std::ifstream In(ScoreFile(), std::ios::binary);
  const std::string Bytes((std::istreambuf_iterator<char>(In)), {});
  EXPECT_EQ(Bytes.size(), 5200u);
  // The first record begins with the name's length, 3, followed by its letters, showing the new
  // best score was saved first.
  EXPECT_EQ(Bytes.substr(0, 4), std::string("\3Ann"));
  EXPECT_EQ(InstalledFiles(), Installed) << "nothing beside the game or its data";
}

TEST_F(InstalledScriptTest, AScoreFolderChosenInTheSettingsStillComesFirst) {
  const fs::path Chosen = Folder / "chosen";
  fs::create_directories(Chosen);
  fs::create_directories(Folder / "settings/vorlap");
  // ScoreListPath in the settings file points at Chosen with a trailing slash; the player's data
  // folder must then stay unmade.
  std::ofstream(Folder / "settings/vorlap/Kubelio.ini") << "[Div]\nScoreListPath=" << Chosen.string() << "/\n";
  const int Code = RunScript("start\nwait 1500\nkey Down\nkey Enter\nwait 4000\nkey Escape\nwait 1500\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  EXPECT_EQ(fs::file_size(Chosen / "Kubelio.DAT"), 5200u);
  EXPECT_FALSE(fs::exists(Folder / "data"));
}

}  // namespace
