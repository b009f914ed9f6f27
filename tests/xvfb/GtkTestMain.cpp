// The GTK backend's tests run against the real backend on a private X server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Controls.h"
#include "platform/gtk/GtkBackend.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The backend asks for the audio device as soon as it idles. A driver that does not
  // exist says no at once, without loading the sound servers' libraries (and what they
  // keep for the whole run), and leaves SDL's one silent device to the sound tests.
  setenv("SDL_AUDIODRIVER", "kubelio-no-such-driver", 0);
  TGtkBackend Backend;
  Backend.Install();
  TApplication App;  // forms need an application; it goes before the backend
  return RUN_ALL_TESTS();
}
