/*
 * Wraps every piece of work in one frame: Dispatch runs a handler, turns escaping exceptions into
 * the application's error display, then paints pending form areas; Post defers a handler through
 * GLib's main loop so it later runs through Dispatch.
 */
#include "platform/gtk/GtkMessages.h"

#include <glib.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/Controls.h"
#include "platform/gtk/GtkPresenter.h"

namespace gtkmsg {

// Application may be null, before it exists or after it is gone; the presenters are flushed either
// way.
void PaintForms() {
  if (Application) Application->PaintPendingForms();
  TDirectPresenter::FlushAll();
}

void Dispatch(const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const std::exception& E) {
    if (Application) {
      Application->ShowException(E);
    } else {
      std::fprintf(stderr, "Kubelio: %s\n", E.what());
    }
  } catch (...) {
    // Anything that is not a standard exception carries no message to show.
  }
  // Reached whether the handler returned or threw, so an exception still leaves the forms painted.
  PaintForms();
}

void Post(std::function<void()> Handler) {
  // The handler is moved to the heap and its ownership given to GLib: the destroy notify deletes
  // it after the single run, or if the source is removed first.
  auto Message = std::make_unique<std::function<void()>>(std::move(Handler));
  // Default priority rather than the idle default keeps the posted message in turn with input
  // events instead of behind all of them.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer Data) -> gboolean {
        Dispatch(*static_cast<std::function<void()>*>(Data));
        return G_SOURCE_REMOVE;
      },
      Message.release(), [](gpointer Data) { delete static_cast<std::function<void()>*>(Data); });
}

}  // namespace gtkmsg
