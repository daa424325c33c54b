#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// The user's settings: sections of named values kept in one INI file. Section names keep their
// backslashes ("Windows\Main 8") and a section whose name continues another's after a backslash is
// its sub-section. Names compare without regard to ASCII case.
//
// Every change is written to disk at once and atomically. Other processes may change the file: a
// read or write after that sees their change. A file that cannot be read is never overwritten.
// Values round-trip exactly: a text with line breaks, outer blanks or a leading quote is stored
// quoted with backslash escapes.
class Profile {
 public:
  explicit Profile(std::string path);
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // The process's profile: the file named by $ORBALUNE_PROFILE, else
  // "$XDG_CONFIG_HOME/Quarnetix/Velmora Orbalune.ini" (XDG_CONFIG_HOME defaults to ~/.config).
  static Profile& Get();
  static std::string DefaultPath();

  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
  // Blanks, a sign and decimal digits; `defaultValue` when missing or without digits.
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
  bool Has(std::string_view section, std::string_view key) const;

  // False when the file cannot be written, or for a section or key that cannot be stored (an
  // empty key or section, '=' in a key, ']' or a line break in either).
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInt(std::string_view section, std::string_view key, int value);
  // True when the key is gone afterwards.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes the section and all its sub-sections. An empty name is refused: it never means the whole
  // profile. True when they are gone afterwards.
  bool DeleteSection(std::string_view section);

  // Whether settings written now would be kept: the file reads (or is missing) and a new one can be
  // put in its place. False for a path that is a folder, a link loop, a file too large or not ours
  // to replace, or a folder that cannot be written.
  bool CanKeepSettings();

  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  const std::string& path() const { return path_; }

 private:
  struct State;
  // Brings the cached text up to date with the file; false when it cannot be read.
  bool Refresh() const;
  template <typename Change>
  bool Modify(Change change);

  std::string path_;
  mutable std::mutex mutex_;
  std::unique_ptr<State> state_;
};

// Shorthands on Profile::Get().
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue = {});
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue);
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
bool WriteProfileInt(std::string_view section, std::string_view key, int value);

}  // namespace ob
