#include "game/LandingSpot.h"

#include <cmath>

#include "game/BoardForm.h"
#include "game/GameSettings.h"
#include "game/GameState.h"

namespace {

int FloorDiv(int A, int B) { return static_cast<int>(std::floor(static_cast<double>(A) / B)); }
int CeilDiv(int A, int B) { return static_cast<int>(std::ceil(static_cast<double>(A) / B)); }

// Halfway between the brick's colour and white: bright on the dark board, yet of the
// brick's own kind.
TColor OutlineColour(TColor Brick) {
  return RGB((RedOf(Brick) + 255) / 2, (GreenOf(Brick) + 255) / 2, (BlueOf(Brick) + 255) / 2);
}

}  // namespace

std::optional<TPoint> LandingPlace(const TGameForm& Form) {
  const TSprite* Brick = Form.CurrentBrick();
  if (!Brick) return std::nullopt;
  const int Frame = Form.BrickFrame();
  const TBoardModel& Model = Form.Model();
  const int Left = Brick->Left(), Pending = Model.Motion().PendingMoves;
  // A drop first aligns the brick with the next whole row below.
  const int Row = CeilDiv(Brick->Top(), CellSize);
  // Sideways travel ends on the column it is heading for, or where the way is blocked.
  // Between two columns the brick counts as being in the one it is moving into; each
  // pending move beyond that is one more column.
  int Col = FloorDiv(Left, CellSize), Target = Col + Pending;
  if (Left % CellSize != 0) {
    if (Pending > 0) Col = CeilDiv(Left, CellSize);
    Target = Pending > 0 ? Col + Pending - 1 : Pending < 0 ? Col + Pending + 1 : Col;
  }
  if (Model.Collides(Col, Row, Frame)) return std::nullopt;
  const int Step = Target < Col ? -1 : 1;
  while (Col != Target && !Model.Collides(Col + Step, Row, Frame)) Col += Step;
  int Rest = Row;
  while (!Model.Collides(Col, Rest + 1, Frame)) ++Rest;
  return TPoint{Col, Rest};
}

TLandingSpot::TLandingSpot(TGameForm& Form) : TSprite(&Form), FForm(Form) {
  Name = "LandingSpotSprite";
  SetVisible(false);
  FShownType = 0;  // so that the blank picture is made below
  // Clicks go through to the board and the brick beneath.
  Enabled = false;
  Animation().SetFrameCount(1);
  Animation().CurrentFrame = 0;
  Animation().Delay = -1;
  SetPicture(TBitmap(CellSize, CellSize, clBlack));
  SetTransparent(true);
  ShowBlank();
  OnPerform = [this](TObject*) { Follow(); };
}

void TLandingSpot::ShowBlank() {
  if (FShownType == -1) return;
  FShownType = FShownFrame = -1;
  // The outline goes at once: the blank picture is smaller than the shape was.
  if (Visible()) EraseImage();
  TBitmap Mask(CellSize, CellSize, clWhite);
  Mask.Monochrome = true;
  SetBounds(Left(), Top(), CellSize, CellSize);
  SetPicture(TBitmap(CellSize, CellSize, clBlack));
  SetMask(Mask);
}

void TLandingSpot::Follow() {
  const TSprite* Brick = FForm.CurrentBrick();
  const std::optional<TPoint> Place =
      GameSettings().ShowLandingSpot && Brick && Brick->Visible() && !FForm.Settling ? LandingPlace(FForm) : std::nullopt;
  // The sprite stays on the board while the setting is on, so that the board's frame
  // loop keeps it following; without a place it shows nothing.
  if (!Place) return ShowBlank();
  ShowShape(FForm.CurrentType(), FForm.BrickFrame());
  SetBounds(Place->X * CellSize, Place->Y * CellSize, Width(), Height());
}

void TLandingSpot::ShowShape(int Type, int Frame) {
  if (Type == FShownType && Frame == FShownFrame) return;
  FShownType = Type;
  FShownFrame = Frame;
  const int Cells = BrickCells(Type), Side = Cells * CellSize;
  const TColor Colour = OutlineColour(FForm.CellImage(Type)->Picture().Bitmap().Pixel(CellSize / 2, CellSize / 2));
  TBitmap Picture(Side, Side, clBlack);
  TBitmap Mask(Side, Side, clWhite);
  Mask.Monochrome = true;
  auto Solid = [&](int I, int J) {
    return I >= 0 && J >= 0 && I < Cells && J < Cells && BrickCellSolid(Type, Frame, I, J);
  };
  auto Line = [&](const TRect& R) {
    Picture.Fill(R, Colour);
    Mask.Fill(R, clBlack);
  };
  // The outline of the whole shape, two pixels wide, inside its cells: where a solid
  // cell meets an empty one (or the frame's edge).
  constexpr int W = 2;
  for (int J = 0; J < Cells; ++J)
    for (int I = 0; I < Cells; ++I) {
      if (!Solid(I, J)) continue;
      const int X = I * CellSize, Y = J * CellSize;
      if (!Solid(I - 1, J)) Line(Bounds(X, Y, W, CellSize));
      if (!Solid(I + 1, J)) Line(Bounds(X + CellSize - W, Y, W, CellSize));
      if (!Solid(I, J - 1)) Line(Bounds(X, Y, CellSize, W));
      if (!Solid(I, J + 1)) Line(Bounds(X, Y + CellSize - W, CellSize, W));
    }
  SetBounds(Left(), Top(), Side, Side);
  SetPicture(Picture);
  SetMask(Mask);
}
