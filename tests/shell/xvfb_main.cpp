// main() of the test programs that run under run_under_xvfb.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
  // Tells run_under_xvfb.sh that the X server started and this program ran.
  if (const char* marker = std::getenv("QUAVREL_XVFB_MARKER")) std::ofstream{marker};
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
