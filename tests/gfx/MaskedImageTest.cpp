// Picture-and-mask images: layouts of the picture in the control, transparency, and
// the two drawing modes.
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "PanelRig.h"
#include "gfx/MergedPalette.h"

namespace {

class ImageTest : public GfxTest {};

struct TLayoutCase {
  const char* Name;
  int ControlW, ControlH, PictureW, PictureH;
  bool Stretch, Center;
  TRect Dest;    // control coordinates
  TRect Source;  // picture coordinates
};

class ImageLayout : public GfxTest, public testing::WithParamInterface<TLayoutCase> {};

TEST_P(ImageLayout, DrawsTheSourceRectangleOntoTheDestinationPixelForPixel) {
  const TLayoutCase& C = GetParam();
  TPanelRig Rig(64, 48);
  const TBitmap Picture = NumberedBitmap(C.PictureW, C.PictureH);
  auto* Image = Rig.Add<TSImage>(20, 10, C.ControlW, C.ControlH, Picture);
  Image->SetStretch(C.Stretch);
  Image->SetCenter(C.Center);
  EXPECT_EQ(Image->GetDestRect(), C.Dest);
  EXPECT_EQ(Image->GetSourceRect(), C.Source);
  Image->DrawImage();
  const TRect D = C.Dest.Offset(20, 10);
  EXPECT_EQ(Image->DestRect(), D);
  for (int Y = 0; Y < 48; ++Y)
    for (int X = 0; X < 64; ++X) {
      TColor Expected = clNavy;
      if (D.Contains({X, Y})) {
        // Nearest pixel of the source for a stretched copy.
        const int Sx = C.Source.Left + (X - D.Left) * C.Source.Width() / D.Width();
        const int Sy = C.Source.Top + (Y - D.Top) * C.Source.Height() / D.Height();
        Expected = Picture.Pixel(Sx, Sy);
      }
      ASSERT_EQ(Rig.At(X, Y), Expected) << X << "," << Y;
    }
  // Erasing restores everything that was drawn.
  Image->EraseImage();
  for (int Y = 0; Y < 48; ++Y)
    for (int X = 0; X < 64; ++X) ASSERT_EQ(Rig.At(X, Y), clNavy) << X << "," << Y;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ImageLayout,
    testing::Values(
        TLayoutCase{"PlainSmallerPicture", 10, 8, 4, 3, false, false, {0, 0, 4, 3}, {0, 0, 4, 3}},
        TLayoutCase{"PlainLargerPictureIsCut", 6, 5, 12, 10, false, false, {0, 0, 6, 5}, {0, 0, 6, 5}},
        // Three pixels wider than the control: left -1, the source cut to the control.
        TLayoutCase{"CenterThreePixelsWider", 5, 4, 8, 4, false, true, {-1, 0, 7, 4}, {0, 0, 5, 4}},
        TLayoutCase{"CenterSmallerPicture", 10, 9, 4, 3, false, true, {3, 3, 7, 6}, {0, 0, 4, 3}},
        TLayoutCase{"StretchSmallerFillsTheControl", 8, 6, 4, 2, true, false, {0, 0, 8, 6}, {0, 0, 4, 2}},
        TLayoutCase{"StretchLargerShowsTheTopLeftUnscaled", 8, 6, 12, 10, true, false, {0, 0, 8, 6},
                    {0, 0, 8, 6}}),
    [](const testing::TestParamInfo<TLayoutCase>& Info) { return std::string(Info.param.Name); });

TEST_F(ImageTest, SourceXSelectsAFrameOfAHorizontalStrip) {
  TPanelRig Rig(64, 48);
  const TBitmap Strip = NumberedBitmap(130, 8);
  auto* Image = Rig.Add<TSImage>(4, 4, 32, 8, Strip);
  for (int Frame = 0; Frame < 4; ++Frame) {
    Image->SetSourceX(32 * Frame);
    Image->DrawImage();
    for (int X = 0; X < 32; ++X) ASSERT_EQ(Rig.At(4 + X, 5), Strip.Pixel(32 * Frame + X, 1)) << Frame << "," << X;
    EXPECT_EQ(Rig.At(36, 5), clNavy);
  }
}

TEST_F(ImageTest, AGeneratedMaskShowsTheBackgroundWhereThePictureIsBlack) {
  TPanelRig Rig(16, 16);
  TBitmap Picture(4, 4, clBlack);
  Picture.SetPixel(1, 1, clYellow);
  Picture.SetPixel(2, 2, RGB(1, 0, 0));  // nearly black is not see-through
  auto* Image = Rig.Add<TSImage>(2, 2, 4, 4, Picture);
  EXPECT_TRUE(Image->Opaque);
  Image->SetTransparent(true);
  EXPECT_FALSE(Image->Opaque);
  ASSERT_FALSE(Image->Mask().Empty());
  Image->DrawImage();
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) {
      const TColor Expected = X == 1 && Y == 1 ? clYellow : X == 2 && Y == 2 ? RGB(1, 0, 0) : clNavy;
      EXPECT_EQ(Rig.At(2 + X, 2 + Y), Expected) << X << "," << Y;
    }
}

TEST_F(ImageTest, SettingAMaskSwitchesTransparencyOn) {
  TPanelRig Rig(16, 16);
  auto* Image = Rig.Add<TSImage>(0, 0, 2, 1, TBitmap(2, 1, clRed));
  EXPECT_FALSE(Image->Transparent());
  TBitmap Mask(2, 1, clBlack);
  Mask.SetPixel(1, 0, clWhite);
  Image->SetMask(Mask);
  EXPECT_TRUE(Image->Transparent());
  Image->DrawImage();
  EXPECT_EQ(Rig.At(0, 0), clRed);
  // The mask's white keeps the background, and the OR adds the picture: a picture that
  // is not black there shows through the mask, as the raster operations do.
  EXPECT_EQ(Rig.At(1, 0), clNavy | clRed);
}

TEST_F(ImageTest, LoadingCreatesAMissingMask) {
  TPanelRig Rig(16, 16, clNavy, false);
  TBitmap Picture(2, 2, clBlack);
  Picture.SetPixel(0, 0, clLime);
  // Read with its window's layout: the mask may still come, so none is made yet.
  auto* Image = new TSImage(Rig.Form.get());
  Image->SetParent(Rig.Panel);
  Image->SetPicture(Picture);
  Image->SetTransparent(true);
  EXPECT_TRUE(Image->Mask().Empty());
  Rig.Form->Loaded();
  ASSERT_FALSE(Image->Mask().Empty());
  EXPECT_EQ(Image->Mask().Bitmap().Pixel(0, 0), clBlack);
  EXPECT_EQ(Image->Mask().Bitmap().Pixel(1, 1), clWhite);
}

TEST_F(ImageTest, APictureIsAdaptedToTheMergedPaletteOnceAndNotAfterLoading) {
  FreeMergedPalette();
  MakeMergedPalette(WritePaletteBmp("gfx_image_master.bmp", {RGB(200, 0, 0)}));
  SetDisplayDepth(8);
  TPanelRig Rig(16, 16);
  // Made at run time: its first picture is redrawn into the merged palette.
  auto* Runtime = Rig.Add<TSImage>(0, 0, 1, 1, TBitmap(1, 1, RGB(190, 10, 10)));
  EXPECT_EQ(Runtime->Picture().Bitmap().Pixel(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(Runtime->Picture().Bitmap().Palette, MergedPalette);
  EXPECT_EQ(Runtime->GetPalette(), MergedPalette);
  Runtime->SetPicture(TBitmap(1, 1, RGB(190, 10, 10)));
  EXPECT_EQ(Runtime->Picture().Bitmap().Pixel(0, 0), RGB(190, 10, 10));
  // Read from a layout: pictures assigned after loading are drawn as they are.
  auto* Loaded = new TSImage(nullptr);
  Loaded->Loaded();
  Loaded->SetPicture(TBitmap(1, 1, RGB(190, 10, 10)));
  EXPECT_EQ(Loaded->Picture().Bitmap().Pixel(0, 0), RGB(190, 10, 10));
  delete Loaded;
  FreeMergedPalette();
}

TEST_F(ImageTest, HidingAPanelImageRestoresTheBackgroundOnce) {
  TPanelRig Rig(16, 16);
  auto* Image = Rig.Add<TSImage>(3, 3, 4, 4, TBitmap(4, 4, clYellow));
  Image->DrawImage();
  EXPECT_TRUE(Image->DrawnOnPanel());
  EXPECT_EQ(Rig.At(4, 4), clYellow);
  Image->Hide();
  EXPECT_FALSE(Image->DrawnOnPanel());
  EXPECT_EQ(Rig.At(4, 4), clNavy);
  // Something else drawn there since is not touched by a second hide.
  Rig.Panel->Picture().Bitmap().SetPixel(4, 4, clLime);
  Image->Hide();
  Image->EraseImage();
  EXPECT_EQ(Rig.At(4, 4), clLime);
  // A hidden image does not draw.
  Image->DrawImage();
  EXPECT_EQ(Rig.At(5, 5), clNavy);
}

TEST_F(ImageTest, PanelImagesIgnorePaintRequestsWindowImagesPaintOnTheWindow) {
  TPanelRig Rig(32, 16);
  auto* PanelImage = Rig.Add<TSImage>(0, 0, 4, 4, TBitmap(4, 4, clYellow));
  auto* WindowImage = Rig.Add<TSImage>(10, 0, 4, 4, TBitmap(4, 4, clLime));
  WindowImage->SetRespondToPaint(true);
  EXPECT_TRUE(PanelImage->InPanelMode());
  EXPECT_FALSE(WindowImage->InPanelMode());
  Rig.Form->Show();
  host::Host().ProcessMessages();
  const TBitmap Shot = THeadlessBackend::Shot(*Rig.Form);
  EXPECT_EQ(Shot.Pixel(1, 1), clNavy);   // only the frame loop draws panel images
  EXPECT_EQ(Shot.Pixel(11, 1), clLime);  // painted on the window
  EXPECT_EQ(Rig.At(11, 1), clNavy);      // and not into the frame buffer
  EXPECT_FALSE(PanelImage->DrawnOnPanel());
}

TEST_F(ImageTest, DefaultsAndAutoSize) {
  TSImage Image(nullptr);
  EXPECT_EQ(Image.Width(), 105);
  EXPECT_EQ(Image.Height(), 105);
  EXPECT_TRUE(Image.Opaque);
  EXPECT_TRUE(Image.Picture().Empty());
  EXPECT_FALSE(Image.Transparent());
  EXPECT_FALSE(Image.RespondToPaint());
  Image.SetAutoSize(true);
  Image.SetPicture(TBitmap(7, 3));
  EXPECT_EQ(Image.Width(), 7);
  EXPECT_EQ(Image.Height(), 3);
}

}  // namespace
