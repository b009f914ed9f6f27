// The GTK backend's tests run against the real backend on a private X server.
#include <gtest/gtest.h>

#include "platform/Controls.h"
#include "platform/gtk/GtkBackend.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TGtkBackend Backend;
  Backend.Install();
  TApplication App;  // forms need an application; it goes before the backend
  return RUN_ALL_TESTS();
}
