/*
 * Checks by its scheme whether an address is HTTP, with at least one character required after it.
 */
#include "app/HttpFetcher.h"

#include <cctype>

namespace ob {

namespace {
// The prefix must be lower case, since only the text is lowered.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return text.size() > i;  // a host must follow
}
}  // namespace

bool IsHttpAddress(const std::string& url, bool allowHttps) {
  return StartsWithNoCase(url, "http://") || (allowHttps && StartsWithNoCase(url, "https://"));
}

}  // namespace ob
