#pragma once

#include <string>

namespace ob {

// What happened to one page. Single bits, so that result lists select several classes by mask.
enum PageResult : int {
  kPageError = 1,          // the page could not be read or written
  kPageConverted = 2,      // converted and rewritten
  kPageNoNeed = 4,         // no conversion needed
  kPageReadOnly = 8,       // read-only page skipped
  kPageBelowV4 = 16,       // menu below version 4.0 (not convertible), or no menu end found
  kPageBroken = 32,        // a menu-begin list, cross-frame block or menu call that cannot be converted
  kPageIsVersion6 = 64,    // the page already includes qvmenu.js (never leaves ConvertFile)
};

struct ConvertOptions {
  bool backup = true;        // copy the page to "<page>.bak" (made unique) before rewriting it
  bool keepFileTime = true;  // the rewritten page keeps its last-write time
  bool skipReadOnly = true;  // leave read-only pages alone
};

struct PageOutcome {
  int code = kPageError;
  // Where the page loads its runtime from (the page's folder joined with the folder of its runtime
  // include, or for a folder below the site root the one found above the page), with a trailing
  // '/'; empty when the include names no folder on this disk.
  std::string supportFolder;
  // The folder of the runtime include as the page writes it.
  std::string runtimeFolder;
  // Why a page got kPageError: the file and the system's text.
  std::string error;
};

// Converts one page in place: menus of versions 4.x and 5.x (runtime qvm31.js) to the current call
// layout, and version 6 menus (runtime qvmenu.js, version 600) to version 800. The page is written
// only when every menu in it converted; otherwise it is left byte for byte as it was.
PageOutcome ConvertFile(const std::string& path, const ConvertOptions& options);

// The two kinds of page on their own (ConvertFile chooses between them).
PageOutcome ConvertOldPage(const std::string& path, const ConvertOptions& options);
PageOutcome UpgradeV6Page(const std::string& path, const ConvertOptions& options);

// The same conversions on page text held in memory; `page` is changed only when the result is
// kPageConverted. `runtimeFolder` gets the folder text of the page's runtime include.
int ConvertOldPageText(std::string& page, std::string* runtimeFolder);
int UpgradeV6PageText(std::string& page);

// `path` itself when no such file exists, else the first "stem[n].ext" (n = 1, 2, ...) that does
// not exist, the extension taken from the last dot of the file name.
std::string MakeUniqueBackupName(const std::string& path);

}  // namespace ob
