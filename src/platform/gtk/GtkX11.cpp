#include "platform/gtk/GtkX11.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

bool WindowManagerDoesFullScreen(GtkWidget* Window) {
#ifdef GDK_WINDOWING_X11
  GdkScreen* Screen = gtk_widget_get_screen(Window);
  if (GDK_IS_X11_SCREEN(Screen)) {
    return gdk_x11_screen_supports_net_wm_hint(Screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
  }
#endif
  (void)Window;
  return true;
}

void SkipFrameSyncWithoutCompositor(GtkWidget* Window) {
#ifdef GDK_WINDOWING_X11
  GdkWindow* Native = gtk_widget_get_window(Window);
  GdkScreen* Screen = gtk_widget_get_screen(Window);
  if (Native && GDK_IS_X11_WINDOW(Native) && GDK_IS_X11_SCREEN(Screen) &&
      !gdk_x11_screen_supports_net_wm_hint(Screen, gdk_atom_intern_static_string("_NET_WM_FRAME_DRAWN"))) {
    gdk_x11_window_set_frame_sync_enabled(Native, FALSE);
  }
#else
  (void)Window;
#endif
}
