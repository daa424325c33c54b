/*
 * Finds the folders of a library and the files in them. LibraryFolders joins a subfolder to the
 * install, user and shared roots; CollectLibraryFiles takes such a list, gathers the matches of
 * each folder through ListLibraryFiles and hands them to UsageNameList for sorting. Nothing is
 * cached, so a new call reads the folders again.
 */
#include "library/LibraryFolders.h"

#include "controls/FileFunctions.h"
#include "library/UsageNameList.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ob {
namespace {

// The last character is kept, so a root such as "/" does not turn into an empty path.
std::string NoTrailing(std::string path) {
  while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
  return path;
}

// Compares from the back. The size test must come first, because std::equal reads as many
// characters of the name as the tail has.
bool EndsWithNoCase(const std::string& name, const std::string& tail) {
  if (tail.size() > name.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), name.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

// The order is install, user, shared, and an empty root adds nothing. The user folder is left out
// when its text equals the install folder's or IsSameFile matches them; the shared one is compared
// by text alone.
std::vector<std::string> LibraryFolders(const std::string& installFolder, const std::string& userFolder,
                                        const std::string& sharedFolder, const std::string& sub) {
  std::vector<std::string> folders;
  const std::string install = JoinPath(NoTrailing(installFolder), sub);
  const std::string user = JoinPath(NoTrailing(userFolder), sub);
  if (!installFolder.empty()) folders.push_back(install);
  const bool sameAsInstall = !installFolder.empty() && (install == user || IsSameFile(install, user));
  if (!userFolder.empty() && !sameAsInstall) folders.push_back(user);
  if (!sharedFolder.empty()) {
    const std::string shared = JoinPath(NoTrailing(sharedFolder), sub);
    if (std::find(folders.begin(), folders.end(), shared) == folders.end()) folders.push_back(shared);
  }
  return folders;
}

std::vector<std::string> LibraryFolders(const std::string& sub) {
  return LibraryFolders(App().GetInstallFolder(), UserDataFolder(), SharedDataFolder(), sub);
}

std::string LibraryInstallFolder(const std::string& sub) { return JoinPath(NoTrailing(App().GetInstallFolder()), sub); }

std::string LibraryUserFolder(const std::string& sub) { return JoinPath(NoTrailing(UserDataFolder()), sub); }

std::vector<std::string> ListLibraryFiles(const std::string& folder, const std::vector<std::string>& patterns) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // Uses an error code of its own, so an entry whose type cannot be read is skipped and the walk
    // goes on; an error in `ec` ends it, and a folder that cannot be opened gives an empty list.
    if (!it->is_regular_file(typeError)) continue;
    names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  // Marks the files already listed, so one that fits two patterns appears once, under the first.
  // With *.png before *.gif, the files a.gif, b.PNG and c.png come out as b.PNG, c.png, a.gif.
  std::vector<bool> taken(names.size(), false);
  for (const std::string& pattern : patterns) {
    // Only the "*.ext" and "*" forms occur in the libraries.
    const std::string tail = pattern.size() > 1 && pattern[0] == '*' ? pattern.substr(1) : pattern;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (taken[i]) continue;
      if (tail == ".*" || tail.empty() || EndsWithNoCase(names[i], tail)) {
        taken[i] = true;
        paths.push_back(JoinPath(folder, names[i]));
      }
    }
  }
  return paths;
}

std::vector<std::string> CollectLibraryFiles(const std::vector<std::string>& folders,
                                             const std::vector<std::string>& patterns, bool sortByUse) {
  UsageNameList list;
  for (const std::string& folder : folders) {
    // The list holds full paths, in folder order and then pattern order, until it is sorted below.
    for (std::string& path : ListLibraryFiles(folder, patterns)) list.names.push_back(std::move(path));
  }
  list.SortByUsage(1, sortByUse);
  return list.names;
}

// Accepts LF and CR LF line ends and drops blank lines: "a", an empty line and "b" give two parts.
// The last part needs no line end, and an empty text gives no parts.
std::vector<std::string> SplitAtLineFeeds(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    if (!part.empty() && part.back() == '\r') part.pop_back();
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

}  // namespace ob
