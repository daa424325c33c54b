#pragma once

#include <map>
#include <string>
#include <vector>

namespace ob {

// Use counts of library entries, kept in "wittysort.dat" in the user data folder (section
// "SelectedCount", key = the entry name lower-cased, value = the count). Lists put the most used
// entries first.
class UsageNameList {
 public:
  std::vector<std::string> names;

  // Reorders `names` by count: direction 1 puts the highest count first, 0 the lowest first. Equal
  // counts keep their order. Nothing happens unless `sortByUse` (the document's "WittySort") is set
  // and the file exists.
  void SortByUsage(int direction, bool sortByUse);

  // The count of a name in the counts read by the running sort (0 when absent or outside a sort).
  int LookUpUsage(const std::string& name) const;

 private:
  std::map<std::string, int>* counts_ = nullptr;
};

// Path of the counts file.
std::string UsageFilePath();
// Adds one to the name's count, creating the file when missing. At the largest count every other
// count is halved first and this one restarts from half the range. False when nothing was written.
bool CountUsage(const std::string& name);
// Removes the name's count; false when the file does not exist.
bool ForgetUsage(const std::string& name);
// Halves every count except the name's own; false when the file does not exist.
bool HalveUsageCounts(const std::string& name);

}  // namespace ob
