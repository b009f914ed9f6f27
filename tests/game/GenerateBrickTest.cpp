// The next brick's draw: weights by score, one draw per brick, the forced kind.
#include "BoardFixture.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "gfx/MaskedImage.h"
#include "support/RandomGen.h"

namespace {

using GenerateBrickTest = BoardTest;

// The generator's next draw below Range from State, worked out by hand.
int DrawFrom(uint32_t State, int Range) {
  const uint32_t Next = State * 134775813u + 1u;
  return static_cast<int>((static_cast<uint64_t>(Next) * static_cast<uint64_t>(Range)) >> 32);
}

TEST_F(GenerateBrickTest, WeightsOfTheBarAndTheTeeFallWithTheScore) {
  struct TCase {
    int Score;
    int Rare;  // the weight of types 5 and 6
  };
  const TCase Cases[] = {{0, 10}, {6999, 10}, {7000, 9}, {7999, 9}, {8000, 8}, {12999, 4}, {13000, 3}, {500000, 3}};
  for (const TCase& C : Cases) {
    Rules->Player().SetScore(C.Score);
    const int Sum = 50 + 2 * C.Rare;
    // Every band must come out exactly where its cumulative weights put it.
    std::vector<int> Count(7, 0);
    for (uint32_t Start = 0; Start < 20000; ++Start) {
      const uint32_t State = Start * 2654435761u;
      Seed = State;
      Rules->GenerateBrick();
      const int R = DrawFrom(State, Sum);
      const int Expected = R < 50 ? R / 10 : R < 50 + C.Rare ? 5 : 6;
      ASSERT_EQ(Board->Model().NextKind(), Expected) << "score " << C.Score << " draw " << R;
      ASSERT_EQ(Seed, State * 134775813u + 1u) << "one draw per brick";
      ++Count[Board->Model().NextKind()];
    }
    for (int Type = 0; Type < 7; ++Type) EXPECT_GT(Count[Type], 0) << "type " << Type << " never drawn";
  }
}

TEST_F(GenerateBrickTest, AForcedKindIsTakenOnceWithoutADraw) {
  Seed = 12345;
  Board->Model().ForceNextKind(5);
  Rules->GenerateBrick();
  EXPECT_EQ(Board->Model().NextKind(), 5);
  EXPECT_EQ(Board->Model().ForcedNextKind(), -1);
  EXPECT_EQ(Seed, 12345u);
  Rules->GenerateBrick();
  EXPECT_NE(Seed, 12345u);
}

TEST_F(GenerateBrickTest, ThePreviewShowsTheFirstFrameOfTheNextBrick) {
  Board->Model().SetNextKind(5);
  Board->ShowNextBrick();
  EXPECT_TRUE(Host->Preview->Visible());
  EXPECT_EQ(Host->Preview->Width(), 64);
  EXPECT_EQ(Host->Preview->Height(), 64);
  EXPECT_TRUE(Host->Preview->Transparent());
  Board->Model().SetNextKind(2);
  Board->ShowNextBrick();
  EXPECT_EQ(Host->Preview->Width(), 32);
  EXPECT_EQ(Host->Preview->Height(), 32);
}

}  // namespace
