#pragma once
// A drawing surface: a bitmap seen through an origin and a clip rectangle, with the
// font, brush and copy mode the screens draw with. Text goes through Pango and cairo
// onto the same pixels.
#include <functional>
#include <memory>
#include <string>

#include "platform/Bitmap.h"

struct TKeptText;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 13;  // character height in pixels
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = clBlack;
  friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TBrushStyle { Solid, Clear };
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
};
struct TPen {
  TColor Color = clBlack;
};

class TCanvas {
 public:
  // Draws into Target. Origin is where the canvas's (0, 0) lies in Target; Clip, in
  // canvas coordinates, limits every write (empty: the whole target).
  explicit TCanvas(TBitmap* Target = nullptr);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  void SetTarget(TBitmap* Target, TPoint Origin = {}, TRect Clip = {});
  TBitmap* Target() const { return FTarget; }
  TPoint Origin() const { return FOrigin; }
  TRect ClipRect() const;  // in canvas coordinates

  TFont Font;
  TBrush Brush;
  TPen Pen;
  TCopyMode CopyMode = TCopyMode::SrcCopy;

  // Called with every rectangle (in target coordinates) this canvas wrote to. Window
  // canvases use it to present exactly what was drawn.
  std::function<void(const TRect&)> OnChanged;

  void FillRect(const TRect& R);  // with Brush.Color
  void FrameRect(const TRect& R);  // one-pixel outline with Pen.Color
  void Line(int X1, int Y1, int X2, int Y2);  // with Pen.Color, end point not drawn
  TColor Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor Color);

  // Rectangle copies with CopyMode, stretched when the rectangles differ.
  void CopyRect(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect);
  void CopyRectMode(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect, TCopyMode Mode);
  void Draw(int X, int Y, const TBitmap& Source);
  void StretchDraw(const TRect& Dest, const TBitmap& Source);

  // Text at (X, Y) as the top-left of its line box. With Brush.Style Solid the text box
  // is first filled with Brush.Color.
  void TextOut(int X, int Y, const std::string& Text);
  int TextWidth(const std::string& Text);
  int TextHeight(const std::string& Text);

 private:
  TBitmap* FTarget = nullptr;
  TPoint FOrigin;
  TRect FClip;
  // The Pango context and layout of the text calls, made on first use and kept so
  // that drawing a score every frame does not rebuild them.
  struct TTextCache;
  std::unique_ptr<TTextCache> FText;
  TRect ToTarget(const TRect& R) const;
  TRect TargetClip() const;  // the clip in target coordinates, inside the target
  void Changed(const TRect& TargetRect);
  TTextCache& PrepareText(const std::string& Text);
  // Text in Font as laid out, from the texts kept for all canvases (laid out now when
  // it is not kept yet); its pixels in Font.Color, or nullptr when it is drawn afresh.
  TKeptText& Measured(const std::string& Text);
  cairo_surface_t* KeptPixels(TKeptText& Kept);
};
