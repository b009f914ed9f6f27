#include "platform/Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdlib>

#include "platform/Fonts.h"

namespace {

// Pango wants UTF-8. Texts that are not (a name typed in an older encoding, say) are
// read as Latin-1, which is what the game's texts were written in, instead of being
// refused or drawn as boxes.
std::string AsUtf8(const std::string& Text) {
  if (g_utf8_validate(Text.data(), static_cast<gssize>(Text.size()), nullptr)) return Text;
  std::string Result;
  Result.reserve(Text.size() * 2);
  for (unsigned char C : Text) {
    if (C < 0x80) {
      Result += static_cast<char>(C);
    } else {
      Result += static_cast<char>(0xC0 | (C >> 6));
      Result += static_cast<char>(0x80 | (C & 0x3F));
    }
  }
  return Result;
}

TRect FromPango(const PangoRectangle& R) { return Bounds(R.x, R.y, R.width, R.height); }

}  // namespace

struct TCanvas::TTextCache {
  PangoContext* Context = nullptr;
  PangoLayout* Layout = nullptr;
  TFont Font;
  bool HasFont = false;
  std::string Text;
  bool HasText = false;

  TTextCache() {
    InstallFontAliases();
    Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* Options = cairo_font_options_create();
    // Grey antialiasing: the pixels are copied and stretched later, where coloured
    // subpixel fringes would show. Whole-pixel metrics keep widths stable.
    cairo_font_options_set_antialias(Options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(Options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(Context, Options);
    cairo_font_options_destroy(Options);
    Layout = pango_layout_new(Context);
  }
  ~TTextCache() {
    g_object_unref(Layout);
    g_object_unref(Context);
  }
  TTextCache(const TTextCache&) = delete;
  TTextCache& operator=(const TTextCache&) = delete;

  void SetFont(const TFont& F) {
    if (HasFont && F == Font) return;
    // The description is built field by field: as a string, "Times New Roman 16px"
    // would be read as the family "Times New" in the style "Roman".
    PangoFontDescription* Desc = pango_font_description_new();
    pango_font_description_set_family(Desc, F.Name.c_str());
    pango_font_description_set_absolute_size(Desc, std::max(1, std::abs(F.Height)) * PANGO_SCALE);
    pango_font_description_set_weight(Desc, F.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(Desc, F.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(Layout, Desc);
    pango_font_description_free(Desc);
    PangoAttrList* Attributes = pango_attr_list_new();
    if (F.Underline) pango_attr_list_insert(Attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(Layout, Attributes);
    pango_attr_list_unref(Attributes);
    Font = F;
    HasFont = true;
  }

  void SetText(const std::string& T) {
    if (HasText && T == Text) return;
    const std::string Utf8 = AsUtf8(T);
    pango_layout_set_text(Layout, Utf8.data(), static_cast<int>(Utf8.size()));
    Text = T;
    HasText = true;
  }
};

TCanvas::TCanvas(TBitmap* Target) { SetTarget(Target); }

TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(TBitmap* Target, TPoint Origin, TRect Clip) {
  FTarget = Target;
  FOrigin = Origin;
  FClip = Clip;
}

TRect TCanvas::TargetClip() const {
  if (!FTarget) return {};
  const TRect Whole{0, 0, FTarget->Width(), FTarget->Height()};
  if (FClip.IsEmpty()) return Whole;
  return FClip.Offset(FOrigin.X, FOrigin.Y).Intersect(Whole);
}

TRect TCanvas::ClipRect() const {
  if (!FTarget) return FClip;
  return TargetClip().Offset(-FOrigin.X, -FOrigin.Y);
}

TRect TCanvas::ToTarget(const TRect& R) const { return R.Offset(FOrigin.X, FOrigin.Y); }

void TCanvas::Changed(const TRect& TargetRect) {
  if (OnChanged && !TargetRect.IsEmpty()) OnChanged(TargetRect);
}

void TCanvas::FillRect(const TRect& R) {
  if (!FTarget) return;
  const TRect T = ToTarget(R).Intersect(TargetClip());
  if (T.IsEmpty()) return;
  FTarget->Fill(T, Brush.Color);
  Changed(T);
}

void TCanvas::FrameRect(const TRect& R) {
  if (!FTarget || R.IsEmpty()) return;
  const TRect Clip = TargetClip();
  const TRect O = ToTarget(R);
  const TRect Edges[4] = {
      {O.Left, O.Top, O.Right, O.Top + 1},
      {O.Left, O.Bottom - 1, O.Right, O.Bottom},
      {O.Left, O.Top, O.Left + 1, O.Bottom},
      {O.Right - 1, O.Top, O.Right, O.Bottom},
  };
  TRect Written;
  for (const TRect& E : Edges) {
    const TRect T = E.Intersect(Clip);
    if (T.IsEmpty()) continue;
    FTarget->Fill(T, Pen.Color);
    Written = Written.Union(T);
  }
  Changed(Written);
}

void TCanvas::Line(int X1, int Y1, int X2, int Y2) {
  if (!FTarget) return;
  const TRect Clip = TargetClip();
  int X = X1 + FOrigin.X, Y = Y1 + FOrigin.Y;
  const int EndX = X2 + FOrigin.X, EndY = Y2 + FOrigin.Y;
  const int Dx = std::abs(EndX - X), Dy = -std::abs(EndY - Y);
  const int Sx = X < EndX ? 1 : -1, Sy = Y < EndY ? 1 : -1;
  int Err = Dx + Dy;
  TRect Written;
  // The end point itself is left out, so lines joined end to start draw each pixel once.
  while (X != EndX || Y != EndY) {
    if (Clip.Contains({X, Y})) {
      FTarget->SetPixel(X, Y, Pen.Color);
      Written = Written.Union(Bounds(X, Y, 1, 1));
    }
    const int E2 = 2 * Err;
    if (E2 >= Dy) {
      Err += Dy;
      X += Sx;
    }
    if (E2 <= Dx) {
      Err += Dx;
      Y += Sy;
    }
  }
  Changed(Written);
}

TColor TCanvas::Pixel(int X, int Y) const {
  if (!FTarget) return clBlack;
  return FTarget->Pixel(X + FOrigin.X, Y + FOrigin.Y);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (!FTarget) return;
  const TPoint P{X + FOrigin.X, Y + FOrigin.Y};
  if (!TargetClip().Contains(P)) return;
  FTarget->SetPixel(P.X, P.Y, Color);
  Changed(Bounds(P.X, P.Y, 1, 1));
}

void TCanvas::CopyRect(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect) {
  CopyRectMode(Dest, Source, SourceRect, CopyMode);
}

void TCanvas::CopyRectMode(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect, TCopyMode Mode) {
  if (!FTarget || SourceRect.IsEmpty()) return;
  const TRect Clip = TargetClip();
  const TRect D = ToTarget(Dest);
  CopyBitmapRect(*FTarget, D, Source, SourceRect, Mode, &Clip);
  Changed(D.Intersect(Clip));
}

void TCanvas::Draw(int X, int Y, const TBitmap& Source) {
  CopyRectMode(Bounds(X, Y, Source.Width(), Source.Height()), Source, Bounds(0, 0, Source.Width(), Source.Height()),
               CopyMode);
}

void TCanvas::StretchDraw(const TRect& Dest, const TBitmap& Source) {
  CopyRectMode(Dest, Source, Bounds(0, 0, Source.Width(), Source.Height()), CopyMode);
}

TCanvas::TTextCache& TCanvas::PrepareText(const std::string& Text) {
  if (!FText) FText = std::make_unique<TTextCache>();
  FText->SetFont(Font);
  FText->SetText(Text);
  return *FText;
}

int TCanvas::TextWidth(const std::string& Text) {
  PangoRectangle Logical;
  pango_layout_get_pixel_extents(PrepareText(Text).Layout, nullptr, &Logical);
  return Logical.width;
}

int TCanvas::TextHeight(const std::string& Text) {
  PangoRectangle Logical;
  pango_layout_get_pixel_extents(PrepareText(Text).Layout, nullptr, &Logical);
  return Logical.height;
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  if (!FTarget || FTarget->Empty()) return;
  PangoLayout* Layout = PrepareText(Text).Layout;
  PangoRectangle Ink, Logical;
  pango_layout_get_pixel_extents(Layout, &Ink, &Logical);
  // The layout is placed so that its line box starts at (X, Y); glyphs may reach past
  // the box (italics, accents), so the ink counts for what was written as well.
  const int Left = FOrigin.X + X - Logical.x, Top = FOrigin.Y + Y - Logical.y;
  const TRect Clip = TargetClip();
  const TRect Box = FromPango(Logical).Offset(Left, Top).Intersect(Clip);
  const TRect InkBox = FromPango(Ink).Offset(Left, Top).Intersect(Clip);
  TRect Written;
  if (Brush.Style == TBrushStyle::Solid && !Box.IsEmpty()) {
    FTarget->Fill(Box, Brush.Color);
    Written = Box;
  }
  if (!InkBox.IsEmpty()) {
    cairo_surface_t* Surface = FTarget->Surface();
    cairo_t* Cr = cairo_create(Surface);
    cairo_rectangle(Cr, Clip.Left, Clip.Top, Clip.Width(), Clip.Height());
    cairo_clip(Cr);
    cairo_set_source_rgb(Cr, RedOf(Font.Color) / 255.0, GreenOf(Font.Color) / 255.0, BlueOf(Font.Color) / 255.0);
    cairo_move_to(Cr, Left, Top);
    pango_cairo_show_layout(Cr, Layout);
    cairo_destroy(Cr);
    cairo_surface_flush(Surface);
    FTarget->ClearUnusedBytes(InkBox);
    Written = Written.Union(InkBox);
  }
  Changed(Written);
}
