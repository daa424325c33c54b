/*
 * Holds the process's one context as a plain pointer and derives the Resource paths from its
 * install folder. SetApp must run before the other functions, and the context must outlive their
 * use.
 */
#include "platform/AppContext.h"

#include "platform/PathUtil.h"

#include <cstdio>
#include <cstdlib>

namespace ob {

namespace {
AppContext* g_app = nullptr;
}

AppContext& App() {
  if (!g_app) {
    std::fputs("internal error: no application context installed\n", stderr);
    std::abort();
  }
  return *g_app;
}

void SetApp(AppContext* context) { g_app = context; }

std::string ResourceFolder() { return JoinPath(App().GetInstallFolder(), "Resource"); }

std::string ResourcePath(std::string_view relative) { return JoinPath(ResourceFolder(), std::string(relative)); }

}  // namespace ob
