/*
 * Keeps the well as one byte per cell and checks the bounds on every access. The row operations
 * sit on top of the cell accessors and turn each bottom-counted line into a top-counted row first.
 */
#include "game/Playfield.h"

namespace {

constexpr uint8_t PrefilledCell = 2;

int RowOfLine(int Line) { return TPlayfield::Rows - 1 - Line; }

}  // namespace

bool TPlayfield::Inside(int Col, int Row) { return Col >= 0 && Col < Cols && Row >= 0 && Row < Rows; }

bool TPlayfield::Occupied(int Col, int Row) const { return CellValue(Col, Row) != 0; }

void TPlayfield::SetOccupied(int Col, int Row, bool Value) { SetCellValue(Col, Row, Value ? 1 : 0); }

uint8_t TPlayfield::CellValue(int Col, int Row) const {
  return Inside(Col, Row) ? FCells[Col * Rows + Row] : 0;
}

void TPlayfield::SetCellValue(int Col, int Row, uint8_t Value) {
  if (Inside(Col, Row)) FCells[Col * Rows + Row] = Value;
}

void TPlayfield::ClearRow(int Line) {
  for (int Col = 0; Col < Cols; ++Col) SetCellValue(Col, RowOfLine(Line), 0);
}

void TPlayfield::MoveRow(int ToLine, int FromLine) {
  ClearRow(ToLine);
  // The copy goes through CellValue, so a moved pre-filled cell keeps its value 2.
  for (int Col = 0; Col < Cols; ++Col)
    SetCellValue(Col, RowOfLine(ToLine), CellValue(Col, RowOfLine(FromLine)));
  ClearRow(FromLine);
}

void TPlayfield::Clear() {
  for (int Line = 0; Line < Rows; ++Line) ClearRow(Line);
}

bool TPlayfield::RowFull(int Line) const {
  for (int Col = 0; Col < Cols; ++Col)
    if (!Occupied(Col, RowOfLine(Line))) return false;
  return true;
}

bool TPlayfield::RowUsed(int Line) const {
  for (int Col = 0; Col < Cols; ++Col)
    if (Occupied(Col, RowOfLine(Line))) return true;
  return false;
}

// Settled cells (value 1) do not count here; only the value 2 keeps the board uncleaned.
bool TPlayfield::IsCleaned() const {
  for (int Col = 0; Col < Cols; ++Col)
    for (int Row = 0; Row < Rows; ++Row)
      if (CellValue(Col, Row) == PrefilledCell) return false;
  return true;
}
