// The embedded art as the program reads it: every picture at the size its component
// needs, brick pictures that give exactly the brick shapes, masks that agree with their
// pictures, highlighted menu entries that sit on the background without a seam, light
// level tiles under the black digits, cursors, sounds and the master palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "EmbeddedResources.h"
#include "app/Cursors.h"
#include "gfx/PictureToBitmap.h"
#include "platform/Bitmap.h"
#include "platform/Resources.h"

namespace {

// Registers the embedded resources once for the suite; Picture loads one of them by name and
// records a failure, naming it, if it cannot be loaded.
class ArtTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterEmbeddedResources(); }

  static TBitmap Picture(const std::string& Name) {
    TBitmap B;
    EXPECT_TRUE(B.LoadFromResource(Name)) << Name;
    return B;
  }
};

// Takes the channel from bits 16 to 23 of the colour value; Green and Blue take the next two bytes
// down.
int Red(TColor C) { return (C >> 16) & 0xFF; }
int Green(TColor C) { return (C >> 8) & 0xFF; }
int Blue(TColor C) { return C & 0xFF; }
// The top byte is ignored, so only the three colour bytes decide blackness.
bool IsBlack(TColor C) { return (C & 0xFFFFFF) == 0; }

// The brick shapes as the game must read them, written independently of the generator:
// frames 0 to 3, rows top to bottom, '#' solid.
struct TShape {
  // Side of the square frame in cells; each frame string holds Cells rows of Cells characters.
  int Cells;
  const char* Frames[4];
};
// The index is the brick type and matches the digit in "SpriteBrickType" + index.
const TShape Shapes[7] = {
    {3, {"#.. #.. ##.", "... ### #..", "##. .#. .#.", "... ..# ###"}},
    {3, {".#. .#. ##.", "... #.. ###", "##. #.. #..", "... ### ..#"}},
    {2, {"## ##", "## ##", "## ##", "## ##"}},
    {3, {"... .## ##.", "#.. ##. .#.", "... .## ##.", "#.. ##. .#."}},
    {3, {"... ##. .##", ".#. ##. #..", "... ##. .##", ".#. ##. #.."}},
    {4, {".... .... #### ....", ".#.. .#.. .#.. .#..", ".... .... #### ....", ".#.. .#.. .#.. .#.."}},
    {3, {"... .#. ###", "#.. ##. #..", "... ### .#.", ".#. ##. .#."}},
};

// Reads J + 1 space-separated words so that Row holds row J, then looks at column I; for "#.. #..
// ##." with I = 1 and J = 2, Row is "##." and the result is true.
bool ShapeSolid(const char* Frame, int I, int J) {
  std::istringstream Rows(Frame);
  std::string Row;
  for (int K = 0; K <= J; ++K) Rows >> Row;
  return Row[I] == '#';
}

TEST_F(ArtTest, EveryPictureHasTheSizeItsComponentNeeds) {
  struct TCase {
    const char* Name;
    int Width, Height;
  };
  // A brick strip is 4 frames of Cells * 16 pixels, Cells * 16 high: type 5 with 4 cells gives 256
  // by 64, type 2 with 2 cells gives 128 by 32.
  const TCase Cases[] = {
      {"SpriteBrickType0", 192, 48}, {"SpriteBrickType1", 192, 48}, {"SpriteBrickType2", 128, 32},
      {"SpriteBrickType3", 192, 48}, {"SpriteBrickType4", 192, 48}, {"SpriteBrickType5", 256, 64},
      {"SpriteBrickType6", 192, 48}, {"SmallType1", 16, 16},        {"SmallType2", 16, 16},
      {"SmallType3", 16, 16},        {"SmallType4", 16, 16},        {"SmallType5", 16, 16},
      {"SmallType6", 16, 16},        {"SmallType7", 16, 16},        {"SmallType8", 16, 16},
      {"ZapSprite1", 1280, 16},      {"StartImage", 102, 37},       {"TopScoreImage", 102, 30},
      {"CreditsImage", 102, 30},     {"LevelMark", 24, 24},         {"LevelMark_MASK", 24, 24},
      {"RowsSprite", 32, 8},         {"RowsSprite_MASK", 32, 8},    {"TimeSprite", 32, 8},
      {"TimeSprite_MASK", 32, 8},    {"BlueTinselSprite", 25, 5},   {"BlueTinselSprite_MASK", 25, 5},
      {"RedTinselSprite", 25, 5},    {"RedTinselSprite_MASK", 25, 5}, {"PurpleTinselSprite", 25, 5},
      {"PurpleTinselSprite_MASK", 25, 5}, {"TyperVorlapA", 88, 32}, {"TyperVorlapA_MASK", 88, 32},
      {"TyperVorlapB", 88, 32},      {"TyperVorlapB_MASK", 88, 32}, {"ClockwiseGlyph", 19, 19},
      {"CounterClockwiseGlyph", 19, 19}, {"ICON64", 64, 64},        {"ICON128", 128, 128},
  };
  for (const TCase& C : Cases) {
    const TBitmap B = Picture(C.Name);
    EXPECT_EQ(B.Width(), C.Width) << C.Name;
    EXPECT_EQ(B.Height(), C.Height) << C.Name;
  }
  // These backgrounds are decoded through PictureToBitmap rather than TBitmap::LoadFromResource.
  const TCase Jpegs[] = {{"MAINBKG", 192, 416}, {"GAMEBKG", 160, 320}, {"SHOWBKG", 160, 320}, {"SPLASHBKG", 256, 112}};
  for (const TCase& C : Jpegs) {
    TBitmap B;
    ASSERT_NO_THROW(PictureToBitmap(B, C.Name)) << C.Name;
    EXPECT_EQ(B.Width(), C.Width) << C.Name;
    EXPECT_EQ(B.Height(), C.Height) << C.Name;
  }
}

TEST_F(ArtTest, BrickMasksMadeFromBlackGiveExactlyTheBrickShapes) {
  for (int Type = 0; Type < 7; ++Type) {
    const TBitmap Bricks = Picture("SpriteBrickType" + std::to_string(Type));
    // Any mask pixel that is not white is treated as part of the brick.
    const TBitmap Mask = MakeMonochromeMask(Bricks, clBlack);
    // A frame is Cells cells of 16 pixels, so the strip must be exactly four frames wide for the
    // indexing below to land on cells.
    const int FrameWidth = Shapes[Type].Cells * 16;
    ASSERT_EQ(Bricks.Width(), 4 * FrameWidth);
    for (int F = 0; F < 4; ++F)
      for (int J = 0; J < Shapes[Type].Cells; ++J)
        for (int I = 0; I < Shapes[Type].Cells; ++I) {
          // One pixel per cell, one in from the cell's top-left corner to stay off its edge; type
          // 2, frame 1, cell (1, 0) samples X = 32 + 16 + 1 = 49, Y = 1.
          const bool Solid = (Mask.Pixel(F * FrameWidth + I * 16 + 1, J * 16 + 1) & 0xFFFFFF) != 0xFFFFFF;
          EXPECT_EQ(Solid, ShapeSolid(Shapes[Type].Frames[F], I, J))
              << "type " << Type << " frame " << F << " cell " << I << "," << J;
        }
  }
}

TEST_F(ArtTest, SolidCellsAreWhollyOpaqueAndEmptyCellsWhollyTransparent) {
  // A brick must hide everything under its solid cells and nothing elsewhere, or the
  // board would show holes or dark squares around a falling brick.
  for (int Type = 0; Type < 7; ++Type) {
    const TBitmap Bricks = Picture("SpriteBrickType" + std::to_string(Type));
    const int FrameWidth = Shapes[Type].Cells * 16;
    for (int F = 0; F < 4; ++F)
      for (int J = 0; J < Shapes[Type].Cells; ++J)
        for (int I = 0; I < Shapes[Type].Cells; ++I) {
          const bool Solid = ShapeSolid(Shapes[Type].Frames[F], I, J);
          int Black = 0;
          for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X) Black += IsBlack(Bricks.Pixel(F * FrameWidth + I * 16 + X, J * 16 + Y));
          // A cell has 16 * 16 = 256 pixels, so an empty cell must be black in every pixel and a
          // solid one in none.
          EXPECT_EQ(Black, Solid ? 0 : 256) << "type " << Type << " frame " << F << " cell " << I << "," << J;
        }
  }
}

TEST_F(ArtTest, SettledCellsLookLikeTheirBricksAndCarryTheDominantColours) {
  // Listed by small-cell type: entry K belongs to "SmallType" K+1, and the first seven also belong
  // to "SpriteBrickType" K.
  const TColor Dominant[8] = {RGB(197, 117, 3), RGB(152, 0, 215),  RGB(31, 30, 221),  RGB(43, 155, 234),
                              RGB(127, 152, 17), RGB(172, 29, 8), RGB(230, 71, 164), RGB(203, 203, 255)};
  for (int Type = 0; Type < 8; ++Type) {
    const TBitmap Cell = Picture("SmallType" + std::to_string(Type + 1));
    // The eighth small cell has no brick strip, so only its colour is checked.
    if (Type < 7) {
      // The first solid cell of frame 0 is the settled cell, pixel for pixel.
      const TBitmap Bricks = Picture("SpriteBrickType" + std::to_string(Type));
      // Scans rows from the top, then columns, and stops at the first solid cell of frame 0; for
      // type 0, whose first row is "#..", this is (0, 0).
      int I0 = -1, J0 = -1;
      for (int J = 0; J < Shapes[Type].Cells && I0 < 0; ++J)
        for (int I = 0; I < Shapes[Type].Cells && I0 < 0; ++I)
          if (ShapeSolid(Shapes[Type].Frames[0], I, J)) I0 = I, J0 = J;
      int Different = 0;
      for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) Different += Cell.Pixel(X, Y) != Bricks.Pixel(I0 * 16 + X, J0 * 16 + Y);
      EXPECT_EQ(Different, 0) << "SmallType" << Type + 1;
    }
    // The dominant colour is the cell's own: a good part of the face has it.
    int Close = 0;
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) {
        const TColor C = Cell.Pixel(X, Y);
        EXPECT_FALSE(IsBlack(C));
        // A pixel counts as close when its red, green and blue differences add up to at most 12;
        // at least 40 of the 256 pixels must be close.
        Close += std::abs(Red(C) - Red(Dominant[Type])) + std::abs(Green(C) - Green(Dominant[Type])) +
                     std::abs(Blue(C) - Blue(Dominant[Type])) <=
                 12;
      }
    EXPECT_GE(Close, 40) << "SmallType" << Type + 1;
  }
}

TEST_F(ArtTest, StoredMasksAgreeWithTheirPicturesAndEveryFrameShowsSomething) {
  struct TCase {
    const char* Name;
    int Frames;
  };
  const TCase Cases[] = {{"LevelMark", 1},        {"RowsSprite", 4},         {"TimeSprite", 4},
                         {"BlueTinselSprite", 5}, {"RedTinselSprite", 5},    {"PurpleTinselSprite", 5},
                         {"TyperVorlapA", 4},     {"TyperVorlapB", 4}};
  for (const TCase& C : Cases) {
    const TBitmap P = Picture(C.Name);
    const TBitmap M = Picture(std::string(C.Name) + "_MASK");
    ASSERT_EQ(M.Width(), P.Width());
    // Frames lie side by side at equal widths; a 25-pixel tinsel strip of 5 frames has 5-pixel
    // frames.
    const int FrameWidth = P.Width() / C.Frames;
    for (int F = 0; F < C.Frames; ++F) {
      int Shown = 0;
      for (int Y = 0; Y < P.Height(); ++Y)
        for (int X = F * FrameWidth; X < (F + 1) * FrameWidth; ++X) {
          const TColor Mask = M.Pixel(X, Y) & 0xFFFFFF;
          // ASSERT leaves the whole test at the first grey mask pixel rather than reporting every
          // one.
          ASSERT_TRUE(Mask == 0 || Mask == 0xFFFFFF) << C.Name << " mask is not monochrome at " << X << "," << Y;
          // White exactly where the picture is black, which is also what a mask made
          // from black would say.
          EXPECT_EQ(Mask == 0xFFFFFF, IsBlack(P.Pixel(X, Y))) << C.Name << " at " << X << "," << Y;
          // A black mask pixel is one the sprite shows; each frame must show at least one.
          Shown += Mask == 0;
        }
      EXPECT_GT(Shown, 0) << C.Name << " frame " << F;
    }
  }
  // The zap strip has no stored mask; its frames all show light.
  const TBitmap Zap = Picture("ZapSprite1");
  // Eight frames of 160 pixels make up the 1280-pixel strip.
  for (int F = 0; F < 8; ++F) {
    int Shown = 0;
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 160; ++X) Shown += !IsBlack(Zap.Pixel(F * 160 + X, Y));
    EXPECT_GT(Shown, 0) << "zap frame " << F;
  }
}

TEST_F(ArtTest, HighlightedEntriesSitOnTheBackgroundWithoutASeam) {
  TBitmap Background;
  PictureToBitmap(Background, "MAINBKG");
  struct TCase {
    const char* Name;
    int X, Y;
  };
  const TCase Cases[] = {{"StartImage", 46, 154}, {"TopScoreImage", 46, 192}, {"CreditsImage", 46, 223}};
  for (const TCase& C : Cases) {
    const TBitmap Lit = Picture(C.Name);
    // The outermost ring of the highlighted image matches the background there (up to
    // the JPEG's small errors); its middle differs, or it would highlight nothing.
    double EdgeError = 0, MiddleChange = 0;
    int EdgeCount = 0, MiddleCount = 0;
    // Pixels on the outermost row or column form the edge; all others form the middle, each
    // averaged on its own.
    for (int Y = 0; Y < Lit.Height(); ++Y)
      for (int X = 0; X < Lit.Width(); ++X) {
        const TColor A = Lit.Pixel(X, Y), B = Background.Pixel(C.X + X, C.Y + Y);
        // Mean absolute difference over the three channels, from 0 to 255.
        const double D = (std::abs(Red(A) - Red(B)) + std::abs(Green(A) - Green(B)) + std::abs(Blue(A) - Blue(B))) / 3.0;
        if (X == 0 || Y == 0 || X == Lit.Width() - 1 || Y == Lit.Height() - 1) EdgeError += D, ++EdgeCount;
        else MiddleChange += D, ++MiddleCount;
      }
    EXPECT_LT(EdgeError / EdgeCount, 4.0) << C.Name;
    EXPECT_GT(MiddleChange / MiddleCount, 20.0) << C.Name;
  }
}

TEST_F(ArtTest, LevelTilesAreLightUnderTheBlackDigits) {
  TBitmap Background;
  PictureToBitmap(Background, "MAINBKG");
  // Five squares of 17 by 17 pixels, spaced 30 pixels apart across the background.
  for (int L = 0; L < 5; ++L)
    for (int Y = 53; Y < 70; ++Y)
      for (int X = 28 + 30 * L; X < 45 + 30 * L; ++X) {
        const TColor C = Background.Pixel(X, Y);
        // A weighted brightness, 0.3 red, 0.6 green and 0.1 blue in integer tenths, must stay
        // above 150 so that black digits stand out.
        EXPECT_GT((Red(C) * 3 + Green(C) * 6 + Blue(C)) / 10, 150) << "level tile " << L << " at " << X << "," << Y;
      }
}

TEST_F(ArtTest, CursorsDecodeWithTheirHotSpots) {
  struct TCase {
    const char* Name;
    int HotX, HotY;
  };
  const TCase Cases[] = {{"CURSOR_ARROWD", 1, 1}, {"CURSOR_HAMMER", 4, 18}, {"CURSOR_FLIP", 15, 15},
                         {"CURSOR_INVIS", 0, 0},  {"CURSOR_VLHAND", 12, 1}, {"CURSOR_HAND", 12, 1}};
  for (const TCase& C : Cases) {
    const TResourceEntry* Entry = FindResource(C.Name);
    ASSERT_NE(Entry, nullptr) << C.Name;
    TBitmap Picture, Mask;
    TPoint Hot{-1, -1};
    // Fills the picture, mask and hot spot from the raw resource bytes; Hot starts at (-1, -1) so
    // a decode that leaves it alone fails the checks below.
    ASSERT_TRUE(DecodeCursor(Entry->Data, Entry->Size, Picture, Mask, Hot)) << C.Name;
    EXPECT_EQ(Picture.Width(), 32);
    EXPECT_EQ(Picture.Height(), 32);
    EXPECT_EQ(Hot.X, C.HotX) << C.Name;
    EXPECT_EQ(Hot.Y, C.HotY) << C.Name;
    int Shown = 0, NearHot = 0;
    for (int Y = 0; Y < 32; ++Y)
      for (int X = 0; X < 32; ++X) {
        // White in the mask marks a transparent pixel; every other pixel is drawn.
        const bool Opaque = (Mask.Pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF;
        Shown += Opaque;
        // Counts drawn pixels within a 5 by 5 square around the hot spot.
        NearHot += Opaque && std::abs(X - Hot.X) <= 2 && std::abs(Y - Hot.Y) <= 2;
      }
    if (std::string(C.Name) == "CURSOR_INVIS") {
      EXPECT_EQ(Shown, 0);
    } else {
      // The hot spot lies on the drawn figure, where the user expects the click.
      EXPECT_GT(Shown, 60) << C.Name;
      EXPECT_GT(NearHot, 0) << C.Name;
    }
  }
  // The cursor and the sound named "FLIP" are different resources.
  EXPECT_NE(FindResource("CURSOR_FLIP"), FindResource("FLIP"));
}

// The top byte goes through uint32_t so that shifting it by 24 cannot reach the sign bit of int.
uint32_t Le32(const unsigned char* P) { return P[0] | (P[1] << 8) | (P[2] << 16) | (uint32_t(P[3]) << 24); }
uint16_t Le16(const unsigned char* P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }

TEST_F(ArtTest, SoundsAreShortMonoPcmWavesThatMakeASound) {
  for (const char* Name : {"Flip", "Flip1", "Flip2", "Flip3", "Flip4"}) {
    const TResourceEntry* Entry = FindResource(Name);
    ASSERT_NE(Entry, nullptr) << Name;
    // 44 bytes is the plain WAV header: the 12-byte RIFF header, a 24-byte fmt chunk and an 8-byte
    // data chunk header, which the fixed offsets below assume.
    ASSERT_GE(Entry->Size, 44u) << Name;
    const unsigned char* D = Entry->Data;
    EXPECT_EQ(std::memcmp(D, "RIFF", 4), 0) << Name;
    EXPECT_EQ(std::memcmp(D + 8, "WAVEfmt ", 8), 0) << Name;
    EXPECT_EQ(Le16(D + 20), 1) << Name;  // PCM
    EXPECT_EQ(Le16(D + 22), 1) << Name;  // mono
    EXPECT_EQ(Le32(D + 24), 22050u) << Name;
    EXPECT_EQ(Le16(D + 34), 16) << Name;
    ASSERT_EQ(std::memcmp(D + 36, "data", 4), 0) << Name;
    const uint32_t Bytes = Le32(D + 40);
    // The data chunk must fill the rest of the resource exactly, so no further chunks follow it.
    ASSERT_EQ(Bytes + 44, Entry->Size) << Name;
    // Two bytes per 16-bit mono sample, so under 0.4 s means fewer than 17640 data bytes.
    EXPECT_LT(Bytes / 2 / 22050.0, 0.4) << Name;
    int Peak = 0;
    // Samples are signed; the absolute value is taken as int, so -32768 gives 32768 without
    // overflow.
    for (uint32_t K = 0; K + 1 < Bytes; K += 2) Peak = std::max(Peak, std::abs(int(int16_t(Le16(D + 44 + K)))));
    EXPECT_GT(Peak, 8000) << Name;
    EXPECT_LT(Peak, 32767) << Name;  // never clipped
  }
}

TEST_F(ArtTest, MasterPaletteLiesBesideTheProgramWithTheArtsColours) {
  // The test programs are built one folder below the build folder; the program and its
  // master palette live in bin/.
  const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe");
  const std::string Path = (Exe.parent_path().parent_path() / "bin" / "MasterP.bmp").string();
  TPalette Palette;
  ASSERT_TRUE(ReadBmpPalette(Path, Palette)) << Path;
  ASSERT_EQ(Palette.Entries.size(), 256u);
  // The colours of the bricks come through a palette display close to themselves.
  const TColor Dominant[8] = {RGB(197, 117, 3), RGB(152, 0, 215),  RGB(31, 30, 221),  RGB(43, 155, 234),
                              RGB(127, 152, 17), RGB(172, 29, 8), RGB(230, 71, 164), RGB(203, 203, 255)};
  for (TColor D : Dominant) {
    // Best is the smallest squared RGB distance to any palette entry; below 40 * 40 means some
    // entry lies within a distance of 40.
    int Best = 1 << 30;
    for (TColor P : Palette.Entries) {
      const int Dr = Red(P) - Red(D), Dg = Green(P) - Green(D), Db = Blue(P) - Blue(D);
      Best = std::min(Best, Dr * Dr + Dg * Dg + Db * Db);
    }
    EXPECT_LT(Best, 40 * 40) << std::hex << D;
  }
}

}  // namespace
