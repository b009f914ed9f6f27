// Where the installed program keeps the files it writes: a saved demonstration goes
// to the player's data folder, and is read back from there before the installed one.
#include <sys/stat.h>

#include <filesystem>

#include "ScreensFixture.h"
#include "app/MainF.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/PathUtils.h"

namespace {

namespace fs = std::filesystem;

std::string Le32(uint32_t V) {
  std::string S;
  for (int I = 0; I < 4; ++I) S += static_cast<char>((V >> (8 * I)) & 0xFF);
  return S;
}

class FileLocationsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The program installed under <folder>/usr, its data in usr/share/kubelio.
    fs::create_directories(Folder.File("usr/games"));
    fs::create_directories(Folder.File("usr/share/kubelio"));
    WriteFileBytes(Folder.File("usr/share/kubelio/MasterP.bmp"), "palette");
    WriteFileBytes(Folder.File("usr/share/kubelio/DemoData.DAT"), Le32(1111));
    Headless().SetExecutablePath(Folder.File("usr/games/kubelio"));
    SetDataHome(Folder.File("data"));
  }
  void TearDown() override {
    SetDataHome("");
    Headless().SetExecutablePath("");
    ScreensTest::TearDown();
  }
};

TEST_F(FileLocationsTest, TheInstalledDemonstrationIsReadFromItsDataFolder) {
  DemoRecorder().SetGameSeed(0);
  Demo->SelectDemo();
  Demo->LoadActions("DemoData");
  EXPECT_EQ(DemoRecorder().GameSeed(), 1111u);
}

TEST_F(FileLocationsTest, ASavedDemonstrationGoesToThePlayersFolderAndIsReadFromThere) {
  Demo->SelectLastGame();
  Demo->StartRecording(0, 4, true, 1);
  DemoRecorder().SetGameSeed(2222);
  Demo->StopRecording();
  Demo->SaveActions("DemoData");
  const std::string Saved = Folder.File("data/kubelio/DemoData.DAT");
  ASSERT_TRUE(fs::exists(Saved));
  EXPECT_EQ(ReadFileBytes(Saved), Le32(2222));
  struct stat Info;
  ASSERT_EQ(::stat(Folder.File("data/kubelio").c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 07777, 0700u);
  // The installed files are as they were.
  EXPECT_EQ(ReadFileBytes(Folder.File("usr/share/kubelio/DemoData.DAT")), Le32(1111));
  EXPECT_TRUE(fs::is_empty(Folder.File("usr/games")));
  // The player's own copy comes first.
  DemoRecorder().SetGameSeed(0);
  Demo->SelectDemo();
  Demo->LoadActions("DemoData");
  EXPECT_EQ(DemoRecorder().GameSeed(), 2222u);
}

}  // namespace
