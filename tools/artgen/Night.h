#pragma once
// The night theme shared by the backgrounds: deep blue to purple skies, soft nebulae,
// small stars, glowing titles and bevelled frames.
#include <string>

#include "ArtImage.h"
#include "ArtText.h"

namespace art {

namespace theme {
const TRgb SkyTop = Rgb255(22, 16, 60);
const TRgb SkyBottom = Rgb255(7, 6, 24);
const TRgb Gold = Rgb255(255, 214, 110);
const TRgb Lavender = Rgb255(196, 186, 255);
const TRgb Violet = Rgb255(150, 70, 255);
const TRgb Magenta = Rgb255(225, 80, 230);
const TRgb Ice = Rgb255(150, 220, 255);
}  // namespace theme

// Fills the picture with a vertical gradient from Top to Bottom.
void Sky(const TImage& Image, TRgb Top, TRgb Bottom);
// A soft round glow of Colour centred on (X, Y).
void Nebula(const TImage& Image, double X, double Y, double Radius, TRgb Colour, double Alpha);
// Count small stars inside the rectangle, dim pixels mostly, a few with rays.
void Stars(TImage& Image, TDice& Dice, int Count, double X, double Y, double W, double H, double Brightness);
// A twinkle: a four-pointed star with a soft halo.
void Twinkle(const TImage& Image, double X, double Y, double Size, TRgb Colour, double Alpha);

// A title with a blurred glow around it, a dark outline and a gradient fill from
// FillTop to FillBottom, its ink centred on (Cx, Cy).
struct TGlowText {
  std::string Text;
  TTextStyle Style;
  TRgb FillTop, FillBottom, Outline, Glow;
  double GlowRadius = 6, GlowAlpha = 0.9, OutlineWidth = 1.5;
};
void GlowText(TImage& Image, const TGlowText& T, double Cx, double Cy);

// A bevelled frame Width pixels wide around the rectangle (X, Y, W, H), drawn outside it.
void BevelFrame(const TImage& Image, double X, double Y, double W, double H, double Width, TRgb Base);

}  // namespace art
