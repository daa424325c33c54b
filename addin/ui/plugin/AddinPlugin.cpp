// The entry points of one build of the add-in (the build is chosen by OB_ADDIN_EDITION). A host
// creates the connection, connects it with its application object and destroys it after the
// disconnection; registration writes the add-in into the host's list of add-ins.
#include "addin/AddinRegistration.h"
#include "addin/Connect.h"
#include "addin/host/HostApplication.h"
#include "addin/ui/QtAddinWindows.h"

#include <QApplication>

#include <dlfcn.h>

#include <memory>
#include <string>

#define OB_ADDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const ob::addin::AddinEdition& Edition() { return ob::addin::OB_ADDIN_EDITION(); }

std::string LibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

}  // namespace

// The host holds the connection as an opaque handle and reaches it only through these entries, so
// that the add-in's code always runs from this library.
OB_ADDIN_EXPORT void* VelmoraAddinCreate() {
  // In a Qt host the add-in's prompts are message boxes at once; in another, once the add-in has
  // made the application its first window needs.
  if (QApplication::instance()) ob::addin::QtAddinWindows::Ready();
  auto connect = std::make_unique<ob::addin::Connect>(Edition(), ob::addin::FolderWithSeparator(LibraryPath()), nullptr);
  QWidget* parent = QApplication::activeWindow();
  connect->SetWindows(std::make_unique<ob::addin::QtAddinWindows>(connect->context(), parent));
  return connect.release();
}

OB_ADDIN_EXPORT void VelmoraAddinConnect(void* handle, ob::addin::HostApplication* application, int connectMode) {
  if (handle) static_cast<ob::addin::Connect*>(handle)->AddinInstance_OnConnection(application, connectMode);
}

OB_ADDIN_EXPORT void VelmoraAddinDisconnect(void* handle, int removeMode) {
  if (handle) static_cast<ob::addin::Connect*>(handle)->AddinInstance_OnDisconnection(removeMode);
}

OB_ADDIN_EXPORT void VelmoraAddinDestroy(void* handle) { delete static_cast<ob::addin::Connect*>(handle); }

OB_ADDIN_EXPORT const char* VelmoraAddinName() { return Edition().displayName.c_str(); }

OB_ADDIN_EXPORT int DllRegisterServer() { return ob::addin::RegisterAddin(Edition(), LibraryPath()) ? 0 : 1; }

OB_ADDIN_EXPORT int DllUnregisterServer() { return ob::addin::UnregisterAddin(Edition()) ? 0 : 1; }
