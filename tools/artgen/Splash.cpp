// The splash picture (256 by 112): the title in the night sky, a brick falling towards
// a row of settled cells, and a light tag on which the release number is written in
// black at (185, 31).
#include "Cells.h"
#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

void VersionTag(const TImage& Image) {
  TContext Cr(Image);
  // The tag: 52 by 20 around the 44 by 16 label.
  RoundedRect(Cr, 181.5, 29.5, 52, 20, 4);
  cairo_set_source_rgba(Cr, 0, 0, 0, 0.5);
  cairo_fill(Cr);
  RoundedRect(Cr, 180.5, 28.5, 52, 20, 4);
  cairo_pattern_t* P = cairo_pattern_create_linear(0, 28, 0, 49);
  cairo_pattern_add_color_stop_rgb(P, 0, 1.0, 0.96, 0.8);
  cairo_pattern_add_color_stop_rgb(P, 1, 0.94, 0.76, 0.38);
  cairo_set_source(Cr, P);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(P);
  cairo_set_source_rgb(Cr, 0.45, 0.24, 0.05);
  cairo_set_line_width(Cr, 1);
  cairo_stroke(Cr);
}

TImage SplashPicture() {
  TImage Image(256, 112);
  Sky(Image, theme::SkyTop, theme::SkyBottom);
  Nebula(Image, 100, 48, 100, Rgb255(140, 60, 220), 0.4);
  Nebula(Image, 230, 90, 70, Rgb255(40, 70, 190), 0.3);
  TDice Dice(0x5B1A5);
  Stars(Image, Dice, 70, 0, 0, 256, 112, 0.8);

  // The settled row along the foot, fading towards the middle, and a falling brick.
  const auto& Kinds = BrickKinds();
  const int Row[16] = {3, 3, 1, -1, 5, 5, 5, -1, -1, 0, 6, 6, -1, 4, 4, 2};
  for (int I = 0; I < 16; ++I)
    if (Row[I] >= 0) Image.Draw(CellPicture(Kinds[Row[I]].Colour), 16 * I, 96, 0.55);
  const TImage Cell = CellPicture(Kinds[6].Colour);
  Image.Draw(Cell, 206, 58, 0.9);
  Image.Draw(Cell, 222, 58, 0.9);
  Image.Draw(Cell, 238, 58, 0.9);
  Image.Draw(Cell, 222, 74, 0.9);

  TGlowText Title;
  Title.Text = "Kubelio";
  Title.Style = FitWidth(Title.Text, TTextStyle{TitleFamilies, 50, true, false}, 160);
  Title.FillTop = Rgb255(255, 246, 200);
  Title.FillBottom = Rgb255(240, 150, 40);
  Title.Outline = Rgb255(50, 14, 60);
  Title.Glow = Rgb255(230, 90, 255);
  Title.GlowRadius = 9;
  Title.OutlineWidth = 1.8;
  GlowText(Image, Title, 96, 50);
  VersionTag(Image);
  Twinkle(Image, 18, 22, 5, theme::Gold, 0.9);
  Twinkle(Image, 176, 80, 4, theme::Ice, 0.8);
  return Image;
}

}  // namespace

void DrawSplash(TOutput& Out) { Out.Jpeg("SPLASHBKG", SplashPicture(), 94); }

}  // namespace art
