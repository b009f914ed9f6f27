#pragma once
// Pixels: 32-bit XRGB bitmaps, the raster operations the screens use, masks and
// palette mapping. One place implements every copy so that all drawing is the same.
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

typedef struct _cairo_surface cairo_surface_t;
class TCanvas;

// The raster operations of the rectangle copies: plain copy, bitwise AND, bitwise OR.
enum class TCopyMode { SrcCopy, SrcAnd, SrcPaint };

// A 256-entry colour table (the merged palette).
struct TPalette {
  std::vector<TColor> Entries;
  bool IsEmpty() const { return Entries.empty(); }
};

class TBitmap {
 public:
  TBitmap();
  TBitmap(int Width, int Height, TColor Fill = clBlack);
  TBitmap(const TBitmap& Other);
  TBitmap& operator=(const TBitmap& Other);
  ~TBitmap();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // New size; every pixel becomes Fill.
  void SetSize(int Width, int Height, TColor Fill = clBlack);

  // Rows to write make the pixels this bitmap's own first (see FPixels).
  uint32_t* Scanline(int Y) {
    if (FPixels.use_count() > 1) Own();
    return Data() + static_cast<size_t>(Y) * FWidth;
  }
  const uint32_t* Scanline(int Y) const { return Data() + static_cast<size_t>(Y) * FWidth; }
  // Out-of-range reads answer black; out-of-range writes do nothing.
  TColor Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor Color);
  void Fill(const TRect& R, TColor Color);

  // Set when the bitmap holds a monochrome mask (pure white / pure black pixels).
  bool Monochrome = false;
  // The palette the pixels were last mapped to, if any (compared with the merged one).
  const TPalette* Palette = nullptr;

  // A canvas that draws into this bitmap (created on first use).
  TCanvas& Canvas();
  // A cairo image surface over the same pixels (stride = Width * 4), for text and
  // vector drawing. It is made on first use and dropped when the pixels move (resize,
  // assignment), so fetch it again instead of keeping it. Call MarkDirty after
  // drawing with cairo outside the canvas: it finishes cairo's work and clears the
  // unused top byte cairo may have set, so that the raster operations see plain
  // 0x00RRGGBB values again.
  cairo_surface_t* Surface();
  void MarkDirty();
  // Clears the unused top byte of every pixel in R (cairo writes 0xFF there).
  void ClearUnusedBytes(const TRect& R);

  // Pictures embedded in the executable, found by name without regard to case
  // ("GAMEBKG", "MasterP.bmp"); false when there is no such resource or it is unreadable.
  bool LoadFromResource(const std::string& Name);
  // A BMP or PNG file; false when missing or unreadable.
  bool LoadFromFile(const std::string& FileName);
  bool SaveToPng(const std::string& FileName) const;

 private:
  int FWidth = 0, FHeight = 0;
  // Copies of a bitmap share its pixels until one of them writes: the layouts hand the
  // same pictures to many images, which mostly only read them. Null when empty.
  std::shared_ptr<std::vector<uint32_t>> FPixels;
  cairo_surface_t* FSurface = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
  void DropSurface();
  uint32_t* Data() const { return FPixels ? FPixels->data() : nullptr; }
  // Gives this bitmap pixels of its own, copied from the shared ones.
  void Own();
};

// Copies SrcRect of Src onto DstRect of Dst with Mode, stretching (nearest neighbour)
// when the rectangles differ in size. Clip, in Dst coordinates, limits what is written;
// parts of SrcRect outside Src read as black.
void CopyBitmapRect(TBitmap& Dst, const TRect& DstRect, const TBitmap& Src, const TRect& SrcRect,
                    TCopyMode Mode, const TRect* Clip = nullptr);

// The transparent copy: MaskRect of Mask onto DstRect with a bitwise AND, then
// PictureRect of Picture with a bitwise OR, each stretched to DstRect. The mask is white
// where the picture is see-through (and the picture black there), black elsewhere.
void CopyBitmapMasked(TBitmap& Dst, const TRect& DstRect, const TBitmap& Mask, const TRect& MaskRect,
                      const TBitmap& Picture, const TRect& PictureRect);

// Draws the premultiplied ARGB pixels Src (Width by Height, Stride pixels a row) over
// Dst with its top left corner at (X, Y), inside Clip only: cairo's OVER to the last
// bit, without a cairo context or pixman images to make for every call.
void DrawPremultipliedOver(TBitmap& Dst, const TRect& Clip, const uint32_t* Src, int Width, int Height, int Stride,
                           int X, int Y);

// A monochrome mask of Picture: white where the pixel is KeyColor, black elsewhere.
TBitmap MakeMonochromeMask(const TBitmap& Picture, TColor KeyColor);

// The nearest palette entry for every pixel (squared distance in RGB).
void MapToPalette(TBitmap& Bitmap, const TPalette& Palette);

// Reads the 8-bit colour table of a BMP file; false when missing, unreadable or not
// a palette bitmap.
bool ReadBmpPalette(const std::string& FileName, TPalette& Palette);
