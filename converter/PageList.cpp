#include "converter/PageList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace ob {
namespace {

std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void Scan(const fs::path& folder, const std::set<std::string>& extensions, bool recursive,
          const std::function<void(const std::string&)>& found, std::set<std::pair<dev_t, ino_t>>& visited) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !visited.insert({st.st_dev, st.st_ino}).second) return;
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const fs::directory_entry& entry : entries) {
    std::error_code typeError;
    if (entry.is_directory(typeError)) {
      if (recursive) Scan(entry.path(), extensions, recursive, found, visited);
    } else if (entry.is_regular_file(typeError)) {
      const std::string path = entry.path().string();
      if (MatchesExtension(path, extensions)) found(path);
    }
  }
}

}  // namespace

bool PageList::Contains(const std::string& path) const {
  const std::string normal = Normal(path);
  return std::any_of(entries_.begin(), entries_.end(), [&](const PageEntry& e) {
    return Normal(e.path) == normal || SameFile(e.path, path);
  });
}

bool PageList::Add(const std::string& path) {
  if (path.empty() || Contains(path)) return false;
  entries_.push_back({path, 0});
  return true;
}

void PageList::RemoveAt(std::size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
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
  stored = std::string(Trim(filter));
  return !ParseExtensionSet(stored).empty();
}

bool MatchesExtension(std::string_view path, const std::set<std::string>& extensions) {
  if (extensions.empty()) return true;
  for (const std::string& ext : extensions) {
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
                const std::function<void(const std::string&)>& found) {
  std::set<std::pair<dev_t, ino_t>> visited;
  Scan(fs::path(folder), extensions, recursive, found, visited);
}

}  // namespace ob
