/*
 * Night-theme drawing helpers that paint straight onto a TImage through cairo, each opening its
 * own TContext. Sky paints the base gradient. Nebula and Twinkle add glows, and Stars scatters
 * seeded pixels and twinkles over a rectangle. GlowText composites a blurred glow layer under an
 * outlined, gradient-filled title. BevelFrame draws one-pixel rings outward from a rectangle.
 */
#include "Night.h"

#include <cmath>

namespace art {

void Sky(const TImage& Image, TRgb Top, TRgb Bottom) {
  TContext Cr(Image);
  // The gradient runs from y 0 to the image height, so Top and Bottom meet the picture's edges
  // whatever its size.
  cairo_pattern_t* P = cairo_pattern_create_linear(0, 0, 0, Image.Height());
  cairo_pattern_add_color_stop_rgb(P, 0, Top.R, Top.G, Top.B);
  cairo_pattern_add_color_stop_rgb(P, 1, Bottom.R, Bottom.G, Bottom.B);
  cairo_set_source(Cr, P);
  cairo_paint(Cr);
  cairo_pattern_destroy(P);
}

void Nebula(const TImage& Image, double X, double Y, double Radius, TRgb Colour, double Alpha) {
  TContext Cr(Image);
  cairo_pattern_t* P = cairo_pattern_create_radial(X, Y, 0, X, Y, Radius);
  cairo_pattern_add_color_stop_rgba(P, 0, Colour.R, Colour.G, Colour.B, Alpha);
  // Alpha drops to 45% of its peak at 45% of the radius and then to zero, so the glow has no
  // visible edge.
  cairo_pattern_add_color_stop_rgba(P, 0.45, Colour.R, Colour.G, Colour.B, Alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(P, 1, Colour.R, Colour.G, Colour.B, 0);
  cairo_set_source(Cr, P);
  cairo_paint(Cr);
  cairo_pattern_destroy(P);
}

void Twinkle(const TImage& Image, double X, double Y, double Size, TRgb Colour, double Alpha) {
  // The halo is drawn first, so the star and its white core sit on top of it.
  Nebula(Image, X, Y, Size * 0.9, Colour, Alpha * 0.35);
  TContext Cr(Image);
  StarPath(Cr, X, Y, Size, Size, Size * 0.16);
  SetSource(Cr, Lighten(Colour, 0.5), Alpha);
  cairo_fill(Cr);
  // The core never shrinks below a 0.6 radius, so tiny twinkles keep a visible centre.
  cairo_arc(Cr, X, Y, std::max(0.6, Size * 0.14), 0, 2 * M_PI);
  cairo_set_source_rgba(Cr, 1, 1, 1, Alpha);
  cairo_fill(Cr);
}

void Stars(TImage& Image, TDice& Dice, int Count, double X, double Y, double W, double H, double Brightness) {
  const TRgb Tints[] = {Rgb255(255, 255, 255), Rgb255(200, 210, 255), Rgb255(255, 225, 200), Rgb255(220, 190, 255)};
  for (int K = 0; K < Count; ++K) {
    // Flooring and adding 0.5 puts each star on a pixel centre, so the 1 by 1 square at Sx - 0.5
    // covers exactly one pixel.
    const double Sx = std::floor(X + Dice.Unit() * W) + 0.5, Sy = std::floor(Y + Dice.Unit() * H) + 0.5;
    const TRgb Tint = Tints[Dice.Below(4)];
    const double Roll = Dice.Unit();
    // About 6% of stars become twinkles. Every Dice call shifts all later stars of the same seed,
    // so their order must stay fixed.
    if (Roll < 0.06) {
      Twinkle(Image, Sx, Sy, 2.5 + Dice.Unit() * 2.0, Tint, Brightness * (0.6 + 0.4 * Dice.Unit()));
    } else {
      TContext Cr(Image);
      // The product of two uniform rolls skews toward dim stars. The alpha lies between 0.15 and
      // 0.75 times Brightness.
      const double A = Brightness * (0.15 + 0.6 * Dice.Unit() * Dice.Unit());
      cairo_rectangle(Cr, Sx - 0.5, Sy - 0.5, 1, 1);
      SetSource(Cr, Tint, A);
      cairo_fill(Cr);
    }
  }
}

void GlowText(TImage& Image, const TGlowText& T, double Cx, double Cy) {
  // The glow: the text in the glow colour on its own layer, blurred, laid on twice.
  TImage Glow(Image.Width(), Image.Height());
  {
    TContext Cr(Glow);
    CentredTextPath(Cr, T.Text, T.Style, Cx, Cy);
    SetSource(Cr, T.Glow);
    // Two pixels wider than the outline stroke, so the blurred glow spreads beyond the outline.
    cairo_set_line_width(Cr, T.OutlineWidth * 2 + 2);
    cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(Cr);
    cairo_stroke(Cr);
  }
  Glow.Blur(static_cast<int>(T.GlowRadius));
  Image.Draw(Glow, 0, 0, T.GlowAlpha);
  TContext Cr(Image);
  CentredTextPath(Cr, T.Text, T.Style, Cx, Cy);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(Cr, T.OutlineWidth * 2);
  SetSource(Cr, T.Outline);
  // Half of this stroke lies inside the glyphs and is covered by the fill, so OutlineWidth shows
  // outside.
  cairo_stroke_preserve(Cr);
  const TInk Ink = MeasureInk(T.Text, T.Style);
  // The gradient spans only the ink height around Cy, not the image.
  cairo_pattern_t* P = cairo_pattern_create_linear(0, Cy - Ink.H / 2, 0, Cy + Ink.H / 2);
  cairo_pattern_add_color_stop_rgb(P, 0, T.FillTop.R, T.FillTop.G, T.FillTop.B);
  // The middle stop sits 35% of the way toward FillBottom, keeping the upper half lighter.
  cairo_pattern_add_color_stop_rgb(P, 0.5, Mix(T.FillTop, T.FillBottom, 0.35).R, Mix(T.FillTop, T.FillBottom, 0.35).G,
                                   Mix(T.FillTop, T.FillBottom, 0.35).B);
  cairo_pattern_add_color_stop_rgb(P, 1, T.FillBottom.R, T.FillBottom.G, T.FillBottom.B);
  cairo_set_source(Cr, P);
  cairo_fill(Cr);
  cairo_pattern_destroy(P);
}

void BevelFrame(const TImage& Image, double X, double Y, double W, double H, double Width, TRgb Base) {
  TContext Cr(Image);
  // Antialiasing is off so each ring stays a crisp one-pixel line.
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  const double X0 = X - Width, Y0 = Y - Width, X1 = X + W + Width, Y1 = Y + H + Width;
  // Outer edge: lit at the top and left, shaded at the bottom and right; the inner edge
  // the other way round, so the frame stands up and the inside sinks in.
  auto Band = [&](double Inset, TRgb Lit, TRgb Shade) {
    const double L = X0 + Inset, T = Y0 + Inset, R = X1 - Inset, B = Y1 - Inset;
    cairo_set_line_width(Cr, 1);
    SetSource(Cr, Lit);
    cairo_move_to(Cr, L + 0.5, B - 0.5);
    cairo_line_to(Cr, L + 0.5, T + 0.5);
    cairo_line_to(Cr, R - 0.5, T + 0.5);
    cairo_stroke(Cr);
    SetSource(Cr, Shade);
    cairo_move_to(Cr, R - 0.5, T + 0.5);
    cairo_line_to(Cr, R - 0.5, B - 0.5);
    cairo_line_to(Cr, L + 0.5, B - 0.5);
    cairo_stroke(Cr);
  };
  const int Bands = static_cast<int>(Width);
  for (int K = 0; K < Bands; ++K) {
    // The Bands == 1 case avoids dividing by zero. For Width 3, T runs 0, 0.5, 1, and only the
    // middle band uses Mid.
    const double T = Bands == 1 ? 0.5 : double(K) / (Bands - 1);
    const TRgb Mid = Mix(Lighten(Base, 0.35), Scale(Base, 0.7), T);
    if (K == 0) Band(K, Lighten(Base, 0.45), Scale(Base, 0.45));
    else if (K == Bands - 1) Band(K, Scale(Base, 0.4), Lighten(Base, 0.3));
    else Band(K, Mid, Scale(Mid, 0.75));
  }
}

}  // namespace art
