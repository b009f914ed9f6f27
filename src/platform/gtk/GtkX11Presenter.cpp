#include "platform/gtk/GtkX11Presenter.h"

#include <algorithm>
#include <vector>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>

namespace {

// At most this many zoomed pixels go into one request, so that the rows held for a put
// stay small whatever the zoom; a larger rectangle goes in bands.
constexpr size_t MaximumPixelsPerPut = 32768;

class TX11Presenter final : public TDirectPresenter {
 public:
  TX11Presenter(TFrameCounter& Shown, GtkWidget* Area, Display* XDisplay, Window XWindow, Visual* XVisual)
      : TDirectPresenter(Shown),
        FArea(Area),
        FDisplay(XDisplay),
        FWindow(XWindow),
        FVisual(XVisual),
        FGc(XCreateGC(XDisplay, XWindow, 0, nullptr)) {}
  ~TX11Presenter() override { XFreeGC(FDisplay, FGc); }

  // On a scaled (HiDPI) screen GTK's own drawing honours the scale.
  bool Usable() const override { return gtk_widget_is_drawable(FArea) && gtk_widget_get_scale_factor(FArea) == 1; }
  void Put(const TFramePixels& Frame, const TRect& R, const TZoomView& View) override;

 protected:
  bool Flush() override {
    const bool Sent = FPending;
    FPending = false;
    return Sent;
  }

 private:
  GtkWidget* FArea;
  Display* FDisplay;
  Window FWindow;
  Visual* FVisual;
  GC FGc;
  bool FPending = false;
  // The zoomed rows of one put, reused from frame to frame.
  std::vector<uint32_t> FRows;
};

void TX11Presenter::Put(const TFramePixels& Frame, const TRect& Asked, const TZoomView& View) {
  const TRect R = Asked.Intersect(Bounds(0, 0, Frame.Width, Frame.Height));
  const int Zoom = View.Zoom;
  if (R.IsEmpty() || Zoom < 1) return;
  const int RowPixels = R.Width() * Zoom;
  // Whole logical rows per band, at least one.
  const int BandRows = std::max<int>(1, static_cast<int>(MaximumPixelsPerPut / (static_cast<size_t>(RowPixels) * Zoom)));
  for (int Top = R.Top; Top < R.Bottom; Top += BandRows) {
    const int Rows = std::min(BandRows, R.Bottom - Top);
    const size_t Needed = static_cast<size_t>(RowPixels) * Rows * Zoom;
    if (FRows.size() < Needed) FRows.resize(Needed);
    for (int Y = Top; Y < Top + Rows; ++Y)
      ZoomRow(Frame.Pixels + static_cast<size_t>(Y) * Frame.Width + R.Left, R.Width(), Zoom,
              FRows.data() + static_cast<size_t>(Y - Top) * RowPixels * Zoom, static_cast<size_t>(RowPixels));
    XImage Image{};
    Image.width = RowPixels;
    Image.height = Rows * Zoom;
    Image.format = ZPixmap;
    Image.data = reinterpret_cast<char*>(FRows.data());
    Image.byte_order = LSBFirst;
    Image.bitmap_unit = 32;
    Image.bitmap_bit_order = LSBFirst;
    Image.bitmap_pad = 32;
    Image.depth = 24;
    Image.bytes_per_line = RowPixels * 4;
    Image.bits_per_pixel = 32;
    Image.red_mask = FVisual->red_mask;
    Image.green_mask = FVisual->green_mask;
    Image.blue_mask = FVisual->blue_mask;
    if (!XInitImage(&Image)) return;
    XPutImage(FDisplay, FWindow, FGc, &Image, 0, 0, View.OffsetX + R.Left * Zoom, View.OffsetY + Top * Zoom,
              static_cast<unsigned>(Image.width), static_cast<unsigned>(Image.height));
  }
  FPending = true;
}

}  // namespace

std::unique_ptr<TDirectPresenter> CreateX11Presenter(GtkWidget* Area, TFrameCounter& Shown) {
  GdkWindow* Window = gtk_widget_get_window(Area);
  if (!Window || !GDK_IS_X11_WINDOW(Window)) return nullptr;
  // The area gets an X window of its own, so that the X server clips what is put to it
  // and GTK's menus and the window's other parts are never drawn over.
  if (!gdk_window_ensure_native(Window)) return nullptr;
  GdkVisual* Visual = gdk_window_get_visual(Window);
  guint32 Red = 0, Green = 0, Blue = 0;
  gdk_visual_get_red_pixel_details(Visual, &Red, nullptr, nullptr);
  gdk_visual_get_green_pixel_details(Visual, &Green, nullptr, nullptr);
  gdk_visual_get_blue_pixel_details(Visual, &Blue, nullptr, nullptr);
  if (gdk_visual_get_depth(Visual) != 24 || Red != 0xFF0000 || Green != 0xFF00 || Blue != 0xFF) return nullptr;
  Display* XDisplay = GDK_WINDOW_XDISPLAY(Window);
  // Xlib keeps 24-bit pixels in 32-bit units only where the server's pixmap format for
  // that depth says so; anything else would need a conversion per pixel.
  int Count = 0;
  bool Packed32 = false;
  if (XPixmapFormatValues* Formats = XListPixmapFormats(XDisplay, &Count)) {
    for (int I = 0; I < Count; ++I)
      if (Formats[I].depth == 24) Packed32 = Formats[I].bits_per_pixel == 32;
    XFree(Formats);
  }
  if (!Packed32) return nullptr;
  return std::make_unique<TX11Presenter>(Shown, Area, XDisplay, GDK_WINDOW_XID(Window), GDK_VISUAL_XVISUAL(Visual));
}

#else

std::unique_ptr<TDirectPresenter> CreateX11Presenter(GtkWidget*, TFrameCounter&) { return nullptr; }

#endif
