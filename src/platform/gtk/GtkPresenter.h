#pragma once
// Puts rectangles of a form's pixels straight onto the window system's surface of its
// drawing area, zoomed by pixel repetition at device pixels, instead of asking GTK to
// repaint them. A frame then reaches the display server within the tick that composed
// it: no paint cycle of GTK's frame clock (a second wake-up of the main thread, a
// repaint of the whole toplevel's buffer), no cairo scaling, no filtering. GTK still
// draws the area itself when it must (an uncovered window, a resize); both show the
// same pixels.
//
// On X11 the pixels go onto the area's own X window; on Wayland into buffers of a
// surface of the program's own placed over the area (see GtkWaylandPresenter.cpp).
#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/FrameCounters.h"
#include "platform/gtk/GtkZoom.h"
#include "support/Geometry.h"

// The logical picture a presenter shows: Width by Height 32-bit xRGB pixels, row after row.
struct TFramePixels {
  const uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0;
};

// Writes Count logical pixels from In as Zoom rows of Count * Zoom device pixels each,
// the rows OutStride pixels apart: one logical row at a whole-number zoom.
void ZoomRow(const uint32_t* In, int Count, int Zoom, uint32_t* Out, size_t OutStride);

class TDirectPresenter {
 public:
  // The picture as it is now.
  using TPicture = std::function<TFramePixels()>;

  // A presenter for the realized drawing area Area, or nullptr where the window system
  // takes no pixels from the program directly (GTK's own painting serves there). Every
  // flush that sent a frame counts once in Shown, which must outlive the presenter.
  // Picture gives the picture for rectangles the presenter draws later on its own.
  static std::unique_ptr<TDirectPresenter> Create(GtkWidget* Area, TFrameCounter& Shown, TPicture Picture);
  virtual ~TDirectPresenter();
  TDirectPresenter(const TDirectPresenter&) = delete;
  TDirectPresenter& operator=(const TDirectPresenter&) = delete;

  // Whether frames go straight to the screen at the area's present scale; when not,
  // GTK paints them.
  virtual bool Usable() const = 0;
  // Whether the presenter shows the area on a surface of its own lying over GTK's:
  // then GTK's drawing of the area would be hidden and is left to the presenter.
  virtual bool CoversArea() const { return false; }
  // Puts the logical rectangle R of Frame on the area, shown at View (logical area
  // coordinates: the presenter multiplies by the window's scale itself). R may reach
  // outside the picture (the black borders of full screen).
  virtual void Put(const TFramePixels& Frame, const TRect& R, const TZoomView& View) = 0;

  // Sends what every presenter was given since the last flush: one write or commit
  // for all the puts of a frame.
  static void FlushAll();

 protected:
  explicit TDirectPresenter(TFrameCounter& Shown);
  // Sends this presenter's puts; true when there were some.
  virtual bool Flush() = 0;

 private:
  TFrameCounter& FShown;
};
