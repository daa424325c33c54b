#pragma once

#include "controls/FormatText.h"
#include "platform/StringTable.h"

#include <string>

namespace ob {

// The string of that id (empty when missing) as a printf format, filled with the arguments. The
// string is only ever read as a format: arguments are never formats themselves.
template <typename... Args>
void LoadStringFormat(std::string& out, unsigned id, const Args&... args) {
  out = FormatText(LoadString(id), args...);
}

}  // namespace ob
