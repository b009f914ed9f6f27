#include "platform/gtk/GtkFrameReport.h"

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <string>

#include "platform/FrameCounters.h"
#include "platform/InputLatency.h"

void ReportFrameCountersOnSignal() {
  const char* Path = g_getenv("KUBELIO_FRAME_STATS");
  if (!Path || !*Path) return;
  static std::string Target;
  Target = Path;
  g_unix_signal_add(
      SIGUSR1,
      [](gpointer) -> gboolean {
        // GLib writes the file whole under another name and renames it, so a reader
        // never sees half a report.
        const std::string Report = FrameCountersReport() + InputLatency().Report();
        g_file_set_contents(Target.c_str(), Report.data(), static_cast<gssize>(Report.size()), nullptr);
        return G_SOURCE_CONTINUE;
      },
      nullptr);
}
