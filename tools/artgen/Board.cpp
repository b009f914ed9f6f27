// The board: its background picture and the flash that clears a row.
#include <cmath>

#include "Cells.h"
#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

constexpr int BoardWidth = 160, BoardHeight = 320;
const TRgb BoardTop = Rgb255(16, 17, 56), BoardBottom = Rgb255(26, 11, 50);

TImage BoardBackground() {
  TImage Board(BoardWidth, BoardHeight);
  Sky(Board, BoardTop, BoardBottom);
  Nebula(Board, 40, 70, 110, Rgb255(60, 40, 140), 0.22);
  Nebula(Board, 130, 250, 120, Rgb255(90, 30, 120), 0.18);
  TDice Dice(0xB0A4D);
  Stars(Board, Dice, 55, 0, 0, BoardWidth, BoardHeight, 0.45);
  {
    // A faint peg at every inner cell corner, on the columns where the optional grid
    // lines fall, so the well reads as a grid without competing with the bricks.
    TContext Cr(Board);
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
    for (int J = 0; J < 19; ++J)
      for (int I = 0; I < 9; ++I) {
        const double X = I * CellSize + 15, Y = J * CellSize + 15;
        cairo_rectangle(Cr, X, Y, 1, 1);
        SetSource(Cr, theme::Lavender, 0.22);
        cairo_fill(Cr);
        cairo_rectangle(Cr, X - 1, Y, 3, 1);
        cairo_rectangle(Cr, X, Y - 1, 1, 3);
        SetSource(Cr, theme::Lavender, 0.06);
        cairo_fill(Cr);
      }
  }
  {
    // A soft vignette keeps the eye in the middle of the well.
    TContext Cr(Board);
    cairo_pattern_t* P = cairo_pattern_create_radial(80, 160, 60, 80, 160, 210);
    cairo_pattern_add_color_stop_rgba(P, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(P, 1, 0, 0, 0.02, 0.45);
    cairo_set_source(Cr, P);
    cairo_paint(Cr);
    cairo_pattern_destroy(P);
  }
  return Board;
}

// One frame of the row flash: a band of light that swells to the full row, then breaks
// into sparks that fade. Phase 0 to 7.
void ZapFrame(TImage& Strip, int Phase, TDice& Dice) {
  const double X0 = Phase * BoardWidth;
  TImage Frame(BoardWidth, CellSize);
  const double Core[] = {1.0, 4.0, 8.0, 7.0, 5.0, 0, 0, 0};        // half height of the band
  const double Strength[] = {0.9, 1.0, 1.0, 0.75, 0.35, 0, 0, 0};
  {
    TContext Cr(Frame);
    if (Strength[Phase] > 0) {
      cairo_pattern_t* P = cairo_pattern_create_linear(0, 0, 0, CellSize);
      const double Half = Core[Phase] > 0 ? Core[Phase] : 6;
      const double Top = std::max(0.0, (8 - Half) / 16), Bottom = std::min(1.0, (8 + Half) / 16);
      const TRgb Tint = Phase < 3 ? Rgb255(235, 250, 255) : Mix(Rgb255(235, 250, 255), theme::Lavender, (Phase - 2) / 3.0);
      cairo_pattern_add_color_stop_rgba(P, 0, Tint.R, Tint.G, Tint.B, 0);
      cairo_pattern_add_color_stop_rgba(P, Top, Tint.R, Tint.G, Tint.B, Strength[Phase] * 0.8);
      cairo_pattern_add_color_stop_rgba(P, 0.5, 1, 1, 1, Strength[Phase]);
      cairo_pattern_add_color_stop_rgba(P, Bottom, Tint.R, Tint.G, Tint.B, Strength[Phase] * 0.8);
      cairo_pattern_add_color_stop_rgba(P, 1, Tint.R, Tint.G, Tint.B, 0);
      if (Phase == 2) {
        // The whole row is white light at the moment it is removed.
        cairo_pattern_destroy(P);
        P = cairo_pattern_create_rgba(0.97, 0.99, 1, 1);
      }
      cairo_set_source(Cr, P);
      cairo_paint(Cr);
      cairo_pattern_destroy(P);
    }
  }
  // Sparks: from the third frame on the light scatters along the row.
  const int Sparks[] = {2, 4, 6, 10, 14, 12, 9, 6};
  const double SparkSize[] = {3, 4, 5, 5, 4.5, 3.8, 3, 2};
  for (int K = 0; K < Sparks[Phase]; ++K) {
    const double X = 4 + Dice.Unit() * (BoardWidth - 8), Y = 3 + Dice.Unit() * (CellSize - 6);
    const TRgb Colour = Dice.Below(2) ? theme::Ice : theme::Gold;
    Twinkle(Frame, X, Y, SparkSize[Phase] * (0.6 + 0.5 * Dice.Unit()), Colour, Phase >= 6 ? 0.8 : 1.0);
  }
  Frame.KeyOnBlack(BoardTop, 80);
  Strip.Draw(Frame, X0, 0);
}

TImage ZapStrip() {
  TImage Strip(8 * BoardWidth, CellSize);
  TDice Dice(0x2A9);
  for (int Phase = 0; Phase < 8; ++Phase) ZapFrame(Strip, Phase, Dice);
  return Strip;
}

}  // namespace

void DrawBoard(TOutput& Out) {
  Out.Jpeg("GAMEBKG", BoardBackground(), 93);
  Out.Png("ZapSprite1", ZapStrip());
}

}  // namespace art
