#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker no library is ever unloaded: the GL driver the window system loads keeps
// blocks reachable only from its own globals, and once unloaded those read as leaks from a module
// nobody can name. Kept mapped to the end, the checker scans those globals and names their frames.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) { return 0; }
#endif

// Window tests: private folders as for every test program, and one QApplication for the run.
int main(int argc, char** argv) {
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
    if (const char* dir = std::getenv(var)) {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
    }
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
