// The brick symbols: one simple white mark with a dark rim for each of the seven brick
// kinds, drawn over the middle of every cell of that kind when the player asks for
// kinds that can be told apart without colour. Black is their see-through colour, and
// they keep clear of the cell's rim, so a brick's shape reads from its picture as before.
#include <cmath>
#include <functional>
#include <string>

#include "Cells.h"
#include "Painters.h"

namespace art {

namespace {

// The path of kind Type's symbol, centred in the cell.
void SymbolPath(cairo_t* Cr, int Type) {
  const double C = CellSize / 2.0;
  switch (Type) {
    case 0:  // ring
      cairo_new_sub_path(Cr);
      cairo_arc(Cr, C, C, 3.2, 0, 2 * M_PI);
      break;
    case 1:  // cross
      cairo_move_to(Cr, C - 3, C - 3);
      cairo_line_to(Cr, C + 3, C + 3);
      cairo_move_to(Cr, C + 3, C - 3);
      cairo_line_to(Cr, C - 3, C + 3);
      break;
    case 2:  // square
      cairo_rectangle(Cr, C - 3, C - 3, 6, 6);
      break;
    case 3:  // triangle
      cairo_move_to(Cr, C, C - 3.5);
      cairo_line_to(Cr, C + 3.5, C + 3);
      cairo_line_to(Cr, C - 3.5, C + 3);
      cairo_close_path(Cr);
      break;
    case 4:  // plus
      cairo_move_to(Cr, C, C - 3.5);
      cairo_line_to(Cr, C, C + 3.5);
      cairo_move_to(Cr, C - 3.5, C);
      cairo_line_to(Cr, C + 3.5, C);
      break;
    case 5:  // bar, along the long brick
      cairo_move_to(Cr, C - 4, C);
      cairo_line_to(Cr, C + 4, C);
      break;
    default:  // diamond
      cairo_move_to(Cr, C, C - 3.8);
      cairo_line_to(Cr, C + 3.8, C);
      cairo_line_to(Cr, C, C + 3.8);
      cairo_line_to(Cr, C - 3.8, C);
      cairo_close_path(Cr);
      break;
  }
}

TImage SymbolPicture(int Type) {
  TImage Symbol(CellSize, CellSize);
  {
    TContext Cr(Symbol);
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
    SymbolPath(Cr, Type);
    SetSource(Cr, Rgb255(24, 24, 32));
    cairo_set_line_width(Cr, 3.6);
    cairo_stroke_preserve(Cr);
    SetSource(Cr, Rgb255(250, 250, 250));
    cairo_set_line_width(Cr, 1.6);
    cairo_stroke(Cr);
  }
  const TImage Drawn(Symbol);
  Symbol.FlattenOnBlack();
  // Faint edge pixels keep their soft look instead of turning see-through.
  Symbol.KeepDrawnPixelsVisible(Drawn, 96);
  return Symbol;
}

}  // namespace

void DrawBrickSymbols(TOutput& Out) {
  // Written as they are: the symbols add no colours of their own to the master palette.
  for (int Type = 0; Type < 7; ++Type) Out.PngWithAlpha("BrickSymbol" + std::to_string(Type), SymbolPicture(Type));
}

}  // namespace art
