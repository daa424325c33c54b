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

// Writes the menu's JavaScript file (Publish JS, Fast Publish JS, Save as JavaScript Include File):
// UTF-8 for every encoding index, the charset the script element that loads it names, so that the
// file reads the same on a page of any charset; index 1 ("UTF-8") puts a byte-order mark first.
// The file is replaced only when complete. False with `error` set on failure.
bool WriteScriptFile(const std::string& path, int encodingIndex, std::string_view script, std::string* error = nullptr);

}  // namespace ob
