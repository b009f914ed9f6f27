// The program icon, with transparency, at every size the desktop asks for (16 to 256
// pixels), and the two glyphs of the options dialog's rotation-direction buttons (19 by
// 19 on the dialog's face colour).
//
// The icon is drawn afresh for each size rather than scaled: its cells are whole
// pixels wide and lie on whole pixels, and the details that would only blur at a small
// size (the glow, the star, the gleams) are left out there.
#include <algorithm>
#include <cmath>
#include <string>

#include "Cells.h"
#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

void Fill(cairo_t* Cr, int X, int Y, int W, int H, TRgb Colour) {
  if (W <= 0 || H <= 0) return;
  cairo_rectangle(Cr, X, Y, W, H);
  SetSource(Cr, Colour);
  cairo_fill(Cr);
}

// One cell of a brick, C pixels square at (X, Y), in the look of the game's cells
// (CellPicture): a dark rim, a light bevel at the top and left, a dark one at the
// bottom and right, a glowing face and, when there is room, a small gleam. Below six
// pixels only the rim, one lit edge and the face remain.
void IconCell(cairo_t* Cr, TRgb Colour, int X, int Y, int C) {
  cairo_save(Cr);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  const TRgb Rim = Scale(Colour, 0.42), Light = Lighten(Colour, 0.55), Dark = Scale(Colour, 0.6);
  Fill(Cr, X, Y, C, C, Rim);
  if (C < 6) {
    // The rim on the right and at the bottom only, so that neighbouring cells part; a
    // lit corner (three pixels) or lit edges, and the face in the brick's colour.
    Fill(Cr, X, Y, C - 1, C - 1, C > 3 ? Light : Colour);
    if (C > 3) Fill(Cr, X + 1, Y + 1, C - 2, C - 2, Colour);
    else Fill(Cr, X, Y, 1, 1, Light);
    cairo_restore(Cr);
    return;
  }
  const int B = std::max(1, static_cast<int>(std::lround(C / 8.0)));  // the bevels' width
  const double S = C;
  const auto Poly = [&](std::initializer_list<std::pair<double, double>> Points, TRgb Fill) {
    bool First = true;
    for (const auto& [Px, Py] : Points) {
      if (First) cairo_move_to(Cr, X + Px, Y + Py);
      else cairo_line_to(Cr, X + Px, Y + Py);
      First = false;
    }
    cairo_close_path(Cr);
    SetSource(Cr, Fill);
    cairo_fill(Cr);
  };
  Poly({{1, 1}, {S - 1, 1}, {S - 1 - B, 1 + B}, {1 + B, 1 + B}, {1 + B, S - 1 - B}, {1, S - 1}}, Light);
  Poly({{S - 1, 1}, {S - 1, S - 1}, {1, S - 1}, {1 + B, S - 1 - B}, {S - 1 - B, S - 1 - B}, {S - 1 - B, 1 + B}}, Dark);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_DEFAULT);
  // The face glows from its upper left, as in the game.
  const double K = S / CellSize;
  cairo_pattern_t* Face = cairo_pattern_create_radial(X + 6 * K, Y + 6 * K, 0.5 * K, X + S / 2, Y + S / 2, 8.5 * K);
  const TRgb Core = Lighten(Colour, 0.42), Edge = Scale(Colour, 0.86);
  cairo_pattern_add_color_stop_rgb(Face, 0, Core.R, Core.G, Core.B);
  cairo_pattern_add_color_stop_rgb(Face, 0.38, Colour.R, Colour.G, Colour.B);
  cairo_pattern_add_color_stop_rgb(Face, 0.88, Colour.R, Colour.G, Colour.B);
  cairo_pattern_add_color_stop_rgb(Face, 1, Edge.R, Edge.G, Edge.B);
  cairo_rectangle(Cr, X + 1 + B, Y + 1 + B, C - 2 - 2 * B, C - 2 - 2 * B);
  cairo_set_source(Cr, Face);
  cairo_fill(Cr);
  cairo_pattern_destroy(Face);
  if (C >= 12) {
    cairo_arc(Cr, X + 5.6 * K, Y + 5.4 * K, 1.5 * K, 0, 2 * M_PI);
    cairo_set_source_rgba(Cr, 1, 1, 1, 0.75);
    cairo_fill(Cr);
  }
  cairo_restore(Cr);
}

// A brick about to drop into the one gap of the row below it, in the night sky, on a
// rounded tile with a thin light edge.
TImage Icon(int Size) {
  TImage Image(Size, Size);
  const double U = Size / 128.0;
  // The tile fills the icon but for a margin of whole pixels; its edge line is whole
  // pixels wide and lies on whole pixels.
  const int Margin = static_cast<int>(std::lround(4 * U));
  const int Line = std::max(1, static_cast<int>(std::lround(2.5 * U)));
  const double Radius = 24 * U;
  const double Side = Size - 2.0 * Margin;
  {
    TContext Cr(Image);
    RoundedRect(Cr, Margin, Margin, Side, Side, Radius);
    cairo_pattern_t* P = cairo_pattern_create_linear(0, 0, 0, Size);
    cairo_pattern_add_color_stop_rgb(P, 0, 0.16, 0.10, 0.36);
    cairo_pattern_add_color_stop_rgb(P, 1, 0.03, 0.03, 0.12);
    cairo_set_source(Cr, P);
    cairo_fill(Cr);
    cairo_pattern_destroy(P);
  }
  if (Size >= 32) {
    TImage Glow(Size, Size);
    Nebula(Glow, 64 * U, 36 * U, 52 * U, theme::Magenta, 0.55);
    TContext Cr(Image);
    RoundedRect(Cr, Margin, Margin, Side, Side, Radius);
    cairo_clip(Cr);
    cairo_set_source_surface(Cr, Glow.Surface(), 0, 0);
    cairo_paint(Cr);
  }
  {
    TContext Cr(Image);
    RoundedRect(Cr, Margin + Line / 2.0, Margin + Line / 2.0, Side - Line, Side - Line, std::max(0.0, Radius - Line / 2.0));
    SetSource(Cr, theme::Lavender, Size >= 32 ? 0.6 : 0.45);
    cairo_set_line_width(Cr, Line);
    cairo_stroke(Cr);
  }
  // Four columns of whole cells, centred: a brick of three cells with one below the
  // middle, an empty row, and a row with a gap right under the brick's foot.
  const int C = std::max(3, static_cast<int>(std::floor(26 * U)));
  const int X0 = (Size - 4 * C) / 2, Y0 = (Size - 4 * C + 1) / 2;
  {
    TContext Cr(Image);
    const auto& Kinds = BrickKinds();
    const TRgb Pink = Kinds[6].Colour;
    for (int I : {1, 2, 3}) IconCell(Cr, Pink, X0 + I * C, Y0, C);
    IconCell(Cr, Pink, X0 + 2 * C, Y0 + C, C);
    IconCell(Cr, Kinds[0].Colour, X0, Y0 + 3 * C, C);
    IconCell(Cr, Kinds[2].Colour, X0 + C, Y0 + 3 * C, C);
    IconCell(Cr, Kinds[4].Colour, X0 + 3 * C, Y0 + 3 * C, C);
  }
  if (Size >= 48) Twinkle(Image, X0 + 0.4 * C, Y0 + 0.6 * C, 9 * U, theme::Gold, 1);
  return Image;
}

// A round arrow turning one way: most of a circle with a head at its end.
TImage RotationGlyph(bool Clockwise) {
  TImage Glyph(19, 19);
  TContext Cr(Glyph);
  const double C = 9.5, R = 6;
  const double Start = -M_PI / 2 + (Clockwise ? 0.35 : -0.35);
  const double Sweep = 1.5 * M_PI;
  const double End = Clockwise ? Start + Sweep : Start - Sweep;
  if (Clockwise) cairo_arc(Cr, C, C, R, Start, End);
  else cairo_arc_negative(Cr, C, C, R, Start, End);
  cairo_set_source_rgb(Cr, 0.25, 0.12, 0.55);
  cairo_set_line_width(Cr, 2.2);
  cairo_stroke(Cr);
  const double Ex = C + R * std::cos(End), Ey = C + R * std::sin(End);
  const double Dir = Clockwise ? 1.0 : -1.0;
  const double Tx = -std::sin(End) * Dir, Ty = std::cos(End) * Dir;
  const double Nx = std::cos(End), Ny = std::sin(End);
  cairo_move_to(Cr, Ex + Nx * 3.6, Ey + Ny * 3.6);
  cairo_line_to(Cr, Ex + Tx * 4.2, Ey + Ty * 4.2);
  cairo_line_to(Cr, Ex - Nx * 3.6, Ey - Ny * 3.6);
  cairo_close_path(Cr);
  cairo_fill(Cr);
  return Glyph;
}

}  // namespace

void DrawIcons(TOutput& Out) {
  // Embedded for the windows (the window list and the task bar pick their size), and
  // written for the desktop's icon theme ("icon-SIZE.png", installed as the
  // application id's icon in hicolor/SIZExSIZE/apps).
  for (int Size : IconSizes) {
    const TImage Image = Icon(Size);
    if (Size <= 128) Out.PngWithAlpha("ICON" + std::to_string(Size), Image);
    Out.Preview("icon-" + std::to_string(Size) + ".png", Image);
  }
  for (bool Clockwise : {true, false}) {
    TImage Glyph = RotationGlyph(Clockwise);
    Glyph.FlattenOn(Rgb255(240, 240, 240));
    Out.Png(Clockwise ? "ClockwiseGlyph" : "CounterClockwiseGlyph", Glyph);
  }
}

}  // namespace art
