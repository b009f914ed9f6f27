// The program entry: the real backend, the embedded pictures, sounds and cursors, and
// the game itself.
#include <cstdio>
#include <exception>

#include "EmbeddedResources.h"
#include "app/Program.h"
#include "platform/gtk/GtkBackend.h"

int main() {
  try {
    TGtkBackend Backend;
    Backend.Install();
    RegisterEmbeddedResources();
    return RunProgram();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "Kubelio: %s\n", E.what());
    return 1;
  }
}
