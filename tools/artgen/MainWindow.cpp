// The main window's frame panel background (192 by 416): score plate, next-brick well,
// level boxes, gauge tracks, the board's frame and, inside it, the start menu with the
// title; plus the highlighted forms of the three start-menu entries, cut from the same
// picture drawn with that entry lit so that they sit on it without a seam.
#include <cmath>
#include <string>

#include "Cells.h"
#include "Night.h"
#include "Painters.h"

namespace art {

namespace {

constexpr int PanelWidth = 192, PanelHeight = 416;
constexpr double BoardX = 16, BoardY = 80, BoardW = 160, BoardH = 320;

struct TEntry {
  const char* Name;     // resource name of the highlighted form
  const char* Caption;  // the entry's text
  int X, Y, W, H;       // the highlighted image's place
  double Px;            // font size
};

const TEntry Entries[3] = {
    {"StartImage", "Start", 46, 154, 102, 37, 26},
    {"TopScoreImage", "Top Scores", 46, 192, 102, 30, 19},
    {"CreditsImage", "Credits", 46, 223, 102, 30, 19},
};

void Plate(const TImage& Image, double X, double Y, double W, double H, double Radius, TRgb Edge) {
  TContext Cr(Image);
  RoundedRect(Cr, X + 0.5, Y + 0.5, W - 1, H - 1, Radius);
  cairo_pattern_t* P = cairo_pattern_create_linear(0, Y, 0, Y + H);
  cairo_pattern_add_color_stop_rgba(P, 0, 0.02, 0.02, 0.1, 0.55);
  cairo_pattern_add_color_stop_rgba(P, 1, 0.06, 0.03, 0.16, 0.7);
  cairo_set_source(Cr, P);
  cairo_fill_preserve(Cr);
  cairo_pattern_destroy(P);
  SetSource(Cr, Edge, 0.45);
  cairo_set_line_width(Cr, 1);
  cairo_stroke(Cr);
}

void LevelBoxes(const TImage& Image) {
  TContext Cr(Image);
  for (int L = 0; L < 5; ++L) {
    const double X = 24 + 30 * L, Y = 49;
    // A soft shadow under the tile.
    RoundedRect(Cr, X + 1, Y + 2, 24, 24, 5);
    cairo_set_source_rgba(Cr, 0, 0, 0, 0.45);
    cairo_fill(Cr);
    RoundedRect(Cr, X + 0.5, Y + 0.5, 23, 23, 4.5);
    cairo_pattern_t* P = cairo_pattern_create_linear(0, Y, 0, Y + 24);
    cairo_pattern_add_color_stop_rgb(P, 0, 0.97, 0.96, 1.0);
    cairo_pattern_add_color_stop_rgb(P, 0.5, 0.85, 0.83, 0.98);
    cairo_pattern_add_color_stop_rgb(P, 1, 0.70, 0.66, 0.92);
    cairo_set_source(Cr, P);
    cairo_fill_preserve(Cr);
    cairo_pattern_destroy(P);
    cairo_set_source_rgb(Cr, 0.33, 0.28, 0.62);
    cairo_set_line_width(Cr, 1);
    cairo_stroke(Cr);
    // A glassy highlight along the top.
    RoundedRect(Cr, X + 2.5, Y + 2, 19, 7, 3);
    cairo_set_source_rgba(Cr, 1, 1, 1, 0.45);
    cairo_fill(Cr);
  }
}

void GaugeTrack(const TImage& Image, double X, TRgb Tint) {
  TContext Cr(Image);
  const double Top = BoardY - 2, Bottom = BoardY + BoardH + 8 + 2;
  RoundedRect(Cr, X - 1.5, Top + 0.5, 11, Bottom - Top - 1, 5);
  cairo_set_source_rgba(Cr, 0.01, 0.01, 0.05, 0.85);
  cairo_fill_preserve(Cr);
  SetSource(Cr, Tint, 0.55);
  cairo_set_line_width(Cr, 1);
  cairo_stroke(Cr);
  // Ticks every tenth of the climb; the top one marks the goal.
  for (int K = 0; K <= 10; ++K) {
    const double Y = BoardY + 4 + 32 * K;
    cairo_rectangle(Cr, X + 3, Y - 0.5, 2, 1);
    SetSource(Cr, Tint, K == 0 ? 0.9 : 0.35);
    cairo_fill(Cr);
  }
  cairo_pattern_t* P = cairo_pattern_create_linear(0, Top, 0, Top + 60);
  cairo_pattern_add_color_stop_rgba(P, 0, Tint.R, Tint.G, Tint.B, 0.35);
  cairo_pattern_add_color_stop_rgba(P, 1, Tint.R, Tint.G, Tint.B, 0);
  RoundedRect(Cr, X - 0.5, Top + 1.5, 9, 60, 4);
  cairo_set_source(Cr, P);
  cairo_fill(Cr);
  cairo_pattern_destroy(P);
}

// A few settled cells at the foot of the well, dimmed: the game's look in the menu.
void CellSkyline(TImage& Image) {
  const char* Rows[] = {"#........#", "##...#..##", "###.###.##"};
  const int Colour[3][10] = {{0, 9, 9, 9, 9, 9, 9, 9, 9, 6},
                             {0, 0, 9, 9, 9, 4, 9, 9, 6, 6},
                             {3, 3, 2, 9, 1, 1, 5, 9, 5, 5}};
  const auto& Kinds = BrickKinds();
  for (int J = 0; J < 3; ++J)
    for (int I = 0; I < 10; ++I)
      if (Rows[J][I] == '#')
        Image.Draw(CellPicture(Kinds[Colour[J][I]].Colour), BoardX + 16 * I, BoardY + BoardH - 48 + 16 * J, 0.42);
}

void Ornament(const TImage& Image, double Cx, double Y) {
  TContext Cr(Image);
  cairo_pattern_t* P = cairo_pattern_create_linear(Cx - 50, 0, Cx + 50, 0);
  cairo_pattern_add_color_stop_rgba(P, 0, 1, 0.84, 0.43, 0);
  cairo_pattern_add_color_stop_rgba(P, 0.5, 1, 0.84, 0.43, 0.8);
  cairo_pattern_add_color_stop_rgba(P, 1, 1, 0.84, 0.43, 0);
  cairo_rectangle(Cr, Cx - 50, Y, 100, 1);
  cairo_set_source(Cr, P);
  cairo_fill(Cr);
  cairo_pattern_destroy(P);
  cairo_move_to(Cr, Cx, Y - 3);
  cairo_line_to(Cr, Cx + 3.5, Y + 0.5);
  cairo_line_to(Cr, Cx, Y + 4);
  cairo_line_to(Cr, Cx - 3.5, Y + 0.5);
  cairo_close_path(Cr);
  SetSource(Cr, theme::Gold);
  cairo_fill(Cr);
}

void MenuEntry(TImage& Image, const TEntry& E, bool Lit) {
  const double Cx = E.X + E.W / 2.0, Cy = E.Y + E.H / 2.0;
  if (Lit) {
    TImage Halo(Image.Width(), Image.Height());
    {
      TContext Cr(Halo);
      RoundedRect(Cr, E.X + 6, E.Y + 5, E.W - 12, E.H - 10, (E.H - 10) / 2.0);
      SetSource(Cr, theme::Magenta, 0.8);
      cairo_fill(Cr);
    }
    Halo.Blur(4);
    Image.Draw(Halo, 0, 0, 0.9);
    TContext Cr(Image);
    RoundedRect(Cr, E.X + 3.5, E.Y + 2.5, E.W - 7, E.H - 5, (E.H - 5) / 2.0);
    cairo_pattern_t* P = cairo_pattern_create_linear(0, E.Y + 2, 0, E.Y + E.H - 2);
    cairo_pattern_add_color_stop_rgb(P, 0, 0.52, 0.30, 0.92);
    cairo_pattern_add_color_stop_rgb(P, 0.5, 0.33, 0.12, 0.66);
    cairo_pattern_add_color_stop_rgb(P, 1, 0.20, 0.06, 0.42);
    cairo_set_source(Cr, P);
    cairo_fill_preserve(Cr);
    cairo_pattern_destroy(P);
    SetSource(Cr, theme::Gold, 0.95);
    cairo_set_line_width(Cr, 1.2);
    cairo_stroke(Cr);
    RoundedRect(Cr, E.X + 8, E.Y + 4, E.W - 16, (E.H - 8) / 2.5, 4);
    cairo_set_source_rgba(Cr, 1, 1, 1, 0.16);
    cairo_fill(Cr);
  }
  TGlowText T;
  T.Text = E.Caption;
  T.Style = FitWidth(E.Caption, TTextStyle{TitleFamilies, E.Px, true, false}, E.W - 22);
  if (Lit) {
    T.FillTop = Rgb255(255, 250, 215);
    T.FillBottom = Rgb255(255, 190, 60);
    T.Outline = Rgb255(60, 18, 60);
    T.Glow = Rgb255(255, 170, 60);
    T.GlowRadius = 3;
    T.GlowAlpha = 0.7;
  } else {
    T.FillTop = Rgb255(240, 236, 255);
    T.FillBottom = Rgb255(160, 148, 232);
    T.Outline = Rgb255(20, 10, 48);
    T.Glow = theme::Violet;
    T.GlowRadius = 4;
    T.GlowAlpha = 0.55;
  }
  T.OutlineWidth = 1.2;
  GlowText(Image, T, Cx, Cy);
}

TImage MainBackground(int LitEntry) {
  TImage Image(PanelWidth, PanelHeight);
  Sky(Image, theme::SkyTop, theme::SkyBottom);
  Nebula(Image, 96, 125, 95, Rgb255(120, 50, 200), 0.35);
  Nebula(Image, 40, 300, 110, Rgb255(40, 60, 170), 0.22);
  Nebula(Image, 170, 20, 80, Rgb255(60, 40, 150), 0.25);
  TDice Dice(0x4B1E);
  Stars(Image, Dice, 140, 0, 0, PanelWidth, PanelHeight, 0.8);

  // The score plate and the well for the next brick, each with all four edges in the
  // picture: the score and its heading sit inside them with room to spare.
  Plate(Image, 0, 0, 109, 48, 6, theme::Lavender);
  Plate(Image, 110, 0, 68, 48, 6, theme::Ice);
  LevelBoxes(Image);

  GaugeTrack(Image, 2, Rgb255(100, 235, 180));
  GaugeTrack(Image, 182, Rgb255(255, 185, 80));
  BevelFrame(Image, BoardX, BoardY, BoardW, BoardH, 4, Rgb255(104, 84, 196));

  // The start menu inside the well: the title, an ornament and the three entries.
  {
    TContext Cr(Image);
    cairo_rectangle(Cr, BoardX, BoardY, BoardW, BoardH);
    cairo_set_source_rgba(Cr, 0.02, 0.01, 0.08, 0.35);
    cairo_fill(Cr);
  }
  Nebula(Image, 96, 118, 70, Rgb255(170, 70, 230), 0.35);
  CellSkyline(Image);
  TGlowText Title;
  Title.Text = "Kubelio";
  Title.Style = FitWidth(Title.Text, TTextStyle{TitleFamilies, 44, true, false}, 146);
  Title.FillTop = Rgb255(255, 246, 200);
  Title.FillBottom = Rgb255(240, 150, 40);
  Title.Outline = Rgb255(50, 14, 60);
  Title.Glow = Rgb255(230, 90, 255);
  Title.GlowRadius = 8;
  Title.GlowAlpha = 1.0;
  Title.OutlineWidth = 1.6;
  GlowText(Image, Title, 96, 112);
  Ornament(Image, 96, 139);
  Twinkle(Image, 160, 94, 5, theme::Gold, 0.9);
  Twinkle(Image, 30, 131, 3.5, theme::Ice, 0.8);
  for (int K = 0; K < 3; ++K) MenuEntry(Image, Entries[K], K == LitEntry);
  return Image;
}

TImage Crop(const TImage& Source, int X, int Y, int W, int H) {
  TImage Part(W, H);
  Part.Draw(Source, -X, -Y);
  return Part;
}

}  // namespace

void DrawMainWindow(TOutput& Out) {
  Out.Jpeg("MAINBKG", MainBackground(-1), 94);
  for (int K = 0; K < 3; ++K) {
    const TEntry& E = Entries[K];
    Out.Png(E.Name, Crop(MainBackground(K), E.X, E.Y, E.W, E.H));
  }
}

}  // namespace art
