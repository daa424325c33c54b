#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_set>
#include <vector>

namespace ob {

// One page of the converter's list: its path and the result of its conversion (0 before the run).
struct PageEntry {
  std::string path;
  int code = 0;
};

// The pages the user chose to convert, in the order added.
class PageList {
 public:
  // Appends the page unless the list holds it already (the same path, or another path of the same
  // file); false for a duplicate. Both questions are looked up, so adding a folder of many pages
  // takes time in proportion to their number.
  bool Add(const std::string& path);
  bool Contains(const std::string& path) const;
  void RemoveAt(std::size_t index);
  void Clear();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  PageEntry& operator[](std::size_t i) { return entries_[i]; }
  const PageEntry& operator[](std::size_t i) const { return entries_[i]; }
  const std::vector<PageEntry>& entries() const { return entries_; }

  // The paths of the processed pages whose result has a bit in `mask`, in list order.
  std::vector<std::string> PathsWithResult(int mask) const;

 private:
  // The file a path names (device and inode), when it exists.
  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
  };
  struct FileIdHash {
    std::size_t operator()(const FileId& id) const {
      return std::hash<unsigned long long>()(static_cast<unsigned long long>(id.inode) * 1000003u ^ id.device);
    }
  };
  static bool Identify(const std::string& path, FileId& id);

  std::vector<PageEntry> entries_;
  // For each entry, in the same order: its path made normal (in normalSet_), and its file when it
  // existed when added.
  std::vector<const std::string*> normals_;
  std::vector<std::pair<bool, FileId>> ids_;
  std::unordered_set<std::string> normalSet_;
  std::unordered_set<FileId, FileIdHash> idSet_;
};

// The text listing refused duplicates for message 201: the first eight paths, each on a line of its
// own indented by two blanks, then one line "  more..." when there were more.
std::string DuplicateListText(const std::vector<std::string>& duplicates);

// Extensions of a filter text ("htm; html;;asp"): split at semicolons, blanks trimmed, empty parts
// dropped; sorted and without duplicates.
std::set<std::string> ParseExtensionSet(std::string_view filter);

// The filter text as stored (blanks trimmed from both ends); false when it lists no extension.
bool NormaliseFilterText(std::string_view filter, std::string& stored);

// True when the path's last bytes equal one of the extensions, without regard to ASCII case (an
// empty set accepts every file).
bool MatchesExtension(std::string_view path, const std::set<std::string>& extensions);

// Calls `found` for every file of the folder that the extensions accept, in name order, going
// depth first into sub-folders when `recursive` is set. A folder reached again through a symbolic
// link is not scanned twice, so link loops end. The scan ends early once `stop` (when given) says so.
void ScanFolder(const std::string& folder, const std::set<std::string>& extensions, bool recursive,
                const std::function<void(const std::string&)>& found, const std::function<bool()>& stop = {});

}  // namespace ob
