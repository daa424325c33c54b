/*
 * Checks before Save and Close that the menu's site root exists, and offers to create it with its
 * script and image folders. The result only says whether closing may go on; whether the folders
 * are all there shows in the preview path, which is cleared on success and otherwise kept.
 */
#include "app/SaveAndClose.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace ob {

namespace {
constexpr unsigned kSiteRootMissing = 247;

bool IsFolder(const std::string& path) {
  // The error_code form reports a missing or unreadable path as false instead of throwing.
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Joins with a single slash and turns backslashes around: "/srv/site" and "js\menu" give
// "/srv/site/js/menu". An empty sub gives the root itself.
std::string Join(const std::string& root, const std::string& sub) {
  std::string path = root;
  if (!path.empty() && path.back() != '/') path += '/';
  std::string rest = sub;
  for (char& c : rest)
    if (c == '\\') c = '/';
  return path + rest;
}
}  // namespace

bool IsSafeSiteSubfolder(const std::string& path) {
  if (path.empty()) return true;
  if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) return false;
  std::string segment;
  // Runs one step past the end so that the last segment is tested too: "a/.." is refused, while
  // "a..b" passes because only a whole segment of ".." counts.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (segment == "..") return false;
      segment.clear();
    } else {
      segment += path[i];
    }
  }
  return true;
}

bool PrepareSaveAndClose(MenuPagelet& menu) {
  GlobalSettings* settings = menu.GetGlobalSettings();
  if (!settings) return true;
  const std::string siteRoot = settings->site_root.ToText();
  if (siteRoot.empty()) return true;
  if (IsFolder(siteRoot)) {
    menu.SetPreviewPath("");
    return true;
  }
  if (MessageBoxResource(MB_YESNO, kSiteRootMissing, siteRoot) != IDYES) return false;
  const std::string scripts = settings->script_path.ToText();
  const std::string images = settings->image_path.ToText();
  // Tested again because the folder may have appeared while the question was open.
  if (!IsFolder(siteRoot)) CreateFolderTree(siteRoot);
  // Folders named by the menu are made below the site root only, never elsewhere on the disk.
  bool all = IsFolder(siteRoot);
  for (const std::string* sub : {&scripts, &images}) {
    if (!IsSafeSiteSubfolder(*sub)) {
      all = false;
      continue;
    }
    const std::string folder = Join(siteRoot, *sub);
    // Once one folder has failed, later ones are still tested but no longer created: a script path
    // of "../js" means a missing image folder is not made.
    if (!IsFolder(folder) && all) CreateFolderTree(folder);
    all = all && IsFolder(folder);
  }
  if (all) menu.SetPreviewPath("");
  return true;
}

}  // namespace ob
