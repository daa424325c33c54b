#include "site/PublishFolders.h"

#include "controls/FileFunctions.h"
#include "platform/PathUtil.h"

namespace ob {

FolderMode ChooseFolderMode(std::string_view siteRoot, std::string_view jsWebPath, std::string_view imageWebPath) {
  if (!siteRoot.empty()) return FolderMode::SiteRoot;
  if (!jsWebPath.empty() || !imageWebPath.empty()) return FolderMode::WebPaths;
  return FolderMode::ResourceFolder;
}

std::string WithOneTrailingSeparator(std::string_view folder) {
  if (folder.empty()) return {};
  std::string out(folder);
  while (out.size() > 1 && IsPathSeparator(out.back())) out.pop_back();
  if (!IsPathSeparator(out.back())) out += '/';
  return out;
}

std::string FolderFromPage(std::string_view pageFolder, std::string_view webPath) {
  std::string base(pageFolder);
  while (base.size() > 1 && IsPathSeparator(base.back())) base.pop_back();
  if (base == "/") base.clear();
  const std::string pageDir = base + "/";
  if (webPath.empty() || IsPathSeparator(webPath.front()) || webPath.find("://") != std::string_view::npos)
    return pageDir;
  if (IsDrivePath(webPath)) return WithOneTrailingSeparator(webPath);
  if (webPath.find(':') != std::string_view::npos) return pageDir;
  std::string rest = ToForwardSlashes(webPath);
  if (rest.compare(0, 2, "./") == 0) {
    rest.erase(0, 2);
  } else {
    while (rest.compare(0, 3, "../") == 0) {
      rest.erase(0, 3);
      const std::size_t cut = base.rfind('/');
      base = cut == std::string::npos ? std::string() : base.substr(0, cut);
    }
  }
  const std::string folder = base + "/" + rest;
  if (!IsValidFolderPath(folder)) return pageDir;
  return WithOneTrailingSeparator(folder);
}

std::string FolderBelowRoot(std::string_view root, std::string_view webPath) {
  std::string folder = WithOneTrailingSeparator(root);
  std::string_view rest = webPath;
  while (!rest.empty() && IsPathSeparator(rest.front())) rest.remove_prefix(1);
  folder += ToForwardSlashes(rest);
  return WithOneTrailingSeparator(folder);
}

bool IsValidFilePath(std::string_view path) {
  const std::string_view name = PathFileNamePart(path);
  if (name.empty() || IsDotsOnlyName(name)) return false;
  // A name of this system may hold any character but NUL; a drive path keeps its system's rules.
  if (IsNativeAbsolutePath(path)) return path.find('\0') == std::string_view::npos;
  return IsDrivePath(path) && IsValidFileName(name);
}

}  // namespace ob
