#pragma once

#include <string>
#include <string_view>

namespace ob::addin {

// The per-user settings store of one add-in build: texts under an application name, section and
// key, kept in "<config>/Quarnetix/Add-ins/<application>.ini" ($XDG_CONFIG_HOME or ~/.config).
class AddinSettings {
 public:
  explicit AddinSettings(std::string applicationName);

  const std::string& path() const { return path_; }
  // The stored text; `fallback` when there is none.
  std::string Get(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A Boolean as the platform's standard text ("True"/"False") or a number; `fallback` when absent
  // or unreadable.
  bool GetBool(std::string_view section, std::string_view key, bool fallback) const;
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  static std::string BoolText(bool value) { return value ? "True" : "False"; }

 private:
  std::string path_;
};

// The Boolean a stored text stands for: "True"/"False" in any case, or a number (0 is false);
// false in `ok` when the text is neither.
bool ParseSettingBool(std::string_view text, bool& ok);

}  // namespace ob::addin
