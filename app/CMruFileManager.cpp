/*
 * Keeps lists of recently used files in the profile and opens their entries from menu commands.
 * Each list works on a copy in memory and logs its own additions and removals; writing reads the
 * profile afresh and replays that log on it, so several running designers can share one section.
 * The manager hands a file to the first list that accepts it and turns a command id into a list
 * and an index.
 */
#include "app/CMruFileManager.h"

#include "controls/FormatText.h"
#include "controls/MessageBoxResource.h"
#include "platform/Profile.h"

#include <filesystem>

namespace ob {

namespace {
constexpr unsigned kFileMissing = 51021;

// Folds "." and ".." so that one file gives one entry: "/a/b/../c.pgt" becomes "/a/c.pgt". Links
// are not resolved, and on an error the path stays as given.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}
}  // namespace

RecentFileList::RecentFileList(int firstId, std::string section, std::string entryFormat, Accept accept,
                               int size, int displayLength)
    : firstId_(firstId), section_(std::move(section)), entryFormat_(std::move(entryFormat)),
      accept_(std::move(accept)), size_(size), displayLength_(displayLength) {}

namespace {
// Erasing first keeps paths unique. With size 3, adding c to {a, b, c} gives {c, a, b}, and adding
// d to {a, b, c} gives {d, a, b}.
void AddNewest(std::vector<std::string>& entries, const std::string& path, int size) {
  std::erase(entries, path);
  entries.insert(entries.begin(), path);
  if (static_cast<int>(entries.size()) > size) entries.resize(size);
}
}  // namespace

void RecentFileList::ReadList() {
  entries_.clear();
  changes_.clear();
  for (int i = 0; i < size_; ++i) {
    // Empty or absent keys are skipped, so gaps close up: values at 1 and 3 become entries 0 and
    // 1.
    std::string value = GetProfileString(section_, FormatText(entryFormat_, i + 1));
    if (!value.empty()) entries_.push_back(value);
  }
}

void RecentFileList::WriteList() {
  // Taken out first, because ReadList clears changes_. If the profile now holds {x, a} and this
  // list added b, the result is {b, x, a}.
  std::vector<std::pair<bool, std::string>> changes = std::move(changes_);
  ReadList();
  for (const auto& [added, path] : changes) {
    if (added) AddNewest(entries_, path, size_);
    else std::erase(entries_, path);
  }
  Profile& profile = Profile::Get();
  for (int i = 0; i < size_; ++i) {
    const std::string key = FormatText(entryFormat_, i + 1);
    if (i < static_cast<int>(entries_.size())) {
      profile.WriteString(section_, key, entries_[i]);
    } else if (profile.Has(section_, key)) {
      profile.DeleteKey(section_, key);
    }
  }
}

void RecentFileList::Add(const std::string& path) {
  if (path.empty() || size_ <= 0) return;
  AddNewest(entries_, path, size_);
  changes_.emplace_back(true, path);
}

void RecentFileList::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  // Logged before the erase, after which this index would name the next entry.
  changes_.emplace_back(false, entries_[index]);
  entries_.erase(entries_.begin() + index);
}

std::string RecentFileList::MenuText(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
  std::string name = AbbreviatePath(entries_[index], displayLength_);
  // An ampersand in a path is shown, not taken as an accelerator.
  std::string escaped;
  for (char c : name) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  // Only the first nine entries get a digit as accelerator; index 9 gives "10 " without one.
  return (index < 9 ? "&" + std::to_string(index + 1) : std::to_string(index + 1)) + " " + escaped;
}

std::string AbbreviatePath(const std::string& path, int maxLength) {
  if (maxLength <= 0 || static_cast<int>(path.size()) <= maxLength) return path;
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  // The 3 is the length of "...". For "/home/u/pages/menu.pgt" and a limit of 16, room is 16 - 8 -
  // 3 = 5, which gives "/home...menu.pgt".
  const int room = maxLength - static_cast<int>(name.size()) - 3;
  // With no room for any of the folder, the name stands alone, cut at the limit if it is longer.
  if (room <= 0 || folder.empty()) return name.size() <= static_cast<std::size_t>(maxLength) ? name : name.substr(0, maxLength);
  return folder.substr(0, room) + "..." + name;
}

CMruFileManager::CMruFileManager(std::function<bool(const std::string&)> open) : open_(std::move(open)) {}

CMruFileManager::~CMruFileManager() { Save(); }

RecentFileList* CMruFileManager::AddList(int firstId, const std::string& section, const std::string& entryFormat,
                                         RecentFileList::Accept accept, int size, bool skipRead, int) {
  auto list = std::make_unique<RecentFileList>(firstId, section, entryFormat, std::move(accept), size, 30);
  if (!skipRead) list->ReadList();
  // Lists are held by pointer, so the address returned here stays good when the vector grows.
  lists_.push_back(std::move(list));
  return lists_.back().get();
}

RecentFileList* CMruFileManager::FindList(int id) const {
  // A list with first id 100 and size 4 owns 100 to 103, whether or not all four are filled. If
  // ranges overlap, the list added first wins.
  for (const auto& list : lists_)
    if (id >= list->firstId() && id < list->firstId() + list->size()) return list.get();
  return nullptr;
}

bool CMruFileManager::AddFile(const std::string& path) {
  const std::string full = AbsolutePath(path);
  for (const auto& list : lists_) {
    // A list without an accept function takes every path, so it must be added after the more
    // particular ones.
    if (list->Accepts(full)) {
      list->Add(full);
      return true;
    }
  }
  return false;
}

bool CMruFileManager::OnCommand(int id) {
  RecentFileList* list = FindList(id);
  if (!list) return false;
  const int index = id - list->firstId();
  if (index >= static_cast<int>(list->entries().size())) return false;
  // A copy, because opening the file may reorder the entries and Remove erases this one.
  const std::string path = list->entries()[index];
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return open_ && open_(path);
  MessageBoxResource(MB_OK | MB_ICONWARNING, kFileMissing, path);
  list->Remove(index);
  return false;
}

void CMruFileManager::Save() {
  // May run more than once: writing empties the change log, so the next call only reads the
  // profile's entries and writes them back.
  for (const auto& list : lists_) list->WriteList();
}

}  // namespace ob
