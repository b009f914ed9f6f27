#pragma once
// Questions only the X11 side of GDK can answer. Kept apart because the X11 headers
// define macros (None, KeyPress, ...) that clash with the program's own names.
#include <gtk/gtk.h>

// Whether the window manager can show a window full screen; without one (a bare X
// server) the window has to be stretched over the monitor by hand. Always true on
// other window systems.
bool WindowManagerDoesFullScreen(GtkWidget* Window);

// Turns off GDK's frame synchronisation with a compositing window manager for a
// realized top-level window when no window manager on the display offers it (a bare X
// server). Without one, GDK would ask the X server at every frame whether one has
// appeared, a round trip per frame for nothing. Does nothing elsewhere.
void SkipFrameSyncWithoutCompositor(GtkWidget* Window);
