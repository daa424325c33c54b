/*
 * Unloads a module and clears the caller's handle, so a repeated call does nothing.
 */
#include "controls/LibraryHandle.h"

#include <dlfcn.h>

namespace ob {

void FreeLibraryHandle(void*& handle) {
  if (handle) ::dlclose(handle);
  handle = nullptr;
}

int ThemeFallback() { return E_FAIL; }

}  // namespace ob
