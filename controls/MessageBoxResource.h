#pragma once

#include "controls/FormatText.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ob {

// Longest system error text, as the platform's message table gave it.
inline constexpr std::size_t kErrorTextMax = 255;

// The system's text for an error number (errno): its message, or "(%d)" of the number when the
// system has none; at most kErrorTextMax characters, no trailing line break.
std::string GetErrorText(int code);
// The same for the calling thread's last error (errno).
std::string GetLastErrorText();
// Fills the buffer (always terminated, cut to fit) with GetLastErrorText and returns it.
char* FormatLastError(std::size_t bufferSize, char* buffer);

// Every box goes through the process's prompt (platform/Prompt.h) and returns the button that closed
// it (IDOK ... IDNO).

// Error box (stop icon) with the last error's text.
int MessageBoxLastError();
// Error box (stop icon): the string of that id as a format with the last error's text as its one
// argument (50002 "Failed to create directory:\r\n%s").
int MessageBoxResourceLastError(unsigned id);

// A box of that type with the formatted text. The format is only ever read (FormatText): a stray
// '%' or a missing argument shows as it stands, and arguments are never formats.
template <typename... Args>
int MessageBoxFormat(unsigned type, std::string_view format, const Args&... args) {
  return ShowPrompt(FormatText(format, args...), {}, type);
}

// A box of that type with the string of that id formatted with the arguments; an id without an
// entry gives an empty box.
template <typename... Args>
int MessageBoxResource(unsigned type, unsigned id, const Args&... args) {
  return ShowPrompt(FormatText(LoadString(id), args...), {}, type);
}

}  // namespace ob
