/*
 * Gives the art generator its drawing helpers: colour arithmetic on TRgb, a TImage wrapping a
 * cairo ARGB32 image surface, path builders for rounded rectangles and stars, and the TDice random
 * source. The pixel methods read and write surface memory directly, so each calls Flush before
 * reading and MarkDirty after writing. That lets cairo drawing and direct pixel access take turns
 * on one image. Surface colours are premultiplied by alpha, and Blur and KeyOnBlack rely on this
 * when they combine channels.
 */
#include "ArtImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace art {

// Maps 0..255 components to 0..1; for example, 255, 128, 0 gives 1, about 0.502, 0.
TRgb Rgb255(int R, int G, int B) { return TRgb{R / 255.0, G / 255.0, B / 255.0}; }

// T of 0 gives A and T of 1 gives B. T is not clamped, so values outside 0..1 extrapolate.
TRgb Mix(TRgb A, TRgb B, double T) {
  return TRgb{A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}

// Clamps only from above; for example, a component of 0.6 scaled by 2 becomes 1.0.
TRgb Scale(TRgb C, double Factor) {
  return TRgb{std::min(1.0, C.R * Factor), std::min(1.0, C.G * Factor), std::min(1.0, C.B * Factor)};
}

TRgb Lighten(TRgb C, double T) { return Mix(C, TRgb{1, 1, 1}, T); }

void SetSource(cairo_t* Cr, TRgb C, double Alpha) { cairo_set_source_rgba(Cr, C.R, C.G, C.B, Alpha); }

// Throws when cairo reports any status other than success for the new surface.
TImage::TImage(int Width, int Height)
    : FWidth(Width), FHeight(Height), FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height)) {
  if (cairo_surface_status(FSurface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a picture");
}

// Other is flushed so its pending drawing is in memory. Stride times height bytes are copied,
// which works because both surfaces share width and format and so share stride. Marking dirty
// makes cairo reread the copied pixels.
TImage::TImage(const TImage& Other) : TImage(Other.FWidth, Other.FHeight) {
  Other.Flush();
  cairo_surface_flush(FSurface);
  const int Stride = cairo_image_surface_get_stride(FSurface);
  std::memcpy(cairo_image_surface_get_data(FSurface), cairo_image_surface_get_data(Other.FSurface),
              static_cast<size_t>(Stride) * FHeight);
  cairo_surface_mark_dirty(FSurface);
}

TImage::~TImage() { cairo_surface_destroy(FSurface); }

// cairo_create returns a new reference; the caller must release it with cairo_destroy.
cairo_t* TImage::NewContext() const { return cairo_create(FSurface); }

// Returns the native-endian ARGB word with alpha in the top byte. A point outside the image gives
// 0.
uint32_t TImage::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
  const unsigned char* Row = cairo_image_surface_get_data(FSurface) + Y * cairo_image_surface_get_stride(FSurface);
  uint32_t Value;
  std::memcpy(&Value, Row + X * 4, 4);
  return Value;
}

// Writes outside the image are ignored.
void TImage::SetPixel(int X, int Y, uint32_t Argb) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  unsigned char* Row = cairo_image_surface_get_data(FSurface) + Y * cairo_image_surface_get_stride(FSurface);
  std::memcpy(Row + X * 4, &Argb, 4);
}

void TImage::Flush() const { cairo_surface_flush(FSurface); }
void TImage::MarkDirty() { cairo_surface_mark_dirty(FSurface); }

// Paints Other with its top left at X, Y over the existing pixels, scaled by Alpha.
void TImage::Draw(const TImage& Other, double X, double Y, double Alpha) {
  TContext Cr(*this);
  cairo_set_source_surface(Cr, Other.Surface(), X, Y);
  cairo_paint_with_alpha(Cr, Alpha);
}

namespace {

// One box-blur pass along rows (Horizontal) or columns of a channel plane.
void BoxPass(std::vector<double>& Plane, int W, int H, int Radius, bool Horizontal) {
  const int Lines = Horizontal ? H : W, Length = Horizontal ? W : H;
  std::vector<double> Line(Length), Out(Length);
  for (int L = 0; L < Lines; ++L) {
    // The line is copied out first, so every sum reads values not yet blurred.
    for (int I = 0; I < Length; ++I) Line[I] = Plane[Horizontal ? L * W + I : I * W + L];
    for (int I = 0; I < Length; ++I) {
      double Sum = 0;
      for (int K = -Radius; K <= Radius; ++K) {
        const int J = I + K;
        // Samples beyond the edge count as zero while the divisor stays full. For example, with
        // radius 1, index 0 sums two samples and divides by 3, fading edges toward transparent.
        if (J >= 0 && J < Length) Sum += Line[J];
      }
      Out[I] = Sum / (2 * Radius + 1);
    }
    for (int I = 0; I < Length; ++I) Plane[Horizontal ? L * W + I : I * W + L] = Out[I];
  }
}

}  // namespace

void TImage::Blur(int Radius) {
  // A radius of zero or less leaves the image untouched.
  if (Radius <= 0) return;
  Flush();
  std::vector<double> Planes[4];
  for (auto& P : Planes) P.resize(static_cast<size_t>(FWidth) * FHeight);
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X) {
      const uint32_t V = Pixel(X, Y);
      // In cairo's ARGB32 words, plane 0 holds blue, 1 green, 2 red and 3 alpha.
      for (int C = 0; C < 4; ++C) Planes[C][Y * FWidth + X] = (V >> (C * 8)) & 0xFF;
    }
  // Three passes of a box of about a third of the radius each approach a Gaussian.
  const int Box = std::max(1, Radius / 2);
  for (auto& P : Planes)
    for (int Pass = 0; Pass < 3; ++Pass) {
      BoxPass(P, FWidth, FHeight, Box, true);
      BoxPass(P, FWidth, FHeight, Box, false);
    }
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X) {
      uint32_t V = 0;
      // Alpha is clamped first, because it bounds the three colour planes.
      const double A = std::clamp(Planes[3][Y * FWidth + X], 0.0, 255.0);
      for (int C = 0; C < 4; ++C) {
        // Premultiplied colour may never exceed alpha.
        const double Value = std::clamp(Planes[C][Y * FWidth + X], 0.0, C == 3 ? 255.0 : A);
        V |= static_cast<uint32_t>(std::lround(Value)) << (C * 8);
      }
      SetPixel(X, Y, V);
    }
  MarkDirty();
}

void TImage::FlattenOnBlack() { FlattenOn(TRgb{}); }

void TImage::FlattenOn(TRgb Background) {
  // The copy keeps the original pixels, since the background paint overwrites this surface.
  TImage Copy(*this);
  {
    TContext Cr(*this);
    // SOURCE replaces every pixel, alpha included, so the background is fully opaque before the
    // copy is laid over it.
    cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
    SetSource(Cr, Background);
    cairo_paint(Cr);
    cairo_set_operator(Cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(Cr, Copy.Surface(), 0, 0);
    cairo_paint(Cr);
  }
  Flush();
}

// A pixel that is black now but had at least MinAlpha in Before is set to opaque 1, 1, 1. IsBlack
// then no longer matches it, and only undrawn pixels stay pure black.
void TImage::KeepDrawnPixelsVisible(const TImage& Before, int MinAlpha) {
  Flush();
  Before.Flush();
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X)
      if (IsBlack(X, Y) && static_cast<int>(Before.Pixel(X, Y) >> 24) >= MinAlpha) SetPixel(X, Y, 0xFF010101u);
  MarkDirty();
}

// Pixels below MinAlpha become opaque pure black. Every other pixel is composited over Assumed and
// made opaque, and a result of pure black is raised to 1, 1, 1, so pure black marks only the
// dropped pixels. For example, A of 128 with premultiplied red 100 over Assumed.R of 1 gives 100 +
// 127 = 227.
void TImage::KeyOnBlack(TRgb Assumed, int MinAlpha) {
  Flush();
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X) {
      const uint32_t P = Pixel(X, Y);
      const uint32_t A = P >> 24;
      if (static_cast<int>(A) < MinAlpha) {
        SetPixel(X, Y, 0xFF000000u);
        continue;
      }
      // Premultiplied colour plus the background's share (255 - A).
      auto Channel = [&](int Shift, double Back) {
        const double V = ((P >> Shift) & 0xFF) + Back * (255 - A);
        return static_cast<uint32_t>(std::clamp(std::lround(V), 0L, 255L));
      };
      uint32_t R = Channel(16, Assumed.R), G = Channel(8, Assumed.G), B = Channel(0, Assumed.B);
      if (R == 0 && G == 0 && B == 0) R = G = B = 1;
      SetPixel(X, Y, 0xFF000000u | (R << 16) | (G << 8) | B);
    }
  MarkDirty();
}

// Alpha is ignored, so transparent black and opaque black both count.
bool TImage::IsBlack(int X, int Y) const { return (Pixel(X, Y) & 0xFFFFFFu) == 0; }

void RoundedRect(cairo_t* Cr, double X, double Y, double W, double H, double Radius) {
  // The radius is capped at half the smaller side so the corner arcs never overlap; for example, W
  // 10, H 4 and Radius 5 give 2. The new sub-path keeps the shape from joining the current point.
  const double R = std::min({Radius, W / 2, H / 2});
  cairo_new_sub_path(Cr);
  cairo_arc(Cr, X + W - R, Y + R, R, -M_PI / 2, 0);
  cairo_arc(Cr, X + W - R, Y + H - R, R, 0, M_PI / 2);
  cairo_arc(Cr, X + R, Y + H - R, R, M_PI / 2, M_PI);
  cairo_arc(Cr, X + R, Y + R, R, M_PI, 3 * M_PI / 2);
  cairo_close_path(Cr);
}

// Traces a four-pointed star with its tips at X plus or minus Rx and Y plus or minus Ry. Waist
// places the curve controls near the centre and sets how narrow the star is between its tips.
void StarPath(cairo_t* Cr, double X, double Y, double Rx, double Ry, double Waist) {
  cairo_move_to(Cr, X, Y - Ry);
  cairo_curve_to(Cr, X + Waist * 0.3, Y - Waist, X + Waist, Y - Waist * 0.3, X + Rx, Y);
  cairo_curve_to(Cr, X + Waist, Y + Waist * 0.3, X + Waist * 0.3, Y + Waist, X, Y + Ry);
  cairo_curve_to(Cr, X - Waist * 0.3, Y + Waist, X - Waist, Y + Waist * 0.3, X - Rx, Y);
  cairo_curve_to(Cr, X - Waist, Y - Waist * 0.3, X - Waist * 0.3, Y - Waist, X, Y - Ry);
  cairo_close_path(Cr);
}

// A state of zero stays zero, because every shift and xor of zero gives zero.
uint32_t TDice::Next() {
  // xorshift32: small, fast and the same on every machine.
  FState ^= FState << 13;
  FState ^= FState >> 17;
  FState ^= FState << 5;
  return FState;
}

// The top 24 bits divided by 2 to the 24th give a value from 0 up to but not including 1.
double TDice::Unit() { return (Next() >> 8) / 16777216.0; }

// N of zero or less gives 0. Otherwise the value is the remainder, so Below(6) yields 0 to 5.
int TDice::Below(int N) { return N <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(N)); }

}  // namespace art
