// Scripted runs through the splash screen, the text screens and the demonstration:
// what the dumps show of them, and the name entry answered by "type".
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
#include "support/ScoreListItem.h"

namespace fs = std::filesystem;

namespace {

class ScreensScriptTest : public TScriptRunFixture {
 protected:
  void SetUp() override { SetUpFolder("kubelio-screensscript", {"MasterP.bmp", "DemoData.DAT"}); }
  std::vector<std::string> Dumps() const { return Lines(); }
};

TEST_F(ScreensScriptTest, TheSplashStaysWhenTheScriptKeepsIt) {
  const int Code = RunScript(
      "splash keep\nstart\nwait 200\ndump\nkey Space\nwait 1000\ndump\nkey Space\nwait 1000\ndump\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  const std::vector<std::string> D = Dumps();
  ASSERT_EQ(D.size(), 3u) << Out.str();
  // A key during the wipe only finishes it; the next one dismisses the splash.
  EXPECT_TRUE(Has(D[0], "\"Screen\":\"splash\"")) << D[0];
  EXPECT_TRUE(Has(D[1], "\"Screen\":\"splash\"")) << D[1];
  EXPECT_TRUE(Has(D[2], "\"Screen\":\"menu\"")) << D[2];

  for (const char* Bad : {"splash maybe\nstart\n", "start\nsplash keep\n", "splash\nstart\n"}) {
    std::istringstream In(Bad);
    EXPECT_THROW(ParseScript(In), EScriptError) << Bad;
  }
}

TEST_F(ScreensScriptTest, TypeAnswersTheNameEntry) {
  // A list every game beats.
  std::ofstream Scores(At("program/Kubelio.DAT"), std::ios::binary);
  for (int K = 10; K >= 1; --K) {
    TScoreListItem Item;
    Item.SetName("LOW");
    Item.SetScore(K);
    Scores.write(reinterpret_cast<const char*>(Item.Record().data()), Item.Record().size());
  }
  Scores.close();
  // Fast bricks at the top level: a few aimed, then the stack grows to the top.
  const int Code = RunScript(
      "clock 10:00:00\noptions nastiness=2 ok\nstart\nwait 1500\nmenu Options/Show Options...\nclick 155 55\n"
      "key Enter\nautoplay on\nwait 8000\nautoplay off\nwait 40000\ndump\ntype Bob\nkey Enter\nwait 3000\ndump\n"
      "key Enter\nwait 2000\nkey Enter\nwait 1000\ndump\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  const std::vector<std::string> D = Dumps();
  ASSERT_EQ(D.size(), 3u) << Out.str();
  EXPECT_TRUE(Has(D[0], "\"Screen\":\"text\"")) << D[0];
  EXPECT_TRUE(Has(D[0], "\"Headline\":\"Oh la'la'\"")) << D[0];
  EXPECT_TRUE(Has(D[0], "\"your name?\"")) << D[0];
  EXPECT_TRUE(Has(D[0], "\"NameEntry\":\"XXX\"")) << D[0];
  // The name went in first place, and the table shows it.
  EXPECT_TRUE(Has(D[1], "\"Headline\":\"TopScores\"")) << D[1];
  EXPECT_TRUE(Has(D[1], "\"ScoreList\":[{\"Name\":\"Bob\"")) << D[1];
  EXPECT_TRUE(Has(D[2], "\"Screen\":\"menu\"")) << D[2];
  EXPECT_TRUE(Has(D[2], "\"TextScreen\":null")) << D[2];
}

TEST_F(ScreensScriptTest, DumpsFollowTheDemonstration) {
  const int Code = RunScript(
      "start\nwait 1500\nclick 50 55\ndump\nmenu Game/Demo\nwait 5000\ndump\nkey Escape\nwait 2000\ndump\nquit\n");
  EXPECT_EQ(Code, 0) << Err.str();
  const std::vector<std::string> D = Dumps();
  ASSERT_EQ(D.size(), 3u) << Out.str();
  EXPECT_TRUE(Has(D[0], "\"Level\":0,")) << D[0];
  EXPECT_TRUE(Has(D[1], "\"DemoPlaying\":true")) << D[1];
  EXPECT_TRUE(Has(D[1], "\"Selected\":\"demo\"")) << D[1];
  EXPECT_TRUE(Has(D[1], "\"Replaying\":true")) << D[1];
  EXPECT_TRUE(Has(D[1], "\"StartLevel\":4")) << D[1];
  EXPECT_FALSE(Has(D[1], "\"Actions\":0,")) << D[1];
  EXPECT_FALSE(Has(D[1], "\"Position\":0,")) << D[1];
  // Escape ends the demonstration at once; the player's level is back.
  EXPECT_TRUE(Has(D[2], "\"DemoPlaying\":false")) << D[2];
  EXPECT_TRUE(Has(D[2], "\"Replaying\":false")) << D[2];
  EXPECT_TRUE(Has(D[2], "\"Level\":0,")) << D[2];
  EXPECT_TRUE(Has(D[2], "\"Screen\":\"menu\"")) << D[2];
}

}  // namespace
