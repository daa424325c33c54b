/*
 * Keeps an ordered list of pages free of duplicates and finds candidate files in folders by their
 * endings. Each page is held in three parallel vectors (entry, pointer to its normal path, file
 * identity), and two hash sets answer whether a path or file is already listed. Add and RemoveAt
 * must change all five together, or later indexes and duplicate checks no longer agree. The free
 * functions below turn a filter text into a set of endings and walk a folder with it, handing each
 * match to a callback.
 */
#include "converter/PageList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace ob {
namespace {

// The path without "." and ".." parts and doubled slashes. Paths a folder scan makes are normal
// already, and are taken as they stand.
std::string Normal(const std::string& path) {
  // Decides whether the path can be returned unchanged. "a/.git/b" stays plain because the part
  // starting with a dot is 4 long, while "a/./b" (length 1) and "a/.." (length 2, second dot) do
  // not. An empty path or one ending in a slash also takes the slower way.
  bool plain = !path.empty() && path.back() != '/';
  for (std::size_t i = 0; plain && i < path.size(); ++i) {
    if (path[i] != '.' || (i > 0 && path[i - 1] != '/')) continue;
    const std::size_t end = path.find('/', i);
    const std::size_t length = (end == std::string::npos ? path.size() : end) - i;
    plain = length > 2 || (length == 2 && path[i + 1] != '.');
  }
  plain = plain && path.find("//") == std::string::npos;
  return plain ? path : fs::path(path).lexically_normal().string();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void Scan(const fs::path& folder, const std::set<std::string>& extensions, bool recursive,
          const std::function<void(const std::string&)>& found, const std::function<bool()>& stop,
          std::set<std::pair<dev_t, ino_t>>& visited) {
  struct stat st {};
  // stat follows symbolic links, so a linked folder yields the identity of its target. Recording
  // it before the descent is what ends a loop.
  if (::stat(folder.c_str(), &st) != 0 || !visited.insert({st.st_dev, st.st_ino}).second) return;
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  // One folder's entries differ in their names only, so the names' bytes give the path order.
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().native() < b.path().native();
  });
  for (const fs::directory_entry& entry : entries) {
    if (stop && stop()) return;
    std::error_code typeError;
    // With an error code these tests return false instead of throwing, so a dangling link is
    // neither folder nor file and is passed over.
    if (entry.is_directory(typeError)) {
      if (recursive) Scan(entry.path(), extensions, recursive, found, stop, visited);
    } else if (entry.is_regular_file(typeError)) {
      const std::string path = entry.path().string();
      if (MatchesExtension(path, extensions)) found(path);
    }
  }
}

}  // namespace

bool PageList::Identify(const std::string& path, FileId& id) {
  struct stat st {};
  // Symbolic and hard links to one file give the same device and inode here. On failure `id` is
  // left as it was.
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

bool PageList::Contains(const std::string& path) const {
  if (normalSet_.count(Normal(path))) return true;
  FileId id;
  return Identify(path, id) && idSet_.count(id);
}

bool PageList::Add(const std::string& path) {
  if (path.empty()) return false;
  std::string normal = Normal(path);
  if (normalSet_.count(normal)) return false;
  FileId id;
  const bool exists = Identify(path, id);
  // A path that names nothing yet can only be compared by its text, so it passes this test.
  if (exists && idSet_.count(id)) return false;
  entries_.push_back({path, 0});
  // Elements of an unordered_set stay at their address when it rehashes, so the stored pointer
  // holds until that element is erased.
  normals_.push_back(&*normalSet_.insert(std::move(normal)).first);
  if (exists) idSet_.insert(id);
  ids_.emplace_back(exists, id);
  return true;
}

void PageList::RemoveAt(std::size_t index) {
  if (index >= entries_.size()) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  // The set entry goes first, while the pointer to its text is still valid; the pointer itself is
  // dropped just below.
  normalSet_.erase(normalSet_.find(*normals_[index]));
  if (ids_[index].first) idSet_.erase(ids_[index].second);
  entries_.erase(entries_.begin() + at);
  normals_.erase(normals_.begin() + at);
  ids_.erase(ids_.begin() + at);
}

void PageList::Clear() {
  entries_.clear();
  normals_.clear();
  ids_.clear();
  normalSet_.clear();
  idSet_.clear();
}

std::vector<std::string> PageList::PathsWithResult(int mask) const {
  std::vector<std::string> out;
  for (const PageEntry& e : entries_) {
    if (e.code & mask) out.push_back(e.path);
  }
  return out;
}

std::string DuplicateListText(const std::vector<std::string>& duplicates) {
  std::string text;
  for (std::size_t i = 0; i < duplicates.size(); ++i) {
    // Reached only when a ninth path exists, so a list of exactly eight gets no closing line.
    if (i == 8) {
      text += "\r\n  more...";
      break;
    }
    text += "\r\n  " + duplicates[i];
  }
  return text;
}

std::set<std::string> ParseExtensionSet(std::string_view filter) {
  std::set<std::string> out;
  std::size_t from = 0;
  // The bound is inclusive so that a text ending in a semicolon is handled too: for "htm;" the
  // second round starts at 4, the size, finds an empty part and moves on to 5, which ends the
  // loop.
  while (from <= filter.size()) {
    std::size_t semi = filter.find(';', from);
    if (semi == std::string_view::npos) semi = filter.size();
    const std::string_view part = Trim(filter.substr(from, semi - from));
    if (!part.empty()) out.emplace(part);
    from = semi + 1;
  }
  return out;
}

bool NormaliseFilterText(std::string_view filter, std::string& stored) {
  // `stored` is written even when the answer is false, as for ";;".
  stored = std::string(Trim(filter));
  return !ParseExtensionSet(stored).empty();
}

bool MatchesExtension(std::string_view path, const std::set<std::string>& extensions) {
  if (extensions.empty()) return true;
  for (const std::string& ext : extensions) {
    // Skipping longer endings keeps the subtraction below from wrapping around. For "a.HTM" and
    // "htm" the tail is "HTM" and matches; for "a.html" it is "tml" and does not.
    if (ext.size() > path.size()) continue;
    const std::string_view tail = path.substr(path.size() - ext.size());
    if (std::equal(tail.begin(), tail.end(), ext.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
  }
  return false;
}

void ScanFolder(const std::string& folder, const std::set<std::string>& extensions, bool recursive,
                const std::function<void(const std::string&)>& found, const std::function<bool()>& stop) {
  // Lives for one call, so a later scan of the same folder starts afresh.
  std::set<std::pair<dev_t, ino_t>> visited;
  Scan(fs::path(folder), extensions, recursive, found, stop, visited);
}

}  // namespace ob
