// The program icon (64 and 128 pixels, with transparency) and the two glyphs of the
// options dialog's rotation-direction buttons (19 by 19 on the dialog's face colour).
#include <cmath>

#include "Cells.h"
#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

void ScaledCell(cairo_t* Cr, TRgb Colour, double X, double Y, double Size) {
  const TImage Cell = CellPicture(Colour);
  cairo_save(Cr);
  cairo_translate(Cr, X, Y);
  cairo_scale(Cr, Size / CellSize, Size / CellSize);
  cairo_set_source_surface(Cr, Cell.Surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_GOOD);
  cairo_paint(Cr);
  cairo_restore(Cr);
}

// A brick about to drop into the one gap of the row below it, in the night sky.
TImage Icon(int Size) {
  TImage Image(Size, Size);
  const double U = Size / 128.0;
  {
    TContext Cr(Image);
    RoundedRect(Cr, 4 * U, 4 * U, 120 * U, 120 * U, 24 * U);
    cairo_pattern_t* P = cairo_pattern_create_linear(0, 0, 0, Size);
    cairo_pattern_add_color_stop_rgb(P, 0, 0.16, 0.10, 0.36);
    cairo_pattern_add_color_stop_rgb(P, 1, 0.03, 0.03, 0.12);
    cairo_set_source(Cr, P);
    cairo_fill_preserve(Cr);
    cairo_pattern_destroy(P);
    SetSource(Cr, theme::Lavender, 0.6);
    cairo_set_line_width(Cr, 2.5 * U);
    cairo_stroke(Cr);
  }
  TImage Glow(Size, Size);
  Nebula(Glow, 64 * U, 36 * U, 52 * U, theme::Magenta, 0.55);
  Image.Draw(Glow, 0, 0);
  TContext Cr(Image);
  RoundedRect(Cr, 4 * U, 4 * U, 120 * U, 120 * U, 24 * U);
  cairo_clip(Cr);
  const auto& Kinds = BrickKinds();
  const double C = 26 * U, X0 = 12 * U, Y0 = 14 * U;
  const TRgb Pink = Kinds[6].Colour;
  for (int I : {1, 2, 3}) ScaledCell(Cr, Pink, X0 + I * C, Y0, C);
  ScaledCell(Cr, Pink, X0 + 2 * C, Y0 + C, C);
  ScaledCell(Cr, Kinds[0].Colour, X0, Y0 + 3 * C, C);
  ScaledCell(Cr, Kinds[2].Colour, X0 + C, Y0 + 3 * C, C);
  ScaledCell(Cr, Kinds[4].Colour, X0 + 3 * C, Y0 + 3 * C, C);
  Twinkle(Image, 22 * U, 30 * U, 9 * U, theme::Gold, 1);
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
  Out.PngWithAlpha("ICON64", Icon(64));
  Out.PngWithAlpha("ICON128", Icon(128));
  for (bool Clockwise : {true, false}) {
    TImage Glyph = RotationGlyph(Clockwise);
    Glyph.FlattenOn(Rgb255(240, 240, 240));
    Out.Png(Clockwise ? "ClockwiseGlyph" : "CounterClockwiseGlyph", Glyph);
  }
}

}  // namespace art
