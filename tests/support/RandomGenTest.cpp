/*
 * Checks the program-wide generator. Random replaces Seed by Seed × 134775813 + 1 modulo 2^32 and
 * answers the high 32 bits of Seed × Range. Randomize seeds it from the host's UTC time of day.
 * Seed is global, so the fixture saves it before each test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeHost.h"
#include "support/RandomGen.h"

namespace {

class RandomGenTest : public testing::Test {
 protected:
  void SetUp() override { Saved = Seed; }
  void TearDown() override { Seed = Saved; }
  uint32_t Saved = 0;
};

std::vector<int> Draws(uint32_t Start, int Range, int Count) {
  Seed = Start;
  std::vector<int> Result;
  for (int Index = 0; Index < Count; ++Index) Result.push_back(Random(Range));
  return Result;
}

// The sequences the recorded demonstration depends on, written down once; they
// must never change.
TEST_F(RandomGenTest, KnownSequences) {
  EXPECT_EQ(Draws(0, 100, 6), (std::vector<int>{0, 3, 86, 20, 27, 67}));
  EXPECT_EQ(Seed, 2884733762u);
  EXPECT_EQ(Draws(12345, 7, 8), (std::vector<int>{2, 2, 0, 3, 4, 2, 3, 0}));
  EXPECT_EQ(Seed, 340655249u);
  EXPECT_EQ(Draws(12345, 1000, 4), (std::vector<int>{385, 289, 79, 553}));
}

TEST_F(RandomGenTest, FollowsTheLinearCongruentialStep) {
  for (uint32_t Start : {0u, 1u, 12345u, 0xFFFFFFFFu, 0x80000000u}) {
    for (int Range : {1, 2, 7, 100, 2147483647}) {
      Seed = Start;
      uint64_t Expected = Start;
      for (int Step = 0; Step < 20; ++Step) {
        // Kept in 64 bits so the product cannot overflow before the modulo reduces it to 32 bits.
        Expected = (Expected * 134775813u + 1u) % 4294967296u;
        const int Drawn = Random(Range);
        EXPECT_EQ(Seed, Expected);
        // Taking the high 32 bits of Seed × Range keeps every draw below Range; for example, Range
        // 1 always gives 0, because Seed × 1 stays below 2^32.
        EXPECT_EQ(Drawn, static_cast<int>((Expected * static_cast<uint64_t>(Range)) >> 32));
        EXPECT_GE(Drawn, 0);
        EXPECT_LT(Drawn, Range);
      }
    }
  }
}

TEST_F(RandomGenTest, AnEmptyRangeGivesZeroAndStillAdvances) {
  Seed = 7;
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Seed, 7u * 134775813u + 1u);
  EXPECT_EQ(Random(-5), 0);
}

TEST_F(RandomGenTest, RandomizeTakesTheUtcTimeOfDayInMilliseconds) {
  TFakeHost Host;
  Host.TimeOfDay = {13, 45, 12, 345};
  Randomize();
  // 13:45:12.345 is 49512345 milliseconds after midnight, and the last millisecond of a day gives
  // 86399999.
  EXPECT_EQ(Seed, ((13u * 60 + 45) * 60 + 12) * 1000 + 345);
  Host.TimeOfDay = {23, 59, 59, 999};
  Randomize();
  EXPECT_EQ(Seed, 86399999u);
}

}  // namespace
