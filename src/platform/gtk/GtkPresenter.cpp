/*
 * Keeps a process-wide list of direct presenters, which join it when constructed and leave it when
 * destroyed, so that FlushAll sends every window's puts in one pass. The file also holds the pixel
 * repetition that turns one logical row into device rows.
 */
#include "platform/gtk/GtkPresenter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/InputLatency.h"
#include "platform/gtk/GtkWaylandPresenter.h"
#include "platform/gtk/GtkX11Presenter.h"

namespace {

// The living presenters, flushed together after each round of painting.
std::vector<TDirectPresenter*>& Presenters() {
  static std::vector<TDirectPresenter*> List;
  return List;
}

}  // namespace

// Example: with Count 3 and Zoom 2, six pixels of the first device row are filled, then copied
// once, OutStride pixels lower.
void ZoomRow(const uint32_t* In, int Count, int Zoom, uint32_t* Out, size_t OutStride) {
  const size_t RowBytes = static_cast<size_t>(Count) * Zoom * sizeof(uint32_t);
  if (Zoom == 1) {
    std::memcpy(Out, In, RowBytes);
    return;
  }
  uint32_t* P = Out;
  for (int X = 0; X < Count; ++X, P += Zoom) std::fill_n(P, Zoom, In[X]);
  // The other device rows of this logical row are the same.
  for (int Copy = 1; Copy < Zoom; ++Copy) std::memcpy(Out + Copy * OutStride, Out, RowBytes);
}

std::unique_ptr<TDirectPresenter> TDirectPresenter::Create(GtkWidget* Area, TFrameCounter& Shown, TPicture Picture) {
  // X11 is tried first. The Wayland presenter, the only one given Picture, is tried only when X11
  // yields none, and it may also be null.
  if (auto X11 = CreateX11Presenter(Area, Shown)) return X11;
  return CreateWaylandPresenter(Area, Shown, std::move(Picture));
}

TDirectPresenter::TDirectPresenter(TFrameCounter& Shown) : FShown(Shown) { Presenters().push_back(this); }

TDirectPresenter::~TDirectPresenter() { std::erase(Presenters(), this); }

void TDirectPresenter::FlushAll() {
  bool Sent = false;
  for (TDirectPresenter* Presenter : Presenters()) {
    if (Presenter->Flush()) {
      Presenter->FShown.Count();
      Sent = true;
    }
  }
  // The display is flushed and the latency noted only when some presenter sent a frame.
  if (!Sent) return;
  gdk_display_flush(gdk_display_get_default());
  InputLatency().Presented(static_cast<uint64_t>(g_get_monotonic_time()));
}
