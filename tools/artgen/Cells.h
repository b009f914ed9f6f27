#pragma once
// The bricks' cells: the seven brick colours, the pre-filled cell's colour, the shapes
// of every brick frame, and the bevelled 16 by 16 cell picture shared by the falling
// bricks and the settled cells (so a brick does not change its look when it settles).
#include <array>
#include <string>

#include "ArtImage.h"

namespace art {

constexpr int CellSize = 16;

struct TBrickKind {
  int Cells;        // frame side in cells
  TRgb Colour;      // the dominant colour
  std::array<std::string, 4> Frames;  // rows top to bottom, blank separated, '#' solid
};

// Brick types 0 to 6.
const std::array<TBrickKind, 7>& BrickKinds();
// The pre-filled cell of the Clean rounds.
TRgb PrefilledColour();

// Whether cell (I, J) of a frame written as in TBrickKind::Frames is solid.
bool FrameCellSolid(const std::string& Frame, int I, int J);

// One cell: dark rim, light bevel at the top and left, dark bevel at the bottom and
// right, a glowing face and a small highlight. Opaque everywhere and never pure black.
TImage CellPicture(TRgb Colour, bool Prefilled = false);

}  // namespace art
