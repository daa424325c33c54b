#pragma once

#include <string>
#include <string_view>

namespace ob {

// Where the publishing dialogs put the runtime scripts and images, chosen once when they open:
// below the menu's site root; in folders derived from the page and the web paths; or in one
// resource folder.
enum class FolderMode { SiteRoot, WebPaths, ResourceFolder };

FolderMode ChooseFolderMode(std::string_view siteRoot, std::string_view jsWebPath, std::string_view imageWebPath);

// The text with trailing separators removed and exactly one '/' added (empty stays empty).
std::string WithOneTrailingSeparator(std::string_view folder);

// The local folder a web path names, seen from a page in `pageFolder`: an empty web path, a
// site-absolute one ("/js/") and an address give the page's folder; "../" climbs one folder for
// each (never above the root); "./" and a plain relative path go below the page's folder; a drive
// path is taken as it is. The result ends with one '/'.
std::string FolderFromPage(std::string_view pageFolder, std::string_view webPath);

// site root + web path as one folder with one trailing '/'.
std::string FolderBelowRoot(std::string_view root, std::string_view webPath);

// A path typed for a page or script file: absolute, with a file name that is not only dots; a
// native path may hold any character but NUL, a drive path's name none of \ / : * ? " < > |.
bool IsValidFilePath(std::string_view path);

}  // namespace ob
