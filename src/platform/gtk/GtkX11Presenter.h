#pragma once
// The direct presenter of X11: the frames go onto the drawing area's own X window with
// XPutImage, zoomed on the way. Only where a logical pixel is a device pixel (window
// scale 1) and the area's visual takes the form's 32-bit xRGB pixels as they are.
#include "platform/gtk/GtkPresenter.h"

// The presenter for Area, or nullptr where the display is not X11 or its visual does
// not fit.
std::unique_ptr<TDirectPresenter> CreateX11Presenter(GtkWidget* Area, TFrameCounter& Shown);
