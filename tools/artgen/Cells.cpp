#include "Cells.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace art {

const std::array<TBrickKind, 7>& BrickKinds() {
  static const std::array<TBrickKind, 7> Kinds = {{
      {3, Rgb255(197, 117, 3), {"#.. #.. ##.", "... ### #..", "##. .#. .#.", "... ..# ###"}},
      {3, Rgb255(152, 0, 215), {".#. .#. ##.", "... #.. ###", "##. #.. #..", "... ### ..#"}},
      {2, Rgb255(31, 30, 221), {"## ##", "## ##", "## ##", "## ##"}},
      {3, Rgb255(43, 155, 234), {"... .## ##.", "#.. ##. .#.", "... .## ##.", "#.. ##. .#."}},
      {3, Rgb255(127, 152, 17), {"... ##. .##", ".#. ##. #..", "... ##. .##", ".#. ##. #.."}},
      {4, Rgb255(172, 29, 8), {".... .... #### ....", ".#.. .#.. .#.. .#..", ".... .... #### ....", ".#.. .#.. .#.. .#.."}},
      {3, Rgb255(230, 71, 164), {"... .#. ###", "#.. ##. #..", "... ### .#.", ".#. ##. .#."}},
  }};
  return Kinds;
}

TRgb PrefilledColour() { return Rgb255(203, 203, 255); }

bool FrameCellSolid(const std::string& Frame, int I, int J) {
  std::istringstream Rows(Frame);
  std::string Row;
  for (int K = 0; K <= J; ++K)
    if (!(Rows >> Row)) return false;
  return I >= 0 && I < static_cast<int>(Row.size()) && Row[I] == '#';
}

namespace {

void Polygon(cairo_t* Cr, const std::vector<std::pair<double, double>>& Points, TRgb Colour) {
  cairo_new_path(Cr);
  for (const auto& [X, Y] : Points) cairo_line_to(Cr, X, Y);
  cairo_close_path(Cr);
  SetSource(Cr, Colour);
  cairo_fill(Cr);
}

}  // namespace

TImage CellPicture(TRgb Colour, bool Prefilled) {
  TImage Cell(CellSize, CellSize);
  TContext Cr(Cell);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  const double S = CellSize;
  // The rim: a darker line that separates neighbouring cells.
  SetSource(Cr, Scale(Colour, Prefilled ? 0.55 : 0.42));
  cairo_paint(Cr);
  // Bevels two pixels wide inside the rim.
  const TRgb Light = Lighten(Colour, Prefilled ? 0.6 : 0.55);
  const TRgb Dark = Scale(Colour, Prefilled ? 0.68 : 0.6);
  Polygon(Cr, {{1, 1}, {S - 1, 1}, {S - 3, 3}, {3, 3}, {3, S - 3}, {1, S - 1}}, Light);
  Polygon(Cr, {{S - 1, 1}, {S - 1, S - 1}, {1, S - 1}, {3, S - 3}, {S - 3, S - 3}, {S - 3, 3}}, Dark);
  // Corner pixels where the bevels meet read as part of the lit edge.
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_DEFAULT);
  // The face glows from its upper left.
  cairo_pattern_t* Face = cairo_pattern_create_radial(6, 6, 0.5, 8, 8, 8.5);
  const TRgb Core = Lighten(Colour, Prefilled ? 0.3 : 0.42);
  // The colour itself covers most of the face, so the cell reads as its brick's colour.
  cairo_pattern_add_color_stop_rgb(Face, 0, Core.R, Core.G, Core.B);
  cairo_pattern_add_color_stop_rgb(Face, 0.38, Colour.R, Colour.G, Colour.B);
  cairo_pattern_add_color_stop_rgb(Face, 0.88, Colour.R, Colour.G, Colour.B);
  const TRgb Edge = Scale(Colour, 0.86);
  cairo_pattern_add_color_stop_rgb(Face, 1, Edge.R, Edge.G, Edge.B);
  cairo_rectangle(Cr, 3, 3, S - 6, S - 6);
  cairo_set_source(Cr, Face);
  cairo_fill(Cr);
  cairo_pattern_destroy(Face);
  if (Prefilled) {
    // Pre-filled cells are stone, not glass: a faint inset square instead of a gleam.
    cairo_rectangle(Cr, 5.5, 5.5, S - 11, S - 11);
    SetSource(Cr, Scale(Colour, 0.8), 0.8);
    cairo_set_line_width(Cr, 1);
    cairo_stroke(Cr);
  } else {
    // A small gleam near the lit corner.
    cairo_arc(Cr, 5.6, 5.4, 1.5, 0, 2 * M_PI);
    cairo_set_source_rgba(Cr, 1, 1, 1, 0.75);
    cairo_fill(Cr);
  }
  Cell.Flush();
  return Cell;
}

}  // namespace art
