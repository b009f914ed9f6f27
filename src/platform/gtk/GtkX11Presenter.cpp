#include "platform/gtk/GtkX11Presenter.h"

#include <algorithm>
#include <cstring>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace {

// At most this many zoomed pixels go into one request, so that the rows held for a put
// stay small whatever the zoom; a larger rectangle goes in bands.
constexpr size_t MaximumPixelsPerPut = 32768;

bool PendingFlush = false;

}  // namespace

#ifdef GDK_WINDOWING_X11

struct TX11Presenter::TX11 {
  Display* XDisplay = nullptr;
  Window XWindow = 0;
  GC Gc = nullptr;
  Visual* XVisual = nullptr;
};

std::unique_ptr<TX11Presenter> TX11Presenter::Create(GtkWidget* Area) {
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
  auto X11 = std::make_unique<TX11>();
  X11->XDisplay = GDK_WINDOW_XDISPLAY(Window);
  X11->XWindow = GDK_WINDOW_XID(Window);
  X11->XVisual = GDK_VISUAL_XVISUAL(Visual);
  // Xlib keeps 24-bit pixels in 32-bit units only where the server's pixmap format for
  // that depth says so; anything else would need a conversion per pixel.
  int Count = 0;
  bool Packed32 = false;
  if (XPixmapFormatValues* Formats = XListPixmapFormats(X11->XDisplay, &Count)) {
    for (int I = 0; I < Count; ++I)
      if (Formats[I].depth == 24) Packed32 = Formats[I].bits_per_pixel == 32;
    XFree(Formats);
  }
  if (!Packed32) return nullptr;
  X11->Gc = XCreateGC(X11->XDisplay, X11->XWindow, 0, nullptr);
  if (!X11->Gc) return nullptr;
  return std::unique_ptr<TX11Presenter>(new TX11Presenter(std::move(X11)));
}

TX11Presenter::~TX11Presenter() {
  if (FX11->Gc) XFreeGC(FX11->XDisplay, FX11->Gc);
}

void TX11Presenter::Put(const uint32_t* Pixels, int Width, const TRect& R, int Zoom, int OffsetX, int OffsetY) {
  if (R.IsEmpty() || Zoom < 1) return;
  const int RowPixels = R.Width() * Zoom;
  // Whole logical rows per band, at least one.
  const int BandRows = std::max<int>(1, static_cast<int>(MaximumPixelsPerPut / (static_cast<size_t>(RowPixels) * Zoom)));
  for (int Top = R.Top; Top < R.Bottom; Top += BandRows) {
    const int Rows = std::min(BandRows, R.Bottom - Top);
    const size_t Needed = static_cast<size_t>(RowPixels) * Rows * Zoom;
    if (FRows.size() < Needed) FRows.resize(Needed);
    uint32_t* Out = FRows.data();
    for (int Y = Top; Y < Top + Rows; ++Y) {
      const uint32_t* In = Pixels + static_cast<size_t>(Y) * Width + R.Left;
      if (Zoom == 1) {
        std::memcpy(Out, In, static_cast<size_t>(RowPixels) * sizeof(uint32_t));
      } else {
        uint32_t* P = Out;
        for (int X = 0; X < R.Width(); ++X, P += Zoom) std::fill_n(P, Zoom, In[X]);
      }
      // The other window rows of this logical row are the same.
      for (int Copy = 1; Copy < Zoom; ++Copy)
        std::memcpy(Out + static_cast<size_t>(Copy) * RowPixels, Out, static_cast<size_t>(RowPixels) * sizeof(uint32_t));
      Out += static_cast<size_t>(RowPixels) * Zoom;
    }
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
    Image.red_mask = FX11->XVisual->red_mask;
    Image.green_mask = FX11->XVisual->green_mask;
    Image.blue_mask = FX11->XVisual->blue_mask;
    if (!XInitImage(&Image)) return;
    XPutImage(FX11->XDisplay, FX11->XWindow, FX11->Gc, &Image, 0, 0, OffsetX + R.Left * Zoom,
              OffsetY + Top * Zoom, static_cast<unsigned>(Image.width), static_cast<unsigned>(Image.height));
  }
  PendingFlush = true;
}

void TX11Presenter::FlushAll() {
  if (!PendingFlush) return;
  PendingFlush = false;
  gdk_display_flush(gdk_display_get_default());
}

#else

struct TX11Presenter::TX11 {};

std::unique_ptr<TX11Presenter> TX11Presenter::Create(GtkWidget*) { return nullptr; }
TX11Presenter::~TX11Presenter() = default;
void TX11Presenter::Put(const uint32_t*, int, const TRect&, int, int, int) {}
void TX11Presenter::FlushAll() {}

#endif

TX11Presenter::TX11Presenter(std::unique_ptr<TX11> X11) : FX11(std::move(X11)) {}
