/*
 * Turns a TTextStyle into a Pango layout and uses its ink extents to measure, shrink and place
 * text as cairo outlines. MakeLayout is the single place a style becomes a font; InkOf converts
 * Pango units to pixels. Measuring uses a throwaway 1 by 1 surface, while the path functions lay
 * out on the caller's context and leave the outline in its current path for the caller to fill or
 * stroke.
 */
#include "ArtText.h"

#include <pango/pangocairo.h>

#include <memory>

namespace art {

// A Pango family list tried in order, ending with the generic serif.
const char* const TitleFamilies = "URW Bookman, C059, Liberation Serif, DejaVu Serif, serif";

namespace {

struct TUnref {
  void operator()(void* Object) const { g_object_unref(Object); }
};
struct TFreeDescription {
  void operator()(PangoFontDescription* D) const { pango_font_description_free(D); }
};

std::unique_ptr<PangoLayout, TUnref> MakeLayout(cairo_t* Cr, const std::string& Text, const TTextStyle& Style) {
  std::unique_ptr<PangoLayout, TUnref> Layout(pango_cairo_create_layout(Cr));
  std::unique_ptr<PangoFontDescription, TFreeDescription> Font(pango_font_description_new());
  // The family, size and weight go through the setters: a parsed description string
  // would read words such as "Roman" in a family name as a style.
  pango_font_description_set_family(Font.get(), Style.Families.c_str());
  // Absolute size is in device pixels, not points: 16 px becomes 16 times PANGO_SCALE.
  pango_font_description_set_absolute_size(Font.get(), Style.Px * PANGO_SCALE);
  pango_font_description_set_weight(Font.get(), Style.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(Font.get(), Style.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(Layout.get(), Font.get());
  pango_layout_set_text(Layout.get(), Text.c_str(), -1);
  return Layout;
}

// Text is measured on a scratch surface so that measuring needs no picture.
TInk InkOf(PangoLayout* Layout) {
  PangoRectangle Ink, Logical;
  // Only the ink rectangle is used; its X and Y may be non-zero or negative.
  pango_layout_get_extents(Layout, &Ink, &Logical);
  return TInk{Ink.x / double(PANGO_SCALE), Ink.y / double(PANGO_SCALE), Ink.width / double(PANGO_SCALE),
              Ink.height / double(PANGO_SCALE)};
}

}  // namespace

TInk MeasureInk(const std::string& Text, const TTextStyle& Style) {
  cairo_surface_t* Scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* Cr = cairo_create(Scratch);
  TInk Ink = InkOf(MakeLayout(Cr, Text, Style).get());
  cairo_destroy(Cr);
  cairo_surface_destroy(Scratch);
  return Ink;
}

TTextStyle FitWidth(const std::string& Text, TTextStyle Style, double MaxWidth) {
  while (Style.Px > 6 && MeasureInk(Text, Style).W > MaxWidth) Style.Px -= 0.5;
  return Style;
}

void CentredTextPath(cairo_t* Cr, const std::string& Text, const TTextStyle& Style, double Cx, double Cy) {
  auto Layout = MakeLayout(Cr, Text, Style);
  const TInk Ink = InkOf(Layout.get());
  // Moves the layout origin so the ink's middle lands on the centre: ink X 1, width 40, Cx 80
  // starts at 59, and the ink spans 60 to 100.
  cairo_move_to(Cr, Cx - Ink.X - Ink.W / 2, Cy - Ink.Y - Ink.H / 2);
  pango_cairo_layout_path(Cr, Layout.get());
}

void TextPath(cairo_t* Cr, const std::string& Text, const TTextStyle& Style, double X, double Y) {
  auto Layout = MakeLayout(Cr, Text, Style);
  // The layout's origin goes here, so the ink begins Ink.X and Ink.Y further on.
  cairo_move_to(Cr, X, Y);
  pango_cairo_layout_path(Cr, Layout.get());
}

}  // namespace art
