// Where the program's files lie: its data beside it or in ../share/kubelio/, and the
// files it writes beside it or in the player's data folder ($XDG_DATA_HOME/kubelio/).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "FakeHost.h"
#include "support/PathUtils.h"
#include "support/ScoreList.h"

namespace fs = std::filesystem;

namespace {

// Sets (or with no value unsets) an environment variable while it lives.
class TEnvironment {
 public:
  // Remembers the previous value, or that there was none, before changing the variable, so the
  // destructor can put back exactly what was there; a nullopt Value unsets the variable while the
  // object lives.
  TEnvironment(const char* Name, std::optional<std::string> Value) : FName(Name) {
    if (const char* Old = std::getenv(Name)) FOld = Old;
    if (Value) ::setenv(Name, Value->c_str(), 1);
    else ::unsetenv(Name);
  }
  ~TEnvironment() {
    if (FOld) ::setenv(FName, FOld->c_str(), 1);
    else ::unsetenv(FName);
  }
  // Copying is forbidden because two copies would each restore the saved value, and the second
  // would undo whatever changed in between.
  TEnvironment(const TEnvironment&) = delete;
  TEnvironment& operator=(const TEnvironment&) = delete;

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

// Answers the permission bits including setuid, setgid and sticky (mask 07777), or -1 when stat
// fails, so a missing path never matches an expected mode such as 0700.
int ModeOf(const fs::path& Path) {
  struct stat Info;
  return ::stat(Path.c_str(), &Info) == 0 ? static_cast<int>(Info.st_mode & 07777) : -1;
}

class PathsTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so Template names the created
    // folder afterwards and each test gets a folder of its own.
    std::string Template = testing::TempDir() + "paths.XXXXXX";
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    Root = Template;
  }
  void TearDown() override {
    // Passes an empty data home so that an override made with SetDataHome in one test does not
    // carry over into the next.
    SetDataHome("");
    fs::remove_all(Root);
  }

  // The program at Root/Folder/kubelio.
  void ProgramIn(const std::string& Folder) {
    fs::create_directories(Root / Folder);
    // The fake host reports this path as the running program, and the path functions look for data
    // and choose where to write relative to its folder.
    Host.ExePath = (Root / Folder / "kubelio").string();
  }
  void Touch(const std::string& File) {
    fs::create_directories((Root / File).parent_path());
    std::ofstream(Root / File) << "data";
  }
  std::string At(const std::string& Path) const { return (Root / Path).string(); }

  TFakeHost Host;
  fs::path Root;
};

TEST_F(PathsTest, ABuildOrUnpackedFolderHoldsTheDataBesideTheProgram) {
  ProgramIn("build/bin");
  Touch("build/bin/MasterP.bmp");
  Touch("build/bin/DemoData.DAT");
  EXPECT_FALSE(RunsInstalled());
  EXPECT_EQ(DataFilePath("MasterP.bmp"), At("build/bin/MasterP.bmp"));
  EXPECT_EQ(DataFilePath("DemoData.DAT"), At("build/bin/DemoData.DAT"));
}

// Eight runs cover two bin folders under each of four prefixes; each one looks one folder up from
// the program and then into share/kubelio.
TEST_F(PathsTest, AnInstalledProgramFindsItsDataInShareKubelioUnderAnyPrefix) {
  for (const std::string Prefix : {"usr", "usr/local", "opt/kubelio", "home/ann/.local"}) {
    for (const std::string Bin : {"games", "bin"}) {
      ProgramIn(Prefix + "/" + Bin);
      Touch(Prefix + "/share/kubelio/MasterP.bmp");
      Touch(Prefix + "/share/kubelio/DemoData.DAT");
      EXPECT_TRUE(RunsInstalled()) << Prefix << "/" << Bin;
      EXPECT_EQ(InstalledDataFolder(), At(Prefix + "/share/kubelio/"));
      EXPECT_EQ(DataFilePath("MasterP.bmp"), At(Prefix + "/share/kubelio/MasterP.bmp"));
      EXPECT_EQ(DataFilePath("DemoData.DAT"), At(Prefix + "/share/kubelio/DemoData.DAT"));
    }
  }
}

TEST_F(PathsTest, AFileBesideTheProgramComesBeforeTheInstalledOne) {
  ProgramIn("usr/games");
  Touch("usr/share/kubelio/MasterP.bmp");
  Touch("usr/share/kubelio/DemoData.DAT");
  // Only the demo data lies beside the program, and that copy is chosen over the installed one.
  Touch("usr/games/DemoData.DAT");
  EXPECT_EQ(DataFilePath("DemoData.DAT"), At("usr/games/DemoData.DAT"));
  EXPECT_TRUE(RunsInstalled()) << "the master palette decides";
  Touch("usr/games/MasterP.bmp");
  EXPECT_FALSE(RunsInstalled());
}

TEST_F(PathsTest, AMissingDataFileIsNamedBesideTheProgramAsBefore) {
  ProgramIn("usr/games");
  EXPECT_FALSE(RunsInstalled());
  // Nothing exists anywhere, so the answer falls back to the name beside the program.
  EXPECT_EQ(DataFilePath("MasterP.bmp"), At("usr/games/MasterP.bmp"));
  // Even with the palette installed, a data file missing from both places is still named beside
  // the program.
  Touch("usr/share/kubelio/MasterP.bmp");
  EXPECT_EQ(DataFilePath("DemoData.DAT"), At("usr/games/DemoData.DAT"));
}

TEST_F(PathsTest, ThePlayersDataFolderFollowsXdgDataHome) {
  {
    TEnvironment Xdg("XDG_DATA_HOME", "/srv/ann/data");
    EXPECT_EQ(UserDataFolder(), "/srv/ann/data/kubelio/");
  }
  {
    TEnvironment Xdg("XDG_DATA_HOME", "/srv/ann/data/");
    EXPECT_EQ(UserDataFolder(), "/srv/ann/data/kubelio/");
  }
  // HOME stays set for the rest of the test and gives the .local/share fallback used when
  // XDG_DATA_HOME is unset, empty or relative.
  TEnvironment Home("HOME", "/home/ann");
  {
    TEnvironment Xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(UserDataFolder(), "/home/ann/.local/share/kubelio/");
  }
  {
    // Empty or relative: not a valid setting, so the default holds.
    TEnvironment Xdg("XDG_DATA_HOME", "");
    EXPECT_EQ(UserDataFolder(), "/home/ann/.local/share/kubelio/");
    TEnvironment Relative("XDG_DATA_HOME", "data");
    EXPECT_EQ(UserDataFolder(), "/home/ann/.local/share/kubelio/");
  }
  // A data home set in the program overrides what the environment gives.
  SetDataHome("/tmp/test-data");
  EXPECT_EQ(UserDataFolder(), "/tmp/test-data/kubelio/");
}

TEST_F(PathsTest, AProgramRunFromAFolderItMayWriteWritesBesideItself) {
  ProgramIn("unpacked");
  Touch("unpacked/MasterP.bmp");
  SetDataHome(At("data"));
  // A writable program folder that holds the palette counts as not installed, so written files go
  // beside the program and the data home is not used.
  EXPECT_FALSE(WritesToUserFolder());
  EXPECT_EQ(WritableFolder(), At("unpacked/"));
}

TEST_F(PathsTest, AnInstalledProgramWritesToThePlayersFolderEvenWhereItMayWriteBesideItself) {
  // An unpacked package in a folder of the player's own (or a game run by root).
  ProgramIn("root/usr/games");
  Touch("root/usr/share/kubelio/MasterP.bmp");
  SetDataHome(At("data"));
  // Confirms that the folder really is writable, so the result shows that an installed program
  // picks the player's folder regardless.
  ASSERT_EQ(::access(At("root/usr/games").c_str(), W_OK), 0);
  EXPECT_TRUE(WritesToUserFolder());
  EXPECT_EQ(WritableFolder(), At("data/kubelio/"));
  EXPECT_FALSE(fs::exists(Root / "data")) << "nothing is made before the first save";
}

TEST_F(PathsTest, AProgramWhoseFolderCannotBeWrittenWritesToThePlayersFolder) {
  SetDataHome(At("data"));
  // A folder that is not there cannot be written, whoever runs the program.
  Host.ExePath = At("gone/kubelio");
  EXPECT_TRUE(WritesToUserFolder());
  EXPECT_EQ(WritableFolder(), At("data/kubelio/"));
  // A folder without write permission, for anyone but root.
  ProgramIn("readonly");
  Touch("readonly/MasterP.bmp");
  fs::permissions(Root / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes every permission check, so the read-only folder counts as unwritable only for
  // other users.
  if (::geteuid() != 0) {
    EXPECT_TRUE(WritesToUserFolder());
  }
  fs::permissions(Root / "readonly", fs::perms::owner_all);
}

TEST_F(PathsTest, MakeFoldersMakesTheMissingOnesForTheOwnerOnly) {
  fs::create_directories(Root / "home");
  // Gives the existing folder a mode other than 0700, so a later check can tell that MakeFolders
  // left it untouched.
  fs::permissions(Root / "home", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_TRUE(MakeFolders(At("home/.local/share/kubelio/")));
  EXPECT_TRUE(fs::is_directory(Root / "home/.local/share/kubelio"));
  EXPECT_EQ(ModeOf(Root / "home/.local"), 0700);
  EXPECT_EQ(ModeOf(Root / "home/.local/share/kubelio"), 0700);
  EXPECT_EQ(ModeOf(Root / "home"), 0750) << "a folder that was there stays as it was";
  // An existing folder, with or without a trailing separator, counts as success, and so does the
  // filesystem root; an empty path fails.
  EXPECT_TRUE(MakeFolders(At("home/.local/share/kubelio")));
  EXPECT_TRUE(MakeFolders("/"));
  EXPECT_FALSE(MakeFolders(""));
  // A file in the way.
  Touch("file");
  // A regular file where a folder is needed makes the call fail.
  EXPECT_FALSE(MakeFolders(At("file/kubelio")));
  // The folder of a file; a bare name needs none.
  EXPECT_TRUE(MakeFolderOf(At("a/b/Kubelio.DAT")));
  EXPECT_TRUE(fs::is_directory(Root / "a/b"));
  EXPECT_FALSE(fs::exists(Root / "a/b/Kubelio.DAT"));
  // A bare file name has no folder part, so nothing is made and the call succeeds.
  EXPECT_TRUE(MakeFolderOf("Kubelio.DAT"));
  EXPECT_FALSE(fs::exists("Kubelio.DAT"));
}

TEST_F(PathsTest, TheScoreListMakesThePlayersFolderWhenItFirstMakesItsFile) {
  TScoreList List;
  // Open calls this when there is no file; it fills in one entry, so the file written later holds
  // a single 520-byte record.
  List.OnNoFile = [&List](TObject*) {
    auto Item = std::make_unique<TScoreListItem>();
    Item->SetName("ZKR");
    Item->SetScore(1000);
    List.InsertScore(std::move(Item));
  };
  // The list appends .DAT to this path, and MakeFolder lets Open create the missing data/kubelio
  // folders, owner-only, before it makes the file.
  List.FilePath = At("data/kubelio/Kubelio");
  List.MakeFolder = true;
  List.Open();
  List.Close();
  EXPECT_EQ(fs::file_size(Root / "data/kubelio/Kubelio.DAT"), 520u);
  EXPECT_EQ(ModeOf(Root / "data/kubelio"), 0700);
  EXPECT_TRUE(Host.Shown.empty());
}

TEST_F(PathsTest, AFolderThePlayerChoseForTheScoresIsNotMade) {
  TScoreList List;
  List.FilePath = At("chosen/Kubelio");
  // Without MakeFolder the missing folder is not made, and the one message that follows is
  // answered OK.
  Host.Answers = {host::TMsgResult::OK};
  List.Open();
  List.Close();
  EXPECT_FALSE(fs::exists(Root / "chosen"));
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].Caption, "Information");
}

}  // namespace
