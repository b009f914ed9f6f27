/*
 * Counts frame-clock paint phases: each shown, realised top-level window's clock gets a handler
 * that bumps FPaints on every paint until the destructor disconnects it.
 */
#include "PaintCounter.h"

#include <gtk/gtk.h>

// Disconnects each handler before dropping the reference it held, so no later paint calls into a
// destroyed counter.
TPaintCounter::~TPaintCounter() {
  for (const TConnection& Connection : FConnections) {
    g_signal_handler_disconnect(Connection.Clock, Connection.Handler);
    g_object_unref(Connection.Clock);
  }
}

bool TPaintCounter::Attach() {
  GList* Windows = gtk_window_list_toplevels();
  for (GList* Item = Windows; Item; Item = Item->next) {
    auto* Widget = static_cast<GtkWidget*>(Item->data);
    if (!gtk_widget_get_realized(Widget) || !gtk_widget_get_visible(Widget)) continue;
    GdkFrameClock* Clock = gtk_widget_get_frame_clock(Widget);
    if (!Clock) continue;
    const gulong Handler = g_signal_connect(
        Clock, "paint", G_CALLBACK(+[](GdkFrameClock*, gpointer Self) { ++static_cast<TPaintCounter*>(Self)->FPaints; }),
        this);
    // The extra reference keeps the clock alive as long as the handler stays connected.
    FConnections.push_back({g_object_ref(Clock), Handler});
  }
  g_list_free(Windows);
  return !FConnections.empty();
}
