/*
 * Creates the folders a test's context names, installs that context for the program until its
 * destruction, and serves scripted random numbers.
 */
#include "tests/support/TestAppContext.h"

#include <cstdlib>
#include <filesystem>

namespace ob::test {

namespace fs = std::filesystem;

TestAppContext::TestAppContext() {
  const char* home = std::getenv("OB_TEST_HOME");
  const char* tmp = std::getenv("TMPDIR");
  fs::path base = home ? home : (fs::path(tmp ? tmp : "/tmp") / "ob-test-home");
  installFolder = (base / "install").string();
  workFolder = (fs::path(tmp ? tmp : "/tmp") / "work").string();
  std::error_code ec;
  fs::create_directories(workFolder, ec);
  fs::create_directories(installFolder, ec);
  // The install folder holds Resource/ as an installed copy does: a link to the source tree's.
  if (const char* res = std::getenv("OB_RESOURCE_DIR")) {
    fs::path link = fs::path(installFolder) / "Resource";
    // An entry left by an earlier run is kept, even if OB_RESOURCE_DIR has changed since.
    if (!fs::exists(link)) fs::create_directory_symlink(res, link, ec);
  }
  SetApp(this);
}

// Leaves no context instead of restoring an earlier one, so lifetimes must not nest.
TestAppContext::~TestAppContext() { SetApp(nullptr); }

int TestAppContext::Random() {
  // With {7, 9}, calls give 7, 9, then 0x1234.
  if (nextRandom_ < randomNumbers.size()) return randomNumbers[nextRandom_++];
  return 0x1234;
}

}  // namespace ob::test
