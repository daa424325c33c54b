/*
 * Holds one process-wide callback in an atomic, null until set, so setting and reading it
 * concurrently is no data race.
 */
#include "pgt/SaveResourcesHook.h"

#include <atomic>

namespace ob {

namespace {
std::atomic<SaveResourcesFunction> g_hook{nullptr};
}

void SetSaveResourcesHook(SaveResourcesFunction hook) { g_hook.store(hook); }
SaveResourcesFunction GetSaveResourcesHook() { return g_hook.load(); }

}  // namespace ob
