#pragma once
// A picture being drawn by the art generator: a cairo ARGB32 surface with the few
// pixel operations the pictures need (blur for glows, flattening onto black, masks).
#include <cairo.h>

#include <cstdint>
#include <memory>

namespace art {

// A colour with components from 0 to 1, as cairo takes them.
struct TRgb {
  double R = 0, G = 0, B = 0;
};

TRgb Rgb255(int R, int G, int B);
// Linear mix: T = 0 gives A, T = 1 gives B.
TRgb Mix(TRgb A, TRgb B, double T);
TRgb Scale(TRgb C, double Factor);
TRgb Lighten(TRgb C, double T);  // towards white
void SetSource(cairo_t* Cr, TRgb C, double Alpha = 1.0);

class TImage {
 public:
  TImage(int Width, int Height);
  TImage(const TImage& Other);
  TImage& operator=(const TImage&) = delete;
  ~TImage();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  cairo_surface_t* Surface() const { return FSurface; }

  // A fresh drawing context; the caller destroys it (see TContext below).
  cairo_t* NewContext() const;

  // Premultiplied ARGB pixel access; call Flush before reading pixels that cairo drew
  // and MarkDirty after writing pixels directly.
  uint32_t Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, uint32_t Argb);
  void Flush() const;
  void MarkDirty();

  // Paints Other onto this picture at (X, Y) with the OVER operator.
  void Draw(const TImage& Other, double X, double Y, double Alpha = 1.0);
  // Three box-blur passes over every channel: close to a Gaussian blur of the radius.
  void Blur(int Radius);
  // Composes the picture over black and makes every pixel opaque, for pictures whose
  // transparent colour is pure black.
  void FlattenOnBlack();
  // Composes the picture over a solid colour and makes every pixel opaque.
  void FlattenOn(TRgb Background);
  // After FlattenOnBlack: pixels that came out pure black although something was drawn
  // there (alpha at least MinAlpha of 255 before flattening) would turn transparent
  // under a mask made from black; they get the darkest visible grey instead.
  void KeepDrawnPixelsVisible(const TImage& Before, int MinAlpha);
  // Turns a picture with soft edges into one keyed on black: pixels less covered than
  // MinAlpha (of 255) become pure black (transparent), all others opaque, composed over
  // Assumed, the colour the picture will mostly be shown on, so that soft edges blend
  // without a dark fringe. No drawn pixel comes out pure black.
  void KeyOnBlack(TRgb Assumed, int MinAlpha);
  // True when the pixel is pure black (transparent under a mask made from black).
  bool IsBlack(int X, int Y) const;

 private:
  int FWidth, FHeight;
  cairo_surface_t* FSurface;
};

// Owns one cairo context for the length of a drawing block.
class TContext {
 public:
  explicit TContext(const TImage& Image) : FCr(Image.NewContext()) {}
  ~TContext() { cairo_destroy(FCr); }
  TContext(const TContext&) = delete;
  TContext& operator=(const TContext&) = delete;
  operator cairo_t*() const { return FCr; }

 private:
  cairo_t* FCr;
};

// Path helpers.
void RoundedRect(cairo_t* Cr, double X, double Y, double W, double H, double Radius);
// A four-pointed star centred on (X, Y): arm lengths Rx (left/right) and Ry (up/down),
// waist Waist.
void StarPath(cairo_t* Cr, double X, double Y, double Rx, double Ry, double Waist);

// A small deterministic random generator, so that every build draws the same stars.
class TDice {
 public:
  explicit TDice(uint32_t Seed) : FState(Seed ? Seed : 1) {}
  uint32_t Next();
  double Unit();  // 0 <= value < 1
  int Below(int N);

 private:
  uint32_t FState;
};

}  // namespace art
