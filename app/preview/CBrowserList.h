#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ob {

struct BrowserEntry {
  std::string name;
  std::string path;
};

// The browsers the preview can be opened in besides the embedded one: the well-known browsers
// found on this system and the ones the user added (profile section "Customized Browsers":
// Count, Name1/Path1 ...). Changes reach the profile when the list is saved or destroyed.
class CBrowserList {
 public:
  // Detects the well-known browsers on the PATH and loads the user's.
  CBrowserList();
  // For tests: the well-known browsers as given.
  explicit CBrowserList(std::vector<BrowserEntry> known);
  ~CBrowserList();
  CBrowserList(const CBrowserList&) = delete;
  CBrowserList& operator=(const CBrowserList&) = delete;

  int KnownCount() const { return static_cast<int>(known_.size()); }
  int CustomCount() const { return static_cast<int>(custom_.size()); }
  std::string GetKnownName(int index) const;
  std::string GetKnownPath(int index) const;
  std::string GetCustomName(int index) const;
  std::string GetCustomPath(int index) const;
  // The index of the user's entry of that name (case counts); -1 when none.
  int FindCustom(std::string_view name) const;

  // An empty name is refused with message 40001.
  bool AddCustom(const std::string& name, const std::string& path);
  bool EditCustom(int index, const std::string& path, const std::string& name);
  // Removes the first entry of that name; true whether or not one matched (false only for "").
  bool RemoveCustom(const std::string& name);

  void Load();
  void Save() const;

 private:
  std::vector<BrowserEntry> known_;
  std::vector<BrowserEntry> custom_;
  // Entries whose program was missing at load (a drive not mounted): not offered, but written back
  // after the others so they return once the program is there again.
  std::vector<BrowserEntry> absent_;
};

// Well-known browsers whose program lies in one of the PATH's folders, in a fixed order.
std::vector<BrowserEntry> DetectKnownBrowsers(std::string_view pathVariable);

// The browser list of the run: made on first use, deleted (and saved) at the end of the run.
CBrowserList* GetBrowserList();
void DeleteBrowserList();

// The Add/Edit Browser dialog's OK: false (after message 112) when another entry than `editedIndex`
// already has the name.
bool CheckBrowserName(const CBrowserList& list, const std::string& name, int editedIndex);

}  // namespace ob
