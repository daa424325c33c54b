#include "settings/ItemLinks.h"

#include "controls/FileFunctions.h"
#include "platform/PathUtil.h"

namespace ob {

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The separator of a path's form: '\' for Windows-form paths, '/' for native ones.
char SeparatorOf(std::string_view path) {
  return path.find('\\') != std::string_view::npos || (path.size() > 1 && path[1] == ':') ? '\\' : '/';
}

std::string FolderOf(std::string_view path) {
  std::string folder = GetPathFolder(path);
  if (!folder.empty() && !IsSeparator(folder.back())) folder += SeparatorOf(path);
  return folder;
}

// A file address of an existing file, as a local path; empty otherwise.
std::string ExistingFileOfUrl(std::string_view link) {
  const std::string path = FileUrlToPath(link);
  return !path.empty() && FileExists(path) ? path : std::string();
}
}  // namespace

std::string BuildLinkFromFile(std::string_view targetPage, std::string_view file) {
  std::string link;
  if (!targetPage.empty()) link = MakeRelativePath(file, targetPage);
  if (link.empty()) {
    const std::string slashed = ToForwardSlashes(file);
    link = slashed.starts_with('/') ? "file://" + slashed : "file:///" + slashed;
  }
  return ToForwardSlashes(link);
}

std::string SiteRootFolder(std::string_view siteRoot) {
  if (siteRoot.empty()) return {};
  const char separator = SeparatorOf(siteRoot);
  while (!siteRoot.empty() && IsSeparator(siteRoot.back())) siteRoot.remove_suffix(1);
  return std::string(siteRoot) + separator;
}

LinkBrowseStart LinkBrowseFolder(std::string_view link, std::string_view siteRoot, bool rootExists,
                                 std::string_view rememberedFile) {
  LinkBrowseStart start;
  if (!link.empty()) {
    const std::string urlFile = ExistingFileOfUrl(link);
    if (rootExists) {
      start.underRoot = true;
      if (!urlFile.empty()) {
        start.folder = FolderOf(urlFile);
      } else {
        std::string relative(link);
        for (char& c : relative)
          if (IsSeparator(c)) c = SeparatorOf(siteRoot);
        std::size_t skip = 0;
        while (skip < relative.size() && IsSeparator(relative[skip])) ++skip;
        const std::string candidate = std::string(siteRoot) + relative.substr(skip);
        start.folder = FileExists(candidate) ? FolderOf(candidate) : std::string(siteRoot);
      }
    } else if (!urlFile.empty()) {
      start.folder = FolderOf(urlFile);
    }
    return start;
  }
  if (rootExists) {
    start.underRoot = true;
    // The remembered file opens the dialog again where the user last linked from, when it is
    // below the root.
    start.folder = !rememberedFile.empty() && rememberedFile.starts_with(siteRoot) ? FolderOf(rememberedFile)
                                                                                  : std::string(siteRoot);
  }
  return start;
}

std::string LinkForChosenFile(std::string_view file, const LinkBrowseStart& start, std::string_view siteRoot,
                              std::string_view targetPage) {
  // Below the root means: the root's folder path is a prefix of the file's path (a root that merely
  // occurs inside the path is another folder).
  if (start.underRoot && !siteRoot.empty() && file.size() > siteRoot.size() && file.starts_with(siteRoot))
    return ToForwardSlashes(std::string(1, '/') + std::string(file.substr(siteRoot.size())));
  return BuildLinkFromFile(targetPage, file);
}

}  // namespace ob
