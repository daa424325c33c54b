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

// A path typed for a page or script file: absolute, with a file name free of \ / : * ? " < > |.
bool IsValidFilePath(std::string_view path);

// Where a page in `pageFolder`, opened from the disk, finds what its published code names by
// `address`: below the page's folder for a relative address, below the site root (the file
// system's root without one) for a site-absolute one, the named file for a file address; the
// text percent-decoded. Empty for an address that leads off the disk.
std::string PlaceOnDisk(std::string_view pageFolder, std::string_view siteRoot, std::string_view address);

// Which pieces of a published page's menu code the Publish dialog's preview may take from the
// files where they lie now: only those whose addresses lead to the folders the resource copy puts
// the files into. Every other address is previewed as published, found or missing as it will be.
struct PreviewSources {
  bool runtime = false;  // the runtime include
  bool images = false;   // the menu code (its pictures)
};
struct PublishedPage {
  std::string pageFolder;
  std::string siteRoot;          // the menu's, as its code names it
  std::string runtimeAddress;    // where the include loads the runtime from
  std::string imageFolder;       // the web folder of the menu's pictures
  bool copying = false;          // the resource files are copied on OK
  std::string scriptTarget, imageTarget;  // where they go
};
PreviewSources ChoosePreviewSources(const PublishedPage& page);

}  // namespace ob
