#pragma once
// The direct presenter of Wayland: the frames go into shared-memory buffers of a
// surface of the program's own, a sub-surface placed over the drawing area, committed
// once per frame with only the changed rectangles marked as damaged.
#include "platform/gtk/GtkPresenter.h"

// The presenter for Area, or nullptr where the display is not Wayland or the
// compositor lacks what it needs. Picture gives the picture for the frames that waited
// while the compositor held every buffer.
std::unique_ptr<TDirectPresenter> CreateWaylandPresenter(GtkWidget* Area, TFrameCounter& Shown,
                                                         TDirectPresenter::TPicture Picture);
