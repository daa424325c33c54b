/*
 * Calls object members by name and keeps a registry of classes in an INI file, from which objects
 * are created. A call by name is turned into a dispatch id by the object itself and then passed to
 * its Invoke. The registry functions hold one mutex while they load the file, change or read it
 * and, after a change, save it again. Creation looks up the ProgID, loads the library, gets its
 * class factory and has that make the object.
 */
#include "platform/Automation.h"

#include "platform/PathUtil.h"

#include "platform/IniFile.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace ob {

HRESULT Dispatch::InvokeByName(std::string_view name, unsigned flags, const std::vector<Variant>& args, Variant* result) {
  const int id = GetIdOfName(name);
  if (id == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
  return Invoke(id, flags, args, result);
}

Variant Dispatch::Call(std::string_view name, const std::vector<Variant>& args) {
  Variant result;
  // The HRESULT is dropped, so a caller who must tell a failure from an empty result needs
  // InvokeByName. Both flags are passed because the caller does not say whether the name is a
  // method or a property.
  InvokeByName(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, &result);
  return result;
}

Variant Dispatch::Get(std::string_view name) { return Call(name); }

HRESULT Dispatch::Put(std::string_view name, const Variant& value) {
  // The value is the only argument, so through InvokeMember this fits members with an argCount of
  // 0; a property with arguments needs InvokeByName.
  return InvokeByName(name, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

bool SameGuid(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string ClassRegistryPath() {
  // A variable that is set but empty counts as not set.
  if (const char* path = std::getenv("ORBALUNE_CLASSES"); path && *path) return path;
  return UserConfigFolder() + "/Quarnetix/classes.ini";
}

namespace {
// Held over the whole load, change and save, so that two threads cannot overwrite each other's
// entries.
std::mutex g_registryMutex;

IniFile OpenRegistry() {
  IniFile file(ClassRegistryPath());
  file.Load();
  return file;
}

bool SaveRegistry(IniFile& file) {
  std::error_code ec;
  // The error code is not examined: when the folder cannot be made, the result of Save decides.
  std::filesystem::create_directories(std::filesystem::path(ClassRegistryPath()).parent_path(), ec);
  return file.Save();
}
}  // namespace

bool RegisterClass(const std::string& progId, const std::string& clsid, const std::string& library,
                   const std::string& category, const std::string& categoryDescription) {
  std::lock_guard lock(g_registryMutex);
  IniFile file = OpenRegistry();
  file.SetString(progId, "CLSID", clsid);
  file.SetString(progId, "Library", library);
  // The class is entered twice: the ProgID section serves creation, the CLSID section lets
  // UnregisterClass find the ProgID again.
  const std::string classSection = "CLSID\\" + clsid;
  file.SetString(classSection, "ProgID", progId);
  file.SetString(classSection, "Library", library);
  if (!category.empty()) {
    file.SetString(classSection, "Implemented Categories", category);
    file.SetString("Component Categories\\" + category, "Description", categoryDescription.substr(0, 127));
  }
  return SaveRegistry(file);
}

bool UnregisterClass(const std::string& clsid) {
  std::lock_guard lock(g_registryMutex);
  IniFile file = OpenRegistry();
  const std::string classSection = "CLSID\\" + clsid;
  // Read before the section is removed, since it names the second section to remove.
  const std::string progId = file.GetString(classSection, "ProgID");
  if (progId.empty() && !file.document().HasSection(classSection)) return false;
  file.RemoveSection(classSection);
  if (!progId.empty()) file.RemoveSection(progId);
  return SaveRegistry(file);
}

bool LookUpProgId(const std::string& progId, std::string& clsid, std::string& library) {
  std::lock_guard lock(g_registryMutex);
  IniFile file = OpenRegistry();
  clsid = file.GetString(progId, "CLSID", {}, std::string::npos);
  library = file.GetString(progId, "Library", {}, std::string::npos);
  // Both outputs have been assigned by now, so on false one of them may still be filled.
  return !clsid.empty() && !library.empty();
}

HRESULT CreateObject(const std::string& progId, std::string_view iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::string clsid, library;
  // The registry mutex is free again after this call, so code run by loading the library can use
  // the registry without a deadlock.
  if (!LookUpProgId(progId, clsid, library)) return REGDB_E_CLASSNOTREG;
  // RTLD_NOW makes unresolved functions fail here instead of at their first call. The handle is
  // not closed, because the object's code lives in the library.
  void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return CO_E_DLLNOTFOUND;
  auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(module, "DllGetClassObject"));
  if (!getClassObject) return CO_E_DLLNOTFOUND;
  ClassFactory* factory = nullptr;
  HRESULT hr = getClassObject(clsid.c_str(), IID_IClassFactory, reinterpret_cast<void**>(&factory));
  // Success without a factory is turned into an error; other codes go to the caller unchanged.
  if (hr != S_OK || !factory) return hr != S_OK ? hr : CLASS_E_CLASSNOTAVAILABLE;
  const std::string iidText(iid);
  hr = factory->CreateInstance(iidText, out);
  factory->Release();
  return hr;
}

Dispatch* CreateObject(const std::string& progId) {
  void* out = nullptr;
  // The void pointer is cast without adjustment, so the object must have stored exactly a Dispatch
  // pointer for this IID.
  return CreateObject(progId, IID_IDispatch, &out) == S_OK ? static_cast<Dispatch*>(out) : nullptr;
}

}  // namespace ob
