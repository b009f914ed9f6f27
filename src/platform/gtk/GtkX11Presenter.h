#pragma once
// Puts rectangles of a form's pixels straight onto the X window of its drawing area,
// zoomed by pixel repetition, instead of asking GTK to repaint them. A frame then
// reaches the screen within the tick that composed it: no paint cycle of GTK's frame
// clock (a second wake-up of the main thread), no double buffer, no cairo scaling.
// GTK still draws the area itself when the X server asks (an uncovered window, a
// resize); both show the same pixels, so the two never disagree for long.
#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/Geometry.h"

class TX11Presenter {
 public:
  // A presenter for the realized drawing area Area, or nullptr where the window
  // system is not X11 or the area's visual does not take the form's 32-bit xRGB
  // pixels as they are; GTK's own painting serves there.
  static std::unique_ptr<TX11Presenter> Create(GtkWidget* Area);
  ~TX11Presenter();
  TX11Presenter(const TX11Presenter&) = delete;
  TX11Presenter& operator=(const TX11Presenter&) = delete;

  // Puts the logical rectangle R of Pixels (Width pixels a row) on the window, each
  // logical pixel as Zoom by Zoom window pixels with the game's top left corner at
  // (OffsetX, OffsetY).
  void Put(const uint32_t* Pixels, int Width, const TRect& R, int Zoom, int OffsetX, int OffsetY);

  // Sends what was put to the X server; one write for all the puts of a frame.
  static void FlushAll();

 private:
  struct TX11;
  std::unique_ptr<TX11> FX11;
  // The zoomed rows of one put, reused from frame to frame.
  std::vector<uint32_t> FRows;

  explicit TX11Presenter(std::unique_ptr<TX11> X11);
};
