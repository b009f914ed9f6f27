// The three loaders of files the player's disk may hold in any state - the top-score
// file, the demo file and the settings file - fed random bytes and damaged copies of
// good files: they must never crash, and what they take in must follow from the bytes.
#include <filesystem>
#include <fstream>
#include <random>

#include "AppFixture.h"
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/Config.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "support/ScoreList.h"

namespace {

// The generator at its fixed seed 4242 gives the same byte sequences on every run, so a failing
// round number reproduces.
constexpr int Rounds = 150;

class LoaderFuzzTest : public AppTest {
 protected:
  std::mt19937 Dice{4242};

  std::string RandomBytes(size_t MaxSize) {
    // Lengths run from 0 to MaxSize inclusive, so empty files are among the inputs.
    std::string Bytes(std::uniform_int_distribution<size_t>(0, MaxSize)(Dice), '\0');
    for (char& C : Bytes) C = static_cast<char>(Dice() & 0xFF);
    return Bytes;
  }
  // Good bytes with a few of them changed, cut short or lengthened.
  std::string Damaged(std::string Bytes) {
    // From one to eight bytes are overwritten; the empty check keeps the modulo below from
    // dividing by zero.
    const int Changes = std::uniform_int_distribution<int>(1, 8)(Dice);
    for (int I = 0; I < Changes && !Bytes.empty(); ++I)
      Bytes[Dice() % Bytes.size()] = static_cast<char>(Dice() & 0xFF);
    // About one time in three the bytes are cut to a length from 0 to their full size, and
    // separately about one in three gets up to 40 random bytes appended.
    if (Dice() % 3 == 0) Bytes.resize(Dice() % (Bytes.size() + 1));
    if (Dice() % 3 == 0) Bytes += RandomBytes(40);
    return Bytes;
  }
  static void Write(const std::string& File, const std::string& Bytes) {
    // Binary and truncating, so the file holds exactly these bytes, with no line-end translation
    // or leftovers from the last round.
    std::ofstream(File, std::ios::binary | std::ios::trunc) << Bytes;
  }
  static std::string Read(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  }
};

// Ten good 520-byte records, with falling scores, make the base that the even rounds damage.
TEST_F(LoaderFuzzTest, TheScoreListTakesEveryWholeRecordAndLeavesAnUnchangedFileAlone) {
  std::string Good;
  for (int K = 0; K < 10; ++K) {
    TScoreListItem Item;
    Item.SetName("Player " + std::to_string(K));
    Item.SetScore(10000 - 900 * K);
    Item.SetDate("01/02/26");
    Good.append(reinterpret_cast<const char*>(Item.Record().data()), Item.Record().size());
  }
  const std::string Base = ProgramFolder + "Scores";
  for (int Round = 0; Round < Rounds; ++Round) {
    // Odd rounds get pure noise, even rounds a damaged copy of the good list.
    const std::string Bytes = Round % 2 ? RandomBytes(6000) : Damaged(Good);
    Write(Base + ".DAT", Bytes);
    TScoreList List;
    List.FilePath = Base;
    int Defaults = 0;
    List.OnNoFile = [&Defaults](TObject*) { ++Defaults; };
    List.Open();
    // Only whole 520-byte records count: 6000 random bytes give 11 entries (5720 bytes), and the
    // 280 trailing bytes are ignored.
    ASSERT_EQ(List.Count(), static_cast<int>(Bytes.size() / 520)) << "round " << Round;
    // A file that exists, even with zero bytes, never takes the no-file path.
    EXPECT_EQ(Defaults, 0);
    for (int I = 0; I < List.Count(); ++I) {
      // Each entry is its record, byte for byte.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(List.Items(I).Record().data()), 520),
                Bytes.substr(static_cast<size_t>(I) * 520, 520));
      // Whatever bytes the name field holds, the decoded name stays within 255 * 3 bytes.
      EXPECT_LE(List.Items(I).Name().size(), 255u * 3);
    }
    // Asking where a score would go is answered for any content.
    const int Position = List.ScorePosition(5000);
    // The answer stays in -1 .. Count for any list content, sorted or not.
    EXPECT_GE(Position, -1);
    EXPECT_LE(Position, List.Count());
    List.Close();
    // Closing a list that was not changed leaves the file byte for byte as written, including a
    // trailing partial record.
    EXPECT_EQ(Read(Base + ".DAT"), Bytes) << "round " << Round;
  }
}

// The layout the checks below read: a 4-byte seed, then 9-byte records, each with a little-endian
// int32 BrickLeft at offset 0 and the command byte at offset 8.
TEST_F(LoaderFuzzTest, TheDemoFileGivesOneActionPerWholeRecord) {
  TDemoForm Demo(nullptr);
  const std::string File = ProgramFolder + "DemoData.DAT";
  for (int Round = 0; Round < Rounds; ++Round) {
    const std::string Bytes = RandomBytes(400);
    Write(File, Bytes);
    Demo.SelectDemo();
    Demo.ClearActions();
    // A known seed pattern shows which seed bytes a short file replaced and which it left.
    DemoRecorder().SetGameSeed(0x5A5A5A5A);
    Demo.LoadActionsFromFile(File);
    // For example, 30 bytes give (30 - 4) / 9 = 2 actions, and the 8 leftover bytes are dropped.
    const size_t Count = Bytes.size() < 4 ? 0 : (Bytes.size() - 4) / 9;
    ASSERT_EQ(Demo.ActionCount(), static_cast<int>(Count)) << Bytes.size() << " bytes";
    uint32_t Seed = 0x5A5A5A5A;
    // Each of the first min(4, size) bytes replaces the matching little-endian byte of the seed:
    // bytes 01 02 alone give 0x5A5A0201.
    for (size_t I = 0; I < 4 && I < Bytes.size(); ++I)
      Seed = (Seed & ~(0xFFu << (8 * I))) | (static_cast<uint32_t>(static_cast<unsigned char>(Bytes[I])) << (8 * I));
    EXPECT_EQ(DemoRecorder().GameSeed(), Seed);
    for (size_t I = 0; I < Count; ++I) {
      const size_t At = 4 + 9 * I;
      int32_t Left = 0;
      // Builds the int32 from byte 3 down to byte 0, so byte 0 lands lowest; offsets 4 to 7 of a
      // record are not checked.
      for (int B = 3; B >= 0; --B)
        Left = static_cast<int32_t>((static_cast<uint32_t>(Left) << 8) | static_cast<unsigned char>(Bytes[At + B]));
      EXPECT_EQ(Demo.Action(static_cast<int>(I)).BrickLeft, Left);
      EXPECT_EQ(Demo.Action(static_cast<int>(I)).Command, static_cast<unsigned char>(Bytes[At + 8]));
    }
    // What was read is written back as it was, up to the last whole record.
    const std::string Copy = ProgramFolder + "Copy.DAT";
    Demo.SaveActionsToFile(Copy);
    // Files shorter than 4 bytes are not compared; otherwise the copy is the seed plus the whole
    // records only.
    if (Bytes.size() >= 4) {
      EXPECT_EQ(Read(Copy), Bytes.substr(0, 4 + 9 * Count));
    }
  }
}

TEST_F(LoaderFuzzTest, DamagedSettingsFallBackToDefaultsAndSaveCleanly) {
  // A well-formed file with the [Div], [Settings] and [Audio] sections, which the even rounds
  // damage.
  const std::string Good =
      "[Div]\nScoreListPath=/srv/scores/\n[Settings]\nRotationDirectionClockwise=0\nSpeed=2\nShowLandingSpot=1\n"
      "ShowGridLines=1\n[Audio]\nSoundEffectEnabled=0\nMIDIMusicEnabled=1\nGameMusicEnabled=0\nGameMusicNo=3\n";
  for (int Round = 0; Round < Rounds; ++Round) {
    WriteSettingsFile(Round % 2 ? RandomBytes(600) : Damaged(Good));
    // Clears what the last round loaded, so each load starts from the same state.
    ResetAppStateForTests();
    PlayerSettings() = LoadSettings();
    // Whatever was read saves as a file that reads back to the same settings.
    const std::string Path = PlayerSettings().ScoreListPath;
    // Snapshot of the loaded values, so they can be compared after a save and a fresh load.
    const bool Clockwise = PlayerSettings().Game.RotationDirectionClockwise, Grid = PlayerSettings().Game.ShowGridLines, Sound = PlayerSettings().Game.SoundEffectEnabled;
    const uint8_t Nastiness = PlayerSettings().Game.Speed;
    const int Music = PlayerSettings().GameMusicNo;
    SaveSettings(PlayerSettings());
    // Saving whatever was loaded raises no message box.
    EXPECT_TRUE(Headless.MessageBoxes().empty()) << "round " << Round;
    ResetAppStateForTests();
    PlayerSettings() = LoadSettings();
    EXPECT_EQ(PlayerSettings().ScoreListPath, Path) << "round " << Round;
    EXPECT_EQ(PlayerSettings().Game.RotationDirectionClockwise, Clockwise);
    EXPECT_EQ(PlayerSettings().Game.ShowGridLines, Grid);
    EXPECT_EQ(PlayerSettings().Game.SoundEffectEnabled, Sound);
    EXPECT_EQ(PlayerSettings().Game.Speed, Nastiness);
    EXPECT_EQ(PlayerSettings().GameMusicNo, Music);
  }
}

}  // namespace
