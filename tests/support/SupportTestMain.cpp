#include <gtest/gtest.h>

// The support tests install their own fake host in each fixture, since support sits
// below the platform layer and its backends.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
