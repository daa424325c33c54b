// Exported entry points of the designer library: the stand-alone start and the automation class.
#include "app/CPageletServer.h"
#include "app/ui/QtDesignerUi.h"
#include "platform/BrowserSandbox.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <string>

#define OB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The class factory of the automation object; one per library, never deleted.
class PageletServerFactory : public ob::ClassFactory {
 public:
  ob::HRESULT QueryInterface(std::string_view iid, void** out) override {
    if (!out) return ob::E_POINTER;
    *out = nullptr;
    if (!ob::SameGuid(iid, ob::IID_IUnknown) && !ob::SameGuid(iid, ob::IID_IClassFactory)) return ob::E_NOINTERFACE;
    *out = static_cast<ob::ClassFactory*>(this);
    AddRef();
    return ob::S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override { return --refs_; }
  ob::HRESULT CreateInstance(std::string_view iid, void** out) override {
    if (!out) return ob::E_POINTER;
    auto* server = new ob::CPageletServer();
    const ob::HRESULT hr = server->QueryInterface(iid, out);
    server->Release();
    return hr;
  }
  ob::HRESULT LockServer(bool lock) override {
    if (lock) ob::ModuleLock::Lock();
    else ob::ModuleLock::Unlock();
    return ob::S_OK;
  }
  std::uint32_t references() const { return refs_; }

 private:
  std::atomic<std::uint32_t> refs_{1};
};

PageletServerFactory& Factory() {
  static PageletServerFactory factory;
  return factory;
}

std::string LibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Factory), &info) && info.dli_fname) return info.dli_fname;
  return {};
}

struct Startup {
  Startup() {
    // Before anything of a host's can start the browser engine on the designer's behalf.
    ob::AllowBrowserEngineAsRoot();
    ob::InitDesignerLibrary();
    ob::InstallConfigRunner();
  }
} g_startup;

}  // namespace

// Starts the designer stand-alone on the menu file in the command line (quotes allowed). Returns 1
// after Save and Close, else 0; with no display it says so and returns 0.
OB_EXPORT int LaunchPageletServer(void*, void*, const char* commandLine, int) {
  if (!ob::EnsureApplication()) {
    std::fputs("orbalune: no display to show the designer on (set DISPLAY, or run under xvfb-run)\n", stderr);
    return 0;
  }
  const int result = ob::RunDesigner(1, nullptr, commandLine ? commandLine : "");
  ob::ReleaseOwnApplication();
  return result;
}

OB_EXPORT ob::HRESULT DllGetClassObject(const char* clsid, const char* iid, void** out) {
  if (!out) return ob::E_POINTER;
  *out = nullptr;
  if (!clsid || !ob::SameGuid(clsid, ob::CPageletServer::kClsid)) return ob::CLASS_E_CLASSNOTAVAILABLE;
  return Factory().QueryInterface(iid ? iid : "", out);
}

OB_EXPORT ob::HRESULT DllCanUnloadNow() {
  return ob::ModuleLock::Count() > 0 || Factory().references() > 1 ? ob::S_FALSE : ob::S_OK;
}

OB_EXPORT ob::HRESULT DllRegisterServer() {
  const std::string library = LibraryPath();
  if (library.empty()) return ob::CO_E_DLLNOTFOUND;
  return ob::RegisterClass(ob::CPageletServer::kProgId, ob::CPageletServer::kClsid, library,
                           ob::CPageletServer::kCategory, ob::CPageletServer::kCategoryDescription)
             ? ob::S_OK
             : static_cast<ob::HRESULT>(0x80004005u);
}

OB_EXPORT ob::HRESULT DllUnregisterServer() {
  return ob::UnregisterClass(ob::CPageletServer::kClsid) ? ob::S_OK : static_cast<ob::HRESULT>(0x80004005u);
}
