/*
 * Checks TBitmap pixel storage, copies that share pixels until written, CopyBitmapRect's raster
 * modes with clipping, stretching and self-overlap, monochrome masks, palette mapping, BMP and PNG
 * loading from files and resources, and drawing through cairo. Helpers build pictures from rows of
 * colours, or from Tag colours that make each pixel name its own source position. MakeBmp writes
 * BMP files byte by byte into temporary paths, so the loaders can be fed both well-formed and
 * damaged files. Results are compared as whole pictures through Rows, and cairo's own OVER output
 * serves as the reference for premultiplied blending.
 */
#include "platform/Bitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Resources.h"

namespace {

// Builds a bitmap from rows of colours, so expectations read like the picture.
TBitmap Make(const std::vector<std::vector<TColor>>& Rows) {
  // Width is taken from the first row, so Rows must be non-empty and every row must have that
  // length.
  TBitmap B(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) B.SetPixel(X, Y, Rows[Y][X]);
  return B;
}

std::vector<std::vector<TColor>> Rows(const TBitmap& B) {
  std::vector<std::vector<TColor>> R(B.Height(), std::vector<TColor>(B.Width()));
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) R[Y][X] = B.Pixel(X, Y);
  return R;
}

// Distinct colours for pixel (X, Y) of a source picture: 0xXXYY01.
TColor Tag(int X, int Y) { return RGB(X + 1, Y + 1, 1); }

TBitmap Tagged(int W, int H) {
  TBitmap B(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.SetPixel(X, Y, Tag(X, Y));
  return B;
}

// Every file gets the same prefix in the test temp directory, and a name reused across cases is
// overwritten, because WriteFile truncates.
std::string TempPath(const std::string& Name) { return testing::TempDir() + "/kubelio_bitmap_" + Name; }

void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

// Stores V low byte first, the little-endian order of BMP header fields; bits above 16 are
// dropped.
void Put16(std::vector<uint8_t>& B, size_t At, uint32_t V) {
  B[At] = V & 255;
  B[At + 1] = (V >> 8) & 255;
}
void Put32(std::vector<uint8_t>& B, size_t At, uint32_t V) {
  for (int I = 0; I < 4; ++I) B[At + I] = (V >> (8 * I)) & 255;
}

// A BMP file as Windows writes it: file header, 40-byte info header, colour table for
// palette pictures (BGRX), rows padded to four bytes, bottom-up unless TopDown.
std::vector<uint8_t> MakeBmp(int W, int H, int Bits, const std::vector<TColor>& Table, uint32_t ColorsUsed,
                             const std::vector<std::vector<uint32_t>>& Values, bool TopDown = false) {
  // Each row is padded to a multiple of four bytes. For example, W=3 at 24 bits gives (72+31)/32*4
  // = 12 bytes, and W=3 at 4 bits gives (12+31)/32*4 = 4 bytes.
  const size_t RowBytes = ((W * Bits + 31) / 32) * 4;
  // The pixels follow the 14-byte file header, the 40-byte info header and four bytes per table
  // entry, so a 256-entry table puts them at 1078.
  const size_t PixelOffset = 14 + 40 + Table.size() * 4;
  std::vector<uint8_t> B(PixelOffset + RowBytes * H, 0);
  B[0] = 'B';
  B[1] = 'M';
  Put32(B, 2, static_cast<uint32_t>(B.size()));
  Put32(B, 10, static_cast<uint32_t>(PixelOffset));
  // The fields written are the info header size, width (18), height (22), planes (26), bit count
  // (28) and colours used (46). Every other field, compression included, stays zero.
  Put32(B, 14, 40);
  Put32(B, 18, W);
  // A negative height marks a top-down file; cast to uint32_t, -2 is stored as its
  // two's-complement bytes.
  Put32(B, 22, static_cast<uint32_t>(TopDown ? -H : H));
  Put16(B, 26, 1);
  Put16(B, 28, Bits);
  Put32(B, 46, ColorsUsed);
  for (size_t I = 0; I < Table.size(); ++I) {
    B[54 + I * 4] = BlueOf(Table[I]);
    B[54 + I * 4 + 1] = GreenOf(Table[I]);
    B[54 + I * 4 + 2] = RedOf(Table[I]);
  }
  for (int Y = 0; Y < H; ++Y) {
    // In a bottom-up file, picture row Y is stored at file row H-1-Y, so the last picture row
    // comes first.
    uint8_t* Row = B.data() + PixelOffset + RowBytes * (TopDown ? Y : H - 1 - Y);
    for (int X = 0; X < W; ++X) {
      uint32_t V = Values[Y][X];
      if (Bits == 8) Row[X] = static_cast<uint8_t>(V);
      // At 4 bits the even X goes in the high nibble and the odd X in the low nibble. This relies
      // on the buffer starting zeroed and on V being below 16.
      if (Bits == 4) Row[X / 2] |= static_cast<uint8_t>(X % 2 ? V : V << 4);
      // 24- and 32-bit pixels are stored as blue, green, red; the fourth byte of a 32-bit pixel
      // stays zero.
      if (Bits >= 24) {
        Row[X * (Bits / 8)] = BlueOf(V);
        Row[X * (Bits / 8) + 1] = GreenOf(V);
        Row[X * (Bits / 8) + 2] = RedOf(V);
      }
    }
  }
  return B;
}

std::vector<TColor> GreyTable(int Count) {
  std::vector<TColor> T;
  // Red equals I, so the entries are distinct for every index below 256, and a table read shifted
  // or short compares unequal.
  for (int I = 0; I < Count; ++I) T.push_back(RGB(I, 255 - I, I / 2));
  return T;
}

}  // namespace

TEST(BitmapTest, PixelsSizeAndCopies) {
  TBitmap B(3, 2, clRed);
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{clRed, clRed, clRed}, {clRed, clRed, clRed}}));
  // Reads outside answer black, writes outside are ignored.
  EXPECT_EQ(B.Pixel(-1, 0), clBlack);
  EXPECT_EQ(B.Pixel(3, 0), clBlack);
  EXPECT_EQ(B.Pixel(0, 2), clBlack);
  B.SetPixel(3, 0, clBlue);
  B.SetPixel(-1, 1, clBlue);
  B.SetPixel(1, 1, clBlue);
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{clRed, clRed, clRed}, {clRed, clBlue, clRed}}));

  // Copies behave as values: a write to B after the copy leaves Copy's pixel red, and assigning
  // again picks up the lime.
  TBitmap Copy = B;
  B.SetPixel(0, 0, clLime);
  EXPECT_EQ(Copy.Pixel(0, 0), clRed);
  Copy = B;
  EXPECT_EQ(Copy.Pixel(0, 0), clLime);

  // Rect {1,-5,10,1} clipped to the 3x2 bitmap leaves only columns 1 and 2 of row 0.
  B.Fill({1, -5, 10, 1}, clWhite);  // clipped to the bitmap
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{clLime, clWhite, clWhite}, {clRed, clBlue, clRed}}));

  B.SetSize(4, 1, clNavy);
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{clNavy, clNavy, clNavy, clNavy}}));
  // A zero width makes the bitmap empty even though the height is 5.
  B.SetSize(0, 5);
  EXPECT_TRUE(B.Empty());
}

TEST(BitmapTest, RasterOperationsCombineWholePixels) {
  // SrcAnd ANDs each channel: 0xF0&0x3C=0x30, 0x0F&0x3C=0x0C, 0x55&0xAA=0x00. SrcPaint ORs them:
  // 0xFC, 0x3F, 0xFF.
  const TColor D = RGB(0xF0, 0x0F, 0x55), S = RGB(0x3C, 0x3C, 0xAA);
  struct Case {
    TCopyMode Mode;
    TColor Expected;
  } Cases[] = {
      {TCopyMode::SrcCopy, S},
      {TCopyMode::SrcAnd, RGB(0x30, 0x0C, 0x00)},
      {TCopyMode::SrcPaint, RGB(0xFC, 0x3F, 0xFF)},
  };
  for (const Case& C : Cases) {
    TBitmap Dst(2, 2, D), Src(2, 2, S);
    CopyBitmapRect(Dst, {0, 0, 2, 2}, Src, {0, 0, 2, 2}, C.Mode);
    EXPECT_EQ(Rows(Dst), (std::vector<std::vector<TColor>>{{C.Expected, C.Expected}, {C.Expected, C.Expected}}))
        << static_cast<int>(C.Mode);
    // The top byte of a stored pixel must stay zero after every mode, since the modes work on
    // whole 32-bit words.
    EXPECT_EQ(Dst.Scanline(1)[1] >> 24, 0u);
  }
}

TEST(BitmapTest, UnstretchedCopyPlacesAndClips) {
  const TBitmap Src = Tagged(3, 3);
  const TColor G = clGray;
  // Source (1,1)-(3,3) to destination (2,0): the last column falls off the destination.
  TBitmap Dst(3, 2, G);
  // The destination is (2,0)-(4,2) on a 3-wide bitmap, so only column 2 is written, and it takes
  // source column 1 of rows 1 and 2.
  CopyBitmapRect(Dst, {2, 0, 4, 2}, Src, {1, 1, 3, 3}, TCopyMode::SrcCopy);
  EXPECT_EQ(Rows(Dst), (std::vector<std::vector<TColor>>{{G, G, Tag(1, 1)}, {G, G, Tag(1, 2)}}));

  // A destination rectangle starting left of and above the bitmap.
  Dst = TBitmap(3, 2, G);
  // The destination's first row and column fall at -1, so target (0,0) receives source (1,1) and
  // the last target column is untouched.
  CopyBitmapRect(Dst, {-1, -1, 2, 2}, Src, {0, 0, 3, 3}, TCopyMode::SrcCopy);
  EXPECT_EQ(Rows(Dst), (std::vector<std::vector<TColor>>{{Tag(1, 1), Tag(2, 1), G}, {Tag(1, 2), Tag(2, 2), G}}));

  // The clip rectangle limits what is written.
  Dst = TBitmap(3, 2, G);
  const TRect Clip{1, 1, 3, 2};
  // Source and destination are aligned, so the clipped cells (1,1) and (2,1) get Tag(1,1) and
  // Tag(2,1), and row 0 and column 0 keep the grey.
  CopyBitmapRect(Dst, {0, 0, 3, 2}, Src, {0, 0, 3, 2}, TCopyMode::SrcCopy, &Clip);
  EXPECT_EQ(Rows(Dst), (std::vector<std::vector<TColor>>{{G, G, G}, {G, Tag(1, 1), Tag(2, 1)}}));
}

TEST(BitmapTest, ReadingOutsideTheSourceGivesBlack) {
  const TBitmap Src = Tagged(2, 2);
  const TColor G = clGray;
  // Source rectangle (-1,-1)-(2,2): its first row and column lie outside the source.
  struct Case {
    TCopyMode Mode;
    TColor Outside;
  } Cases[] = {{TCopyMode::SrcCopy, clBlack}, {TCopyMode::SrcAnd, clBlack}, {TCopyMode::SrcPaint, G}};
  for (const Case& C : Cases) {
    TBitmap Dst(3, 3, G);
    CopyBitmapRect(Dst, {0, 0, 3, 3}, Src, {-1, -1, 2, 2}, C.Mode);
    const TColor O = C.Outside;
    auto In = [&](int X, int Y) {
      return C.Mode == TCopyMode::SrcCopy ? Tag(X, Y) : C.Mode == TCopyMode::SrcAnd ? (G & Tag(X, Y)) : (G | Tag(X, Y));
    };
    EXPECT_EQ(Rows(Dst), (std::vector<std::vector<TColor>>{{O, O, O}, {O, In(0, 0), In(1, 0)}, {O, In(0, 1), In(1, 1)}}))
        << static_cast<int>(C.Mode);
  }
}

TEST(BitmapTest, StretchUsesNearestSourcePixel) {
  const TBitmap Src = Tagged(3, 2);
  // Enlarged 2x horizontally and 1.5x vertically: column d reads 3*d/6, row d reads 2*d/3.
  TBitmap Big(6, 3);
  // For example, destination (5,2) reads column 3*5/6 = 2 and row 2*2/3 = 1, which is Tag(2,1).
  CopyBitmapRect(Big, {0, 0, 6, 3}, Src, {0, 0, 3, 2}, TCopyMode::SrcCopy);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 6; ++X) EXPECT_EQ(Big.Pixel(X, Y), Tag(X / 2, (2 * Y) / 3)) << X << "," << Y;

  // Shrunk: 3 columns onto 2 take columns 0 and 1; 2 rows onto 1 take row 0.
  TBitmap Small(2, 1);
  // Destination column d reads 3*d/2, giving 0 then 1; row 0 reads 2*0/1 = 0.
  CopyBitmapRect(Small, {0, 0, 2, 1}, Src, {0, 0, 3, 2}, TCopyMode::SrcCopy);
  EXPECT_EQ(Rows(Small), (std::vector<std::vector<TColor>>{{Tag(0, 0), Tag(1, 0)}}));

  // Clipping a stretch keeps each pixel's source: the clipped part is not re-scaled.
  TBitmap Clipped(6, 3, clGray);
  const TRect Clip{3, 1, 6, 3};
  // The clip covers (3,1)-(6,3), and each pixel inside it must equal the unclipped Big result at
  // the same place.
  CopyBitmapRect(Clipped, {0, 0, 6, 3}, Src, {0, 0, 3, 2}, TCopyMode::SrcCopy, &Clip);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 6; ++X)
      EXPECT_EQ(Clipped.Pixel(X, Y), Clip.Contains({X, Y}) ? Big.Pixel(X, Y) : clGray) << X << "," << Y;

  // A stretch whose source reaches past the picture reads black there.
  TBitmap Past(4, 1, clGray);
  // A 2-wide source drawn 4 wide makes destination column d read 2+2*d/4, that is 2, 2, 3, 3.
  // Column 3 lies past the 3-wide source, so it reads black.
  CopyBitmapRect(Past, {0, 0, 4, 1}, Src, {2, 0, 4, 1}, TCopyMode::SrcCopy);
  EXPECT_EQ(Rows(Past), (std::vector<std::vector<TColor>>{{Tag(2, 0), Tag(2, 0), clBlack, clBlack}}));
}

TEST(BitmapTest, CopyWithinOneBitmapReadsTheOriginalPixels) {
  // Scrolling a picture down and right by one pixel inside itself, as the screen shake
  // does, must not smear the first row or column over the rest.
  TBitmap B = Tagged(4, 4);
  // Every destination pixel must hold the source value from before the copy. Had (1,1) been
  // written before (2,2) was read, the whole block would show Tag(0,0).
  CopyBitmapRect(B, {1, 1, 4, 4}, B, {0, 0, 3, 3}, TCopyMode::SrcCopy);
  for (int Y = 1; Y < 4; ++Y)
    for (int X = 1; X < 4; ++X) EXPECT_EQ(B.Pixel(X, Y), Tag(X - 1, Y - 1)) << X << "," << Y;

  B = Tagged(4, 4);
  // Here the copy runs up and left, so it overlaps in the other direction.
  CopyBitmapRect(B, {0, 0, 3, 3}, B, {1, 1, 4, 4}, TCopyMode::SrcPaint);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 3; ++X) EXPECT_EQ(B.Pixel(X, Y), Tag(X, Y) | Tag(X + 1, Y + 1)) << X << "," << Y;

  // OR-ing a row onto itself one pixel to the right.
  B = Make({{0x000001, 0x000010, 0x000100, 0x001000}});
  // Destination 2 must become 0x100|0x010 = 0x110, using the original 0x010; reading the
  // already-written 0x011 would give 0x111.
  CopyBitmapRect(B, {1, 0, 4, 1}, B, {0, 0, 3, 1}, TCopyMode::SrcPaint);
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{0x000001, 0x000011, 0x000110, 0x001100}}));

  B = Tagged(2, 2);
  // The 4x4 destination on a 2x2 bitmap is clipped to 2x2. Each written pixel reads source d*2/4 =
  // 0, so all four take the original Tag(0,0).
  CopyBitmapRect(B, {0, 0, 4, 4}, B, {0, 0, 2, 2}, TCopyMode::SrcCopy);
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{Tag(0, 0), Tag(0, 0)}, {Tag(0, 0), Tag(0, 0)}}));
}

TEST(BitmapTest, MaskedCopyShowsTheDestinationWherePictureIsBlack) {
  const TColor K = clBlack, R = clRed, Y = clYellow, W = clWhite;
  const TBitmap Picture = Make({{K, R, K}, {Y, K, W}});
  // The mask is white where the picture has the key colour and black everywhere else.
  const TBitmap Mask = MakeMonochromeMask(Picture, clBlack);
  EXPECT_TRUE(Mask.Monochrome);
  EXPECT_EQ(Rows(Mask), (std::vector<std::vector<TColor>>{{W, K, W}, {K, W, K}}));

  // Any destination colours: the picture's coloured pixels replace them, its black
  // pixels let them through.
  const TColor A = RGB(0x12, 0x34, 0x56), B = RGB(0xFE, 0xDC, 0xBA), C = clTeal;
  TBitmap Dst = Make({{A, B, C, A}, {B, C, A, B}});
  // AND with the mask clears the cells the picture covers, and OR adds the picture. For row 1:
  // {C,A,B} AND {K,W,K} gives {K,A,K}, then OR {Y,K,W} gives {Y,A,W}.
  CopyBitmapRect(Dst, {1, 0, 4, 2}, Mask, {0, 0, 3, 2}, TCopyMode::SrcAnd);
  CopyBitmapRect(Dst, {1, 0, 4, 2}, Picture, {0, 0, 3, 2}, TCopyMode::SrcPaint);
  EXPECT_EQ(Rows(Dst), (std::vector<std::vector<TColor>>{{A, B, R, A}, {B, Y, A, W}}));

  // Another key colour marks other pixels transparent.
  EXPECT_EQ(Rows(MakeMonochromeMask(Picture, clRed)), (std::vector<std::vector<TColor>>{{K, W, K}, {K, K, K}}));
}

TEST(BitmapTest, MapToPaletteTakesTheNearestEntry) {
  TPalette Palette;
  Palette.Entries = {clBlack, clWhite, RGB(200, 0, 0), RGB(0, 0, 200), RGB(100, 100, 100)};
  TBitmap B = Make({{RGB(190, 10, 10), RGB(250, 240, 255), RGB(0, 0, 0)},
                    {RGB(90, 110, 100), RGB(10, 20, 160), RGB(190, 10, 10)}});
  // Each pixel becomes the entry closest to it; for example, RGB(90,110,100) maps to
  // RGB(100,100,100).
  MapToPalette(B, Palette);
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{RGB(200, 0, 0), clWhite, clBlack},
                                                        {RGB(100, 100, 100), RGB(0, 0, 200), RGB(200, 0, 0)}}));
  // The bitmap records the address of the palette passed in.
  EXPECT_EQ(B.Palette, &Palette);

  // Exactly between two entries: the first one wins.
  TPalette Two;
  Two.Entries = {RGB(0, 0, 0), RGB(20, 0, 0)};
  TBitmap Mid(1, 1, RGB(10, 0, 0));
  MapToPalette(Mid, Two);
  // RGB(10,0,0) is equally far from both entries, so the earlier entry is the one chosen.
  EXPECT_EQ(Mid.Pixel(0, 0), RGB(0, 0, 0));

  // An empty palette leaves the pixels alone.
  TBitmap Same(1, 1, RGB(1, 2, 3));
  MapToPalette(Same, TPalette{});
  EXPECT_EQ(Same.Pixel(0, 0), RGB(1, 2, 3));
}

TEST(BitmapTest, ReadBmpPaletteReadsTheColourTable) {
  const std::vector<std::vector<uint32_t>> Pixels = {{0, 1}, {2, 255}};
  const std::string Full = TempPath("full.bmp");
  WriteFile(Full, MakeBmp(2, 2, 8, GreyTable(256), 0, Pixels));
  TPalette P;
  ASSERT_TRUE(ReadBmpPalette(Full, P));
  // With colours-used 0, an 8-bit file is read with a full 256-entry table.
  EXPECT_EQ(P.Entries, GreyTable(256));

  // biClrUsed names a shorter table.
  const std::string Short = TempPath("short.bmp");
  // Colours-used 16 makes the reader take only 16 entries, and the pixels start right after them.
  WriteFile(Short, MakeBmp(2, 2, 8, GreyTable(16), 16, {{0, 1}, {2, 15}}));
  ASSERT_TRUE(ReadBmpPalette(Short, P));
  EXPECT_EQ(P.Entries, GreyTable(16));
}

TEST(BitmapTest, ReadBmpPaletteRefusesBadFiles) {
  const std::vector<uint8_t> Good = MakeBmp(2, 2, 8, GreyTable(256), 0, {{0, 1}, {2, 3}});
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
  };
  std::vector<Case> Cases;
  Cases.push_back({"empty", {}});
  // Thirty bytes end inside the info header.
  Cases.push_back({"header only", std::vector<uint8_t>(Good.begin(), Good.begin() + 30)});
  // The file stops after 100 of the 256 table entries.
  Cases.push_back({"cut in the table", std::vector<uint8_t>(Good.begin(), Good.begin() + 54 + 100 * 4)});
  Cases.push_back({"cut in the pixels", std::vector<uint8_t>(Good.begin(), Good.end() - 1)});
  std::vector<uint8_t> Magic = Good;
  Magic[0] = 'X';
  Cases.push_back({"not a bitmap", Magic});
  std::vector<uint8_t> TooMany = Good;
  Put32(TooMany, 46, 257);
  Cases.push_back({"more than 256 colours", TooMany});
  std::vector<uint8_t> Overlap = Good;
  // Offset 70 puts the pixels 16 bytes into a table that runs to byte 1078.
  Put32(Overlap, 10, 54 + 16);
  Cases.push_back({"pixels start inside the table", Overlap});
  std::vector<uint8_t> HugeHeader = Good;
  Put32(HugeHeader, 14, 0x7FFFFFF0);
  Cases.push_back({"header size past the end", HugeHeader});
  // ReadBmpPalette refuses anything but 8-bit files, although LoadFromFile accepts these two
  // formats (see LoadsBmpPictures), so they are skipped for the load check.
  Cases.push_back({"true colour", MakeBmp(2, 2, 24, {}, 0, {{clRed, clRed}, {clRed, clRed}})});
  Cases.push_back({"4-bit", MakeBmp(2, 2, 4, GreyTable(16), 0, {{0, 1}, {2, 3}})});

  for (const Case& C : Cases) {
    const std::string Path = TempPath("bad.bmp");
    WriteFile(Path, C.Bytes);
    TPalette P;
    // Filling P in advance shows that a refused file leaves the entries unchanged.
    P.Entries = {clRed};
    EXPECT_FALSE(ReadBmpPalette(Path, P)) << C.Name;
    EXPECT_EQ(P.Entries, std::vector<TColor>{clRed}) << C.Name;
    // Loading the picture fails the same way, and leaves the bitmap as it was.
    TBitmap B(1, 1, clLime);
    if (std::string(C.Name) != "4-bit" && std::string(C.Name) != "true colour") {
      EXPECT_FALSE(B.LoadFromFile(Path)) << C.Name;
      EXPECT_EQ(B.Pixel(0, 0), clLime) << C.Name;
    }
  }
  TPalette P;
  EXPECT_FALSE(ReadBmpPalette(TempPath("does-not-exist.bmp"), P));
}

TEST(BitmapTest, LoadsBmpPictures) {
  const std::vector<TColor> Table = {clBlack, clRed, clLime, clBlue, clWhite, clNavy};
  const std::vector<std::vector<uint32_t>> Index = {{1, 2, 3}, {4, 5, 0}};
  const std::vector<std::vector<TColor>> Expected = {{clRed, clLime, clBlue}, {clWhite, clNavy, clBlack}};
  std::vector<std::vector<uint32_t>> True;
  // The true-colour cases store the expected TColor values directly as pixel values.
  for (const auto& Row : Expected) True.emplace_back(Row.begin(), Row.end());
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
  } Cases[] = {
      {"8-bit bottom-up", MakeBmp(3, 2, 8, Table, 6, Index)},
      {"8-bit top-down", MakeBmp(3, 2, 8, Table, 6, Index, true)},
      {"4-bit", MakeBmp(3, 2, 4, Table, 6, Index)},
      {"24-bit", MakeBmp(3, 2, 24, {}, 0, True)},
      {"32-bit top-down", MakeBmp(3, 2, 32, {}, 0, True, true)},
  };
  for (const Case& C : Cases) {
    const std::string Path = TempPath("picture.bmp");
    WriteFile(Path, C.Bytes);
    TBitmap B;
    ASSERT_TRUE(B.LoadFromFile(Path)) << C.Name;
    EXPECT_EQ(Rows(B), Expected) << C.Name;
  }
  TBitmap B;
  EXPECT_FALSE(B.LoadFromFile(TempPath("missing.bmp")));
}

TEST(BitmapTest, PngRoundTripAndResources) {
  const TBitmap Original = Tagged(5, 3);
  const std::string Path = TempPath("round.png");
  ASSERT_TRUE(Original.SaveToPng(Path));
  TBitmap Loaded;
  ASSERT_TRUE(Loaded.LoadFromFile(Path));
  EXPECT_EQ(Rows(Loaded), Rows(Original));
  // A default-made bitmap has no pixels, and saving it fails.
  EXPECT_FALSE(TBitmap().SaveToPng(TempPath("empty.png")));

  // The same bytes found as resources, by name in any case.
  std::ifstream In(Path, std::ios::binary);
  static const std::vector<uint8_t> Png((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  static const std::vector<uint8_t> Bmp = MakeBmp(1, 1, 24, {}, 0, {{clPurple}});
  static const TResourceEntry Entries[] = {
      {"TESTPNG", Png.data(), Png.size()},
      {"Test.bmp", Bmp.data(), Bmp.size()},
      {"TESTCUT", Png.data(), Png.size() / 2},
  };
  RegisterResources(Entries, 3);
  TBitmap R;
  ASSERT_TRUE(R.LoadFromResource("testpng"));
  EXPECT_EQ(Rows(R), Rows(Original));
  ASSERT_TRUE(R.LoadFromResource("TEST.BMP"));
  EXPECT_EQ(Rows(R), (std::vector<std::vector<TColor>>{{clPurple}}));
  EXPECT_FALSE(R.LoadFromResource("TestCut"));
  EXPECT_FALSE(R.LoadFromResource("NoSuchPicture"));
  // The failed loads left R holding the purple picture from the successful load before them.
  EXPECT_EQ(Rows(R), (std::vector<std::vector<TColor>>{{clPurple}}));
}

TEST(BitmapTest, CairoDrawsIntoTheSamePixels) {
  TBitmap B(4, 4, clBlack);
  cairo_t* Cr = cairo_create(B.Surface());
  cairo_set_source_rgb(Cr, 1, 0, 0);
  cairo_rectangle(Cr, 1, 1, 2, 2);
  cairo_fill(Cr);
  cairo_destroy(Cr);
  // Cairo wrote straight into the surface; MarkDirty comes before any pixels are read back.
  B.MarkDirty();
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) {
      const bool Inside = X >= 1 && X < 3 && Y >= 1 && Y < 3;
      EXPECT_EQ(B.Pixel(X, Y), Inside ? clRed : clBlack) << X << "," << Y;
      // The raster operations rely on the unused byte being clear.
      EXPECT_EQ(B.Scanline(Y)[X], Inside ? clRed : clBlack) << X << "," << Y;
    }

  // Pixels written directly are seen by cairo, and a resized bitmap gets a new surface.
  B.SetPixel(0, 0, clBlue);
  cairo_surface_t* S = B.Surface();
  // Cairo requires a flush before the surface memory is read directly.
  cairo_surface_flush(S);
  const auto* Data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(S));
  EXPECT_EQ(Data[0] & 0xFFFFFF, clBlue);
  // Four pixels of four bytes make a 16-byte row.
  EXPECT_EQ(cairo_image_surface_get_stride(S), 16);
  B.SetSize(8, 2);
  EXPECT_EQ(cairo_image_surface_get_width(B.Surface()), 8);
  EXPECT_EQ(cairo_image_surface_get_height(B.Surface()), 2);
}

TEST(BitmapTest, CopiesShareTheirPixelsButEveryWayOfWritingSeparatesThem) {
  // Copies keep the pixels in common until one of them is written; then the written
  // one alone changes, whichever way it was written, and whichever of the two it is.
  struct Case {
    const char* Way;
    std::function<void(TBitmap&)> Write;
  } Cases[] = {
      {"SetPixel", [](TBitmap& B) { B.SetPixel(1, 1, clLime); }},
      {"Fill", [](TBitmap& B) { B.Fill({1, 1, 2, 2}, clLime); }},
      {"Scanline", [](TBitmap& B) { B.Scanline(1)[1] = clLime; }},
      {"canvas", [](TBitmap& B) {
         B.Canvas().Brush.Color = clLime;
         B.Canvas().FillRect({1, 1, 2, 2});
       }},
      {"copy onto it", [](TBitmap& B) { CopyBitmapRect(B, {1, 1, 2, 2}, TBitmap(1, 1, clLime), {0, 0, 1, 1}, TCopyMode::SrcCopy); }},
      {"cairo", [](TBitmap& B) {
         cairo_t* Cr = cairo_create(B.Surface());
         cairo_set_source_rgb(Cr, 0, 1, 0);
         cairo_rectangle(Cr, 1, 1, 1, 1);
         cairo_fill(Cr);
         cairo_destroy(Cr);
         B.MarkDirty();
       }},
  };
  for (const Case& C : Cases) {
    for (const bool WriteTheCopy : {false, true}) {
      TBitmap Original(3, 3, clRed);
      // A surface made before the copy must not let cairo write into the copy.
      (void)Original.Surface();
      TBitmap Copy = Original;
      // Each way of writing is tried on both the original and the copy, so sharing must break
      // whichever side is written.
      TBitmap& Written = WriteTheCopy ? Copy : Original;
      const TBitmap& Kept = WriteTheCopy ? Original : Copy;
      C.Write(Written);
      EXPECT_EQ(Written.Pixel(1, 1), clLime) << C.Way << (WriteTheCopy ? " on the copy" : " on the original");
      EXPECT_EQ(Kept.Pixel(1, 1), clRed) << C.Way << (WriteTheCopy ? " on the copy" : " on the original");
      EXPECT_EQ(Written.Pixel(0, 0), clRed) << C.Way;
    }
  }

  // A stretch from a bitmap onto itself reads the pixels as they were.
  TBitmap B(2, 1, clRed);
  B.SetPixel(1, 0, clBlue);
  // The 1-pixel source stretched to 2 makes destination d read 1+1*d/2 = 1 both times, so both
  // pixels take the original blue.
  CopyBitmapRect(B, {0, 0, 2, 1}, B, {1, 0, 2, 1}, TCopyMode::SrcCopy);
  EXPECT_EQ(Rows(B), (std::vector<std::vector<TColor>>{{clBlue, clBlue}}));
}

TEST(BitmapTest, PremultipliedOverMatchesCairoToTheBitAndKeepsToTheClip) {
  // Every alpha with channel values at and between the extremes, over a spread of
  // destination colours: the result must be what cairo's OVER gives.
  const int Width = 256, Height = 8;
  cairo_surface_t* Source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
  auto* Pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Source));
  const int Stride = cairo_image_surface_get_stride(Source) / 4;
  for (int Y = 0; Y < Height; ++Y)
    for (int A = 0; A < Width; ++A) {
      // Premultiplied channels never exceed the alpha.
      const auto Channel = [&](int Salt) { return static_cast<uint32_t>((A * ((Y * 37 + Salt) % 101)) / 100); };
      // ARGB32 words hold alpha in the top byte, then red, green and blue.
      Pixels[Y * Stride + A] = static_cast<uint32_t>(A) << 24 | Channel(0) << 16 | Channel(41) << 8 | Channel(83);
    }
  // Cairo requires mark_dirty after the surface memory is written directly.
  cairo_surface_mark_dirty(Source);
  const TColor Backgrounds[] = {clBlack, clWhite, RGB(12, 200, 97), RGB(255, 1, 128)};
  for (const TColor Background : Backgrounds) {
    // A two-pixel margin on every side also checks that pixels outside the source keep the
    // background.
    TBitmap Expected(Width + 4, Height + 4, Background);
    cairo_t* Cr = cairo_create(Expected.Surface());
    cairo_set_source_surface(Cr, Source, 2, 2);
    cairo_paint(Cr);
    cairo_destroy(Cr);
    Expected.MarkDirty();

    TBitmap Actual(Width + 4, Height + 4, Background);
    // Stride is passed in 32-bit pixels, not bytes, and the source goes at (2,2) to match
    // cairo_set_source_surface.
    DrawPremultipliedOver(Actual, Bounds(0, 0, Actual.Width(), Actual.Height()), Pixels, Width, Height, Stride, 2, 2);
    int Differences = 0;
    for (int Y = 0; Y < Actual.Height(); ++Y)
      for (int X = 0; X < Actual.Width(); ++X) Differences += Actual.Pixel(X, Y) != Expected.Pixel(X, Y);
    EXPECT_EQ(Differences, 0) << "over " << std::hex << Background;

    // Only the clip is written.
    TBitmap Clipped(Width + 4, Height + 4, Background);
    // Column 99, column 120 and row 5 lie just outside the clip {100,3,120,5}, and (110,4) lies
    // inside it.
    DrawPremultipliedOver(Clipped, TRect{100, 3, 120, 5}, Pixels, Width, Height, Stride, 2, 2);
    EXPECT_EQ(Clipped.Pixel(99, 3), Background);
    EXPECT_EQ(Clipped.Pixel(120, 4), Background);
    EXPECT_EQ(Clipped.Pixel(110, 5), Background);
    EXPECT_EQ(Clipped.Pixel(110, 4), Expected.Pixel(110, 4));
  }
  cairo_surface_destroy(Source);
}
