/*
 * Supplies the working defaults behind the context's replaceable functions: servers come from
 * CreateObject, library paths from a ProgID lookup, and the time from the system clock.
 */
#include "addin/AddinContext.h"

#include "platform/Automation.h"

#include <chrono>
#include <ctime>

namespace ob::addin {

void DispatchRelease::operator()(Dispatch* object) const {
  if (object) object->Release();
}

double CurrentOleDate() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Days from 1899-12-30 to 1970-01-01 are 25569; the local offset makes the fraction wall time.
  const double localSeconds = static_cast<double>(seconds) + static_cast<double>(local.tm_gmtoff);
  // to_time_t gives whole seconds, so the part of a second is recovered from the clock's own
  // count.
  const double fraction =
      std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(seconds);
  // Noon local time on 1 January 1970 makes localSeconds 43200, which gives 25569.5.
  return 25569.0 + (localSeconds + fraction) / 86400.0;
}

void UseSystemServices(AddinContext& context) {
  context.createServer = [](const std::string& progId) { return ServerPtr(CreateObject(progId)); };
  context.serverLibrary = [](const std::string& progId) {
    std::string clsid, library;
    return LookUpProgId(progId, clsid, library) ? library : std::string();
  };
  context.now = CurrentOleDate;
}

}  // namespace ob::addin
