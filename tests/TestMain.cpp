/*
 * Initialises Google Test, installs the headless backend, then runs every test.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  THeadlessBackend Backend;
  Backend.Install();
  return RUN_ALL_TESTS();
}
