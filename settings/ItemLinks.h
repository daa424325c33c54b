#pragma once

#include <string>
#include <string_view>

// Links the item General page builds from files the user picks.
namespace ob {

// The link to a file from the target page: the relative path from the page's folder when there is
// one, else a file address; always with forward slashes.
std::string BuildLinkFromFile(std::string_view targetPage, std::string_view file);

// The site root in folder form (one trailing separator), empty when none is set.
std::string SiteRootFolder(std::string_view siteRoot);

// Where the link file dialog opens, and whether the chosen file is to be linked relative to the site
// root. `siteRoot` in folder form; `rootExists` whether it names an existing folder.
struct LinkBrowseStart {
  std::string folder;  // empty: the dialog's own choice
  bool underRoot = false;
};
LinkBrowseStart LinkBrowseFolder(std::string_view link, std::string_view siteRoot, bool rootExists,
                                 std::string_view rememberedFile);

// The link for a chosen file: relative to the site root ("/a/b.htm") when under-root is set and the
// file lies below the root; otherwise BuildLinkFromFile of the target page.
std::string LinkForChosenFile(std::string_view file, const LinkBrowseStart& start, std::string_view siteRoot,
                              std::string_view targetPage);

}  // namespace ob
