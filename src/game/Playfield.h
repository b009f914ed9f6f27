#pragma once
// The logical well: 10 columns by 20 rows recording which cells settled bricks hold.
// It draws nothing; the board model owns it, and the board's form draws what it holds.
//
// Cell operations take (Col, Row) with Row 0 at the top, as the board's pixel rows;
// row operations take a Line counted from the bottom (Row = 19 - Line). Cell values:
// 0 empty, 1 a settled brick's cell, 2 a cell pre-filled for a Clean round; any
// non-zero value is occupied.
#include <array>
#include <cstdint>

#include "support/Classes.h"

class TPlayfield : public TObject {
 public:
  static constexpr int Cols = 10;
  static constexpr int Rows = 20;

  TPlayfield() = default;
  TPlayfield(const TPlayfield&) = delete;
  TPlayfield& operator=(const TPlayfield&) = delete;

  // Outside the grid a read answers empty and a write does nothing.
  bool Occupied(int Col, int Row) const;
  void SetOccupied(int Col, int Row, bool Value);
  uint8_t CellValue(int Col, int Row) const;
  void SetCellValue(int Col, int Row, uint8_t Value);

  // Row operations go through the cell operations, so a line outside 0..19 reads
  // empty and takes no writes.
  void ClearRow(int Line);
  // Clears ToLine, copies FromLine's values into it, then clears FromLine (so moving a
  // row onto itself empties it).
  void MoveRow(int ToLine, int FromLine);
  void Clear();
  bool RowFull(int Line) const;
  bool RowUsed(int Line) const;
  // No pre-filled cell is left.
  bool IsCleaned() const;

 private:
  // Column by column: the cell (Col, Row) is byte Col * 20 + Row.
  std::array<uint8_t, Cols * Rows> FCells{};
  static bool Inside(int Col, int Row);
};
