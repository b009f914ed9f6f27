// The six cursors, 32 by 32: crisp shapes with a black outline (a cursor has no soft
// edges: each pixel is either shown or see-through). Each cursor file carries its hot
// spot; a preview PNG of each is written for looking at.
#include <cmath>
#include <functional>
#include <string>

#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

using TShape = std::function<void(cairo_t*)>;

// Outlines every shape with a black rim, then fills them all, so that overlapping
// shapes merge into one figure with one outline.
void Figure(cairo_t* Cr, const std::initializer_list<TShape>& Shapes, cairo_pattern_t* Fill, double Rim = 2.6) {
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  for (const TShape& S : Shapes) {
    cairo_new_path(Cr);
    S(Cr);
    cairo_set_source_rgb(Cr, 0, 0, 0);
    cairo_set_line_width(Cr, Rim);
    cairo_stroke(Cr);
  }
  for (const TShape& S : Shapes) {
    cairo_new_path(Cr);
    S(Cr);
    cairo_set_source(Cr, Fill);
    cairo_fill(Cr);
  }
}

cairo_pattern_t* Shade(double X0, double Y0, double X1, double Y1, TRgb A, TRgb B) {
  cairo_pattern_t* P = cairo_pattern_create_linear(X0, Y0, X1, Y1);
  cairo_pattern_add_color_stop_rgb(P, 0, A.R, A.G, A.B);
  cairo_pattern_add_color_stop_rgb(P, 1, B.R, B.G, B.B);
  return P;
}

TImage Arrow() {
  TImage C(32, 32);
  TContext Cr(C);
  cairo_pattern_t* Fill = Shade(0, 0, 14, 24, Rgb255(255, 255, 255), Rgb255(196, 186, 255));
  Figure(
      Cr,
      {[](cairo_t* K) {
        cairo_move_to(K, 1.5, 1.5);
        cairo_line_to(K, 1.5, 21);
        cairo_line_to(K, 6.2, 16.6);
        cairo_line_to(K, 9.8, 24.6);
        cairo_line_to(K, 13.2, 23.2);
        cairo_line_to(K, 9.6, 15.2);
        cairo_line_to(K, 16, 15.2);
        cairo_close_path(K);
      }},
      Fill, 2.2);
  cairo_pattern_destroy(Fill);
  return C;
}

TImage Hammer() {
  TImage C(32, 32);
  TContext Cr(C);
  // The handle runs from the lower right up to the head, which strikes to the lower
  // left; the hot spot is the middle of the striking face.
  cairo_pattern_t* Wood = Shade(14, 14, 30, 30, Rgb255(222, 160, 90), Rgb255(140, 80, 30));
  Figure(
      Cr,
      {[](cairo_t* K) {
        cairo_save(K);
        cairo_translate(K, 20.5, 20.5);
        cairo_rotate(K, -M_PI / 4);
        RoundedRect(K, -2.6, -9, 5.2, 19, 2.2);
        cairo_restore(K);
      }},
      Wood);
  cairo_pattern_destroy(Wood);
  cairo_pattern_t* Steel = Shade(0, 0, 18, 18, Rgb255(240, 242, 255), Rgb255(110, 116, 160));
  Figure(
      Cr,
      {[](cairo_t* K) {
        cairo_save(K);
        cairo_translate(K, 11, 11);
        cairo_rotate(K, -M_PI / 4);
        RoundedRect(K, -10, -4.2, 20, 8.4, 1.5);
        cairo_restore(K);
      }},
      Steel);
  cairo_pattern_destroy(Steel);
  // A gleam on the head.
  cairo_save(Cr);
  cairo_translate(Cr, 11, 11);
  cairo_rotate(Cr, -M_PI / 4);
  cairo_rectangle(Cr, -8, -2.6, 14, 1.4);
  cairo_restore(Cr);
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_fill(Cr);
  return C;
}

TImage Flip() {
  TImage C(32, 32);
  TContext Cr(C);
  const double Cx = 15.5, Cy = 15.5, R = 10;
  const double From = -M_PI * 0.38, To = From + M_PI * 1.45;
  auto Ring = [&](double Width, TRgb Colour) {
    cairo_new_path(Cr);
    cairo_arc(Cr, Cx, Cy, R, From, To);
    SetSource(Cr, Colour);
    cairo_set_line_width(Cr, Width);
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(Cr);
  };
  // The arrow head at the clockwise end.
  const double Ex = Cx + R * std::cos(To), Ey = Cy + R * std::sin(To);
  const double Tx = -std::sin(To), Ty = std::cos(To);  // along the turn
  const double Nx = std::cos(To), Ny = std::sin(To);   // outwards
  auto Head = [&](cairo_t* K) {
    cairo_move_to(K, Ex + Nx * 6.5, Ey + Ny * 6.5);
    cairo_line_to(K, Ex + Tx * 7.5, Ey + Ty * 7.5);
    cairo_line_to(K, Ex - Nx * 6.5, Ey - Ny * 6.5);
    cairo_close_path(K);
  };
  Ring(6.4, TRgb{});
  Head(Cr);
  cairo_set_source_rgb(Cr, 0, 0, 0);
  cairo_set_line_width(Cr, 2.6);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(Cr);
  Ring(3.6, Rgb255(255, 255, 255));
  Head(Cr);
  cairo_set_source_rgb(Cr, 0.75, 0.92, 1.0);
  cairo_fill(Cr);
  // A dot marks the hot spot in the middle.
  cairo_arc(Cr, Cx, Cy, 2.2, 0, 2 * M_PI);
  cairo_set_source_rgb(Cr, 0, 0, 0);
  cairo_fill(Cr);
  cairo_arc(Cr, Cx, Cy, 1.1, 0, 2 * M_PI);
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_fill(Cr);
  return C;
}

// A pointing hand, index finger up; Glove tints it.
TImage Hand(TRgb Light, TRgb Dark, bool Sparkle) {
  TImage C(32, 32);
  {
    TContext Cr(C);
    cairo_pattern_t* Fill = Shade(6, 2, 26, 30, Light, Dark);
    Figure(Cr,
           {[](cairo_t* K) { RoundedRect(K, 9.5, 1.5, 6, 18, 3); },
            [](cairo_t* K) { RoundedRect(K, 15, 11.5, 5.5, 10, 2.7); },
            [](cairo_t* K) { RoundedRect(K, 20, 12.5, 5.5, 10, 2.7); },
            [](cairo_t* K) { RoundedRect(K, 25, 14, 4.8, 9, 2.4); },
            [](cairo_t* K) { RoundedRect(K, 9, 16, 20.5, 13.5, 5); },
            [](cairo_t* K) {
              cairo_save(K);
              cairo_translate(K, 8, 21);
              cairo_rotate(K, -0.7);
              RoundedRect(K, -6, -2.8, 10, 5.6, 2.8);
              cairo_restore(K);
            }},
           Fill);
    cairo_pattern_destroy(Fill);
    // The creases between the folded fingers.
    cairo_set_source_rgb(Cr, 0, 0, 0);
    cairo_set_line_width(Cr, 1);
    for (double X : {20.5, 25.5}) {
      cairo_move_to(Cr, X, 13.5);
      cairo_line_to(Cr, X, 19);
    }
    cairo_move_to(Cr, 15.5, 13);
    cairo_line_to(Cr, 15.5, 19);
    cairo_stroke(Cr);
  }
  if (Sparkle) {
    TContext Cr(C);
    StarPath(Cr, 25.5, 5.5, 5, 5, 1);
    cairo_set_source_rgb(Cr, 0, 0, 0);
    cairo_set_line_width(Cr, 2);
    cairo_stroke_preserve(Cr);
    SetSource(Cr, theme::Gold);
    cairo_fill(Cr);
  }
  return C;
}

void Store(TOutput& Out, const std::string& Name, const TImage& Picture, TPoint Hot) {
  Out.Cursor("CURSOR_" + Name, Picture, Hot);
  Out.Preview("preview_cursor_" + Name + ".png", Picture);
}

}  // namespace

void DrawCursors(TOutput& Out) {
  Store(Out, "ARROWD", Arrow(), {1, 1});
  Store(Out, "HAMMER", Hammer(), {4, 18});
  Store(Out, "FLIP", Flip(), {15, 15});
  Store(Out, "INVIS", TImage(32, 32), {0, 0});
  Store(Out, "VLHAND", Hand(Rgb255(255, 250, 230), Rgb255(238, 196, 110), true), {12, 1});
  Store(Out, "HAND", Hand(Rgb255(255, 255, 255), Rgb255(200, 205, 225), false), {12, 1});
}

}  // namespace art
