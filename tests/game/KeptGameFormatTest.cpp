// The kept game's file layout: a known file read field by field and written back to the
// same bytes, and the bytes it refuses, each for its own reason, both when the whole
// game is read and when the top-score table reads the header alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/BoardModel.h"
#include "game/KeptGameFormat.h"

namespace {

// A Time game from level 3, turning anticlockwise at speed 2 without level increase,
// seed 0x04030201, with two actions: brick 1 moved at (-2, 5) and an event of brick 7.
const std::string GoodFile = std::string(
    "KUBELREC"
    "\x01\x00"                  // version
    "\x01\x03\x00\x02\x01\x00"  // type, level, rotation, speed, no level increase, 0
    "\x01\x02\x03\x04"          // seed
    "\x02\x00\x00\x00"          // actions
    "\x01\x00\x00\x00" "\xfe\xff\xff\xff" "\x05\x00\x00\x00" "\x03"
    "\x07\x00\x00\x00" "\x07\x00\x00\x00" "\x00\xfc\xff\xff" "\x0e",
    24 + 2 * 13);

TKeptGame GoodGame() {
  TKeptGame Game;
  Game.GameType = 1;
  Game.StartLevel = 3;
  Game.RotationClockwise = false;
  Game.Speed = 2;
  Game.LevelIncreaseDisabled = true;
  Game.Seed = 0x04030201;
  Game.ActionCount = 2;
  Game.Actions = {{1, -2, 5, 3}, {7, 7, -1024, cmdForceKindLast}};
  return Game;
}

std::string Changed(size_t At, char Byte) {
  std::string Bytes = GoodFile;
  Bytes[At] = Byte;
  return Bytes;
}

TEST(KeptGameFormatTest, AKnownFileReadsFieldByFieldAndWritesBackToTheSameBytes) {
  TKeptGame Game;
  ASSERT_EQ(ReadKeptGame(GoodFile, Game), TKeptGameFault::None);
  EXPECT_EQ(Game, GoodGame());
  EXPECT_EQ(WriteKeptGame(Game), GoodFile);

  TKeptGameHeader Header;
  ASSERT_EQ(ReadKeptGameHeader(GoodFile.substr(0, KeptGameHeaderSize), Header), TKeptGameFault::None);
  EXPECT_EQ(Header, static_cast<const TKeptGameHeader&>(GoodGame()));

  // A game without actions is a header alone.
  TKeptGame Empty = GoodGame();
  Empty.Actions.clear();
  Empty.ActionCount = 0;
  const std::string EmptyFile = WriteKeptGame(Empty);
  EXPECT_EQ(EmptyFile.size(), KeptGameHeaderSize);
  TKeptGame Read;
  ASSERT_EQ(ReadKeptGame(EmptyFile, Read), TKeptGameFault::None);
  EXPECT_EQ(Read, Empty);
}

TEST(KeptGameFormatTest, EveryShorterCopyIsRefused) {
  for (size_t Size = 0; Size < GoodFile.size(); ++Size) {
    const std::string Cut = GoodFile.substr(0, Size);
    TKeptGame Game = GoodGame();
    const TKeptGameFault Want = Size < KeptGameHeaderSize ? TKeptGameFault::NotKeptGame : TKeptGameFault::Damaged;
    EXPECT_EQ(ReadKeptGame(Cut, Game), Want) << Size << " bytes";
    // A refused read leaves what it was given as it was.
    EXPECT_EQ(Game, GoodGame()) << Size << " bytes";
    TKeptGameHeader Header;
    EXPECT_EQ(ReadKeptGameHeader(Cut, Header),
              Size < KeptGameHeaderSize ? TKeptGameFault::NotKeptGame : TKeptGameFault::None)
        << Size << " bytes";
  }
}

TEST(KeptGameFormatTest, ChangedBytesAreRefusedForTheirReasonOrAcceptedWhereAnyValueIsGood) {
  using F = TKeptGameFault;
  struct TCase {
    const char* What;
    std::string Bytes;
    // The answers of the whole read and of the header's.
    F Whole, Header;
  };
  const TCase Cases[] = {
      {"another magic", Changed(7, 'P'), F::NotKeptGame, F::NotKeptGame},
      {"text", std::string("not a recording at all, just some text"), F::NotKeptGame, F::NotKeptGame},
      {"version 2", Changed(8, 2), F::OtherVersion, F::OtherVersion},
      {"version 0", Changed(8, 0), F::OtherVersion, F::OtherVersion},
      {"version 257", Changed(9, 1), F::OtherVersion, F::OtherVersion},
      // The version is looked at before the values it would give meaning to.
      {"version 2 with type 9", Changed(10, 9).replace(8, 1, 1, '\x02'), F::OtherVersion, F::OtherVersion},
      {"game type 3", Changed(10, 3), F::Damaged, F::Damaged},
      {"rotation 2", Changed(12, 2), F::Damaged, F::Damaged},
      {"speed 3", Changed(13, 3), F::Damaged, F::Damaged},
      {"level increase flag 2", Changed(14, 2), F::Damaged, F::Damaged},
      {"one action fewer counted", Changed(20, 1), F::Damaged, F::None},
      {"one action more counted", Changed(20, 3), F::Damaged, F::None},
      {"a count beyond any file", Changed(23, '\x80'), F::Damaged, F::None},
      {"a byte after the last action", GoodFile + '\0', F::Damaged, F::None},
      {"a whole action after the last one counted", GoodFile + GoodFile.substr(24, 13), F::Damaged, F::None},
      {"a brick below 0", Changed(24 + 3, '\x80'), F::Damaged, F::None},
      {"a command beyond the codes", Changed(24 + 13 + 12, cmdForceKindLast + 1), F::Damaged, F::None},
      // Values every byte of may take.
      {"clean game from level 255", Changed(10, 2).replace(11, 1, 1, '\xff'), F::None, F::None},
      {"the spare byte set", Changed(15, 9), F::None, F::None},
      {"brick 0 (not known)", Changed(24, 0), F::None, F::None},
  };
  for (const TCase& C : Cases) {
    TKeptGame Game;
    EXPECT_EQ(ReadKeptGame(C.Bytes, Game), C.Whole) << C.What;
    TKeptGameHeader Header;
    EXPECT_EQ(ReadKeptGameHeader(C.Bytes.substr(0, std::min(C.Bytes.size(), KeptGameHeaderSize)), Header), C.Header)
        << C.What;
  }
}

}  // namespace
