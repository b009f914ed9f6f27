// The settings: how stored text is read and written, and a whole load and save through
// the settings file.
#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/Config.h"
#include "game/GameState.h"

namespace {

struct TIntegerCase {
  const char* Text;
  int Default;
  int Expected;
};

// The cases show the accepted forms: decimal with an optional sign, "0x" or "0X" hex, and "$" hex
// with an optional minus. Anything else returns the given default. That covers a bare prefix,
// non-hex digits, a fraction, a leading space, and a decimal beyond 32 bits, so "2147483648" gives
// 1.
TEST(StoredNumbers, ReadAsTheStoreEncodesThem) {
  // Hex is taken as 32 bits. "$FFFFFFFF" wraps to -1, while "$100000000" needs 33 bits and falls
  // back to the default 8.
  const TIntegerCase Cases[] = {
      {"0", 7, 0},          {"5", 0, 5},        {"-3", 0, -3},         {"+4", 0, 4},
      {"0x2", 0, 2},        {"0X1f", 0, 31},    {"0x", 0, 0},          {"0x", 7, 7},  // "0x" alone is not hex
      {"0xZZ", 3, 3},       {"$1F", 0, 31},     {"-$10", 0, -16},      {"$", 9, 9},
      {"abc", 0, 0},        {"abc", 4, 4},      {"", 6, 6},            {"1.5", 2, 2},
      {" 5", 1, 1},         {"2147483647", 0, 2147483647},             {"2147483648", 1, 1},
      {"-2147483648", 0, -2147483647 - 1},      {"$FFFFFFFF", 0, -1},  {"$100000000", 8, 8},
  };
  // The streamed text names the failing case, since every case shares one assertion.
  for (const TIntegerCase& C : Cases)
    EXPECT_EQ(ReadStoredInteger(std::string(C.Text), C.Default), C.Expected) << "text \"" << C.Text << "\"";
  // A value that is absent altogether (nullopt) also yields the default.
  EXPECT_EQ(ReadStoredInteger(std::nullopt, 12), 12);
}

// Booleans are read by the integer rules: any nonzero number is true, zero is false, and
// unreadable text keeps the default. Writing gives only "1" or "0".
TEST(StoredNumbers, BooleansAndThePath) {
  EXPECT_TRUE(ReadStoredBoolean(std::string("5"), false));
  EXPECT_TRUE(ReadStoredBoolean(std::string("-1"), false));
  EXPECT_FALSE(ReadStoredBoolean(std::string("0"), true));
  EXPECT_TRUE(ReadStoredBoolean(std::string("yes"), true));   // not a number: the default
  EXPECT_FALSE(ReadStoredBoolean(std::string("yes"), false));
  EXPECT_TRUE(ReadStoredBoolean(std::nullopt, true));
  EXPECT_EQ(WriteStoredBoolean(true), "1");
  EXPECT_EQ(WriteStoredBoolean(false), "0");
  EXPECT_EQ(WriteStoredInteger(-17), "-17");

  // An empty path is stored as a single space and read back as "". Any other path passes through
  // unchanged both ways.
  EXPECT_EQ(ReadStoredPath(std::string(" ")), "");
  EXPECT_EQ(ReadStoredPath(std::nullopt), "");
  EXPECT_EQ(ReadStoredPath(std::string("/srv/scores/")), "/srv/scores/");
  EXPECT_EQ(WriteStoredPath(""), " ");
  EXPECT_EQ(WriteStoredPath("/srv"), "/srv");
}

// The title comes from the executable's file name, cut at its first dot, with the first letter
// upper case and the rest lower. "/a.b/kubelio.x86_64.bin" gives "Kubelio", because the dot in the
// folder does not count. A name with nothing before its dot gives "Kubelio".
TEST(StoredNumbers, TitleFromTheExecutable) {
  EXPECT_EQ(SettingsTitle("/usr/games/kubelio"), "Kubelio");
  EXPECT_EQ(SettingsTitle("/opt/KUBELIO.EXE"), "Kubelio");
  EXPECT_EQ(SettingsTitle("/a.b/kubelio.x86_64.bin"), "Kubelio");
  EXPECT_EQ(SettingsTitle("kubelio-Script"), "Kubelio-script");
  EXPECT_EQ(SettingsTitle("/opt/.hidden"), "Kubelio");
}

class SettingsFileTest : public AppTest {};

TEST_F(SettingsFileTest, TheGameReadsThePlayersOwnValue) {
  // The settings file and the options dialog replace the player's value whole; the
  // game must read that value, not a copy made before.
  PlayerSettings().Game.Speed = 2;
  // GameSettings() must refer into PlayerSettings().Game, so replacing the whole player value is
  // seen by the game without copying.
  EXPECT_EQ(&GameSettings(), &PlayerSettings().Game);
  EXPECT_EQ(GameSettings().Speed, 2);
  PlayerSettings() = LoadSettings();
  EXPECT_EQ(&GameSettings(), &PlayerSettings().Game);
  // No settings file exists yet, so the load gives the default speed 0.
  EXPECT_EQ(GameSettings().Speed, 0);
}

TEST_F(SettingsFileTest, FirstRunGivesDefaultsAndLeavesAFullFile) {
  PlayerSettings().Game.ShowGridLines = true;  // to see that loading puts the default back
  PlayerSettings() = LoadSettings();
  EXPECT_EQ(PlayerSettings().ScoreListPath, "");
  EXPECT_TRUE(PlayerSettings().Game.RotationDirectionClockwise);
  EXPECT_EQ(PlayerSettings().Game.Speed, 0);
  EXPECT_FALSE(PlayerSettings().Game.ShowLandingSpot);
  EXPECT_FALSE(PlayerSettings().Game.ShowGridLines);
  EXPECT_TRUE(PlayerSettings().Game.SoundEffectEnabled);
  EXPECT_TRUE(PlayerSettings().MIDIMusicEnabled);
  EXPECT_TRUE(PlayerSettings().GameMusicEnabled);
  EXPECT_EQ(PlayerSettings().GameMusicNo, 0);
  // Loading alone creates no file; only SaveSettings writes one.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

  SaveSettings(PlayerSettings());
  ASSERT_TRUE(std::filesystem::exists(SettingsFile()));
  // The empty path is written as " ", following WriteStoredPath.
  EXPECT_EQ(StoredValue("Div", "ScoreListPath"), " ");
  EXPECT_EQ(StoredValue("Settings", "RotationDirectionClockwise"), "1");
  EXPECT_EQ(StoredValue("Settings", "Speed"), "0");
  EXPECT_EQ(StoredValue("Settings", "ShowLandingSpot"), "0");
  EXPECT_EQ(StoredValue("Settings", "ShowGridLines"), "0");
  EXPECT_EQ(StoredValue("Audio", "SoundEffectEnabled"), "1");
  EXPECT_EQ(StoredValue("Audio", "MIDIMusicEnabled"), "1");
  EXPECT_EQ(StoredValue("Audio", "GameMusicEnabled"), "1");
  EXPECT_EQ(StoredValue("Audio", "GameMusicNo"), "0");
  // A successful save shows no message box.
  EXPECT_TRUE(Headless.MessageBoxes().empty());
}

TEST_F(SettingsFileTest, StoredTextIsReadByItsRulesAndWrittenBackPlain) {
  // The file mixes decimal, "0x" and "$" numbers, a non-number, a negative value and a section the
  // settings do not use.
  WriteSettingsFile(
      "[Div]\nScoreListPath=/srv/scores/\n"
      "[Settings]\nRotationDirectionClockwise=0\nSpeed=0x2\nShowLandingSpot=5\nShowGridLines=abc\n"
      "[Audio]\nSoundEffectEnabled=0\nMIDIMusicEnabled=0\nGameMusicEnabled=$0\nGameMusicNo=-1\n"
      "[Elsewhere]\nKept=yes\n");
  PlayerSettings() = LoadSettings();
  EXPECT_EQ(PlayerSettings().ScoreListPath, "/srv/scores/");
  EXPECT_FALSE(PlayerSettings().Game.RotationDirectionClockwise);
  EXPECT_EQ(PlayerSettings().Game.Speed, 2);
  EXPECT_TRUE(PlayerSettings().Game.ShowLandingSpot);
  EXPECT_FALSE(PlayerSettings().Game.ShowGridLines);  // not a number: the default
  EXPECT_FALSE(PlayerSettings().Game.SoundEffectEnabled);
  EXPECT_FALSE(PlayerSettings().MIDIMusicEnabled);
  EXPECT_FALSE(PlayerSettings().GameMusicEnabled);
  // GameMusicNo keeps -1 as it stands, unlike Speed, which is narrowed to eight bits.
  EXPECT_EQ(PlayerSettings().GameMusicNo, -1);

  SaveSettings(PlayerSettings());
  EXPECT_EQ(StoredValue("Settings", "ShowLandingSpot"), "1");  // "5" comes back as "1"
  EXPECT_EQ(StoredValue("Settings", "Speed"), "2");
  EXPECT_EQ(StoredValue("Settings", "ShowGridLines"), "0");
  EXPECT_EQ(StoredValue("Audio", "GameMusicNo"), "-1");
  EXPECT_EQ(StoredValue("Div", "ScoreListPath"), "/srv/scores/");
  // A section unknown to the settings survives the save untouched.
  EXPECT_EQ(StoredValue("Elsewhere", "Kept"), "yes");
}

// Speed keeps only its low eight bits. "258" gives 258 - 256 = 2, and "-1" gives 255; text that
// cannot be read gives the default 0.
TEST_F(SettingsFileTest, SpeedKeepsItsLowEightBitsAndBadValuesGiveDefaults) {
  struct {
    const char* Stored;
    int Speed;
  } Cases[] = {{"0x", 0}, {"abc", 0}, {"258", 2}, {"$1F", 31}, {"-1", 255}, {"7", 7}};
  for (const auto& C : Cases) {
    WriteSettingsFile(std::string("[Settings]\nSpeed=") + C.Stored + "\n");
    // Presetting 99 shows that every load replaces the value rather than leaving it.
    PlayerSettings().Game.Speed = 99;
    PlayerSettings() = LoadSettings();
    EXPECT_EQ(PlayerSettings().Game.Speed, C.Speed) << "stored \"" << C.Stored << "\"";
  }
}

TEST_F(SettingsFileTest, DamagedFilesGiveDefaultsAndAreReplacedWhole) {
  // The three texts are stray bytes, an unclosed section header, and a key ahead of any section.
  // Each makes the whole file count as unreadable, so even the later Speed=1 under a proper header
  // is ignored.
  const std::string Damaged[] = {std::string("\x01\x02\xff\xfe[[[", 8), "[Settings\nSpeed=2\n",
                                 "Speed=2\n[Settings]\nSpeed=1\n"};
  for (const std::string& Text : Damaged) {
    WriteSettingsFile(Text);
    PlayerSettings().Game.Speed = 9;
    PlayerSettings().Game.RotationDirectionClockwise = false;
    PlayerSettings() = LoadSettings();
    EXPECT_EQ(PlayerSettings().Game.Speed, 0);
    EXPECT_TRUE(PlayerSettings().Game.RotationDirectionClockwise);
    // Saving after a damaged load rewrites a complete file of defaults.
    SaveSettings(PlayerSettings());
    EXPECT_EQ(StoredValue("Settings", "Speed"), "0");
    EXPECT_EQ(StoredValue("Div", "ScoreListPath"), " ");
  }
  // Damaged files are handled without any message to the player.
  EXPECT_TRUE(Headless.MessageBoxes().empty());
}

TEST_F(SettingsFileTest, AStoreThatCannotBeWrittenIsReportedNotFatal) {
  // A file where the settings folder should be.
  std::ofstream(ConfigHome + "/vorlap") << "in the way";
  // With the folder blocked, loading still returns defaults.
  PlayerSettings() = LoadSettings();
  EXPECT_TRUE(PlayerSettings().Game.RotationDirectionClockwise);
  SaveSettings(PlayerSettings());
  // The failed save ends in exactly one message box instead of an exception.
  ASSERT_EQ(Headless.MessageBoxes().size(), 1u);
  EXPECT_NE(Headless.MessageBoxes()[0].Text.find("could not be saved"), std::string::npos);
}

}  // namespace
