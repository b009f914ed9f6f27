/*
 * Checks the small support helpers: number and time formatting, string reversal and cutting that
 * respect multi-byte characters, path trimming relative to the executable, integer division
 * rounded toward either infinity, wrapping and centring arithmetic, rectangle tests, picture
 * placement and pointer refresh. Helpers that read the date, the executable path or the cursor go
 * through a fake host that the test installs, so their inputs are fixed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeHost.h"
#include "support/CursorUtils.h"
#include "support/IntUtils.h"
#include "support/PathUtils.h"
#include "support/RectUtils.h"
#include "support/SysUtils.h"
#include "support/TextUtils.h"

namespace {

TEST(TextHelpers, ZeroPad) {
  struct Case {
    int Value, Width;
    const char* Expected;
  };
  // The width is a minimum: 123 at width 2 keeps all three digits, and width 0 adds no zeros.
  for (const Case& C : {Case{7, 2, "07"}, Case{123, 2, "123"}, Case{0, 4, "0000"}, Case{5, 0, "5"},
                        Case{42, 2, "42"}, Case{9, 1, "9"}})
    EXPECT_EQ(ZeroPad(C.Value, C.Width), C.Expected) << C.Value << " width " << C.Width;
}

TEST(TextHelpers, SecondsToHMS) {
  struct Case {
    int Seconds;
    const char* Expected;
  };
  // Hours do not wrap at a day. 3725 s is 1 h, 2 min and 5 s, and 360000 s prints as 100 hours
  // with three hour digits.
  for (const Case& C : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{60, "00:01:00"},
                        Case{3725, "01:02:05"}, Case{86399, "23:59:59"}, Case{360000, "100:00:00"}})
    EXPECT_EQ(SecondsToHMS(C.Seconds), C.Expected) << C.Seconds;
}

TEST(TextHelpers, TodayStringIsDayMonthTwoDigitYear) {
  TFakeHost Host;
  // The fake host supplies the local date, which the helper formats as day/month/two-digit year.
  Host.Date = {2026, 3, 5};
  EXPECT_EQ(TodayString(), "05/03/26");
  Host.Date = {2009, 12, 31};
  EXPECT_EQ(TodayString(), "31/12/09");
  // Only the last two digits of the year remain, so 2100 prints as 00.
  Host.Date = {2100, 1, 1};
  EXPECT_EQ(TodayString(), "01/01/00");
}

// The reversal moves whole UTF-8 sequences, so a two-byte é and a three-byte € come out intact in
// reversed order.
TEST(TextHelpers, ReverseString) {
  EXPECT_EQ(ReverseString(""), "");
  EXPECT_EQ(ReverseString("a"), "a");
  EXPECT_EQ(ReverseString("Kubelio"), "oilebuK");
  // Characters of several bytes stay whole.
  EXPECT_EQ(ReverseString("a\xC3\xA9z\xE2\x82\xAC"), "\xE2\x82\xACz\xC3\xA9" "a");
  // A stray continuation byte is moved on its own rather than glued to its neighbour.
  EXPECT_EQ(ReverseString("a\x80" "b"), "b\x80" "a");
}

// The text before the last separator is returned without the separator itself. Text without one
// comes back whole, and a lone separator leaves an empty string.
TEST(TextHelpers, CutAtLastChar) {
  EXPECT_EQ(CutAtLastChar("C:\\Games\\Kubelio\\game.exe", '\\'), "C:\\Games\\Kubelio");
  EXPECT_EQ(CutAtLastChar("/usr/games/kubelio", '/'), "/usr/games");
  EXPECT_EQ(CutAtLastChar("no separator", '/'), "no separator");
  EXPECT_EQ(CutAtLastChar("/", '/'), "");
  EXPECT_EQ(CutAtLastChar("", '/'), "");
}

// The separator handled here is '/', and only one trailing separator is removed per call.
TEST(PathHelpers, RemoveTrailingBackslashTakesOneSeparatorOnly) {
  EXPECT_EQ(RemoveTrailingBackslash("/home/ann/scores/"), "/home/ann/scores");
  EXPECT_EQ(RemoveTrailingBackslash("/home/ann/scores//"), "/home/ann/scores/");
  EXPECT_EQ(RemoveTrailingBackslash("/home/ann/scores"), "/home/ann/scores");
  EXPECT_EQ(RemoveTrailingBackslash(""), "");
  EXPECT_EQ(RemoveTrailingBackslash("/"), "");
}

// ProgramFolder(N) climbs N folders above the executable's folder and always ends in a separator.
// It stops at the root, so 5 levels from a three-folder path give /.
TEST(PathHelpers, ProgramFolderIsTheExecutablesFolderWithASeparator) {
  TFakeHost Host;
  Host.ExePath = "/opt/games/kubelio/kubelio";
  EXPECT_EQ(ProgramFolder(), "/opt/games/kubelio/");
  EXPECT_EQ(ProgramFolder(0), "/opt/games/kubelio/");
  EXPECT_EQ(ProgramFolder(1), "/opt/games/");
  EXPECT_EQ(ProgramFolder(2), "/opt/");
  EXPECT_EQ(ProgramFolder(5), "/");
  Host.ExePath = "/kubelio";
  EXPECT_EQ(ProgramFolder(), "/");
}

TEST(IntHelpers, MinAndMax) {
  EXPECT_EQ(IntMin(3, -4), -4);
  EXPECT_EQ(IntMin(-4, 3), -4);
  EXPECT_EQ(IntMax(3, -4), 3);
  EXPECT_EQ(IntMax(INT_MIN, INT_MAX), INT_MAX);
  EXPECT_EQ(IntMin(7, 7), 7);
}

// DivCeil rounds toward plus infinity and DivFloor toward minus infinity for both signs. For
// example, -1/16 has ceiling 0 and floor -1, whereas plain C++ division would truncate to 0.
TEST(IntHelpers, DivCeilAndDivFloorTurnPixelsIntoCells) {
  struct Case {
    int A, B, Ceil, Floor;
  };
  // The extremes must not overflow. INT_MAX/16 is about 134217727.9, giving a ceiling of 134217728
  // and a floor of 134217727, while INT_MIN divides exactly to -134217728.
  for (const Case& C : {Case{0, 16, 0, 0}, Case{1, 16, 1, 0}, Case{15, 16, 1, 0}, Case{16, 16, 1, 1},
                        Case{17, 16, 2, 1}, Case{319, 16, 20, 19}, Case{-1, 16, 0, -1},
                        Case{-15, 16, 0, -1}, Case{-16, 16, -1, -1}, Case{-17, 16, -1, -2},
                        Case{-32, 16, -2, -2}, Case{INT_MAX, 16, 134217728, 134217727},
                        Case{INT_MIN, 16, -134217728, -134217728}}) {
    EXPECT_EQ(DivCeil(C.A, C.B), C.Ceil) << C.A << " / " << C.B;
    EXPECT_EQ(DivFloor(C.A, C.B), C.Floor) << C.A << " / " << C.B;
  }
}

// A zero divisor or a zero count raises the library's Exception rather than crashing.
TEST(IntHelpers, DivisionByZeroRaisesInsteadOfCrashing) {
  EXPECT_THROW(DivCeil(5, 0), Exception);
  EXPECT_THROW(DivFloor(5, 0), Exception);
  EXPECT_THROW(WrapAdd(1, 1, 0, 0), Exception);
}

TEST(IntHelpers, WrapAdd) {
  struct Case {
    int Value, Delta, Low, Count, Expected;
  };
  // The result stays between Low and Low+Count-1, wrapping the way floor division does. For
  // example, 0 minus 9 in 0..3 is -9, which wraps to 3, and 5 minus 1 in 5..7 wraps to 7.
  for (const Case& C : {Case{3, 1, 0, 4, 0}, Case{0, -1, 0, 4, 3}, Case{1, 1, 0, 4, 2},
                        Case{2, -1, 0, 4, 1}, Case{0, 0, 0, 4, 0}, Case{0, -9, 0, 4, 3},
                        Case{3, 6, 0, 4, 1}, Case{5, -1, 5, 3, 7}, Case{1, -3, 0, 4, 2}})
    EXPECT_EQ(WrapAdd(C.Value, C.Delta, C.Low, C.Count), C.Expected)
        << C.Value << " + " << C.Delta << " low " << C.Low << " count " << C.Count;
}

// The results match halving each size with truncation toward zero before subtracting. So 161 and
// 192 give 96-80=16, and -3 and 0 give 0-(-1)=1.
TEST(IntHelpers, CenterOffsetTruncatesEachHalf) {
  EXPECT_EQ(CenterOffset(160, 192), 16);
  EXPECT_EQ(CenterOffset(161, 192), 16);
  EXPECT_EQ(CenterOffset(160, 193), 16);
  EXPECT_EQ(CenterOffset(3, 4), 1);
  EXPECT_EQ(CenterOffset(200, 100), -50);
  EXPECT_EQ(CenterOffset(-3, 0), 1);
}

// Rectangles are half-open: Left and Top lie inside, Right and Bottom outside, and a default empty
// rectangle contains no point.
TEST(RectHelpers, PointInRectExcludesRightAndBottomEdges) {
  const TRect R{10, 20, 30, 40};
  EXPECT_TRUE(PointInRect({10, 20}, R));
  EXPECT_TRUE(PointInRect({29, 39}, R));
  EXPECT_FALSE(PointInRect({30, 25}, R));
  EXPECT_FALSE(PointInRect({15, 40}, R));
  EXPECT_FALSE(PointInRect({9, 25}, R));
  EXPECT_FALSE(PointInRect({15, 19}, R));
  EXPECT_FALSE(PointInRect({0, 0}, TRect{}));
}

// Unlike PointInRect, touching counts here, so shared edges and corners meet, while a one-pixel
// gap does not.
TEST(RectHelpers, RectsMeetCountsSharedEdgesAndCorners) {
  const TRect A{0, 0, 10, 10};
  EXPECT_TRUE(RectsMeet(A, {5, 5, 15, 15}));
  EXPECT_TRUE(RectsMeet(A, {10, 0, 20, 10})) << "sharing the right edge";
  EXPECT_TRUE(RectsMeet(A, {0, 10, 10, 20})) << "sharing the bottom edge";
  EXPECT_TRUE(RectsMeet(A, {10, 10, 20, 20})) << "sharing a corner";
  EXPECT_TRUE(RectsMeet(A, {2, 2, 4, 4})) << "one inside the other";
  EXPECT_FALSE(RectsMeet(A, {11, 0, 20, 10}));
  EXPECT_FALSE(RectsMeet(A, {0, 11, 10, 20}));
  EXPECT_FALSE(RectsMeet(A, {-20, 0, -1, 10}));
  EXPECT_FALSE(RectsMeet(A, {0, -20, 10, -1}));
}

// For a 30x21 picture, centring takes (100-30)/2=35 and (60-21)/2=19, truncated, giving 35..65 and
// 19..40. A 140x80 picture gets -20,-10, so it overhangs both sides equally.
TEST(RectHelpers, PlacePictureStretchesCentresOrKeepsTheCorner) {
  struct TCase {
    bool Stretch, Center;
    int Width, Height;
    TRect Expected;
  };
  // A client area of 100 by 60.
  const TCase Cases[] = {
      {true, false, 30, 20, {0, 0, 100, 60}},     // stretched over the whole area
      {true, true, 300, 200, {0, 0, 100, 60}},    // stretching wins over centring
      {false, true, 30, 21, {35, 19, 65, 40}},    // odd leftovers lose their half pixel
      {false, true, 140, 80, {-20, -10, 120, 70}},  // a larger picture overhangs evenly
      {false, false, 140, 80, {0, 0, 140, 80}},   // the corner keeps the picture's size
  };
  for (const TCase& C : Cases) {
    const TRect R = PlacePicture(100, 60, C.Width, C.Height, C.Stretch, C.Center);
    EXPECT_EQ(R, C.Expected) << C.Width << "x" << C.Height << " stretch " << C.Stretch << " centre " << C.Center;
  }
}

// RefreshCursor reads the pointer position and sets it back unchanged, which the fake host records
// as one move to the same point.
TEST(CursorHelpers, RefreshCursorPutsThePointerWhereItIs) {
  TFakeHost Host;
  Host.CursorX = 321;
  Host.CursorY = 54;
  RefreshCursor();
  ASSERT_EQ(Host.CursorMoves.size(), 1u);
  EXPECT_EQ(Host.CursorMoves[0], std::make_pair(321, 54));
}

}  // namespace
