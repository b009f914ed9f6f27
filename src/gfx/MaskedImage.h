#pragma once
// Picture-and-mask images: windowless controls that show a bitmap, optionally see-
// through where a monochrome mask is white. An image works in one of two modes:
// - window mode (RespondToPaint, or a parent that is not a frame panel): it paints on
//   its parent's surface whenever it is asked to, like any control;
// - panel mode (on a TGfxPanel, RespondToPaint false): the panel's frame loop erases it
//   and draws it again every frame into the panel's frame buffer; the image restores
//   the panel background under the rectangle it last covered and invalidates only the
//   rectangle it now covers.
#include "gfx/Picture.h"
#include "platform/Controls.h"

class TGfxPanel;

class TVL_CustomImage;

// Loads the embedded picture Name into Image and, when the art has one, its mask
// "<Name>_MASK"; otherwise a transparent image makes its mask from the picture's pure
// black.
void LoadPictureAndMask(TVL_CustomImage* Image, const std::string& Name, bool Transparent);

class TVL_CustomImage : public TGraphicControl {
 public:
  explicit TVL_CustomImage(TComponent* AOwner);
  ~TVL_CustomImage() override;

  TPicture& Picture() { return FPicture; }
  const TPicture& Picture() const { return FPicture; }
  void SetPicture(const TBitmap& Value) { FPicture.Assign(Value); }
  TPicture& Mask() { return FMask; }
  const TPicture& Mask() const { return FMask; }
  // Copies Value into Mask and switches Transparent on directly.
  void SetMask(const TBitmap& Value);

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool RespondToPaint() const { return FRespondToPaint; }
  void SetRespondToPaint(bool Value) { FRespondToPaint = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  int SourceX() const { return FSourceX; }
  void SetSourceX(int Value);
  int SourceY() const { return FSourceY; }
  void SetSourceY(int Value);

  // Hiding first puts the panel background back under the image.
  void SetVisible(bool Value) override;
  // After the layout values are set: a missing mask is made, and palette adaptation
  // is closed (pictures assigned later are drawn as they are).
  void Loaded() override;

  // The palette the window system must realise for the image.
  const TPalette* GetPalette() const;

  // Where the image draws (control coordinates) and which part of the picture it shows.
  TRect GetDestRect() const;
  TRect GetSourceRect() const;
  // The destination rectangle of the last draw, on the surface drawn on.
  const TRect& DestRect() const { return FDestRect; }
  // The image belongs to a frame panel's frame loop.
  bool InPanelMode() const;
  bool DrawnOnPanel() const { return FDrawnOnPanel; }
  // The panel rectangle last drawn, which EraseImage restores.
  const TRect& SavedRect() const { return FSavedRect; }

  virtual void PictureChanged();
  virtual void AdaptPalette();
  // The mask becomes white wherever the picture is pure black, black elsewhere.
  virtual void CreateMask();
  // Draws the image now: on its parent's surface, or into the panel's frame buffer.
  virtual void DrawImage();
  // Puts the panel background back under the rectangle last drawn on the panel.
  virtual void EraseImage();
  void Repaint();
  // The window system's paint request: only window-mode images answer it.
  void Paint(TCanvas& Canvas) override;

 protected:
  TRect FDestRect;
  bool FPaletteAdapted = false;
  int FSourceX = 0, FSourceY = 0;
  TPicture FPicture;
  TPicture FMask;
  bool FTransparent = false;
  bool FRespondToPaint = false;
  bool FDrawnOnPanel = false;
  TRect FSavedRect;
  bool FAutoSize = false, FStretch = false, FCenter = false;

  TGfxPanel* ParentPanel() const;
  // The image is being read from a window layout and Loaded is still to come.
  bool ReadingLayout() const;
  // The copy itself, onto Canvas; PanelOffset moves the destination into panel
  // coordinates.
  void DrawToCanvas(TCanvas& Canvas, TPoint PanelOffset);
};

// The image as the window layouts place it.
class TSImage : public TVL_CustomImage {
 public:
  using TVL_CustomImage::TVL_CustomImage;
};
