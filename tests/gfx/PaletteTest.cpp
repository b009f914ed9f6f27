// The merged palette, the colour-depth queries, palette remapping and the transparent
// copy through a mask.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "gfx/BitmapHelpers.h"
#include "gfx/MergedPalette.h"

namespace {

// MakeMergedPalette keeps the first palette it builds, so each test frees it on both sides;
// otherwise one test's palette would leak into the next.
class PaletteTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    FreeMergedPalette();
  }
  void TearDown() override {
    FreeMergedPalette();
    GfxTest::TearDown();
  }
};

TEST_F(PaletteTest, MasterColoursFillTheEntriesBetweenTheReservedOnes) {
  // Black and white are mixed into the master colours to show that duplicates of reserved entries
  // are dropped.
  std::vector<TColor> Master = {RGB(1, 2, 3), clBlack, RGB(4, 5, 6), clWhite, RGB(7, 8, 9)};
  const std::string Path = WritePaletteBmp("gfx_master.bmp", Master);
  MakeMergedPalette(Path);
  ASSERT_NE(MergedPalette, nullptr);
  const std::vector<TColor>& E = MergedPalette->Entries;
  // The merged palette always has 256 entries, with reserved colours at both ends and the master
  // colours from index 10.
  ASSERT_EQ(E.size(), 256u);
  EXPECT_EQ(E[0], clBlack);
  EXPECT_EQ(E[7], clSilver);
  EXPECT_EQ(E[249], clRed);
  EXPECT_EQ(E[255], clWhite);
  // Black and white are already among the reserved colours.
  EXPECT_EQ(E[10], RGB(1, 2, 3));
  EXPECT_EQ(E[11], RGB(4, 5, 6));
  EXPECT_EQ(E[12], RGB(7, 8, 9));
  // Entry 13, just after the three kept master colours, holds black.
  EXPECT_EQ(E[13], clBlack);
}

// The second build returns at once, so neither the second file nor a missing one is read.
TEST_F(PaletteTest, ASecondBuildKeepsTheFirstPalette) {
  MakeMergedPalette(WritePaletteBmp("gfx_first.bmp", {RGB(10, 20, 30)}));
  const TPalette* First = MergedPalette;
  MakeMergedPalette(WritePaletteBmp("gfx_second.bmp", {RGB(40, 50, 60)}));
  EXPECT_EQ(MergedPalette, First);
  EXPECT_EQ(MergedPalette->Entries[10], RGB(10, 20, 30));
  // Not even a missing file is looked at again.
  EXPECT_NO_THROW(MakeMergedPalette("/nonexistent/MasterP.bmp"));
}

TEST_F(PaletteTest, AMissingOrUnreadableMasterPaletteFailsNamingTheFile) {
  // The folder does not exist; the thrown message must contain the full path, and MergedPalette
  // stays null.
  const std::string Missing = testing::TempDir() + "gfx_missing/MasterP.bmp";
  try {
    MakeMergedPalette(Missing);
    FAIL() << "no exception";
  } catch (const EMasterPaletteError& E) {
    EXPECT_NE(std::string(E.what()).find(Missing), std::string::npos) << E.what();
  }
  EXPECT_EQ(MergedPalette, nullptr);
  const std::string Garbage = testing::TempDir() + "gfx_garbage.bmp";
  // A text file that is not a bitmap fails the same way.
  std::ofstream(Garbage) << "not a bitmap";
  EXPECT_THROW(MakeMergedPalette(Garbage), EMasterPaletteError);
  EXPECT_EQ(MergedPalette, nullptr);
}

TEST_F(PaletteTest, DepthQueries) {
  struct TCase {
    int Depth;
    bool AtLeast256, Exactly256;
  };
  // Only 4 bits falls short of 256 colours, and only 8 bits counts as exactly 256.
  for (const TCase& C : {TCase{4, false, false}, TCase{8, true, true}, TCase{16, true, false},
                         TCase{24, true, false}, TCase{32, true, false}}) {
    SetDisplayDepth(C.Depth);
    EXPECT_EQ(HasAtLeast256Colors(), C.AtLeast256) << C.Depth;
    EXPECT_EQ(Is256ColorDisplay(), C.Exactly256) << C.Depth;
  }
}

TEST_F(PaletteTest, RemappingFollowsTheDisplay) {
  TPalette Palette{{clBlack, clWhite, clRed}};
  TBitmap Original(2, 1);
  Original.SetPixel(0, 0, RGB(200, 30, 20));
  Original.SetPixel(1, 0, RGB(220, 220, 230));

  // At 8 bits each pixel is mapped to its nearest entry, for example RGB(200, 30, 20) to red and
  // RGB(220, 220, 230) to white, and the bitmap takes the palette; a null palette leaves the
  // pixels as they were.
  SetDisplayDepth(8);
  TBitmap Mapped = Original;
  RemapToPalette(&Palette, Mapped);
  EXPECT_EQ(Mapped.Pixel(0, 0), clRed);
  EXPECT_EQ(Mapped.Pixel(1, 0), clWhite);
  EXPECT_EQ(Mapped.Palette, &Palette);
  TBitmap Untouched = Original;
  RemapToPalette(nullptr, Untouched);
  EXPECT_EQ(Untouched.Pixel(0, 0), RGB(200, 30, 20));

  // On a true-colour display a palette bitmap becomes a display bitmap with the same
  // colours.
  SetDisplayDepth(24);
  // At 24 bits the copy carries the palette, and remapping drops it again while keeping the
  // nearest-entry colours.
  TBitmap PaletteBitmap = CopyBitmapWithPalette(&Palette, Original);
  ASSERT_EQ(PaletteBitmap.Palette, &Palette);
  RemapToPalette(&Palette, PaletteBitmap);
  EXPECT_EQ(PaletteBitmap.Palette, nullptr);
  EXPECT_EQ(PaletteBitmap.Pixel(0, 0), clRed);
  EXPECT_EQ(PaletteBitmap.Pixel(1, 0), clWhite);
}

TEST_F(PaletteTest, MaskedCopyShowsColouredPicturePixelsAndTheDestinationElsewhere) {
  // Picture: coloured in its left column, black (see-through) elsewhere.
  TBitmap Picture(3, 2, clBlack);
  Picture.SetPixel(0, 0, clRed);
  Picture.SetPixel(0, 1, RGB(10, 200, 30));
  // The mask marks the picture's black pixels as see-through.
  const TBitmap Mask = MakeMonochromeMask(Picture, clBlack);
  // Even on a white background a coloured pixel must come out as its own colour, so the masked
  // copy replaces the destination rather than adding to it.
  for (TColor Background : {clWhite, clBlack, RGB(0x55, 0xAA, 0x33)}) {
    TBitmap Dest(5, 4, Background);
    Dest.SetPixel(2, 1, clBlue);
    TCanvas& Canvas = Dest.Canvas();
    Canvas.CopyMode = TCopyMode::SrcCopy;
    CopyRectMasked(Bounds(1, 1, 3, 2), Canvas, Picture, {0, 0, 3, 2}, Mask);
    // The copy must leave the canvas mode as it found it.
    EXPECT_EQ(Canvas.CopyMode, TCopyMode::SrcCopy);
    EXPECT_EQ(Dest.Pixel(1, 1), clRed);
    EXPECT_EQ(Dest.Pixel(1, 2), RGB(10, 200, 30));
    // The picture is black here, so the blue already in the destination stays.
    EXPECT_EQ(Dest.Pixel(2, 1), clBlue);
    EXPECT_EQ(Dest.Pixel(3, 2), Background);
    // Pixel (0, 0) lies outside the destination rectangle and is not touched.
    EXPECT_EQ(Dest.Pixel(0, 0), Background);
  }
}

TEST_F(PaletteTest, MaskedCopyStretchesAndKeepsTheCanvasMode) {
  TBitmap Picture(2, 1, clBlack);
  Picture.SetPixel(1, 0, clLime);
  const TBitmap Mask = MakeMonochromeMask(Picture, clBlack);
  TBitmap Dest(4, 2, clNavy);
  Dest.Canvas().CopyMode = TCopyMode::SrcPaint;
  // The 2-by-1 picture is stretched to 4 by 2, so source column 0 covers destination columns 0 and
  // 1 and source column 1 covers columns 2 and 3.
  CopyRectMasked({0, 0, 4, 2}, Dest.Canvas(), Picture, {0, 0, 2, 1}, Mask);
  EXPECT_EQ(Dest.Canvas().CopyMode, TCopyMode::SrcPaint);
  // Column 1 comes from the black, see-through source pixel, so the navy stays.
  EXPECT_EQ(Dest.Pixel(1, 1), clNavy);
  EXPECT_EQ(Dest.Pixel(2, 0), clLime);
  EXPECT_EQ(Dest.Pixel(3, 1), clLime);
}

}  // namespace
