// The GTK backend's tests run against the real backend on a private X server.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Controls.h"
#include "platform/gtk/GtkBackend.h"

int main(int argc, char** argv) {
  // (Read before the test framework takes its own arguments away.)
  const bool DeathTestCopy = std::any_of(argv, argv + argc, [](const char* Arg) {
    return std::strstr(Arg, "gtest_internal_run_death_test") != nullptr;
  });
  testing::InitGoogleTest(&argc, argv);
  // The backend asks for the audio device as soon as it idles. A driver that does not
  // exist says no at once, without loading the sound servers' libraries (and what they
  // keep for the whole run), and leaves SDL's one silent device to the sound tests.
  setenv("SDL_AUDIODRIVER", "kubelio-no-such-driver", 0);
  // SDL stays loaded for the whole run, as the game's sound keeps it: what SDL holds for
  // the process (its hints) would otherwise be unreachable, and counted as leaked, once
  // the last of the tests' users has let the library go. Not in the copies of the program
  // that death tests start (DeathTestCopy): one of them checks that SDL is let go.
  if (!DeathTestCopy) dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  TGtkBackend Backend;
  Backend.Install();
  TApplication App;  // forms need an application; it goes before the backend
  return RUN_ALL_TESTS();
}
