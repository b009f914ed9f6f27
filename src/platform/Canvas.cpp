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

// Texts are kept once laid out, and once drawn as pictures, because the frame loops
// repaint the same labels many times a second and Pango's layout and glyph drawing
// cost far more than copying the finished pixels. A kept picture holds the text in its
// colour over full transparency; drawn over the target it gives exactly the pixels
// that drawing the glyphs there gives. Underlined text is drawn afresh, since there
// the underline would be blended in another order.
constexpr int KeptMargin = 2;  // pixels around the ink in a kept picture
constexpr size_t MaxKeptTexts = 64;
constexpr size_t MaxKeptBytes = 1024 * 1024;
constexpr int MaxKeptPixels = 128 * 1024;  // larger texts are drawn each time

}  // namespace

struct TKeptText {
  TFont Font;  // its colour is that of Pixels
  std::string Text;
  PangoRectangle Ink{}, Logical{};
  cairo_surface_t* Pixels = nullptr;
  uint64_t LastUse = 0;

  TKeptText() = default;
  TKeptText(const TKeptText&) = delete;
  TKeptText& operator=(const TKeptText&) = delete;
  ~TKeptText() { DropPixels(); }
  size_t Bytes() const {
    return Pixels ? static_cast<size_t>(cairo_image_surface_get_stride(Pixels)) * cairo_image_surface_get_height(Pixels)
                  : 0;
  }
  void DropPixels() {
    if (Pixels) cairo_surface_destroy(Pixels);
    Pixels = nullptr;
  }
};

namespace {


bool SameLayout(const TFont& A, const TFont& B) {
  return A.Name == B.Name && A.Height == B.Height && A.Bold == B.Bold && A.Italic == B.Italic &&
         A.Underline == B.Underline;
}

class TKeptTexts {
 public:
  TKeptText* Find(const TFont& Font, const std::string& Text) {
    for (const auto& K : FTexts) {
      if (K->Text == Text && SameLayout(K->Font, Font)) {
        K->LastUse = ++FClock;
        return K.get();
      }
    }
    return nullptr;
  }
  TKeptText& Add(const TFont& Font, const std::string& Text, const PangoRectangle& Ink, const PangoRectangle& Logical) {
    if (FTexts.size() >= MaxKeptTexts) Drop(Oldest(nullptr));
    auto K = std::make_unique<TKeptText>();
    K->Font = Font;
    K->Text = Text;
    K->Ink = Ink;
    K->Logical = Logical;
    K->LastUse = ++FClock;
    FTexts.push_back(std::move(K));
    return *FTexts.back();
  }
  void SetPixels(TKeptText& K, cairo_surface_t* Pixels, TColor Colour) {
    FBytes -= K.Bytes();
    K.DropPixels();
    K.Pixels = Pixels;
    K.Font.Color = Colour;
    FBytes += K.Bytes();
    while (FBytes > MaxKeptBytes) {
      const size_t I = Oldest(&K);
      if (I == FTexts.size()) break;
      Drop(I);
    }
  }

 private:
  std::vector<std::unique_ptr<TKeptText>> FTexts;
  uint64_t FClock = 0;
  size_t FBytes = 0;

  // The least recently used text other than Keep (which may be null): its index, or
  // the count when there is none.
  size_t Oldest(const TKeptText* Keep) const {
    size_t Found = FTexts.size();
    for (size_t I = 0; I < FTexts.size(); ++I) {
      if (FTexts[I].get() != Keep && (Found == FTexts.size() || FTexts[I]->LastUse < FTexts[Found]->LastUse)) Found = I;
    }
    return Found;
  }
  void Drop(size_t I) {
    if (I >= FTexts.size()) return;
    FBytes -= FTexts[I]->Bytes();
    FTexts.erase(FTexts.begin() + static_cast<std::ptrdiff_t>(I));
  }
};

// The texts of the main thread, where all drawing happens.
TKeptTexts& KeptTexts() {
  static TKeptTexts Texts;
  return Texts;
}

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

TKeptText& TCanvas::Measured(const std::string& Text) {
  if (TKeptText* Kept = KeptTexts().Find(Font, Text)) return *Kept;
  PangoRectangle Ink, Logical;
  pango_layout_get_pixel_extents(PrepareText(Text).Layout, &Ink, &Logical);
  return KeptTexts().Add(Font, Text, Ink, Logical);
}

cairo_surface_t* TCanvas::KeptPixels(TKeptText& Kept) {
  if (Font.Underline) return nullptr;
  if (Kept.Pixels && Kept.Font.Color == Font.Color) return Kept.Pixels;
  const int Width = Kept.Ink.width + 2 * KeptMargin, Height = Kept.Ink.height + 2 * KeptMargin;
  if (Width * Height > MaxKeptPixels) return nullptr;
  cairo_surface_t* Pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
  cairo_t* Cr = cairo_create(Pixels);
  cairo_set_source_rgb(Cr, RedOf(Font.Color) / 255.0, GreenOf(Font.Color) / 255.0, BlueOf(Font.Color) / 255.0);
  // Whole pixels apart from where the text is drawn on a target, so the glyphs come
  // out the same.
  cairo_move_to(Cr, KeptMargin - Kept.Ink.x, KeptMargin - Kept.Ink.y);
  pango_cairo_show_layout(Cr, PrepareText(Kept.Text).Layout);
  cairo_destroy(Cr);
  cairo_surface_flush(Pixels);
  KeptTexts().SetPixels(Kept, Pixels, Font.Color);
  return Pixels;
}

int TCanvas::TextWidth(const std::string& Text) { return Measured(Text).Logical.width; }

int TCanvas::TextHeight(const std::string& Text) { return Measured(Text).Logical.height; }

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  if (!FTarget || FTarget->Empty()) return;
  TKeptText& Kept = Measured(Text);
  const PangoRectangle Ink = Kept.Ink, Logical = Kept.Logical;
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
    if (cairo_surface_t* Pixels = KeptPixels(Kept)) {
      // Labels are drawn again at every frame that touches them; the kept pixels go on
      // without a cairo context.
      DrawPremultipliedOver(*FTarget, Clip, reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Pixels)),
                            cairo_image_surface_get_width(Pixels), cairo_image_surface_get_height(Pixels),
                            cairo_image_surface_get_stride(Pixels) / 4, Left + Ink.x - KeptMargin,
                            Top + Ink.y - KeptMargin);
    } else {
      cairo_surface_t* Surface = FTarget->Surface();
      cairo_t* Cr = cairo_create(Surface);
      cairo_rectangle(Cr, Clip.Left, Clip.Top, Clip.Width(), Clip.Height());
      cairo_clip(Cr);
      cairo_set_source_rgb(Cr, RedOf(Font.Color) / 255.0, GreenOf(Font.Color) / 255.0, BlueOf(Font.Color) / 255.0);
      cairo_move_to(Cr, Left, Top);
      pango_cairo_show_layout(Cr, PrepareText(Text).Layout);
      cairo_destroy(Cr);
      cairo_surface_flush(Surface);
      FTarget->ClearUnusedBytes(InkBox);
    }
    Written = Written.Union(InkBox);
  }
  Changed(Written);
}
