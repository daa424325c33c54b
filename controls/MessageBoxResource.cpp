/*
 * Turns errno values into short display texts and shows them in error boxes. GetErrorText does the
 * clean-up, and the other functions read errno through GetLastErrorText, so they must run before
 * another call changes it.
 */
#include "controls/MessageBoxResource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ob {

std::string GetErrorText(int code) {
  char buffer[512];
  // The GNU strerror_r may return a static text instead of filling the buffer.
  const char* text = ::strerror_r(code, buffer, sizeof buffer);
  std::string result = text ? text : "";
  // A text such as "Unknown error 9999" is replaced by "(9999)".
  if (result.empty() || result.rfind("Unknown error", 0) == 0) result = FormatText("(%d)", code);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  if (result.size() > kErrorTextMax) {
    // Moves back while the first dropped byte is a UTF-8 continuation byte, so no character is
    // split.
    std::size_t cut = kErrorTextMax;
    while (cut > 0 && (static_cast<unsigned char>(result[cut]) & 0xC0) == 0x80) --cut;
    result.resize(cut);
  }
  return result;
}

std::string GetLastErrorText() { return GetErrorText(errno); }

char* FormatLastError(std::size_t bufferSize, char* buffer) {
  if (!buffer || bufferSize == 0) return buffer;
  const std::string text = GetLastErrorText();
  // Reserves one byte for the terminator; a buffer of size 1 receives an empty string.
  std::size_t n = std::min(text.size(), bufferSize - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}

int MessageBoxLastError() { return ShowPrompt(GetLastErrorText(), {}, MB_OK | MB_ICONSTOP); }

int MessageBoxResourceLastError(unsigned id) {
  // Read errno before anything else can change it.
  const std::string error = GetLastErrorText();
  return ShowPrompt(FormatText(LoadString(id), error), {}, MB_OK | MB_ICONSTOP);
}

}  // namespace ob
