/*
 * Keeps the process's services in one atomic pointer, so installing and looking them up may happen
 * on different threads.
 */
#include "controls/DesktopServices.h"

#include <atomic>

namespace ob {

namespace {
std::atomic<DesktopServices*> g_services{nullptr};
}

DesktopServices* CurrentDesktopServices() { return g_services.load(); }

DesktopServices* SetDesktopServices(DesktopServices* services) { return g_services.exchange(services); }

}  // namespace ob
