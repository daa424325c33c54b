#include "platform/BrowserSandbox.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace ob {

namespace {

bool FlagsTurnSandboxOff(const char* flags) {
  std::istringstream words(flags ? flags : "");
  std::string word;
  while (words >> word)
    if (word == "--no-sandbox") return true;
  return false;
}

}  // namespace

void AllowBrowserEngineAsRoot() {
  if (::geteuid() != 0) return;
  // Whoever set these has decided already; the engine reads them when it starts.
  if (std::getenv("QTWEBENGINE_DISABLE_SANDBOX") || FlagsTurnSandboxOff(std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")))
    return;
  ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  std::fputs("Running as root: the browser engine's sandbox is switched off for this process.\n", stderr);
}

}  // namespace ob
