// The falling bricks and the settled cells. The game reads a brick's shape from its
// picture: a cell is solid where the picture is not pure black one pixel inside the
// cell's top left corner, so empty cells stay pure black and solid cells are never
// black there.
#include <stdexcept>
#include <string>

#include "Cells.h"
#include "Painters.h"

namespace art {

namespace {

std::string BrickName(int Type) { return "SpriteBrickType" + std::to_string(Type); }

TImage BrickPicture(const TBrickKind& Kind) {
  const int Side = Kind.Cells * CellSize;
  TImage Picture(4 * Side, Side);
  const TImage Cell = CellPicture(Kind.Colour);
  for (int F = 0; F < 4; ++F)
    for (int J = 0; J < Kind.Cells; ++J)
      for (int I = 0; I < Kind.Cells; ++I)
        if (FrameCellSolid(Kind.Frames[F], I, J)) Picture.Draw(Cell, F * Side + I * CellSize, J * CellSize);
  return Picture;
}

}  // namespace

void DrawBricks(TOutput& Out) {
  const auto& Kinds = BrickKinds();
  for (int Type = 0; Type < 7; ++Type) Out.Png(BrickName(Type), BrickPicture(Kinds[Type]));
  for (int Type = 0; Type < 7; ++Type) Out.Png("SmallType" + std::to_string(Type + 1), CellPicture(Kinds[Type].Colour));
  Out.Png("SmallType8", CellPicture(PrefilledColour(), true));
}

void CheckBrickShapes(const TOutput& Out) {
  const auto& Kinds = BrickKinds();
  for (int Type = 0; Type < 7; ++Type) {
    const std::string Path = Out.Folder() + "/spritebricktype" + std::to_string(Type) + ".png";
    cairo_surface_t* Png = cairo_image_surface_create_from_png(Path.c_str());
    if (cairo_surface_status(Png) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(Png);
      throw std::runtime_error("cannot read back " + Path);
    }
    const TBrickKind& Kind = Kinds[Type];
    const int FrameWidth = Kind.Cells * CellSize;
    const int Width = cairo_image_surface_get_width(Png), Height = cairo_image_surface_get_height(Png);
    const unsigned char* Data = cairo_image_surface_get_data(Png);
    const int Stride = cairo_image_surface_get_stride(Png);
    std::string Problem;
    if (Width != 4 * FrameWidth || Height != FrameWidth) Problem = "wrong size";
    for (int F = 0; F < 4 && Problem.empty(); ++F)
      for (int J = 0; J < Kind.Cells; ++J)
        for (int I = 0; I < Kind.Cells; ++I) {
          const int X = F * FrameWidth + I * CellSize + 1, Y = J * CellSize + 1;
          const unsigned char* P = Data + Y * Stride + X * 4;
          const bool Black = P[0] == 0 && P[1] == 0 && P[2] == 0;
          if (Black == FrameCellSolid(Kind.Frames[F], I, J))
            Problem = "frame " + std::to_string(F) + " cell " + std::to_string(I) + "," + std::to_string(J);
        }
    cairo_surface_destroy(Png);
    if (!Problem.empty()) throw std::runtime_error(BrickName(Type) + " does not give its shape: " + Problem);
  }
}

}  // namespace art
