/*
 * Implements the 24-bit pixel bitmap: decoding BMP or PNG from embedded resources or files, pixel
 * access, a lazily made cairo surface over the same pixels, and the raster copies (plain, AND, OR,
 * stretched, masked, premultiplied blending) the drawing code is built on. Pixels live in a shared
 * vector, so copies of a bitmap share them until Own makes a private copy, which Surface does
 * before handing cairo the memory. Every stored pixel has its top byte cleared, so pixels compare
 * equal to plain colours.
 */
#include "platform/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/Canvas.h"
#include "platform/PixelBmp.h"
#include "platform/Resources.h"

namespace {

// Only the low 24 bits carry colour; the top byte of each 32-bit pixel is kept at zero.
constexpr uint32_t ColorBits = 0x00FFFFFFu;

TRect BoundsOf(const TBitmap& B) { return {0, 0, B.Width(), B.Height()}; }

struct TPngReader {
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
};

// Cairo's PNG reader pulls bytes through this; asking for more than remains fails the read, and
// since Pos never passes Size the subtraction cannot wrap.
cairo_status_t ReadPngChunk(void* Closure, unsigned char* Out, unsigned int Length) {
  auto* R = static_cast<TPngReader*>(Closure);
  if (Length > R->Size - R->Pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(Out, R->Data + R->Pos, Length);
  R->Pos += Length;
  return CAIRO_STATUS_SUCCESS;
}

// Compares the first eight bytes with the PNG signature; shorter data is never PNG.
bool LooksLikePng(const uint8_t* Data, size_t Size) {
  static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return Size >= 8 && std::memcmp(Data, Signature, 8) == 0;
}

// PNG through cairo. Whatever cairo's format for the file, the picture is painted over
// black onto our own surface, so translucent pixels come out as they would on screen.
bool DecodePng(const uint8_t* Data, size_t Size, TBitmap& Bitmap) {
  TPngReader Reader{Data, Size};
  cairo_surface_t* Png = cairo_image_surface_create_from_png_stream(ReadPngChunk, &Reader);
  // Cairo returns an error surface rather than null on failure, so the status is checked and the
  // surface destroyed in every case.
  bool Ok = cairo_surface_status(Png) == CAIRO_STATUS_SUCCESS;
  if (Ok) {
    TBitmap Result(cairo_image_surface_get_width(Png), cairo_image_surface_get_height(Png));
    // A zero-sized PNG leaves Ok true and the caller's bitmap becomes empty.
    if (!Result.Empty()) {
      cairo_t* Cr = cairo_create(Result.Surface());
      cairo_set_source_surface(Cr, Png, 0, 0);
      cairo_paint(Cr);
      Ok = cairo_status(Cr) == CAIRO_STATUS_SUCCESS;
      cairo_destroy(Cr);
      // Flushes cairo's drawing and clears the top byte it may have written.
      Result.MarkDirty();
    }
    // The caller's bitmap is replaced only on success.
    if (Ok) Bitmap = Result;
  }
  cairo_surface_destroy(Png);
  return Ok;
}

// BMP is tried before PNG; any other data fails.
bool DecodePicture(const uint8_t* Data, size_t Size, TBitmap& Bitmap) {
  if (LooksLikeBmp(Data, Size)) return DecodeBmp(Data, Size, Bitmap);
  if (LooksLikePng(Data, Size)) return DecodePng(Data, Size, Bitmap);
  return false;
}

bool ReadWholeFile(const std::string& FileName, std::vector<uint8_t>& Bytes) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) return false;
  Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  // Reading to the end sets failbit, so only badbit marks a real read error.
  return !In.bad();
}

// The source column for every destination column of a stretched copy, -1 where it
// falls outside the source picture.
std::vector<int> SourceColumns(int DstLeft, int DstW, int SrcLeft, int SrcW, int X0, int X1, int SrcWidth) {
  std::vector<int> Columns(X1 - X0);
  for (int X = X0; X < X1; ++X) {
    int64_t Sx = SrcLeft + (static_cast<int64_t>(X - DstLeft) * SrcW) / DstW;
    Columns[X - X0] = (Sx >= 0 && Sx < SrcWidth) ? static_cast<int>(Sx) : -1;
  }
  return Columns;
}

void ApplyRow(uint32_t* Dst, const uint32_t* Src, int Count, TCopyMode Mode) {
  switch (Mode) {
    case TCopyMode::SrcCopy:
      // memmove, because source and destination can overlap within one bitmap.
      std::memmove(Dst, Src, static_cast<size_t>(Count) * 4);
      break;
    case TCopyMode::SrcAnd:
      for (int I = 0; I < Count; ++I) Dst[I] &= Src[I];
      break;
    case TCopyMode::SrcPaint:
      for (int I = 0; I < Count; ++I) Dst[I] |= Src[I];
      break;
  }
}

// What reading black does to the destination: copy and AND clear it, OR leaves it.
void ApplyBlack(uint32_t* Dst, int Count, TCopyMode Mode) {
  // Lets the caller treat reads outside the source as black pixels under the same copy mode.
  if (Mode != TCopyMode::SrcPaint) std::fill(Dst, Dst + Count, 0u);
}

// Same-size copy of the visible rectangle V (destination coordinates).
void CopyUnstretched(TBitmap& Dst, const TRect& V, const TBitmap& Src, int Dx, int Dy, TCopyMode Mode) {
  // Dx, Dy: source position minus destination position.
  const bool SameBitmap = &Dst == &Src;
  std::vector<uint32_t> RowBuffer;
  // Where source and destination overlap in one bitmap, rows are visited so that no row
  // is read after it was written, and each row is read into a buffer first.
  const bool Upward = SameBitmap && Dy < 0;
  for (int I = 0; I < V.Height(); ++I) {
    const int Y = Upward ? V.Bottom - 1 - I : V.Top + I;
    uint32_t* Out = Dst.Scanline(Y);
    const int Sy = Y + Dy;
    if (Sy < 0 || Sy >= Src.Height()) {
      ApplyBlack(Out + V.Left, V.Width(), Mode);
      continue;
    }
    // The columns that read inside the source.
    const int In0 = std::clamp(-Dx, V.Left, V.Right);
    const int In1 = std::clamp(Src.Width() - Dx, In0, V.Right);
    ApplyBlack(Out + V.Left, In0 - V.Left, Mode);
    ApplyBlack(Out + In1, V.Right - In1, Mode);
    if (In1 > In0) {
      const uint32_t* From = Src.Scanline(Sy) + In0 + Dx;
      // Copy needs no buffer since memmove handles the overlap; AND and OR read and write element
      // by element, so overlapping rows are buffered first.
      if (SameBitmap && Mode != TCopyMode::SrcCopy) {
        RowBuffer.assign(From, From + (In1 - In0));
        From = RowBuffer.data();
      }
      ApplyRow(Out + In0, From, In1 - In0, Mode);
    }
  }
}

// Stretched copy by nearest neighbour; source rows and columns outside the source read as black
// (0), which SrcCopy writes, SrcAnd clears with and SrcPaint leaves.
void CopyStretched(TBitmap& Dst, const TRect& V, const TRect& DstRect, const TBitmap& Src, const TRect& SrcRect,
                   TCopyMode Mode) {
  const std::vector<int> Columns =
      SourceColumns(DstRect.Left, DstRect.Width(), SrcRect.Left, SrcRect.Width(), V.Left, V.Right, Src.Width());
  const int W = V.Width();
  for (int Y = V.Top; Y < V.Bottom; ++Y) {
    uint32_t* Out = Dst.Scanline(Y) + V.Left;
    const int64_t Sy =
        SrcRect.Top + (static_cast<int64_t>(Y - DstRect.Top) * SrcRect.Height()) / DstRect.Height();
    if (Sy < 0 || Sy >= Src.Height()) {
      ApplyBlack(Out, W, Mode);
      continue;
    }
    const uint32_t* In = Src.Scanline(static_cast<int>(Sy));
    switch (Mode) {
      case TCopyMode::SrcCopy:
        for (int I = 0; I < W; ++I) Out[I] = Columns[I] >= 0 ? In[Columns[I]] : 0u;
        break;
      case TCopyMode::SrcAnd:
        for (int I = 0; I < W; ++I) Out[I] &= Columns[I] >= 0 ? In[Columns[I]] : 0u;
        break;
      case TCopyMode::SrcPaint:
        for (int I = 0; I < W; ++I) Out[I] |= Columns[I] >= 0 ? In[Columns[I]] : 0u;
        break;
    }
  }
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int Width, int Height, TColor Fill) { SetSize(Width, Height, Fill); }

// Shares the pixel vector and copies no surface or canvas, so a copy is cheap until one side calls
// Own.
TBitmap::TBitmap(const TBitmap& Other)
    : Monochrome(Other.Monochrome),
      Palette(Other.Palette),
      FWidth(Other.FWidth),
      FHeight(Other.FHeight),
      FPixels(Other.FPixels) {}

TBitmap& TBitmap::operator=(const TBitmap& Other) {
  if (this == &Other) return *this;
  // The old surface pointed into the old pixels; the canvas is kept.
  DropSurface();
  FWidth = Other.FWidth;
  FHeight = Other.FHeight;
  FPixels = Other.FPixels;
  Monochrome = Other.Monochrome;
  Palette = Other.Palette;
  return *this;
}

TBitmap::~TBitmap() { DropSurface(); }

void TBitmap::SetSize(int Width, int Height, TColor Fill) {
  DropSurface();
  // Any non-positive dimension gives a 0 by 0 bitmap with no pixel vector.
  if (Width <= 0 || Height <= 0) Width = Height = 0;
  FWidth = Width;
  FHeight = Height;
  FPixels = Width > 0 ? std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(Width) * Height, Fill & ColorBits)
                      : nullptr;
}

void TBitmap::Own() {
  // Nothing to do when there are no pixels or this bitmap is their only holder.
  if (!FPixels || FPixels.use_count() == 1) return;
  auto Pixels = std::make_shared<std::vector<uint32_t>>(*FPixels);
  // A cairo surface of this bitmap shows the shared pixels; the next one will show these.
  DropSurface();
  FPixels = std::move(Pixels);
}

TColor TBitmap::Pixel(int X, int Y) const {
  // Reads outside the bitmap give black.
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return clBlack;
  return Scanline(Y)[X] & ColorBits;
}

void TBitmap::SetPixel(int X, int Y, TColor Color) {
  // Writes outside the bitmap are ignored.
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  Scanline(Y)[X] = Color & ColorBits;
}

void TBitmap::Fill(const TRect& R, TColor Color) {
  TRect V = R.Intersect(BoundsOf(*this));
  if (V.IsEmpty()) return;
  for (int Y = V.Top; Y < V.Bottom; ++Y) {
    uint32_t* Row = Scanline(Y);
    std::fill(Row + V.Left, Row + V.Right, Color & ColorBits);
  }
}

TCanvas& TBitmap::Canvas() {
  // Made on first use and kept for the bitmap's lifetime.
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>(this);
  return *FCanvas;
}

cairo_surface_t* TBitmap::Surface() {
  // Cairo may draw into the pixels.
  Own();
  if (!FSurface) {
    if (Empty()) {
      // An empty bitmap has no pixel memory to wrap, so it gets a zero-sized surface of its own.
      FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 0, 0);
    } else {
      FSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(Data()),
                                                     CAIRO_FORMAT_RGB24, FWidth, FHeight, FWidth * 4);
    }
  } else {
    // The pixels may have been written directly since cairo last saw them.
    cairo_surface_mark_dirty(FSurface);
  }
  return FSurface;
}

void TBitmap::MarkDirty() {
  // Flush first so cairo's pending drawing is in memory before the top bytes are cleared, then
  // mark dirty so cairo rereads them.
  if (FSurface) cairo_surface_flush(FSurface);
  ClearUnusedBytes(BoundsOf(*this));
  if (FSurface) cairo_surface_mark_dirty(FSurface);
}

void TBitmap::ClearUnusedBytes(const TRect& R) {
  TRect V = R.Intersect(BoundsOf(*this));
  if (V.IsEmpty()) return;
  for (int Y = V.Top; Y < V.Bottom; ++Y) {
    uint32_t* Row = Scanline(Y);
    for (int X = V.Left; X < V.Right; ++X) Row[X] &= ColorBits;
  }
}

void TBitmap::DropSurface() {
  if (!FSurface) return;
  // Finishing first makes any cairo context still aimed at the old pixels fail
  // harmlessly instead of writing into freed memory.
  cairo_surface_finish(FSurface);
  cairo_surface_destroy(FSurface);
  FSurface = nullptr;
}

bool TBitmap::LoadFromResource(const std::string& Name) {
  const TResourceEntry* Entry = FindResource(Name);
  if (!Entry || !Entry->Data) return false;
  // Decoding into a temporary leaves this bitmap unchanged on failure.
  TBitmap Loaded;
  if (!DecodePicture(Entry->Data, Entry->Size, Loaded)) return false;
  *this = Loaded;
  return true;
}

bool TBitmap::LoadFromFile(const std::string& FileName) {
  std::vector<uint8_t> Bytes;
  if (!ReadWholeFile(FileName, Bytes)) return false;
  TBitmap Loaded;
  if (!DecodePicture(Bytes.data(), Bytes.size(), Loaded)) return false;
  *this = Loaded;
  return true;
}

bool TBitmap::SaveToPng(const std::string& FileName) const {
  if (Empty()) return false;
  // Cairo only reads the pixels while writing, so a temporary surface over them is safe.
  auto* Pixels = reinterpret_cast<unsigned char*>(Data());
  cairo_surface_t* S = cairo_image_surface_create_for_data(Pixels, CAIRO_FORMAT_RGB24, FWidth, FHeight, FWidth * 4);
  bool Ok = cairo_surface_write_to_png(S, FileName.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(S);
  return Ok;
}

void CopyBitmapRect(TBitmap& Dst, const TRect& DstRect, const TBitmap& Src, const TRect& SrcRect, TCopyMode Mode,
                    const TRect* Clip) {
  // An empty rectangle on either side copies nothing; the destination is clipped to the bitmap and
  // to Clip if given.
  if (DstRect.IsEmpty() || SrcRect.IsEmpty()) return;
  TRect V = DstRect.Intersect(BoundsOf(Dst));
  if (Clip) V = V.Intersect(*Clip);
  if (V.IsEmpty()) return;
  if (DstRect.Width() == SrcRect.Width() && DstRect.Height() == SrcRect.Height()) {
    // Equal sizes copy one to one; the offsets are source minus destination position.
    CopyUnstretched(Dst, V, Src, SrcRect.Left - DstRect.Left, SrcRect.Top - DstRect.Top, Mode);
  } else if (&Dst == &Src) {
    // A stretch within one bitmap reads from a snapshot, so it never reads its own output.
    TBitmap Snapshot(Src);
    CopyStretched(Dst, V, DstRect, Snapshot, SrcRect, Mode);
  } else {
    CopyStretched(Dst, V, DstRect, Src, SrcRect, Mode);
  }
}

void CopyBitmapMasked(TBitmap& Dst, const TRect& DstRect, const TBitmap& Mask, const TRect& MaskRect,
                      const TBitmap& Picture, const TRect& PictureRect) {
  // AND with the mask keeps the destination where the mask is white and clears it where black; the
  // OR then adds the picture, which must be black where the mask is white to leave the destination
  // alone.
  CopyBitmapRect(Dst, DstRect, Mask, MaskRect, TCopyMode::SrcAnd);
  CopyBitmapRect(Dst, DstRect, Picture, PictureRect, TCopyMode::SrcPaint);
}

// Blends premultiplied ARGB pixels (Stride counted in pixels) over the bitmap at (X, Y): each
// channel becomes source plus destination times (255 - alpha) / 255, capped at 255.
void DrawPremultipliedOver(TBitmap& Dst, const TRect& Clip, const uint32_t* Src, int Width, int Height, int Stride,
                           int X, int Y) {
  const TRect V = Bounds(X, Y, Width, Height).Intersect(Clip).Intersect(BoundsOf(Dst));
  // A channel times an 8-bit factor divided by 255, rounded as cairo (pixman) rounds it.
  const auto Scale = [](uint32_t Channel, uint32_t Factor) {
    // Example: Channel 200, Factor 255 gives T = 51128, T >> 8 = 199, (51128 + 199) >> 8 = 200;
    // Factor 0 always gives 0.
    const uint32_t T = Channel * Factor + 0x80;
    return (T + (T >> 8)) >> 8;
  };
  for (int Row = V.Top; Row < V.Bottom; ++Row) {
    // Offset by -X so that In[Col] is the source pixel under destination column Col.
    const uint32_t* In = Src + static_cast<size_t>(Row - Y) * Stride - X;
    uint32_t* Out = Dst.Scanline(Row);
    for (int Col = V.Left; Col < V.Right; ++Col) {
      const uint32_t S = In[Col];
      const uint32_t Alpha = S >> 24;
      // A fully transparent, colourless pixel leaves the destination as it is.
      if (Alpha == 0 && (S & ColorBits) == 0) continue;
      const uint32_t D = Out[Col], Keep = 255 - Alpha;
      uint32_t Result = 0;
      for (int Shift = 0; Shift < 24; Shift += 8) {
        const uint32_t Channel = ((S >> Shift) & 0xFF) + Scale((D >> Shift) & 0xFF, Keep);
        Result |= std::min<uint32_t>(Channel, 0xFF) << Shift;
      }
      Out[Col] = Result;
    }
  }
}

TBitmap MakeMonochromeMask(const TBitmap& Picture, TColor KeyColor) {
  TBitmap Mask(Picture.Width(), Picture.Height());
  const TColor Key = KeyColor & ColorBits;
  for (int Y = 0; Y < Picture.Height(); ++Y) {
    const uint32_t* In = Picture.Scanline(Y);
    uint32_t* Out = Mask.Scanline(Y);
    // Key-coloured pixels become white, so an AND with the mask keeps the destination there; all
    // others become black.
    for (int X = 0; X < Picture.Width(); ++X) Out[X] = (In[X] & ColorBits) == Key ? clWhite : clBlack;
  }
  Mask.Monochrome = true;
  return Mask;
}

namespace {

TColor NearestEntry(TColor C, const std::vector<TColor>& Entries) {
  // Squared RGB distance; strict < keeps the first entry on ties, an exact match ends the search.
  // Entries must not be empty; MapToPalette checks that.
  int64_t Best = INT64_MAX;
  TColor Result = Entries.front();
  for (TColor E : Entries) {
    int64_t Dr = RedOf(C) - RedOf(E), Dg = GreenOf(C) - GreenOf(E), Db = BlueOf(C) - BlueOf(E);
    int64_t D = Dr * Dr + Dg * Dg + Db * Db;
    if (D < Best) {
      Best = D;
      Result = E;
      if (D == 0) break;
    }
  }
  return Result & ColorBits;
}

}  // namespace

void MapToPalette(TBitmap& Bitmap, const TPalette& Palette) {
  if (Palette.IsEmpty()) return;
  // Pictures use few distinct colours, so each is searched for once.
  std::unordered_map<uint32_t, uint32_t> Cache;
  Cache.reserve(1024);
  for (int Y = 0; Y < Bitmap.Height(); ++Y) {
    uint32_t* Row = Bitmap.Scanline(Y);
    for (int X = 0; X < Bitmap.Width(); ++X) {
      const uint32_t C = Row[X] & ColorBits;
      // Each distinct colour is looked up once; later pixels of that colour reuse the answer.
      auto [It, Inserted] = Cache.try_emplace(C, 0u);
      if (Inserted) It->second = NearestEntry(C, Palette.Entries);
      Row[X] = It->second;
    }
  }
  // Records the palette's address, not a copy of it.
  Bitmap.Palette = &Palette;
}

bool ReadBmpPalette(const std::string& FileName, TPalette& Palette) {
  std::vector<uint8_t> Bytes;
  if (!ReadWholeFile(FileName, Bytes)) return false;
  std::vector<TColor> Colors;
  int BitCount = 0;
  // Only an 8-bit colour table is accepted; on failure Palette is left unchanged.
  if (!ReadBmpColorTable(Bytes.data(), Bytes.size(), Colors, BitCount) || BitCount != 8) return false;
  Palette.Entries = std::move(Colors);
  return true;
}
