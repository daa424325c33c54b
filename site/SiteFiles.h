#pragma once

#include "platform/Encoding.h"

#include <string>
#include <string_view>

namespace ob {

// Writes a text file as the save commands of the site tools offer it: encoding index 1 is UTF-8
// with a byte-order mark, any other index the "ANSI" code page (Windows-1252; characters it cannot
// hold become character references the browser reads back, or script escapes for a script file).
// The file is replaced only when complete. False with `error` set on failure.
bool WriteTextFile(const std::string& path, int encodingIndex, std::string_view text, std::string* error = nullptr,
                   Unrepresentable unrepresentable = Unrepresentable::HtmlReference);

}  // namespace ob
