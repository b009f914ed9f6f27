#pragma once
// Text for the pictures through Pango: one style per use, measured by its ink so that
// words can be centred on what is actually drawn.
#include <cairo.h>

#include <string>

namespace art {

struct TTextStyle {
  std::string Families;  // a Pango family list, best first
  double Px = 16;        // font size in pixels
  bool Bold = false;
  bool Italic = false;
};

// The serif of the titles and the start-menu entries, with fall-backs.
extern const char* const TitleFamilies;

struct TInk {
  double X = 0, Y = 0, W = 0, H = 0;  // ink rectangle relative to the layout's top left
};

TInk MeasureInk(const std::string& Text, const TTextStyle& Style);
// The largest size not above Style.Px at which Text's ink is at most MaxWidth wide.
TTextStyle FitWidth(const std::string& Text, TTextStyle Style, double MaxWidth);
// Adds Text's outline to the current path so that its ink is centred on (Cx, Cy).
void CentredTextPath(cairo_t* Cr, const std::string& Text, const TTextStyle& Style, double Cx, double Cy);
// Adds Text's outline with the layout's top left at (X, Y).
void TextPath(cairo_t* Cr, const std::string& Text, const TTextStyle& Style, double X, double Y);

}  // namespace art
