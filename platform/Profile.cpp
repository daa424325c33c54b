/*
 * Keeps a cached copy of one INI file and answers every lookup from it. Reads take the object's
 * mutex, call Refresh to pick up changes on disk and then look in the cached document. Writes and
 * deletes go through Modify, which edits a copy, saves it atomically and makes it the new cache
 * once the save has worked. Values are encoded on the way in and decoded on the way out, so the
 * document itself holds the stored form. The free functions at the end forward to the process-wide
 * object from Get.
 */
#include "platform/Profile.h"

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <sys/stat.h>

namespace ob {

namespace fs = std::filesystem;

namespace {

// Inner tabs, quotes and backslashes do not call for quoting: C:\new is stored as it is and comes
// back unchanged, because DecodeValue undoes escapes in quoted text only. A leading quote does, or
// a value that is itself "a" in quotes would lose them when read.
bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return value.find_first_of("\r\n") != std::string_view::npos || blank(value.front()) || blank(value.back()) ||
         value.front() == '"';
}

// A value of one blank followed by a"b is stored as " a\"b". Backslashes are doubled here so that
// DecodeValue can tell them from the escapes.
std::string EncodeValue(std::string_view value) {
  if (!NeedsQuotes(value)) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string DecodeValue(std::string_view stored) {
  // Text without a quote at both ends is returned as it stands. The size check covers a lone
  // quote, which is both front and back and would make size() - 2 wrap around.
  if (stored.size() < 2 || stored.front() != '"' || stored.back() != '"') return std::string(stored);
  std::string_view inner = stored.substr(1, stored.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    // A backslash that ends the inner text has nothing to escape and is kept.
    if (inner[i] == '\\' && i + 1 < inner.size()) {
      char n = inner[++i];
      switch (n) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        default: out += n;  // \\ and \" and anything else: the character itself
      }
    } else {
      out += inner[i];
    }
  }
  return out;
}

bool IsBlankName(std::string_view name) { return name.find_first_not_of(" \t") == std::string_view::npos; }

// A sub-section continues the name after a backslash.
bool IsSameOrSubSection(std::string_view name, std::string_view section) {
  auto trim = [](std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::string_view();
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
  };
  name = trim(name);
  section = trim(section);
  if (IniNamesEqual(name, section)) return true;
  // With section Windows, the name Windows\Main 8 has a backslash at index 7 and the same first 7
  // characters, so it belongs; Windows2 fails on the backslash. The length test comes first to
  // keep the index in range.
  return name.size() > section.size() && name[section.size()] == '\\' &&
         IniNamesEqual(name.substr(0, section.size()), section);
}

}  // namespace

struct Profile::State : IniFileSnapshot {};

Profile::Profile(std::string path) : path_(std::move(path)), state_(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
Profile::~Profile() = default;

std::string Profile::DefaultPath() {
  // A variable that is set but empty counts as unset, here and for the two below.
  if (const char* named = std::getenv("ORBALUNE_PROFILE"); named && *named) return named;
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    config = fs::path(home && *home ? home : "/tmp") / ".config";
  }
  return (config / "Quarnetix" / "Velmora Orbalune.ini").string();
}

Profile& Profile::Get() {
  // One object per file for the life of the process, so a reference handed out stays valid even if
  // a test points the environment at another file. Never destroyed: option objects still alive at
  // exit write their values from static destructors, which may run after this function's statics.
  // Every write reaches the file at once, so nothing is lost by not destroying them.
  static std::mutex& mutex = *new std::mutex;
  static auto& profiles = *new std::map<std::string, std::unique_ptr<Profile>>;
  std::lock_guard lock(mutex);
  std::string path = DefaultPath();
  // Lookup and creation happen under one lock, so two threads asking for a new path get the same
  // object. The key is the path's text: two spellings of one file give two objects.
  auto& slot = profiles[path];
  if (!slot) slot = std::make_unique<Profile>(path);
  return *slot;
}

// The caller must hold mutex_, since this updates the shared state even though it is const.
bool Profile::Refresh() const { return state_->Refresh(path_); }

template <typename Change>
bool Profile::Modify(Change change) {
  std::lock_guard lock(mutex_);
  // Refreshing before the edit keeps what another process has written since the last call; if the
  // file cannot be read, nothing is written.
  if (!Refresh()) return false;
  // The change works on a copy, so a refused change or a failed save leaves the cached document as
  // it was.
  IniDocument edited = state_->doc;
  bool changed = false;
  if (!change(edited, changed)) return false;
  // An edit that alters nothing succeeds without touching the disk.
  if (!changed) return true;
  std::error_code ec;
  fs::path folder = fs::path(path_).parent_path();
  // The error code keeps this from throwing; a folder that could not be made shows up as a failed
  // write below.
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (!WriteFileAtomically(path_, EncodeIniFileText(state_->file, edited.Serialize()))) {
    state_->loaded = false;
    return false;
  }
  state_->doc = std::move(edited);
  state_->file.exists = true;
  // The stamp has to be taken again after the save, or it would still describe the file that was
  // just replaced.
  if (!StampIniFile(path_, state_->stamp)) state_->loaded = false;
  return true;
}

std::string Profile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  // The result is not checked: when the file cannot be read, the lookup goes on in whatever
  // document the state holds.
  Refresh();
  const std::string* value = state_->doc.Find(section, key);
  return value ? DecodeValue(*value) : std::string(defaultValue);
}

int Profile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  Refresh();
  const std::string* value = state_->doc.Find(section, key);
  return value ? ParseIniInt(DecodeValue(*value), defaultValue) : defaultValue;
}

bool Profile::Has(std::string_view section, std::string_view key) const {
  std::lock_guard lock(mutex_);
  Refresh();
  return state_->doc.Find(section, key) != nullptr;
}

bool Profile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (IsBlankName(section)) return false;
  std::string stored = EncodeValue(value);
  return Modify([&](IniDocument& doc, bool& changed) {
    const std::string* old = doc.Find(section, key);
    // Stored forms are compared, so writing a value that is already there returns true without a
    // save.
    if (old && *old == stored) return true;
    changed = true;
    // If Set refuses the section or key, its false passes through Modify, which then drops the
    // edited copy.
    return doc.Set(section, key, stored);
  });
}

bool Profile::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool Profile::DeleteKey(std::string_view section, std::string_view key) {
  return Modify([&](IniDocument& doc, bool& changed) {
    // A key that was not there leaves changed false, so Modify returns true and saves nothing.
    changed = doc.RemoveKey(section, key);
    return true;
  });
}

bool Profile::DeleteSection(std::string_view section) {
  if (IsBlankName(section)) return false;
  return Modify([&](IniDocument& doc, bool& changed) {
    for (const std::string& name : doc.Sections()) {
      // RemoveSection must stand before the ||: the other way round, the first removal would
      // short-circuit the rest and leave later sub-sections in place.
      if (IsSameOrSubSection(name, section)) changed = doc.RemoveSection(name) || changed;
    }
    return true;
  });
}

// Like a save, this creates a missing folder, so a call can leave an empty folder behind even when
// no setting is written later.
bool Profile::CanKeepSettings() {
  std::lock_guard lock(mutex_);
  if (!Refresh()) return false;
  std::error_code ec;
  const fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  // The same steps as a save, short of replacing the file.
  AtomicFile probe;
  if (!probe.Open(path_)) return false;
  probe.Discard();
  return true;
}

std::vector<std::string> Profile::Sections() const {
  std::lock_guard lock(mutex_);
  Refresh();
  return state_->doc.Sections();
}

std::vector<std::string> Profile::Keys(std::string_view section) const {
  std::lock_guard lock(mutex_);
  Refresh();
  return state_->doc.Keys(section);
}

// Get works out the path on each call, so a changed environment takes effect from the next call
// on.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue) {
  return Profile::Get().GetString(section, key, defaultValue);
}

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) {
  return Profile::Get().GetInt(section, key, defaultValue);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  return Profile::Get().WriteString(section, key, value);
}

bool WriteProfileInt(std::string_view section, std::string_view key, int value) {
  return Profile::Get().WriteInt(section, key, value);
}

}  // namespace ob
