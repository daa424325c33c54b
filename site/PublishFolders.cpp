/*
 * Turns page folders, web paths and addresses into local folders by working on their text. Folders
 * are brought to one form, ending in a single separator, so that they can be joined and compared.
 * ChoosePreviewSources builds on this: it places a published page's addresses with PlaceOnDisk and
 * holds them against the folders the copy writes to.
 */
#include "site/PublishFolders.h"

#include "controls/FileFunctions.h"
#include "model/ValueText.h"
#include "platform/PathUtil.h"

#include <filesystem>

namespace ob {

namespace {

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

bool SameFolder(const std::string& a, const std::string& b) {
  // Two empty paths are not the same folder, so an address off the disk never matches a target
  // that is not set. The ending is evened out first because lexically_normal keeps a trailing
  // separator: "/a" and "/a/" would differ.
  return !a.empty() && !b.empty() && Normal(WithOneTrailingSeparator(a)) == Normal(WithOneTrailingSeparator(b));
}

}  // namespace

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
  // A root page folder becomes empty, so that the separator added below gives "/" and not "//".
  if (base == "/") base.clear();
  const std::string pageDir = base + "/";
  if (webPath.empty() || IsPathSeparator(webPath.front()) || webPath.find("://") != std::string_view::npos)
    return pageDir;
  // Tested before the colon check below, which would turn a drive path away as well.
  if (IsDrivePath(webPath)) return WithOneTrailingSeparator(webPath);
  if (webPath.find(':') != std::string_view::npos) return pageDir;
  std::string rest = ToForwardSlashes(webPath);
  if (rest.compare(0, 2, "./") == 0) {
    rest.erase(0, 2);
  } else {
    // Each "../" takes one folder off the base: from "/site/a/b", "../../js" leaves "/site" and
    // gives "/site/js/". At the top the base stays empty, so further climbs change nothing.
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
  if (!IsNativeAbsolutePath(path) && !IsDrivePath(path)) return false;
  const std::string_view name = PathFileNamePart(path);
  return IsValidFileName(name) && !IsDotsOnlyName(name);
}

std::string PlaceOnDisk(std::string_view pageFolder, std::string_view siteRoot, std::string_view address) {
  std::string text = ToForwardSlashes(address);
  auto startsWith = [&text](std::string_view head) { return EqualsNoCase(std::string_view(text).substr(0, head.size()), head); };
  if (startsWith("file://")) {
    text.erase(0, 7);
    // Erases nine of the ten characters, keeping the '/' that starts the path; any other host
    // fails the next test.
    if (startsWith("localhost/")) text.erase(0, 9);
    if (text.empty() || text[0] != '/') return {};
    return Normal(PercentDecoded(text));
  }
  // Any other scheme, or another host, is off the disk.
  if (text.rfind("//", 0) == 0) return {};
  for (char c : text) {
    if (c == '/') break;
    if (c == ':') return {};
  }
  // Decoded only after the scheme test, so that an escaped colon ("%3A") in a file name is not
  // taken for the end of a scheme.
  text = PercentDecoded(text);
  if (!text.empty() && text[0] == '/') {
    std::string root(siteRoot);
    while (!root.empty() && IsPathSeparator(root.back())) root.pop_back();
    return Normal(ToForwardSlashes(root) + text);
  }
  return Normal(WithOneTrailingSeparator(pageFolder.empty() ? std::string_view("/") : pageFolder) + text);
}

PreviewSources ChoosePreviewSources(const PublishedPage& page) {
  PreviewSources out;
  if (!page.copying) return out;
  const std::string runtime = PlaceOnDisk(page.pageFolder, page.siteRoot, page.runtimeAddress);
  out.runtime = !runtime.empty() && SameFolder(GetPathFolder(runtime), page.scriptTarget);
  out.images = SameFolder(PlaceOnDisk(page.pageFolder, page.siteRoot, page.imageFolder), page.imageTarget);
  return out;
}

}  // namespace ob
