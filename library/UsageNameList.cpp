/*
 * Keeps a use count per lower-cased name in an INI file and orders name lists by it. Each
 * operation loads the file afresh, so no counts stay in memory between calls. A sort lends its
 * counts to LookUpUsage through counts_ while it runs.
 */
#include "library/UsageNameList.h"

#include "platform/IniFile.h"
#include "platform/PathUtil.h"

#include <climits>
#include <filesystem>
#include <system_error>

namespace ob {
namespace {

constexpr const char* kSection = "SelectedCount";

// Changes A to Z only, whatever the locale; other bytes pass through, so accented letters keep
// their case.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// The counts of the file's section. Read through the one INI parser of the program, so the sort and
// the keyed reads agree on a duplicate key (the first one counts).
std::map<std::string, int> ReadCounts(const IniFile& file) {
  std::map<std::string, int> counts;
  for (const std::string& key : file.Keys(kSection)) {
    std::string name = Lower(key);
    // Keys differing only in case share one entry, and the first one listed sets it.
    if (!counts.count(name)) counts[name] = file.GetInt(kSection, key, 0);
  }
  return counts;
}

// Halves every count in the loaded file but the name's own.
void HalveOthers(IniFile& file, const std::string& lowerName) {
  // Walks a separate map, so writing to the file does not disturb the loop. Division drops the
  // remainder: 5 becomes 2 and 1 becomes 0. Saving is left to the caller.
  for (const auto& [key, count] : ReadCounts(file))
    if (key != lowerName) file.SetInt(kSection, key, count / 2);
}

}  // namespace

std::string UsageFilePath() { return JoinPath(UserDataFolder(), "wittysort.dat"); }

void UsageNameList::SortByUsage(int direction, bool sortByUse) {
  if (!sortByUse) return;
  const std::string path = UsageFilePath();
  if (!FileExists(path)) return;
  IniFile file(path);
  std::map<std::string, int> counts;
  if (file.Load()) counts = ReadCounts(file);  // an unreadable file leaves every count at 0
  // Points at a local map, so it must be cleared again before this function returns.
  counts_ = &counts;

  const std::size_t n = names.size();
  // -1 marks a count not yet looked up. The cache is swapped along with the names, so both stay
  // aligned.
  std::vector<int> cache(n, -1);
  auto count = [&](std::size_t i) {
    if (cache[i] < 0) cache[i] = LookUpUsage(names[i]);
    return cache[i];
  };
  for (std::size_t pass = 0; pass < n; ++pass) {
    bool swapped = false;
    for (std::size_t j = 0; j + 1 < n - pass; ++j) {
      // Strict comparisons leave equal counts in place: 2, 5, 5 with direction 1 becomes 5, 5, 2
      // with the two fives in their old order. Any direction other than 1 sorts lowest first.
      const bool swap = direction == 1 ? count(j) < count(j + 1) : count(j + 1) < count(j);
      if (!swap) continue;
      std::swap(names[j], names[j + 1]);
      std::swap(cache[j], cache[j + 1]);
      swapped = true;
    }
    if (!swapped) break;
  }
  counts_ = nullptr;
}

int UsageNameList::LookUpUsage(const std::string& name) const {
  if (!counts_) return 0;
  auto it = counts_->find(Lower(name));
  return it == counts_->end() ? 0 : it->second;
}

bool CountUsage(const std::string& name) {
  const std::string key = Lower(name);
  const std::string path = UsageFilePath();
  std::error_code ec;
  std::filesystem::create_directories(UserDataFolder(), ec);
  IniFile file(path);
  if (!file.Load()) return false;
  int current = file.GetInt(kSection, key, 0);
  // Adding one to INT_MAX would overflow. Halving gives 1073741823, which is stored as 1073741824
  // after the increment.
  if (current == INT_MAX) {
    HalveOthers(file, key);
    current = INT_MAX / 2;
  }
  if (!file.SetInt(kSection, key, current + 1)) return false;
  return file.Save();
}

bool ForgetUsage(const std::string& name) {
  const std::string path = UsageFilePath();
  if (!FileExists(path)) return false;
  IniFile file(path);
  if (!file.Load()) return false;
  // A name without a count is still a success, and the file is then not written.
  if (file.RemoveKey(kSection, Lower(name))) return file.Save();
  return true;
}

bool HalveUsageCounts(const std::string& name) {
  const std::string path = UsageFilePath();
  if (!FileExists(path)) return false;
  IniFile file(path);
  if (!file.Load()) return false;
  // When the name has no count of its own, every entry is halved.
  HalveOthers(file, Lower(name));
  return file.Save();
}

}  // namespace ob
