// The plug-in as a host that is no Qt program loads it: About opens its window (the add-in makes the
// application it needs) and closes with Escape, and the host goes on.
#include "tests/addin/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>

namespace ob::addin::test {
namespace {

TEST(PluginInPlainHost, AboutShowsItsWindow) {
  // The designer is installed: its automation object is registered (the widget bar lists only the
  // servers that can be created).
  void* designer = dlopen(OB_DESIGNER, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(designer, nullptr) << dlerror();
  auto registerServer = reinterpret_cast<int (*)()>(dlsym(designer, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr);
  ASSERT_EQ(registerServer(), 0);

  // The host never unloads the plug-in: Qt cannot be taken out of a process.
  void* plugin = dlopen(OB_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(plugin, nullptr) << dlerror();
  auto create = reinterpret_cast<void* (*)()>(dlsym(plugin, "VelmoraAddinCreate"));
  auto connect = reinterpret_cast<void (*)(void*, HostApplication*, int)>(dlsym(plugin, "VelmoraAddinConnect"));
  auto disconnect = reinterpret_cast<void (*)(void*, int)>(dlsym(plugin, "VelmoraAddinDisconnect"));
  auto destroy = reinterpret_cast<void (*)(void*)>(dlsym(plugin, "VelmoraAddinDestroy"));
  ASSERT_TRUE(create && connect && disconnect && destroy);

  TestHost host;
  void* handle = create();
  ASSERT_NE(handle, nullptr);
  connect(handle, &host, 0);
  TestControl* about = nullptr;
  for (std::size_t b = 1; b <= host.bars.Count(); ++b) {
    CommandBar* bar = host.bars.Item(b);
    for (std::size_t c = 1; c <= bar->ControlCount(); ++c) {
      auto* control = static_cast<TestControl*>(bar->Control(c));
      if (control->caption == "About") about = control;
    }
  }
  ASSERT_NE(about, nullptr);

  // A person closes the window with Escape once it shows. The window system is asked again until
  // the click returns: a window going while it is looked at makes one search fail, not the test hang.
  std::atomic<bool> returned{false};
  int tries = 0;
  bool closed = false;
  std::thread person([&] {
    for (; !returned && tries < 300; ++tries) {
      // (two runs: in one run the key would be sent to the window found rather than typed)
      if (std::system("timeout 10 xdotool search --onlyvisible --name '^About$' windowfocus --sync %1 >/dev/null 2>&1"
                      " && timeout 10 xdotool key Escape") == 0) {
        for (int i = 0; i < 50 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    }
    closed = returned;
  });
  about->click();
  returned = true;
  person.join();
  EXPECT_TRUE(closed) << "About still open after " << tries << " tries";

  disconnect(handle, 0);
  destroy(handle);
}

}  // namespace
}  // namespace ob::addin::test
