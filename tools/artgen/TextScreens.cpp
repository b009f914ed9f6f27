// The text screens' background (160 by 320) and the typer's two sparkle designs
// (four frames of 22 by 32 each, played once from frame 0 to 3).
#include <cmath>

#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

const TRgb ScreenTop = Rgb255(30, 14, 68), ScreenBottom = Rgb255(9, 8, 32);

void Corner(cairo_t* Cr, double X, double Y) {
  cairo_move_to(Cr, X, Y - 4);
  cairo_line_to(Cr, X + 4, Y);
  cairo_line_to(Cr, X, Y + 4);
  cairo_line_to(Cr, X - 4, Y);
  cairo_close_path(Cr);
  SetSource(Cr, theme::Gold, 0.85);
  cairo_fill(Cr);
}

TImage ScreenBackground() {
  TImage Image(160, 320);
  Sky(Image, ScreenTop, ScreenBottom);
  Nebula(Image, 80, 24, 90, Rgb255(150, 60, 220), 0.35);
  Nebula(Image, 30, 250, 90, Rgb255(40, 50, 160), 0.2);
  TDice Dice(0x5C3);
  Stars(Image, Dice, 45, 0, 0, 160, 320, 0.4);
  {
    // A faint lattice, like frosted glass, that never competes with the text.
    TContext Cr(Image);
    cairo_set_line_width(Cr, 1);
    for (int K = -320; K < 480; K += 12) {
      cairo_move_to(Cr, K, 0);
      cairo_line_to(Cr, K + 320, 320);
      cairo_move_to(Cr, K + 320, 0);
      cairo_line_to(Cr, K, 320);
    }
    SetSource(Cr, theme::Lavender, 0.035);
    cairo_stroke(Cr);
  }
  {
    // Thin double rules along the top and the bottom with gold corner studs. The sides
    // stay open: the widest lines of the screens (the credits' "original idea by", the
    // headline "TopScores") need nearly the whole width, and the frame around the panel
    // (the main window's, or the board's) closes the picture there; the screens keep
    // their lines two pixels clear of it.
    TContext Cr(Image);
    cairo_set_line_width(Cr, 1);
    for (const double Y : {3.5, 316.5}) {
      cairo_move_to(Cr, 9, Y);
      cairo_line_to(Cr, 151, Y);
    }
    SetSource(Cr, theme::Lavender, 0.4);
    cairo_stroke(Cr);
    for (const double Y : {6.5, 313.5}) {
      cairo_move_to(Cr, 12, Y);
      cairo_line_to(Cr, 148, Y);
    }
    SetSource(Cr, theme::Violet, 0.3);
    cairo_stroke(Cr);
    Corner(Cr, 5, 5);
    Corner(Cr, 155, 5);
    Corner(Cr, 5, 315);
    Corner(Cr, 155, 315);
  }
  return Image;
}

// Design A: a tall four-pointed star that flares and fades, white and ice blue.
void SparkleA(TImage& Frame, int F) {
  const double Cx = 11, Cy = 16;
  const double Rx[] = {3.5, 9, 8, 4}, Ry[] = {6, 15, 13, 6}, Alpha[] = {1, 1, 0.75, 0.5};
  Nebula(Frame, Cx, Cy, Ry[F] * 0.8, theme::Ice, 0.55 * Alpha[F]);
  TContext Cr(Frame);
  StarPath(Cr, Cx, Cy, Rx[F], Ry[F], F == 1 ? 1.6 : 1.2);
  SetSource(Cr, Lighten(theme::Ice, 0.55), Alpha[F]);
  cairo_fill(Cr);
  if (F >= 1) {
    // A small cross turned by 45 degrees adds a second glint.
    cairo_save(Cr);
    cairo_translate(Cr, Cx, Cy);
    cairo_rotate(Cr, M_PI / 4);
    StarPath(Cr, 0, 0, Rx[F] * 0.55, Rx[F] * 0.55, 0.8);
    cairo_restore(Cr);
    SetSource(Cr, theme::Ice, Alpha[F] * 0.85);
    cairo_fill(Cr);
  }
  if (F == 2 || F == 3) {
    cairo_arc(Cr, Cx, Cy, F == 2 ? 6 : 8.5, 0, 2 * M_PI);
    SetSource(Cr, theme::Ice, F == 2 ? 0.6 : 0.35);
    cairo_set_line_width(Cr, 1);
    cairo_stroke(Cr);
  }
  cairo_arc(Cr, Cx, Cy, F == 3 ? 1.0 : 1.6, 0, 2 * M_PI);
  cairo_set_source_rgba(Cr, 1, 1, 1, Alpha[F]);
  cairo_fill(Cr);
}

// Design B: a burst of small golden and rose stars that spread out and drift down.
void SparkleB(TImage& Frame, int F) {
  const double Cx = 11, Cy = 14;
  const double Spread[] = {0, 4.5, 7.5, 9.5}, Size[] = {5, 3.6, 3, 2}, Alpha[] = {1, 1, 0.8, 0.55};
  if (F == 0) {
    Nebula(Frame, Cx, Cy, 7, theme::Gold, 0.6);
    Twinkle(Frame, Cx, Cy, Size[0], theme::Gold, 1);
    return;
  }
  const double Angles[] = {-90, -18, 54, 126, 198};
  for (int K = 0; K < 5; ++K) {
    const double A = Angles[K] * M_PI / 180;
    const double X = Cx + std::cos(A) * Spread[F] * 0.85, Y = Cy + std::sin(A) * Spread[F] * 1.2 + F * 1.5;
    Twinkle(Frame, X, Y, Size[F] * (K % 2 ? 0.85 : 1.1), K % 2 ? Rgb255(255, 130, 200) : theme::Gold, Alpha[F]);
  }
}

TImage TyperSparkles(bool DesignA) {
  TImage Strip(88, 32);
  for (int F = 0; F < 4; ++F) {
    TImage Frame(22, 32);
    if (DesignA) SparkleA(Frame, F);
    else SparkleB(Frame, F);
    Frame.KeyOnBlack(Mix(ScreenTop, ScreenBottom, 0.3), 40);
    Strip.Draw(Frame, 22 * F, 0);
  }
  return Strip;
}

}  // namespace

void DrawTextScreens(TOutput& Out) {
  Out.Jpeg("SHOWBKG", ScreenBackground(), 93);
  const TImage A = TyperSparkles(true), B = TyperSparkles(false);
  Out.Png("TyperVorlapA", A);
  Out.MaskFromBlack("TyperVorlapA_MASK", A);
  Out.Png("TyperVorlapB", B);
  Out.MaskFromBlack("TyperVorlapB_MASK", B);
}

}  // namespace art
