/*
 * Checks TCanvas: how its origin and clip map every write onto the target bitmap, the rectangles
 * it reports through OnChanged, frames, lines, bitmap copies in each copy mode, and text.
 * TChangeLog collects the reported rectangles, and ChangedArea finds what really differs from the
 * background, so the tests check that reports cover the drawn pixels and stay within the clip.
 * Text is measured, checked against font-name twins, and compared pixel for pixel with a reference
 * drawn straight through Pango and cairo on a patterned background.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

#include "platform/Fonts.h"

namespace {

// Records what a canvas reports as written.
struct TChangeLog {
  std::vector<TRect> Rects;
  void Attach(TCanvas& C) {
    // The lambda captures this, so the log must outlive any write to the canvas.
    C.OnChanged = [this](const TRect& R) { Rects.push_back(R); };
  }
};

// The smallest rectangle holding every pixel that differs from Background.
TRect ChangedArea(const TBitmap& B, TColor Background) {
  TRect Area;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (B.Pixel(X, Y) != Background) Area = Area.Union(Bounds(X, Y, 1, 1));
  return Area;
}

// An empty Inner counts as inside anything.
bool Inside(const TRect& Inner, const TRect& Outer) { return Inner.IsEmpty() || Inner.Intersect(Outer) == Inner; }

std::vector<TPoint> PixelsOf(const TBitmap& B, TColor C) {
  std::vector<TPoint> P;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      if (B.Pixel(X, Y) == C) P.push_back({X, Y});
  return P;
}

}  // namespace

TEST(CanvasTest, OriginAndClipLimitEveryWrite) {
  TBitmap Target(10, 10, clBlack);
  TCanvas C;
  // The canvas's (0, 0) is the target's (2, 3); only canvas (0, 0)-(4, 2) may be written.
  C.SetTarget(&Target, {2, 3}, {0, 0, 4, 2});
  TChangeLog Log;
  Log.Attach(C);
  EXPECT_EQ(C.ClipRect(), (TRect{0, 0, 4, 2}));

  C.Brush.Color = clRed;
  // The clip (0,0)-(4,2) shifted by the origin (2,3) gives target (2,3)-(6,5), and the report is
  // in target coordinates.
  C.FillRect({-5, -5, 20, 20});
  EXPECT_EQ(ChangedArea(Target, clBlack), (TRect{2, 3, 6, 5}));
  ASSERT_EQ(Log.Rects.size(), 1u);
  EXPECT_EQ(Log.Rects[0], (TRect{2, 3, 6, 5}));

  // Writes wholly outside the clip change nothing and report nothing.
  C.SetPixel(4, 0, clBlue);
  C.FillRect({5, 5, 8, 8});
  EXPECT_EQ(Log.Rects.size(), 1u);
  EXPECT_EQ(ChangedArea(Target, clBlack), (TRect{2, 3, 6, 5}));

  // Canvas (3,1) plus the origin (2,3) is target (5,4).
  C.SetPixel(3, 1, clBlue);
  EXPECT_EQ(Target.Pixel(5, 4), clBlue);
  EXPECT_EQ(C.Pixel(3, 1), clBlue);
  EXPECT_EQ(Log.Rects.back(), (TRect{5, 4, 6, 5}));

  // Without a clip the canvas reaches the whole target, and no further.
  C.SetTarget(&Target, {-1, -1});
  // With no clip given, the clip is the whole 10x10 target in canvas coordinates: (0,0)-(10,10)
  // minus the origin (-1,-1) gives (1,1)-(11,11).
  EXPECT_EQ(C.ClipRect(), (TRect{1, 1, 11, 11}));
  C.Brush.Color = clWhite;
  C.FillRect({9, 9, 30, 30});
  // The fill is cut to canvas (9,9)-(11,11), which is target (8,8)-(10,10).
  EXPECT_EQ(Log.Rects.back(), (TRect{8, 8, 10, 10}));
  EXPECT_EQ(Target.Pixel(9, 9), clWhite);
}

TEST(CanvasTest, FrameRectAndLines) {
  TBitmap Target(6, 5, clBlack);
  TCanvas C(&Target);
  TChangeLog Log;
  Log.Attach(C);
  C.Pen.Color = clWhite;
  C.FrameRect({1, 1, 5, 4});
  // The frame is one pixel wide and lies inside the exclusive right and bottom edges: columns 1 to
  // 4, rows 1 to 3.
  EXPECT_EQ(PixelsOf(Target, clWhite), (std::vector<TPoint>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2},
                                                             {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
  ASSERT_EQ(Log.Rects.size(), 1u);
  EXPECT_EQ(Log.Rects[0], (TRect{1, 1, 5, 4}));

  // Lines leave out their end point, in every direction.
  struct Case {
    int X1, Y1, X2, Y2;
    std::vector<TPoint> Pixels;
  } Cases[] = {
      {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {3, 0, 0, 0, {{1, 0}, {2, 0}, {3, 0}}},
      {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}}},
      {2, 2, 2, 2, {}},
  };
  for (const Case& L : Cases) {
    TBitmap B(4, 4, clBlack);
    TCanvas Lc(&B);
    Lc.Pen.Color = clRed;
    Lc.Line(L.X1, L.Y1, L.X2, L.Y2);
    std::vector<TPoint> Expected = L.Pixels;
    // PixelsOf lists pixels row by row, so the expected pixels are sorted the same way.
    std::sort(Expected.begin(), Expected.end(), [](TPoint A, TPoint B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; });
    EXPECT_EQ(PixelsOf(B, clRed), Expected) << L.X1 << "," << L.Y1 << " to " << L.X2 << "," << L.Y2;
  }

  // A line through the clip edge draws only inside and reports only that part.
  TBitmap B(4, 4, clBlack);
  TCanvas Lc;
  Lc.SetTarget(&B, {}, {0, 0, 2, 4});
  TChangeLog LineLog;
  LineLog.Attach(Lc);
  Lc.Pen.Color = clRed;
  Lc.Line(-3, 1, 4, 1);
  // The clip allows columns 0 and 1 only, so the line from -3 to 4 leaves just those two pixels.
  EXPECT_EQ(PixelsOf(B, clRed), (std::vector<TPoint>{{0, 1}, {1, 1}}));
  ASSERT_EQ(LineLog.Rects.size(), 1u);
  EXPECT_EQ(LineLog.Rects[0], (TRect{0, 1, 2, 2}));
}

TEST(CanvasTest, CopiesUseTheCopyModeAndTheClip) {
  TBitmap Picture(2, 2, RGB(0x0F, 0xF0, 0x33));
  TBitmap Target(5, 5, RGB(0xFF, 0x00, 0x11));
  TCanvas C;
  C.SetTarget(&Target, {1, 1}, {0, 0, 3, 3});
  TChangeLog Log;
  Log.Attach(C);

  C.CopyMode = TCopyMode::SrcPaint;
  C.Draw(2, 2, Picture);  // canvas (2,2)-(4,4): only (2,2)-(3,3) is inside the clip
  EXPECT_EQ(ChangedArea(Target, RGB(0xFF, 0x00, 0x11)), (TRect{3, 3, 4, 4}));
  // OR of 0xFF0011 and 0x0FF033 per channel gives FF, F0, 33.
  EXPECT_EQ(Target.Pixel(3, 3), RGB(0xFF, 0xF0, 0x33));
  ASSERT_EQ(Log.Rects.size(), 1u);
  EXPECT_EQ(Log.Rects[0], (TRect{3, 3, 4, 4}));

  C.CopyRectMode({0, 0, 1, 1}, Picture, {0, 0, 1, 1}, TCopyMode::SrcAnd);
  // Canvas (0,0) is target (1,1): 0xFF&0x0F=0x0F, 0x00&0xF0=0x00, 0x11&0x33=0x11.
  EXPECT_EQ(Target.Pixel(1, 1), RGB(0x0F, 0x00, 0x11));
  EXPECT_EQ(C.CopyMode, TCopyMode::SrcPaint);  // the explicit mode does not stick

  // StretchDraw fills the whole destination from the whole picture.
  TBitmap Small(2, 1);
  Small.SetPixel(0, 0, clRed);
  Small.SetPixel(1, 0, clBlue);
  TBitmap Wide(4, 2, clBlack);
  TCanvas W(&Wide);
  // Two columns stretched to four make destination X read X*2/4, that is 0, 0, 1, 1.
  W.StretchDraw({0, 0, 4, 2}, Small);
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 4; ++X) EXPECT_EQ(Wide.Pixel(X, Y), X < 2 ? clRed : clBlue);
}

TEST(CanvasTest, TextStaysInsideItsReportedExtent) {
  TBitmap Target(120, 40, clBlack);
  TCanvas C;
  C.SetTarget(&Target, {5, 4});
  TChangeLog Log;
  Log.Attach(C);
  C.Font.Name = "Arial";
  C.Font.Height = 16;
  C.Font.Color = clWhite;
  // A clear brush draws only the glyphs, so any pixel that changed belongs to the text.
  C.Brush.Style = TBrushStyle::Clear;
  C.TextOut(3, 2, "Level 5");
  ASSERT_EQ(Log.Rects.size(), 1u);
  const TRect Drawn = ChangedArea(Target, clBlack);
  EXPECT_FALSE(Drawn.IsEmpty());
  EXPECT_TRUE(Inside(Drawn, Log.Rects[0])) << Drawn.Left << "," << Drawn.Top << "," << Drawn.Right << "," << Drawn.Bottom;
  // The glyphs sit in the line box that starts at the given point.
  const TRect Box = Bounds(5 + 3, 4 + 2, C.TextWidth("Level 5"), C.TextHeight("Level 5"));
  EXPECT_TRUE(Inside(Drawn, Box));
  // Antialiased in grey: white text on black gives only grey levels.
  for (int Y = Drawn.Top; Y < Drawn.Bottom; ++Y)
    for (int X = Drawn.Left; X < Drawn.Right; ++X) {
      const TColor P = Target.Pixel(X, Y);
      EXPECT_TRUE(RedOf(P) == GreenOf(P) && GreenOf(P) == BlueOf(P)) << X << "," << Y;
      // Text blending must also leave the unused top byte at zero.
      EXPECT_EQ(Target.Scanline(Y)[X] >> 24, 0u);
    }
}

TEST(CanvasTest, SolidBrushFillsTheTextBox) {
  TBitmap Target(100, 30, clBlack);
  TCanvas C(&Target);
  C.Font.Name = "Times New Roman";
  C.Font.Height = 14;
  C.Font.Color = clWhite;
  C.Brush.Color = clNavy;
  C.Brush.Style = TBrushStyle::Solid;
  C.TextOut(10, 5, "Hi");
  const TRect Box = Bounds(10, 5, C.TextWidth("Hi"), C.TextHeight("Hi"));
  // With a solid brush the changed area is exactly the TextWidth by TextHeight box.
  EXPECT_EQ(ChangedArea(Target, clBlack), Box);
  // The corners of the box hold no glyph: they show the brush.
  EXPECT_EQ(Target.Pixel(Box.Left, Box.Bottom - 1), clNavy);
  EXPECT_EQ(Target.Pixel(Box.Right - 1, Box.Top), clNavy);
}

TEST(CanvasTest, TextIsClipped) {
  TBitmap Target(100, 30, clBlack);
  TCanvas C;
  C.SetTarget(&Target, {}, {0, 0, 20, 30});
  TChangeLog Log;
  Log.Attach(C);
  C.Font.Height = 20;
  C.Font.Color = clWhite;
  C.Brush.Style = TBrushStyle::Clear;
  C.TextOut(2, 2, "WWWWWWWW");
  const TRect Drawn = ChangedArea(Target, clBlack);
  EXPECT_FALSE(Drawn.IsEmpty());
  // The clip ends at column 20, so both the drawn pixels and the report stop there.
  EXPECT_LE(Drawn.Right, 20);
  ASSERT_EQ(Log.Rects.size(), 1u);
  EXPECT_LE(Log.Rects[0].Right, 20);
}

TEST(CanvasTest, TextMeasures) {
  TBitmap Target(10, 10);
  TCanvas C(&Target);
  C.Font.Name = "Courier New";
  C.Font.Height = 16;
  EXPECT_EQ(C.TextWidth(""), 0);
  const int One = C.TextWidth("8"), Three = C.TextWidth("888");
  EXPECT_GT(One, 0);
  EXPECT_GT(Three, One);
  EXPECT_EQ(C.TextWidth("WWW"), Three);  // a fixed-pitch face
  // Font.Height 16 must give a line height of at least 16 and below 32.
  EXPECT_GE(C.TextHeight("8"), 16);
  EXPECT_LT(C.TextHeight("8"), 32);

  C.Font.Name = "Arial";
  const int Normal = C.TextWidth("Nastiness");
  C.Font.Bold = true;
  EXPECT_GT(C.TextWidth("Nastiness"), Normal);
  C.Font.Bold = false;
  C.Font.Height = 32;
  // Doubling the height from 16 to 32 must make the text more than 1.5 times as wide.
  EXPECT_GT(C.TextWidth("Nastiness"), Normal * 3 / 2);
}

TEST(CanvasTest, LayoutFontNamesUseTheMetricTwins) {
  // The layouts were designed for these fonts; their Liberation twins take the same room.
  struct Case {
    const char* Name;
    const char* Twin;
  } Cases[] = {
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
  };
  TBitmap Target(10, 10);
  TCanvas C(&Target);
  C.Font.Height = 15;
  const std::string Text = "The quick brown fox jumps over the lazy dog 0123456789";
  for (const Case& F : Cases) {
    C.Font.Name = F.Twin;
    const int Twin = C.TextWidth(Text);
    C.Font.Name = F.Name;
    EXPECT_EQ(C.TextWidth(Text), Twin) << F.Name;
  }
}

TEST(CanvasTest, TextFollowsTheTargetWhenItIsResized) {
  TBitmap Target(20, 20, clBlack);
  TCanvas& C = Target.Canvas();
  C.Font.Color = clWhite;
  C.Brush.Style = TBrushStyle::Clear;
  C.TextOut(0, 0, "A");
  Target.SetSize(60, 30, clBlack);  // the pixels move; the old surface must not be used
  C.TextOut(30, 5, "A");
  const TRect Drawn = ChangedArea(Target, clBlack);
  EXPECT_FALSE(Drawn.IsEmpty());
  // SetSize refilled the target with black, so only the second "A", drawn at x=30, remains.
  EXPECT_GE(Drawn.Left, 30);
}

TEST(CanvasTest, TextThatIsNotUtf8IsReadAsLatin1) {
  TBitmap Target(10, 10);
  TCanvas C(&Target);
  // "caf\xE9" is not UTF-8; it must measure as the UTF-8 "café".
  EXPECT_EQ(C.TextWidth("caf\xE9"), C.TextWidth("caf\xC3\xA9"));
}

namespace {

// Text drawn straight with Pango and cairo, as the canvas is meant to draw it: the
// reference for the canvas's own drawing, which keeps texts drawn before.
void DrawWithPango(TBitmap& Target, const TFont& Font, int X, int Y, const TRect& Clip, const std::string& Text) {
  // Called before the context is made, so the reference resolves font names through the same
  // aliases as the canvas.
  InstallFontAliases();
  PangoContext* Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* Options = cairo_font_options_create();
  // Grey antialiasing and hinted metrics are the settings the canvas output must match bit for
  // bit.
  cairo_font_options_set_antialias(Options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(Options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(Context, Options);
  cairo_font_options_destroy(Options);
  PangoLayout* Layout = pango_layout_new(Context);
  PangoFontDescription* Desc = pango_font_description_new();
  pango_font_description_set_family(Desc, Font.Name.c_str());
  // An absolute size in Pango units: Font.Height pixels times PANGO_SCALE.
  pango_font_description_set_absolute_size(Desc, Font.Height * PANGO_SCALE);
  pango_font_description_set_weight(Desc, Font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(Desc, Font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(Layout, Desc);
  pango_font_description_free(Desc);
  pango_layout_set_text(Layout, Text.c_str(), -1);
  PangoRectangle Logical;
  pango_layout_get_pixel_extents(Layout, nullptr, &Logical);
  cairo_t* Cr = cairo_create(Target.Surface());
  cairo_rectangle(Cr, Clip.Left, Clip.Top, Clip.Width(), Clip.Height());
  cairo_clip(Cr);
  cairo_set_source_rgb(Cr, RedOf(Font.Color) / 255.0, GreenOf(Font.Color) / 255.0, BlueOf(Font.Color) / 255.0);
  // Moving back by the logical extents' offset puts the logical box's top-left at (X,Y), the same
  // box TextOut's point names.
  cairo_move_to(Cr, X - Logical.x, Y - Logical.y);
  pango_cairo_show_layout(Cr, Layout);
  cairo_destroy(Cr);
  // Cairo drew into the surface directly, so MarkDirty is called before the pixels are compared.
  Target.MarkDirty();
  g_object_unref(Layout);
  g_object_unref(Context);
}

// A background with every channel varying, so that any difference in blending shows.
TBitmap Patterned(int W, int H) {
  TBitmap B(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.SetPixel(X, Y, RGB((X * 37) & 255, (Y * 53) & 255, ((X + Y) * 29) & 255));
  return B;
}

}  // namespace

TEST(CanvasTest, TextIsDrawnAsPangoDrawsItTheFirstTimeAndEveryTimeAfter) {
  struct Case {
    TFont Font;
    TPoint At;
    TRect Clip;  // canvas coordinates; empty: none
    std::string Text;
  } Cases[] = {
      {{"Times New Roman", 48, false, false, false, RGB(0, 128, 128)}, {1, -4}, {}, "Score"},
      {{"Times New Roman", 48, false, false, false, clYellow}, {1, -4}, {}, "Score"},  // kept, in another colour
      {{"Times New Roman", 40, false, false, false, clWhite}, {3, 2}, {}, "1690"},
      {{"Arial", 13, true, false, false, clYellow}, {7, 9}, {10, 8, 40, 20}, "Nastiness"},
      {{"Courier New", 16, false, true, false, RGB(200, 30, 90)}, {0, 0}, {}, "Hurry up!"},
      {{"MS Sans Serif", 13, false, false, false, clBlack}, {50, 20}, {}, "caf\xC3\xA9 Vf AV"},
  };
  for (const Case& C : Cases) {
    TBitmap Expected = Patterned(160, 70);
    const TPoint Origin{4, 3};
    // With no clip, the reference clips to the whole target, written in canvas coordinates so the
    // Offset below turns it back into (0,0)-(164,73).
    const TRect Clip = C.Clip.IsEmpty() ? TRect{-Origin.X, -Origin.Y, 160, 70} : C.Clip;
    DrawWithPango(Expected, C.Font, Origin.X + C.At.X, Origin.Y + C.At.Y,
                  Clip.Offset(Origin.X, Origin.Y).Intersect({0, 0, 160, 70}), C.Text);
    // Each round uses a new target and canvas, and the second drawing of the same case must match
    // the reference as well.
    for (int Round = 0; Round < 2; ++Round) {
      TBitmap Target = Patterned(160, 70);
      TCanvas Canvas;
      Canvas.SetTarget(&Target, Origin, C.Clip);
      Canvas.Font = C.Font;
      Canvas.Brush.Style = TBrushStyle::Clear;
      Canvas.TextOut(C.At.X, C.At.Y, C.Text);
      int Differences = 0;
      for (int Y = 0; Y < 70; ++Y)
        for (int X = 0; X < 160; ++X) Differences += Target.Pixel(X, Y) != Expected.Pixel(X, Y);
      EXPECT_EQ(Differences, 0) << C.Text << " drawing " << Round + 1;
    }
  }
}
