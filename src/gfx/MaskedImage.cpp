#include "gfx/MaskedImage.h"

#include <algorithm>

#include "gfx/BitmapHelpers.h"
#include "gfx/GfxPanel.h"
#include "gfx/MergedPalette.h"
#include "support/RectUtils.h"

TVL_CustomImage::TVL_CustomImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 105, 105);
  Opaque = true;
  FPicture.OnChange = [this] { PictureChanged(); };
}

TVL_CustomImage::~TVL_CustomImage() {
  // The frame buffer keeps the last drawing; only the notifications must stop.
  FPicture.OnChange = nullptr;
}

void TVL_CustomImage::SetMask(const TBitmap& Value) {
  FMask.Bitmap() = Value;
  FTransparent = true;
  Invalidate();
}

void TVL_CustomImage::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  Opaque = !Value;
  // While a layout is being read the mask may still come; Loaded decides then.
  if (Value && !ReadingLayout() && FMask.Empty()) CreateMask();
  Invalidate();
  FTransparent = Value;
}

void TVL_CustomImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  PictureChanged();
}

void TVL_CustomImage::SetCenter(bool Value) {
  if (Value == FCenter) return;
  FCenter = Value;
  PictureChanged();
}

void TVL_CustomImage::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  PictureChanged();
}

void TVL_CustomImage::SetSourceX(int Value) {
  if (Value == FSourceX) return;
  FSourceX = Value;
  PictureChanged();
}

void TVL_CustomImage::SetSourceY(int Value) {
  if (Value == FSourceY) return;
  FSourceY = Value;
  PictureChanged();
}

void TVL_CustomImage::SetVisible(bool Value) {
  if (Value == Visible()) return;
  if (!Value) EraseImage();
  TGraphicControl::SetVisible(Value);
}

void TVL_CustomImage::Loaded() {
  TGraphicControl::Loaded();
  if (FTransparent && FMask.Empty()) CreateMask();
  FPaletteAdapted = true;
}

const TPalette* TVL_CustomImage::GetPalette() const {
  return FPicture.Empty() ? nullptr : FPicture.Bitmap().Palette;
}

TRect TVL_CustomImage::GetDestRect() const {
  const TRect Placed = PlacePicture(Width(), Height(), FPicture.Width(), FPicture.Height(), FStretch, FCenter);
  // At the top left corner, only what the image's own area holds is drawn.
  return FStretch || FCenter ? Placed : Placed.Intersect(ClientRect());
}

TRect TVL_CustomImage::GetSourceRect() const {
  return Bounds(FSourceX, FSourceY, std::min(Width(), FPicture.Width()), std::min(Height(), FPicture.Height()));
}

bool TVL_CustomImage::ReadingLayout() const {
  // Components made at run time, after their owner was read, are never loaded; only
  // those read with their owner's layout wait for Loaded.
  return Loading() && Owner() && Owner()->Loading();
}

TGfxPanel* TVL_CustomImage::ParentPanel() const { return dynamic_cast<TGfxPanel*>(Parent()); }

bool TVL_CustomImage::InPanelMode() const { return !FRespondToPaint && ParentPanel() != nullptr; }

void TVL_CustomImage::PictureChanged() {
  if (!FPaletteAdapted) AdaptPalette();
  if (FAutoSize && FPicture.Width() >= 1 && FPicture.Height() >= 1)
    SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
  Invalidate();
}

void TVL_CustomImage::AdaptPalette() {
  if (FPicture.Empty() || FPaletteAdapted || FPicture.Bitmap().Palette == MergedPalette) return;
  FPaletteAdapted = true;
  RemapToPalette(MergedPalette, FPicture.Bitmap());
}

void TVL_CustomImage::CreateMask() { FMask.Bitmap() = MakeMonochromeMask(FPicture.Bitmap(), clBlack); }

void TVL_CustomImage::DrawToCanvas(TCanvas& Canvas, TPoint PanelOffset) {
  FDestRect = GetDestRect().Offset(PanelOffset.X, PanelOffset.Y);
  const TRect Source = GetSourceRect();
  if (FTransparent)
    CopyRectMasked(FDestRect, Canvas, FPicture.Bitmap(), Source, FMask.Bitmap());
  else
    Canvas.CopyRect(FDestRect, FPicture.Bitmap(), Source);
}

void TVL_CustomImage::DrawImage() {
  if (!Visible()) return;
  if (!InPanelMode()) {
    DrawToCanvas(Canvas(), {});
    return;
  }
  TGfxPanel* Panel = ParentPanel();
  DrawToCanvas(Panel->Picture().Bitmap().Canvas(), {Left(), Top()});
  FDrawnOnPanel = true;
  // What is restored is exactly what was drawn, also for a centred picture larger
  // than the control, whose drawing starts left of or above the control.
  FSavedRect = FDestRect;
  Opaque = false;
  Panel->InvalidatePictureRect(FDestRect);
}

void TVL_CustomImage::EraseImage() {
  if (!FDrawnOnPanel) return;
  TGfxPanel* Panel = ParentPanel();
  if (!Panel || !Panel->HasBackground()) return;
  Panel->RestoreBackground(FSavedRect);
  FDrawnOnPanel = false;
  // An image moved between frames (by a timer rather than in its own Perform) had its
  // old area repainted while it still stood there; the background put back there must
  // reach the screen as well, or the image leaves a trail.
  if (FSavedRect != GetDestRect().Offset(Left(), Top())) Panel->InvalidatePictureRect(FSavedRect);
}

void TVL_CustomImage::Repaint() {
  EraseImage();
  DrawImage();
}

void TVL_CustomImage::Paint(TCanvas& Canvas) {
  if (InPanelMode()) return;
  // The same work as Repaint, but onto the canvas of this paint request, which is
  // clipped to the area being repainted.
  EraseImage();
  if (Visible()) DrawToCanvas(Canvas, {});
}

void LoadPictureAndMask(TVL_CustomImage* Image, const std::string& Name, bool Transparent) {
  Image->Picture().LoadFromResource(Name);
  TPicture Mask;
  if (Transparent && Mask.LoadFromResource(Name + "_MASK")) Image->SetMask(Mask.Bitmap());
  Image->SetTransparent(Transparent);
}
