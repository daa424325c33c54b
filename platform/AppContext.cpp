#include "platform/AppContext.h"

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

}  // namespace ob
