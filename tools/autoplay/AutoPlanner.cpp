#include "AutoPlanner.h"

#include <algorithm>
#include <limits>

namespace autoplay {

namespace {

bool Filled(const TWell& Well, int Col, int Row) {
  // Walls and floor count as filled; rows above the well as empty.
  if (Col < 0 || Col >= WellColumns || Row >= WellRows) return true;
  if (Row < 0) return false;
  return Well[Row][Col] != 0;
}

// The frames the brick passes through when it is turned from From to To, not
// counting From.
int TurnsNeeded(int From, int To, bool Clockwise) {
  return Clockwise ? (To - From + 4) % 4 : (From - To + 4) % 4;
}

int NextFrame(int Frame, bool Clockwise) { return Clockwise ? (Frame + 1) % 4 : (Frame + 3) % 4; }

// Can the brick be turned to Frame and slid to Col near its present row? The brick
// keeps falling while it turns and slides, so the path is tested on two rows.
bool Reachable(const TWell& Well, const TBrickState& Brick, int Frame, int Col) {
  const TBrickShape& Shape = *Brick.Shape;
  int F = Brick.Frame;
  for (int Turn = TurnsNeeded(Brick.Frame, Frame, Brick.Clockwise); Turn > 0; --Turn) {
    F = NextFrame(F, Brick.Clockwise);
    if (Collides(Well, Shape, F, Brick.Col, Brick.Row) || Collides(Well, Shape, F, Brick.Col, Brick.Row + 1))
      return false;
  }
  const int Step = Col < Brick.Col ? -1 : 1;
  for (int C = Brick.Col; C != Col + Step; C += Step) {
    if (Collides(Well, Shape, Frame, C, Brick.Row) || Collides(Well, Shape, Frame, C, Brick.Row + 1))
      return false;
  }
  return true;
}

int RowTransitions(const TWell& W) {
  int Count = 0;
  for (int R = 0; R < WellRows; ++R) {
    bool Prev = true;  // the left wall
    for (int C = 0; C <= WellColumns; ++C) {
      const bool Cur = Filled(W, C, R);
      if (Cur != Prev) ++Count;
      Prev = Cur;
    }
  }
  return Count;
}

int ColumnTransitions(const TWell& W) {
  int Count = 0;
  for (int C = 0; C < WellColumns; ++C) {
    bool Prev = false;  // open sky above the well
    for (int R = 0; R <= WellRows; ++R) {
      const bool Cur = Filled(W, C, R);
      if (Cur != Prev) ++Count;
      Prev = Cur;
    }
  }
  return Count;
}

int Holes(const TWell& W) {
  int Count = 0;
  for (int C = 0; C < WellColumns; ++C) {
    bool Covered = false;
    for (int R = 0; R < WellRows; ++R) {
      if (W[R][C])
        Covered = true;
      else if (Covered)
        ++Count;
    }
  }
  return Count;
}

// Filled cells piled above pre-filled cells, column by column: a Clean round is won by
// digging down to them, not by burying them.
int BuriedPrefilled(const TWell& W) {
  int Count = 0;
  for (int C = 0; C < WellColumns; ++C) {
    int Above = 0;
    for (int R = 0; R < WellRows; ++R) {
      if (W[R][C] == 2)
        Count += Above;
      else if (W[R][C])
        ++Above;
    }
  }
  return Count;
}

// Empty cells with filled neighbours left and right, each run of them counted as
// 1 + 2 + ... + its depth, so that one deep well weighs more than two shallow ones.
int WellSums(const TWell& W) {
  int Sum = 0;
  for (int C = 0; C < WellColumns; ++C) {
    int Depth = 0;
    for (int R = 0; R < WellRows; ++R) {
      if (!W[R][C] && Filled(W, C - 1, R) && Filled(W, C + 1, R)) {
        ++Depth;
        Sum += Depth;
      } else {
        Depth = 0;
      }
    }
  }
  return Sum;
}

}  // namespace

bool Collides(const TWell& Well, const TBrickShape& Shape, int Frame, int Col, int Row) {
  for (int J = 0; J < Shape.Size; ++J)
    for (int I = 0; I < Shape.Size; ++I)
      if (Shape.Solid[Frame][J][I] && Filled(Well, Col + I, Row + J)) return true;
  return false;
}

double RatePlacement(const TWell& Well, const TBrickShape& Shape, int Frame, int Col, int Row, double LineBonus) {
  TWell W = Well;
  int Top = WellRows, Bottom = -1, AboveWell = 0;
  for (int J = 0; J < Shape.Size; ++J)
    for (int I = 0; I < Shape.Size; ++I) {
      if (!Shape.Solid[Frame][J][I]) continue;
      const int R = Row + J;
      Top = std::min(Top, R);
      Bottom = std::max(Bottom, R);
      if (R < 0)
        ++AboveWell;
      else
        W[R][Col + I] = 3;  // marks the brick's own cells until the rows are cleared
    }
  // Clear the full rows, counting the brick's cells and the pre-filled cells that go.
  int Lines = 0, BrickCellsGone = 0, PrefilledGone = 0;
  for (int R = WellRows - 1; R >= 0;) {
    const bool Full = std::all_of(W[R].begin(), W[R].end(), [](uint8_t V) { return V != 0; });
    if (!Full) {
      --R;
      continue;
    }
    ++Lines;
    for (int C = 0; C < WellColumns; ++C) {
      if (W[R][C] == 2) ++PrefilledGone;
      if (W[R][C] == 3) ++BrickCellsGone;
    }
    for (int K = R; K > 0; --K) W[K] = W[K - 1];
    W[0].fill(0);
  }
  const double LandingHeight = WellRows - (Top + Bottom) / 2.0;
  double Rating = LineBonus * Lines - LandingHeight + Lines * BrickCellsGone - RowTransitions(W) - ColumnTransitions(W) -
                  4.0 * Holes(W) - WellSums(W) + 8.0 * PrefilledGone - 0.5 * BuriedPrefilled(W);
  // A brick left sticking out above the well ends the game.
  if (AboveWell > 0 && Lines == 0) Rating -= 10000;
  return Rating;
}

TPlacement BestPlacement(const TWell& Well, const TBrickState& Brick) {
  TPlacement Best;
  Best.Rating = -std::numeric_limits<double>::infinity();
  const TBrickShape& Shape = *Brick.Shape;
  for (int Frame = 0; Frame < 4; ++Frame) {
    if (!(Brick.AllowedFrames & (1u << Frame))) continue;
    for (int Col = -Shape.Size + 1; Col < WellColumns; ++Col) {
      if (Collides(Well, Shape, Frame, Col, Brick.Row)) continue;
      if (!Reachable(Well, Brick, Frame, Col)) continue;
      int Row = Brick.Row;
      while (!Collides(Well, Shape, Frame, Col, Row + 1)) ++Row;
      const double Rating = RatePlacement(Well, Shape, Frame, Col, Row, Brick.LineBonus);
      if (Rating > Best.Rating) Best = {true, Frame, Col, Row, Rating};
    }
  }
  return Best;
}

}  // namespace autoplay
