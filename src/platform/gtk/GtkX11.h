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

// Makes every window GTK creates on an X display use the screen's own visuals. GTK
// takes its visuals from a root-window property (GDK_VISUALS) that GTK programs using
// OpenGL leave behind, naming the visuals their OpenGL picked: on a display that holds
// it, GTK's menus and dialogs would be made with those visuals, and on common servers
// they then show as black rectangles. The game draws no OpenGL, so the screen's
// default visual (and for see-through windows on a composited screen, a plain 32-bit
// one) serve. Does nothing on other window systems or where GTK's visuals are those.
void UseTheScreensOwnVisuals();
