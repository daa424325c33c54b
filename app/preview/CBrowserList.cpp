/*
 * Keeps the external browsers a preview can be opened in: one list found by searching the PATH,
 * one kept in the user's profile. Construction detects and then loads; destruction saves, so edits
 * stay in memory until then or until Save is called. Loading splits the stored entries by whether
 * their program exists, and saving joins both groups again under fresh numbers. One shared
 * instance is made on demand; DeleteBrowserList ends it, and pointers obtained earlier are then
 * invalid.
 */
#include "app/preview/CBrowserList.h"

#include "controls/MessageBoxResource.h"
#include "platform/Profile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace ob {

namespace {
constexpr const char* kSection = "Customized Browsers";
constexpr unsigned kNameMissing = 40001, kNameExists = 112;

// The error_code overload reports an unreadable path as missing instead of throwing; symbolic
// links are followed.
bool ProgramExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::unique_ptr<CBrowserList> g_list;
}  // namespace

std::vector<BrowserEntry> DetectKnownBrowsers(std::string_view pathVariable) {
  static const BrowserEntry kKnown[] = {
      {"Firefox", "firefox"},         {"Firefox ESR", "firefox-esr"},  {"Chromium", "chromium"},
      {"Google Chrome", "google-chrome"}, {"Epiphany", "epiphany-browser"}, {"Falkon", "falkon"},
      {"Konqueror", "konqueror"},     {"Opera", "opera"},              {"Vivaldi", "vivaldi"},
  };
  std::vector<std::string> folders;
  std::size_t start = 0;
  // The last folder has no colon after it, so the end of the text stands in for one.
  // "/usr/bin::/bin" gives the folders at 0 and 10, drops the empty piece at 9, and ends with
  // start at 15, past the size of 14.
  while (start <= pathVariable.size()) {
    std::size_t colon = pathVariable.find(':', start);
    if (colon == std::string_view::npos) colon = pathVariable.size();
    if (colon > start) folders.emplace_back(pathVariable.substr(start, colon - start));
    start = colon + 1;
  }
  std::vector<BrowserEntry> found;
  for (const BrowserEntry& known : kKnown) {
    for (const std::string& folder : folders) {
      const std::string program = folder + "/" + known.path;
      if (ProgramExists(program) && ::access(program.c_str(), X_OK) == 0) {
        found.push_back({known.name, program});
        break;
      }
    }
  }
  return found;
}

// An unset PATH has to become "", since a string_view must not be built from a null pointer.
CBrowserList::CBrowserList() : CBrowserList(DetectKnownBrowsers(std::getenv("PATH") ? std::getenv("PATH") : "")) {}

// Replaces only the detection: the profile is still read here and written by the destructor.
CBrowserList::CBrowserList(std::vector<BrowserEntry> known) : known_(std::move(known)) { Load(); }

CBrowserList::~CBrowserList() { Save(); }

std::string CBrowserList::GetKnownName(int index) const {
  return index >= 0 && index < KnownCount() ? known_[index].name : std::string();
}
std::string CBrowserList::GetKnownPath(int index) const {
  return index >= 0 && index < KnownCount() ? known_[index].path : std::string();
}
std::string CBrowserList::GetCustomName(int index) const {
  return index >= 0 && index < CustomCount() ? custom_[index].name : std::string();
}
std::string CBrowserList::GetCustomPath(int index) const {
  return index >= 0 && index < CustomCount() ? custom_[index].path : std::string();
}

int CBrowserList::FindCustom(std::string_view name) const {
  for (int i = 0; i < CustomCount(); ++i)
    if (custom_[i].name == name) return i;
  return -1;
}

bool CBrowserList::AddCustom(const std::string& name, const std::string& path) {
  if (name.empty()) {
    MessageBoxResource(MB_OK, kNameMissing);
    return false;
  }
  custom_.push_back({name, path});
  return true;
}

// Path comes before name here, the reverse of AddCustom; both are strings, so swapped arguments
// still compile.
bool CBrowserList::EditCustom(int index, const std::string& path, const std::string& name) {
  if (name.empty()) {
    MessageBoxResource(MB_OK, kNameMissing);
    return false;
  }
  if (index < 0 || index >= CustomCount()) return false;
  custom_[index] = {name, path};
  return true;
}

bool CBrowserList::RemoveCustom(const std::string& name) {
  if (name.empty()) {
    MessageBoxResource(MB_OK, kNameMissing);
    return false;
  }
  const int index = FindCustom(name);
  if (index >= 0) custom_.erase(custom_.begin() + index);
  return true;
}

void CBrowserList::Load() {
  custom_.clear();
  absent_.clear();
  const int count = std::atoi(GetProfileString(kSection, "Count", "0").c_str());
  // Numbering starts at 1, and the cap of 10000 bounds the loop when the stored Count is absurdly
  // large.
  for (int i = 1; i <= count && i <= 10000; ++i) {
    BrowserEntry entry{GetProfileString(kSection, "Name" + std::to_string(i)),
                       GetProfileString(kSection, "Path" + std::to_string(i))};
    if (entry.name.empty() || entry.path.empty()) continue;
    (ProgramExists(entry.path) ? custom_ : absent_).push_back(std::move(entry));
  }
}

// Numbers run on across both groups: custom A, B and absent B, C are stored as A 1, B 2, C 3 with
// Count 3. Keys above Count left by a longer list do no harm, as Load stops at Count.
void CBrowserList::Save() const {
  int n = 0;
  for (const auto* group : {&custom_, &absent_}) {
    for (const BrowserEntry& entry : *group) {
      // A name the user gave again meanwhile wins over the absent entry of that name.
      if (group == &absent_ && FindCustom(entry.name) >= 0) continue;
      ++n;
      WriteProfileString(kSection, "Path" + std::to_string(n), entry.path);
      WriteProfileString(kSection, "Name" + std::to_string(n), entry.name);
    }
  }
  WriteProfileString(kSection, "Count", std::to_string(n));
}

CBrowserList* GetBrowserList() {
  if (!g_list) g_list = std::make_unique<CBrowserList>();
  return g_list.get();
}

void DeleteBrowserList() { g_list.reset(); }

// With -1 as editedIndex no entry is exempt, which suits a new entry. Case counts, as in
// FindCustom.
bool CheckBrowserName(const CBrowserList& list, const std::string& name, int editedIndex) {
  for (int i = 0; i < list.CustomCount(); ++i) {
    if (i != editedIndex && list.GetCustomName(i) == name) {
      MessageBoxResource(MB_OK, kNameExists);
      return false;
    }
  }
  return true;
}

}  // namespace ob
