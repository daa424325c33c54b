#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// ctest gives every test program a private home (profile, data folders, temp folder); make sure
// those folders exist before any test looks for them.
int main(int argc, char** argv) {
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
    if (const char* dir = std::getenv(var)) {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
