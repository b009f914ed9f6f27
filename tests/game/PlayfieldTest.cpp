/*
 * Checks TPlayfield, the 10 by 20 grid of cell values, in which 0 is empty, 1 is a settled cell
 * and 2 a pre-filled one, as the tests use them. Cells are addressed by column and row with row 0
 * at the top, while the row operations count lines from the bottom. Reads outside the grid give
 * empty and writes there are dropped. IsCleaned reports whether no pre-filled cell remains.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/Playfield.h"

namespace {

using TCells = std::array<uint8_t, 200>;

TCells Snapshot(const TPlayfield& Field) {
  // Stored column by column at Col * 20 + Row, so the array covers all 200 cells.
  TCells Cells{};
  for (int Col = 0; Col < 10; ++Col)
    for (int Row = 0; Row < 20; ++Row) Cells[Col * 20 + Row] = Field.CellValue(Col, Row);
  return Cells;
}

void FillLine(TPlayfield& Field, int Line, uint8_t Value) {
  for (int Col = 0; Col < 10; ++Col) Field.SetCellValue(Col, 19 - Line, Value);
}

TEST(Playfield, AFreshGridIsEmptyAndClean) {
  TPlayfield Field;
  EXPECT_EQ(Snapshot(Field), TCells{});
  for (int Line = 0; Line < 20; ++Line) {
    EXPECT_FALSE(Field.RowUsed(Line)) << Line;
    EXPECT_FALSE(Field.RowFull(Line)) << Line;
  }
  EXPECT_TRUE(Field.IsCleaned());
}

TEST(Playfield, LinesCountFromTheBottom) {
  TPlayfield Field;
  Field.SetOccupied(3, 19, true);
  EXPECT_TRUE(Field.RowUsed(0));
  EXPECT_FALSE(Field.RowUsed(19));
  Field.SetOccupied(9, 0, true);
  EXPECT_TRUE(Field.RowUsed(19));
  // Marking a cell occupied stores the settled value 1.
  EXPECT_EQ(Field.CellValue(9, 0), 1);
  Field.SetOccupied(9, 0, false);
  EXPECT_FALSE(Field.RowUsed(19));
}

TEST(Playfield, OutsideTheGridReadsEmptyAndTakesNoWrites) {
  TPlayfield Field;
  // Every cell of the grid holds a distinct value, so a write that lands in a
  // neighbouring column or row shows.
  for (int Col = 0; Col < 10; ++Col)
    for (int Row = 0; Row < 20; ++Row) Field.SetCellValue(Col, Row, static_cast<uint8_t>(Col * 20 + Row + 1));
  const TCells Before = Snapshot(Field);
  struct Cell {
    int Col, Row;
  };
  for (const Cell& C : {Cell{-1, 0}, Cell{10, 0}, Cell{0, 20}, Cell{0, -1}, Cell{9, 20}, Cell{-1, 19},
                        Cell{10, -1}, Cell{1000, 5}, Cell{-20, 20}}) {
    EXPECT_FALSE(Field.Occupied(C.Col, C.Row)) << C.Col << "," << C.Row;
    EXPECT_EQ(Field.CellValue(C.Col, C.Row), 0) << C.Col << "," << C.Row;
    Field.SetCellValue(C.Col, C.Row, 7);
    Field.SetOccupied(C.Col, C.Row, true);
  }
  EXPECT_EQ(Snapshot(Field), Before);
  // Row operations on lines outside the grid read empty and change nothing.
  EXPECT_FALSE(Field.RowUsed(20));
  EXPECT_FALSE(Field.RowUsed(-1));
  Field.ClearRow(20);
  Field.ClearRow(-1);
  EXPECT_EQ(Snapshot(Field), Before);
}

TEST(Playfield, FullAndUsedRows) {
  TPlayfield Field;
  for (int Col = 0; Col < 9; ++Col) Field.SetCellValue(Col, 19, Col % 2 ? 1 : 2);
  EXPECT_TRUE(Field.RowUsed(0));
  EXPECT_FALSE(Field.RowFull(0)) << "one cell still empty";
  Field.SetCellValue(9, 19, 1);
  // Value 1 in the odd columns and 2 in the even ones shows that both values fill a cell.
  EXPECT_TRUE(Field.RowFull(0)) << "settled and pre-filled cells both count";
  Field.SetCellValue(0, 19, 0);
  EXPECT_FALSE(Field.RowFull(0));
}

TEST(Playfield, MoveRowKeepsTheValuesAndEmptiesTheSource) {
  TPlayfield Field;
  FillLine(Field, 5, 1);
  Field.SetCellValue(4, 19 - 5, 2);
  Field.SetCellValue(6, 19 - 5, 0);
  FillLine(Field, 2, 1);
  Field.MoveRow(2, 5);
  EXPECT_FALSE(Field.RowUsed(5));
  EXPECT_EQ(Field.CellValue(4, 17), 2);
  EXPECT_EQ(Field.CellValue(6, 17), 0) << "the target was cleared before the copy";
  EXPECT_EQ(Field.CellValue(0, 17), 1);
  EXPECT_FALSE(Field.IsCleaned()) << "the pre-filled cell moved with its row";
}

TEST(Playfield, MovingARowOntoItselfEmptiesIt) {
  TPlayfield Field;
  FillLine(Field, 7, 2);
  Field.MoveRow(7, 7);
  EXPECT_FALSE(Field.RowUsed(7));
  EXPECT_TRUE(Field.IsCleaned());
}

TEST(Playfield, MovingFromOrToALineOutsideTheGrid) {
  TPlayfield Field;
  FillLine(Field, 0, 1);
  FillLine(Field, 19, 1);
  Field.MoveRow(20, 0);
  EXPECT_FALSE(Field.RowUsed(0)) << "the source is cleared even though the target is outside";
  Field.MoveRow(19, 20);
  EXPECT_FALSE(Field.RowUsed(19)) << "an outside source copies empty cells";
}

TEST(Playfield, CleanedOnceTheLastPrefilledCellIsGone) {
  TPlayfield Field;
  Field.SetCellValue(0, 0, 2);
  Field.SetCellValue(9, 19, 2);
  Field.SetCellValue(5, 10, 1);
  EXPECT_FALSE(Field.IsCleaned());
  Field.ClearRow(0);
  EXPECT_FALSE(Field.IsCleaned());
  Field.SetOccupied(0, 0, true);  // a settled cell over a pre-filled one replaces it
  EXPECT_EQ(Field.CellValue(0, 0), 1);
  EXPECT_TRUE(Field.IsCleaned());
  Field.SetCellValue(3, 3, 2);
  Field.Clear();
  EXPECT_TRUE(Field.IsCleaned());
  EXPECT_EQ(Snapshot(Field), TCells{});
}

}  // namespace
