// Exported entry points of the designer library.
#include "app/ui/QtDesignerUi.h"

#include <cstdio>
#include <string>

#define OB_EXPORT extern "C" __attribute__((visibility("default")))

// Starts the designer stand-alone on the menu file in the command line (quotes allowed). Returns 1
// after Save and Close, else 0; with no display it says so and returns 0.
OB_EXPORT int LaunchPageletServer(void*, void*, const char* commandLine, int) {
  if (!ob::EnsureApplication()) {
    std::fputs("orbalune: no display to show the designer on (set DISPLAY, or run under xvfb-run)\n", stderr);
    return 0;
  }
  return ob::RunDesigner(1, nullptr, commandLine ? commandLine : "");
}
