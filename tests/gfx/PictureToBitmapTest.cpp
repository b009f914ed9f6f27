// JPEG backgrounds into panel bitmaps: full colour, quantised into the merged palette
// on 256-colour displays, and damaged data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <jpeglib.h>

#include "GfxTestSupport.h"
#include "gfx/MergedPalette.h"
#include "gfx/PictureToBitmap.h"

namespace {

// A JPEG of W by H pixels, red on the left half and blue on the right, made with the
// JPEG library itself.
std::vector<unsigned char> MakeJpeg(int W, int H) {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = W;
  Info.image_height = H;
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, 95, TRUE);
  jpeg_start_compress(&Info, TRUE);
  std::vector<unsigned char> Row(3 * W);
  for (int X = 0; X < W; ++X) {
    const TColor C = X < W / 2 ? clRed : clBlue;
    Row[3 * X] = RedOf(C);
    Row[3 * X + 1] = GreenOf(C);
    Row[3 * X + 2] = BlueOf(C);
  }
  while (Info.next_scanline < Info.image_height) {
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  std::vector<unsigned char> Jpeg(Buffer, Buffer + Size);
  std::free(Buffer);
  return Jpeg;
}

bool Near(TColor A, TColor B, int Tolerance) {
  return std::abs(RedOf(A) - RedOf(B)) <= Tolerance && std::abs(GreenOf(A) - GreenOf(B)) <= Tolerance &&
         std::abs(BlueOf(A) - BlueOf(B)) <= Tolerance;
}

class PictureToBitmapTest : public GfxTest {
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

TEST_F(PictureToBitmapTest, DecodesInFullColourOnATrueColourDisplay) {
  SetDisplayDepth(24);
  const std::vector<unsigned char> Jpeg = MakeJpeg(32, 16);
  TBitmap Bitmap;
  PictureToBitmap(Bitmap, Jpeg.data(), Jpeg.size(), "test picture");
  ASSERT_EQ(Bitmap.Width(), 32);
  ASSERT_EQ(Bitmap.Height(), 16);
  EXPECT_EQ(Bitmap.Palette, nullptr);
  EXPECT_TRUE(Near(Bitmap.Pixel(2, 8), clRed, 12)) << std::hex << Bitmap.Pixel(2, 8);
  EXPECT_TRUE(Near(Bitmap.Pixel(29, 8), clBlue, 12)) << std::hex << Bitmap.Pixel(29, 8);
  EXPECT_EQ(Bitmap.Pixel(2, 8) >> 24, 0u);
}

TEST_F(PictureToBitmapTest, QuantisesIntoTheMergedPaletteOnA256ColourDisplay) {
  SetDisplayDepth(24);
  // The merged palette comes from a master palette file, as at start-up: a grey ramp,
  // so that the quantiser has real choices.
  std::vector<TColor> Grey;
  for (int N = 0; N < 236; ++N) Grey.push_back(RGB(N, N, N));
  const std::string Path = WritePaletteBmp("gfx_grey_master.bmp", Grey);
  MakeMergedPalette(Path);
  ASSERT_NE(MergedPalette, nullptr);
  SetDisplayDepth(8);
  const std::vector<unsigned char> Jpeg = MakeJpeg(32, 16);
  TBitmap Bitmap;
  PictureToBitmap(Bitmap, Jpeg.data(), Jpeg.size(), "test picture");
  ASSERT_EQ(Bitmap.Width(), 32);
  ASSERT_EQ(Bitmap.Height(), 16);
  EXPECT_EQ(Bitmap.Palette, MergedPalette);
  const std::vector<TColor>& Entries = MergedPalette->Entries;
  int Reds = 0, Blues = 0;
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 32; ++X) {
      const TColor C = Bitmap.Pixel(X, Y);
      ASSERT_NE(std::find(Entries.begin(), Entries.end(), C), Entries.end()) << std::hex << C;
      if (X < 16 && C == clRed) ++Reds;
      if (X >= 16 && C == clBlue) ++Blues;
    }
  // Pure red and blue are among the display's reserved colours; the error diffusion
  // may set a few other pixels near the edge between the halves.
  EXPECT_GT(Reds, 16 * 12);
  EXPECT_GT(Blues, 16 * 12);
}

TEST_F(PictureToBitmapTest, DamagedDataFailsWithAClearErrorAndLeavesTheBitmap) {
  SetDisplayDepth(24);
  std::vector<unsigned char> Jpeg = MakeJpeg(16, 16);
  TBitmap Bitmap(3, 3, clLime);
  std::vector<unsigned char> Garbage(200);
  for (size_t N = 0; N < Garbage.size(); ++N) Garbage[N] = static_cast<unsigned char>(N * 37 + 11);
  try {
    PictureToBitmap(Bitmap, Garbage.data(), Garbage.size(), "GARBAGE");
    FAIL() << "no exception";
  } catch (const EJpegError& E) {
    EXPECT_NE(std::string(E.what()).find("GARBAGE"), std::string::npos) << E.what();
  }
  EXPECT_EQ(Bitmap.Width(), 3);
  EXPECT_EQ(Bitmap.Pixel(1, 1), clLime);
  // A header that claims an impossible picture.
  std::vector<unsigned char> BadHeader = Jpeg;
  for (size_t N = 0; N + 8 < BadHeader.size(); ++N)
    if (BadHeader[N] == 0xFF && BadHeader[N + 1] == 0xC0) {
      BadHeader[N + 9] = 7;  // seven colour components
      break;
    }
  EXPECT_THROW(PictureToBitmap(Bitmap, BadHeader.data(), BadHeader.size(), "bad"), EJpegError);
  // A header that claims a huge picture is refused before anything is decoded; a side
  // of 2048 pixels is still taken (the rest of the picture is filled in).
  const auto Claiming = [&Jpeg](int Width, int Height) {
    std::vector<unsigned char> Data = Jpeg;
    for (size_t N = 0; N + 8 < Data.size(); ++N)
      if (Data[N] == 0xFF && Data[N + 1] == 0xC0) {
        Data[N + 5] = static_cast<unsigned char>(Height >> 8);
        Data[N + 6] = static_cast<unsigned char>(Height);
        Data[N + 7] = static_cast<unsigned char>(Width >> 8);
        Data[N + 8] = static_cast<unsigned char>(Width);
        break;
      }
    return Data;
  };
  for (const auto& [Width, Height] : {std::pair{14865, 259}, std::pair{16, 2049}, std::pair{4000, 3000}}) {
    const std::vector<unsigned char> Huge = Claiming(Width, Height);
    try {
      PictureToBitmap(Bitmap, Huge.data(), Huge.size(), "huge");
      ADD_FAILURE() << Width << " by " << Height << " was taken";
    } catch (const EJpegError& E) {
      EXPECT_NE(std::string(E.what()).find("claims to be " + std::to_string(Width) + " by " + std::to_string(Height)),
                std::string::npos)
          << E.what();
    }
  }
  EXPECT_EQ(Bitmap.Width(), 3);
  const std::vector<unsigned char> Wide = Claiming(2048, 16);
  EXPECT_NO_THROW(PictureToBitmap(Bitmap, Wide.data(), Wide.size(), "wide"));
  EXPECT_EQ(Bitmap.Width(), 2048);
  Bitmap.SetSize(3, 3);
  EXPECT_THROW(PictureToBitmap(Bitmap, Jpeg.data(), 10, "short"), EJpegError);
  EXPECT_THROW(PictureToBitmap(Bitmap, nullptr, 0, "none"), EJpegError);
  // Cut near the end of the picture data: the decoder fills in the rest.
  const std::vector<unsigned char> Large = MakeJpeg(64, 64);
  EXPECT_NO_THROW(PictureToBitmap(Bitmap, Large.data(), Large.size() - 20, "cut"));
  EXPECT_EQ(Bitmap.Width(), 64);
}

TEST_F(PictureToBitmapTest, MissingResourcesAndFilesAreReported) {
  TBitmap Bitmap;
  EXPECT_THROW(PictureToBitmap(Bitmap, std::string("NO SUCH PICTURE")), EJpegError);
  EXPECT_THROW(JpegFileToBitmap(Bitmap, testing::TempDir() + "gfx_no_such.jpg"), EJpegError);
  const std::vector<unsigned char> Jpeg = MakeJpeg(8, 8);
  const std::string Path = testing::TempDir() + "gfx_small.jpg";
  std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Jpeg.data()), Jpeg.size());
  JpegFileToBitmap(Bitmap, Path);
  EXPECT_EQ(Bitmap.Width(), 8);
}

}  // namespace
