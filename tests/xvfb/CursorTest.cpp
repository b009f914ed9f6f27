/*
 * Tests the cursor helpers: CursorPixels turns a picture and a mask into one 32-bit pixel per
 * bitmap pixel, and TGtkCursorSlots hands out one GdkCursor per slot number.
 */
#include <gtest/gtest.h>

#include "platform/gtk/GtkCursors.h"

TEST(Cursors, WhiteMaskPixelsAreTransparentAndTheRestShowsThePicture) {
  TBitmap Picture(2, 2, clBlack);
  Picture.SetPixel(1, 0, clRed);
  Picture.SetPixel(0, 1, clWhite);
  TBitmap Mask(2, 2, clBlack);
  Mask.SetPixel(0, 0, clWhite);
  // Pixels run row by row, so index 1 is (1, 0) and index 2 is (0, 1); only (0, 0) is white in the
  // mask, so only Pixels[0] comes out as zero.
  const std::vector<uint32_t> Pixels = CursorPixels(Picture, Mask);
  ASSERT_EQ(Pixels.size(), 4u);
  EXPECT_EQ(Pixels[0], 0x00000000u);  // transparent
  EXPECT_EQ(Pixels[1], 0xFFFF0000u);  // opaque red
  EXPECT_EQ(Pixels[2], 0xFFFFFFFFu);  // opaque white
  EXPECT_EQ(Pixels[3], 0xFF000000u);  // opaque black
}

TEST(Cursors, EmptySlotsShowSlotZeroAndSlotZeroStartsAsTheArrow) {
  TGtkCursorSlots Slots;
  GdkCursor* Arrow = Slots.Get(0);
  ASSERT_NE(Arrow, nullptr);
  EXPECT_EQ(Slots.Get(3), Arrow);

  TBitmap Picture(32, 32, clWhite);
  TBitmap Mask(32, 32, clBlack);
  Slots.SetShape(4, Picture, Mask, {5, 6});
  GdkCursor* Hand = Slots.Get(4);
  ASSERT_NE(Hand, Arrow);
  EXPECT_EQ(gdk_cursor_get_cursor_type(Hand), GDK_CURSOR_IS_PIXMAP);

  // Replacing slot 0 changes what every unfilled slot shows.
  Slots.SetShape(0, Picture, Mask, {0, 0});
  EXPECT_NE(Slots.Get(0), Arrow);
  EXPECT_EQ(Slots.Get(3), Slots.Get(0));
  // Slot 4 was filled before slot 0 changed, so it keeps its own cursor rather than following slot
  // 0.
  EXPECT_EQ(Slots.Get(4), Hand);
}
