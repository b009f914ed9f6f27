// The small pictures of the main window: the level mark, the two gauges and the three
// sparkle colours of the menu. Each comes with its mask (white where see-through).
#include <cmath>
#include <string>

#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

void WithMask(TOutput& Out, const std::string& Name, const TImage& Picture) {
  Out.Png(Name, Picture);
  Out.MaskFromBlack(Name + "_MASK", Picture);
}

// A gold ring that frames the level box it lies on; the middle stays see-through so
// the box and its digit show.
TImage LevelMark() {
  TImage Mark(24, 24);
  {
    TContext Cr(Mark);
    RoundedRect(Cr, 1.5, 1.5, 21, 21, 5);
    SetSource(Cr, Rgb255(120, 50, 10));
    cairo_set_line_width(Cr, 3.4);
    cairo_stroke(Cr);
    RoundedRect(Cr, 1.5, 1.5, 21, 21, 5);
    cairo_pattern_t* P = cairo_pattern_create_linear(0, 0, 24, 24);
    cairo_pattern_add_color_stop_rgb(P, 0, 1.0, 0.97, 0.75);
    cairo_pattern_add_color_stop_rgb(P, 0.45, 1.0, 0.78, 0.25);
    cairo_pattern_add_color_stop_rgb(P, 1, 0.93, 0.45, 0.08);
    cairo_set_source(Cr, P);
    cairo_set_line_width(Cr, 2.2);
    cairo_stroke(Cr);
    cairo_pattern_destroy(P);
  }
  // A spark on the upper right corner.
  {
    TContext Cr(Mark);
    StarPath(Cr, 20.5, 3.5, 3.5, 3.5, 0.7);
    cairo_set_source_rgb(Cr, 1, 1, 0.9);
    cairo_fill(Cr);
  }
  Mark.KeyOnBlack(Rgb255(200, 190, 240), 110);
  return Mark;
}

// A gauge: a gem that pulses over four frames, dim and small to bright and full.
TImage Gauge(TRgb Colour) {
  TImage Strip(32, 8);
  for (int F = 0; F < 4; ++F) {
    TImage Frame(8, 8);
    const double Radius = 2.4 + 0.5 * F, Glow = 0.55 + 0.15 * F;
    {
      TContext Cr(Frame);
      cairo_pattern_t* P = cairo_pattern_create_radial(3.3, 3.2, 0.3, 4, 4, Radius);
      const TRgb Core = Lighten(Colour, 0.75);
      const TRgb Rim = Scale(Colour, 0.55 + 0.1 * F);
      cairo_pattern_add_color_stop_rgb(P, 0, Core.R, Core.G, Core.B);
      cairo_pattern_add_color_stop_rgb(P, 0.5, Colour.R * Glow + (1 - Glow) * Rim.R, Colour.G * Glow + (1 - Glow) * Rim.G,
                                       Colour.B * Glow + (1 - Glow) * Rim.B);
      cairo_pattern_add_color_stop_rgb(P, 1, Rim.R, Rim.G, Rim.B);
      cairo_arc(Cr, 4, 4, Radius, 0, 2 * M_PI);
      cairo_set_source(Cr, P);
      cairo_fill(Cr);
      cairo_pattern_destroy(P);
    }
    Frame.KeyOnBlack(Rgb255(8, 6, 26), 90);
    Strip.Draw(Frame, 8 * F, 0);
  }
  return Strip;
}

// A menu sparkle: five frames from a full star (frame 0) to a single faint dot
// (frame 4); the animation starts at frame 4, swells to 0 and fades back.
TImage Tinsel(TRgb Colour) {
  static const char* const Frames[5][5] = {
      {"..3..", ".585.", "38983", ".585.", "..3.."},
      {"..2..", "..6..", "26962", "..6..", "..2.."},
      {".....", ".252.", ".585.", ".252.", "....."},
      {".....", "..3..", ".373.", "..3..", "....."},
      {".....", ".....", "..5..", ".....", "....."},
  };
  TImage Strip(25, 5);
  for (int F = 0; F < 5; ++F)
    for (int Y = 0; Y < 5; ++Y)
      for (int X = 0; X < 5; ++X) {
        const char C = Frames[F][Y][X];
        if (C == '.') continue;
        const double T = (C - '0') / 9.0;
        const TRgb P = T < 0.6 ? Scale(Colour, 0.45 + T) : Mix(Colour, TRgb{1, 1, 1}, (T - 0.6) / 0.4 * 0.85);
        const uint32_t R = std::lround(P.R * 255), G = std::lround(P.G * 255), B = std::lround(P.B * 255);
        Strip.SetPixel(5 * F + X, Y, 0xFF000000u | (R << 16) | (G << 8) | B);
      }
  Strip.MarkDirty();
  return Strip;
}

}  // namespace

void DrawMainSprites(TOutput& Out) {
  WithMask(Out, "LevelMark", LevelMark());
  WithMask(Out, "RowsSprite", Gauge(Rgb255(90, 240, 170)));
  WithMask(Out, "TimeSprite", Gauge(Rgb255(255, 170, 50)));
  WithMask(Out, "BlueTinselSprite", Tinsel(Rgb255(80, 150, 255)));
  WithMask(Out, "RedTinselSprite", Tinsel(Rgb255(255, 70, 80)));
  WithMask(Out, "PurpleTinselSprite", Tinsel(Rgb255(200, 90, 255)));
}

}  // namespace art
