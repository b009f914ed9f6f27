#pragma once
// The autoplayer's judgement: where the falling brick should go. It looks at the well
// as the player sees it (settled cells and pre-filled cells) and rates every frame and
// column the brick can reach with a few classic measures of a tidy stack: how high the
// brick lands, how many of its cells leave with cleared rows, how ragged the rows and
// columns are, covered holes and deep wells.
#include <array>
#include <cstdint>

namespace autoplay {

constexpr int WellColumns = 10;
constexpr int WellRows = 20;

// The well, row 0 at the top: 0 empty, 1 settled cell, 2 pre-filled cell.
using TWell = std::array<std::array<uint8_t, WellColumns>, WellRows>;

// The four frames of one brick type, as cells of a square of Size cells.
struct TBrickShape {
  int Size = 0;
  // [frame][row][column]
  std::array<std::array<std::array<bool, 4>, 4>, 4> Solid{};
};

// Where the brick's frame should end: its top-left cell's column and the frame.
struct TPlacement {
  bool Found = false;
  int Frame = 0;
  int Col = 0;
  int Row = 0;  // the row it comes to rest at
  double Rating = 0;
};

// The brick as it falls: its shape, the frame and top-left cell it has now, and how
// frames follow each other when the rotate command turns it.
struct TBrickState {
  const TBrickShape* Shape = nullptr;
  int Frame = 0;
  int Col = 0;
  int Row = 0;
  bool Clockwise = true;
  // Bit f set: frame f may be aimed at (a brick that refused to turn keeps its frame).
  unsigned AllowedFrames = 0xF;
  // Added to the rating for every row the placement clears.
  double LineBonus = 0;
};

// True when the shape in Frame with its top-left cell at (Col, Row) meets a wall, the
// floor or a filled cell. Rows above the well are free.
bool Collides(const TWell& Well, const TBrickShape& Shape, int Frame, int Col, int Row);

// The best placement the brick can reach from where it is; Found is false when it can
// reach none (the well is too full around it).
TPlacement BestPlacement(const TWell& Well, const TBrickState& Brick);

// The rating of Well after the brick has settled at Placement (higher is better);
// exposed for tests.
double RatePlacement(const TWell& Well, const TBrickShape& Shape, int Frame, int Col, int Row,
                     double LineBonus = 0);

}  // namespace autoplay
