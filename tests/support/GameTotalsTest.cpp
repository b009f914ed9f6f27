// The statistics over all games as text: written and read back alike, refused when
// damaged in any way, told apart when written by a later version, and summed without
// leaving the range the file holds.
#include <gtest/gtest.h>

#include "support/GameTotals.h"

namespace {

// Well-formed text has a header with version 1, then one line per type in a fixed order, each with
// six numbers separated by single spaces and ended by a bare newline.
const char* const Played =
    "Kubelio game totals 1\n"
    "speed 12 340 1203 3605 15020 5\n"
    "time 3 40 200 600 2300 2\n"
    "clean 0 0 0 0 0 0\n";

TEST(GameTotalsTest, TotalsAreWrittenAsTheyAreReadAndAGameAddsToItsTypeOnly) {
  TGameTotals Totals;
  // The six fields map in order onto TTypeTotals' aggregate order.
  ASSERT_EQ(DecodeGameTotals(Played, Totals), TTotalsText::Read);
  EXPECT_EQ(Totals.ByType[0], (TTypeTotals{12, 340, 1203, 3605, 15020, 5}));
  EXPECT_EQ(Totals.ByType[1], (TTypeTotals{3, 40, 200, 600, 2300, 2}));
  // Encoding the decoded totals gives the very same bytes back, so each set of totals has exactly
  // one spelling.
  EXPECT_EQ(EncodeGameTotals(Totals), Played);

  // The first field counts games and goes from 3 to 4. The next three are sums: 40+10, 200+50 and
  // 600+90. Score and level keep the larger value, so 2300 beats 1800 and 4 beats 2.
  Totals.AddGame(1, 10, 50, 90, 1800, 4);
  EXPECT_EQ(Totals.ByType[1], (TTypeTotals{4, 50, 250, 690, 2300, 4}));
  // A score of 2400 beats 2300 and is kept, while level 1 does not replace 4.
  Totals.AddGame(1, 0, 1, 1, 2400, 1);
  EXPECT_EQ(Totals.ByType[1].BestScore, 2400);
  EXPECT_EQ(Totals.ByType[1].BestLevel, 4);
  EXPECT_EQ(Totals.ByType[0], (TTypeTotals{12, 340, 1203, 3605, 15020, 5}));
  // Another type is not counted anywhere.
  const TGameTotals Before = Totals;
  // Types 3 and -1 lie outside the types held, and adding to them changes nothing and throws
  // nothing.
  Totals.AddGame(3, 1, 1, 1, 1, 1);
  Totals.AddGame(-1, 1, 1, 1, 1, 1);
  EXPECT_EQ(Totals, Before);

  TGameTotals Again;
  ASSERT_EQ(DecodeGameTotals(EncodeGameTotals(Totals), Again), TTotalsText::Read);
  EXPECT_EQ(Again, Totals);
}

TEST(GameTotalsTest, SumsStopAtTheLargestNumberTheFileHolds) {
  TGameTotals Totals;
  Totals.AddGame(2, 999999999999999, 999999999999999, 1, 999999999999999, 7);
  // Adding 5 to fields already at 999999999999999, the largest fifteen-digit number, leaves them
  // there. The small field sums to 2, and the best level stays 7.
  Totals.AddGame(2, 5, 5, 1, 3, 2);
  EXPECT_EQ(Totals.ByType[2], (TTypeTotals{2, 999999999999999, 999999999999999, 2, 999999999999999, 7}));
  TGameTotals Read;
  // Totals that stopped at fifteen digits still encode to text the decoder accepts, since the file
  // refuses sixteen digits.
  EXPECT_EQ(DecodeGameTotals(EncodeGameTotals(Totals), Read), TTotalsText::Read);
  EXPECT_EQ(Read, Totals);
}

TEST(GameTotalsTest, EveryDamageIsRefusedAndALaterVersionIsToldApart) {
  const std::string Good = Played;
  // The rules these cases check are: bare newline endings, no missing or extra lines, types in
  // their fixed order, non-negative numbers of at most fifteen digits, and single spaces. A
  // version above 1 is reported as Newer whatever follows, while version 0 counts as damage.
  const struct {
    const char* Name;
    std::string Text;
    TTotalsText Expected;
  } Cases[] = {
      {"empty", "", TTotalsText::Damaged},
      {"another file", "[Settings]\nSpeed=1\n", TTotalsText::Damaged},
      {"header only", "Kubelio game totals 1\n", TTotalsText::Damaged},
      {"cut inside a line", Good.substr(0, Good.size() - 4), TTotalsText::Damaged},
      {"no newline at the end", Good.substr(0, Good.size() - 1), TTotalsText::Damaged},
      {"a line more", Good + "speed 1 1 1 1 1 1\n", TTotalsText::Damaged},
      {"types swapped",
       "Kubelio game totals 1\ntime 3 40 200 600 2300 2\nspeed 12 340 1203 3605 15020 5\nclean 0 0 0 0 0 0\n",
       TTotalsText::Damaged},
      {"a field missing", "Kubelio game totals 1\nspeed 12 340 1203 3605 15020\ntime 0 0 0 0 0 0\nclean 0 0 0 0 0 0\n",
       TTotalsText::Damaged},
      {"a negative number", "Kubelio game totals 1\nspeed -1 0 0 0 0 0\ntime 0 0 0 0 0 0\nclean 0 0 0 0 0 0\n",
       TTotalsText::Damaged},
      {"two spaces", "Kubelio game totals 1\nspeed 1  0 0 0 0 0\ntime 0 0 0 0 0 0\nclean 0 0 0 0 0 0\n",
       TTotalsText::Damaged},
      {"sixteen digits",
       "Kubelio game totals 1\nspeed 1000000000000000 0 0 0 0 0\ntime 0 0 0 0 0 0\nclean 0 0 0 0 0 0\n",
       TTotalsText::Damaged},
      {"Windows line ends", "Kubelio game totals 1\r\nspeed 0 0 0 0 0 0\r\ntime 0 0 0 0 0 0\r\nclean 0 0 0 0 0 0\r\n",
       TTotalsText::Damaged},
      {"version 0", "Kubelio game totals 0\n", TTotalsText::Damaged},
      {"a later version, any layout", "Kubelio game totals 2\nwhatever comes\n", TTotalsText::Newer},
  };
  // The preset 42 must survive every rejected text, damaged or newer, so a failed read never
  // leaves partly decoded totals behind.
  for (const auto& C : Cases) {
    TGameTotals Totals;
    Totals.ByType[0].Games = 42;
    EXPECT_EQ(DecodeGameTotals(C.Text, Totals), C.Expected) << C.Name;
    EXPECT_EQ(Totals.ByType[0].Games, 42) << C.Name << ": totals not read are left alone";
  }
}

}  // namespace
