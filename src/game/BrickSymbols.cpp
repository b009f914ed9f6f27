/*
 * Rebuilds the seven brick sprites and small cell images from program resources, optionally
 * stamping each kind's symbol onto every solid cell. Each symbol gets a monochrome mask made from
 * its own picture, and Stamp copies it through that mask into one cell-sized square.
 */
#include "game/BrickSymbols.h"

#include <string>

#include "game/BoardForm.h"
#include "gfx/MaskedImage.h"
#include "gfx/Picture.h"
#include "gfx/Sprite.h"
#include "support/SysUtils.h"

namespace {

TBitmap LoadBitmap(const std::string& Name) {
  TPicture Picture;
  // A missing resource raises an exception naming it instead of yielding an empty picture.
  if (!Picture.LoadFromResource(Name)) throw Exception("The picture \"" + Name + "\" is missing from the program.");
  return Picture.Bitmap();
}

// The symbol and its mask (white where it is see-through).
struct TSymbol {
  TBitmap Picture, Mask;
};

TSymbol LoadSymbol(int Type) {
  TSymbol S{LoadBitmap("BrickSymbol" + std::to_string(Type)), {}};
  S.Mask = TBitmap(S.Picture.Width(), S.Picture.Height(), clWhite);
  S.Mask.Monochrome = true;
  for (int Y = 0; Y < S.Picture.Height(); ++Y)
    for (int X = 0; X < S.Picture.Width(); ++X)
      if (S.Picture.Pixel(X, Y) != clBlack) S.Mask.SetPixel(X, Y, clBlack);
  return S;
}

void Stamp(TBitmap& Target, int X, int Y, const TSymbol& Symbol) {
  const TRect Source = Bounds(0, 0, CellSize, CellSize), Square = Bounds(X, Y, CellSize, CellSize);
  CopyBitmapMasked(Target, Square, Symbol.Mask, Source, Symbol.Picture, Source);
}

}  // namespace

void ApplyBrickSymbols(TGameForm& Form, bool WithSymbols) {
  for (int Type = 0; Type < 7; ++Type) {
    TBitmap Brick = LoadBitmap("SpriteBrickType" + std::to_string(Type));
    TBitmap Cell = LoadBitmap("SmallType" + std::to_string(Type + 1));
    if (WithSymbols) {
      const TSymbol Symbol = LoadSymbol(Type);
      const int Cells = BrickCells(Type), Side = Cells * CellSize;
      // The sprite holds the four frames side by side; for kind 5 (4 cells, Side 64), frame 2's
      // cell (1, 3) lands at x 144, y 48.
      for (int Frame = 0; Frame < 4; ++Frame)
        for (int J = 0; J < Cells; ++J)
          for (int I = 0; I < Cells; ++I)
            if (BrickCellSolid(Type, Frame, I, J)) Stamp(Brick, Frame * Side + I * CellSize, J * CellSize, Symbol);
      Stamp(Cell, 0, 0, Symbol);
    }
    // The masks stay: a symbol lies inside solid cells only.
    Form.BrickSprite(Type)->Picture().Assign(Brick);
    Form.CellImage(Type)->Picture().Assign(Cell);
  }
}
