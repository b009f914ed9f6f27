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

#ifdef GDK_WINDOWING_X11
namespace {

struct TScreenVisuals {
  GdkVisual* GtkSystem = nullptr;  // the visuals GTK chose
  GdkVisual* GtkRgba = nullptr;
  GdkVisual* System = nullptr;  // the screen's own
  GdkVisual* Rgba = nullptr;
};

TScreenVisuals OwnVisuals;

// The first 32-bit visual with the usual colour masks, as GTK picks one itself.
GdkVisual* PlainRgbaVisual(GdkScreen* Screen) {
  GdkVisual* Found = nullptr;
  GList* Visuals = gdk_screen_list_visuals(Screen);
  for (GList* Item = Visuals; Item && !Found; Item = Item->next) {
    auto* Visual = static_cast<GdkVisual*>(Item->data);
    guint32 Red = 0, Green = 0, Blue = 0;
    gdk_visual_get_red_pixel_details(Visual, &Red, nullptr, nullptr);
    gdk_visual_get_green_pixel_details(Visual, &Green, nullptr, nullptr);
    gdk_visual_get_blue_pixel_details(Visual, &Blue, nullptr, nullptr);
    if (gdk_visual_get_depth(Visual) == 32 && gdk_visual_get_visual_type(Visual) == GDK_VISUAL_TRUE_COLOR &&
        Red == 0xFF0000 && Green == 0xFF00 && Blue == 0xFF)
      Found = Visual;
  }
  g_list_free(Visuals);
  return Found;
}

void (*GtkWindowRealize)(GtkWidget*) = nullptr;

// Every window's realize, before GTK's own: the visual can still change there.
void RealizeWithOwnVisual(GtkWidget* Widget) {
  GdkVisual* Visual = gtk_widget_get_visual(Widget);
  if (Visual == OwnVisuals.GtkSystem && OwnVisuals.System) {
    gtk_widget_set_visual(Widget, OwnVisuals.System);
  } else if (Visual == OwnVisuals.GtkRgba) {
    gtk_widget_set_visual(Widget, OwnVisuals.Rgba ? OwnVisuals.Rgba : OwnVisuals.System);
  }
  GtkWindowRealize(Widget);
}

}  // namespace
#endif

void UseTheScreensOwnVisuals() {
#ifdef GDK_WINDOWING_X11
  GdkScreen* Gdk = gdk_screen_get_default();
  if (!Gdk || !GDK_IS_X11_SCREEN(Gdk)) return;
  Screen* XScreen = gdk_x11_screen_get_xscreen(Gdk);
  GdkVisual* System = gdk_x11_screen_lookup_visual(Gdk, XVisualIDFromVisual(DefaultVisualOfScreen(XScreen)));
  GdkVisual* Rgba = PlainRgbaVisual(Gdk);
  GdkVisual* GtkSystem = gdk_screen_get_system_visual(Gdk);
  GdkVisual* GtkRgba = gdk_screen_get_rgba_visual(Gdk);
  if (!System || (GtkSystem == System && (!GtkRgba || GtkRgba == Rgba))) return;
  OwnVisuals = {GtkSystem, GtkRgba, System, Rgba};
  // GTK's windows (the menus' pop-ups, dialogs, message boxes) choose their visual
  // inside GTK; the window class's realize is where the choice can still be changed.
  // The kinds of window derived from it copy the class's handlers when first used,
  // which is after this: they all come here.
  auto* Class = static_cast<GtkWidgetClass*>(g_type_class_ref(GTK_TYPE_WINDOW));
  if (Class->realize != RealizeWithOwnVisual) {
    GtkWindowRealize = Class->realize;
    Class->realize = RealizeWithOwnVisual;
  }
#endif
}
