// Exported entry points of the designer library.
#include <cstdio>

// Starts the designer stand-alone on the menu file in the command line. Returns 1 after Save and
// Close, else 0.
extern "C" __attribute__((visibility("default"))) int LaunchPageletServer(void*, void*, const char*, int) {
  std::fputs("orbalune: the designer window is not part of this build yet\n", stderr);
  return 0;
}
