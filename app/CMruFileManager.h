#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ob {

// One list of recently used files, kept in a profile section as keys "File1" (newest) onwards.
class RecentFileList {
 public:
  using Accept = std::function<bool(const std::string& path)>;
  RecentFileList(int firstId, std::string section, std::string entryFormat, Accept accept, int size,
                 int displayLength);

  void ReadList();
  // Writes the list as the profile holds it now with this list's own additions and removals made
  // to it again, in their order: another designer that closed meanwhile keeps its entries.
  void WriteList();
  // Newest first; an equal path already in the list moves to the top; at most size entries.
  void Add(const std::string& path);
  void Remove(int index);

  // The menu text of an entry: "&1 name" with the path shortened to the display length.
  std::string MenuText(int index) const;

  int firstId() const { return firstId_; }
  int size() const { return size_; }
  const std::vector<std::string>& entries() const { return entries_; }
  bool Accepts(const std::string& path) const { return !accept_ || accept_(path); }

 private:
  int firstId_;
  std::string section_;
  std::string entryFormat_;
  Accept accept_;
  int size_;
  int displayLength_;
  std::vector<std::string> entries_;
  // What this list did since it was read or written: a path added (true) or removed (false).
  std::vector<std::pair<bool, std::string>> changes_;
};

// Shortens a path to at most maxLength characters, keeping the file name and as much of the start
// of its folder as fits, with "..." in between.
std::string AbbreviatePath(const std::string& path, int maxLength);

// The designer's recent files: the lists, and the commands in their id ranges.
class CMruFileManager {
 public:
  // open: the owner's open-document operation.
  explicit CMruFileManager(std::function<bool(const std::string&)> open);
  // Each list is written to the profile.
  ~CMruFileManager();

  RecentFileList* AddList(int firstId, const std::string& section, const std::string& entryFormat,
                          RecentFileList::Accept accept, int size, bool skipRead, int firstPosition = 0);
  RecentFileList* FindList(int id) const;
  // Makes the path absolute and puts it in the first list that accepts it.
  bool AddFile(const std::string& path);

  // A command in some list's range: opens the entry, or reports a missing file (51021) and drops it.
  // False when the id belongs to no list or the open failed.
  bool OnCommand(int id);
  // Writes every list now (the frame also does at its end).
  void Save();

 private:
  std::function<bool(const std::string&)> open_;
  std::vector<std::unique_ptr<RecentFileList>> lists_;
};

}  // namespace ob
