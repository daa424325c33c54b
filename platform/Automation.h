#pragma once

#include "platform/Variant.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Automation objects: reference-counted objects reached by interface name, members reached by
// name or by dispatch id, and classes created by ProgID from the library that registered them.
namespace ob {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x8004E021u);

inline constexpr int DISPID_UNKNOWN = -1;
inline constexpr const char* IID_IUnknown = "{00000000-0000-0000-C000-000000000046}";
inline constexpr const char* IID_IDispatch = "{00020400-0000-0000-C000-000000000046}";
inline constexpr const char* IID_IClassFactory = "{00000001-0000-0000-C000-000000000046}";

// A reference-counted object. An interface is named by its IID text (braces, upper or lower case).
class Unknown {
 public:
  virtual HRESULT QueryInterface(std::string_view iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  virtual ~Unknown() = default;
};

enum DispatchFlags : unsigned { DISPATCH_METHOD = 1, DISPATCH_PROPERTYGET = 2, DISPATCH_PROPERTYPUT = 4 };

// An object whose members are called late-bound.
class Dispatch : public Unknown {
 public:
  // The member's dispatch id; DISPID_UNKNOWN when the object has no member of that name (names
  // compare without regard to ASCII case).
  virtual int GetIdOfName(std::string_view name) = 0;
  // Arguments in declaration order. A member called as a method may also be read as a property
  // and the reverse, as automation clients expect.
  virtual HRESULT Invoke(int dispid, unsigned flags, const std::vector<Variant>& args, Variant* result) = 0;

  // By name: DISP_E_UNKNOWNNAME when there is no such member.
  HRESULT InvokeByName(std::string_view name, unsigned flags, const std::vector<Variant>& args, Variant* result);
  // Convenience for clients: the result (empty on failure).
  Variant Call(std::string_view name, const std::vector<Variant>& args = {});
  Variant Get(std::string_view name);
  HRESULT Put(std::string_view name, const Variant& value);
};

// The member table of a dispatch object: id, name, and what a call, get and put do.
template <typename Object>
struct DispatchMember {
  int id;
  const char* name;
  int argCount;  // of a method or a get; a put takes one more (the value)
  std::function<Variant(Object&, const std::vector<Variant>&)> get;   // method or property get
  std::function<void(Object&, const std::vector<Variant>&)> put;      // property put (value last)
};

// The objects and locks alive in a library, for DllCanUnloadNow.
class ModuleLock {
 public:
  static void Lock() { ++count(); }
  static void Unlock() { --count(); }
  static long Count() { return count().load(); }

 private:
  static std::atomic<long>& count() {
    static std::atomic<long> value{0};
    return value;
  }
};

// Makes instances of one class.
class ClassFactory : public Unknown {
 public:
  virtual HRESULT CreateInstance(std::string_view iid, void** out) = 0;
  virtual HRESULT LockServer(bool lock) = 0;
};

// Case-insensitive comparison of IID and CLSID texts (braces included).
bool SameGuid(std::string_view a, std::string_view b);

// The class registry: "$XDG_CONFIG_HOME/Quarnetix/classes.ini" ($ORBALUNE_CLASSES names another).
// Sections by ProgID ("CLSID", "Library") and by "CLSID\{...}" ("ProgID", "Library", categories).
std::string ClassRegistryPath();
bool RegisterClass(const std::string& progId, const std::string& clsid, const std::string& library,
                   const std::string& category, const std::string& categoryDescription);
bool UnregisterClass(const std::string& clsid);
// The library and CLSID registered for a ProgID; false when none.
bool LookUpProgId(const std::string& progId, std::string& clsid, std::string& library);

// Creates an object by ProgID: loads the registered library, asks its DllGetClassObject for the
// class factory and the factory for the interface. The library stays loaded.
HRESULT CreateObject(const std::string& progId, std::string_view iid, void** out);
// The same, answering the object's dispatch interface; null on failure.
Dispatch* CreateObject(const std::string& progId);

// The C entry a library exports for class creation.
using DllGetClassObjectFn = HRESULT (*)(const char* clsid, const char* iid, void** out);

}  // namespace ob

namespace ob {

// Name lookup in a member table.
template <typename Object>
int FindMemberId(const std::vector<DispatchMember<Object>>& table, std::string_view name) {
  for (const auto& m : table) {
    std::string_view n = m.name;
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < n.size() && same; ++i) {
      char a = n[i], b = name[i];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
      same = a == b;
    }
    if (same) return m.id;
  }
  return DISPID_UNKNOWN;
}

// A call through a member table: a put needs the member's arguments and the value; a get or
// method call its arguments (missing ones read as empty values).
template <typename Object>
HRESULT InvokeMember(Object& object, const std::vector<DispatchMember<Object>>& table, int dispid, unsigned flags,
                     const std::vector<Variant>& args, Variant* result) {
  for (const auto& m : table) {
    if (m.id != dispid) continue;
    if (flags & DISPATCH_PROPERTYPUT) {
      if (!m.put) return DISP_E_MEMBERNOTFOUND;
      if (static_cast<int>(args.size()) != m.argCount + 1) return DISP_E_BADPARAMCOUNT;
      m.put(object, args);
      return S_OK;
    }
    if (!m.get) return DISP_E_MEMBERNOTFOUND;
    if (static_cast<int>(args.size()) > m.argCount) return DISP_E_BADPARAMCOUNT;
    std::vector<Variant> full = args;
    full.resize(static_cast<std::size_t>(m.argCount));
    Variant value = m.get(object, full);
    if (result) *result = std::move(value);
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace ob
