/*
 * Reads and writes one ini file whose path is fixed at construction from the application name. The
 * object holds nothing but that path, so each Get and Set names the file anew.
 */
#include "addin/AddinSettings.h"

#include "platform/IniFile.h"
#include "platform/PathUtil.h"

#include <cstdlib>
#include <filesystem>

namespace ob::addin {

namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

AddinSettings::AddinSettings(std::string applicationName)
    : path_(UserConfigFolder() + "/Quarnetix/Add-ins/" + applicationName + ".ini") {}

std::string AddinSettings::Get(std::string_view section, std::string_view key, std::string_view fallback) const {
  return GetIniString(path_, section, key, fallback);
}

// " TRUE " and "-1" give true, "0" gives false, and "yes" gives false with `ok` cleared.
bool ParseSettingBool(std::string_view raw, bool& ok) {
  const std::string text = Trimmed(raw);
  ok = true;
  std::string lower;
  for (char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  if (lower == "true") return true;
  if (lower == "false") return false;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // strtod stops at once on empty text and leaves end at the NUL, so emptiness needs its own test;
  // *end catches leftovers as in "1x".
  if (text.empty() || *end != '\0') {
    ok = false;
    return false;
  }
  return number != 0;
}

bool AddinSettings::GetBool(std::string_view section, std::string_view key, bool fallback) const {
  bool ok = false;
  // An absent key reads as empty text, which does not parse and so leads to the caller's fallback.
  const std::string text = Get(section, key, {});
  const bool value = ParseSettingBool(text, ok);
  return ok ? value : fallback;
}

bool AddinSettings::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  return WriteIniString(path_, section, key, value);
}

}  // namespace ob::addin
