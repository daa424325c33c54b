#pragma once

#include <string>
#include <vector>

namespace ob {

// The folders a library reads, in order: `sub` under the install folder, under the user data
// folder unless that is the same folder, and under the shared data folder when there is one. New
// entries always go into the user data one (LibraryUserFolder).
std::vector<std::string> LibraryFolders(const std::string& installFolder, const std::string& userFolder,
                                        const std::string& sharedFolder, const std::string& sub);
std::vector<std::string> LibraryFolders(const std::string& sub);
std::string LibraryInstallFolder(const std::string& sub);
std::string LibraryUserFolder(const std::string& sub);

// Full paths of the files directly in `folder` that match one of the patterns ("*.ini", "*.gif"),
// pattern by pattern in the given order, names sorted within a pattern. Extensions are compared
// without regard to case, as the libraries made on other systems expect; folders never match.
std::vector<std::string> ListLibraryFiles(const std::string& folder, const std::vector<std::string>& patterns);

// The files of every folder in turn, ordered most used first when `sortByUse` is set.
std::vector<std::string> CollectLibraryFiles(const std::vector<std::string>& folders,
                                             const std::vector<std::string>& patterns, bool sortByUse);

// A string-table text cut at its line feeds ("Normal\nRounded Corners").
std::vector<std::string> SplitAtLineFeeds(const std::string& text);

}  // namespace ob
