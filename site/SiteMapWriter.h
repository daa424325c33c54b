#pragma once

#include <string>

namespace ob {

class GlobalSettings;
class MenuNode;

// What each list item of the site map page shows.
enum SiteMapListStyle {
  ItemsWithLinks = 1,
  ItemsAndLinks = 2,
  ItemsOnly = 3,
  LinksOnly = 4,
};

// The site map page of a menu: an XHTML page listing the visible items as nested lists, bare or
// with a style sheet (then each list item carries the class "ItemStyle" or "PopItemStyle").
class SiteMapWriter {
 public:
  // Exactly "None" (case counts) means no style sheet; any other text is the style sheet's path or
  // address.
  static constexpr const char* kNoStyleSheet = "None";

  SiteMapWriter(const MenuNode* root, const GlobalSettings& settings, int listStyle);

  // Writes the page to "Site Map/SiteMap.htm" in the user data folder and returns its path; empty
  // when the folder cannot be made or the file written.
  std::string WritePreviewFile(const std::string& styleSheet) const;
  // Writes the page (without the character-set line) to the file; false when it cannot be written.
  bool WriteToFile(const std::string& styleSheet, const std::string& path) const;
  // The page with the character-set line in its head; for LinksOnly an empty list becomes a blank.
  std::string BuildPageText(const std::string& styleSheet) const;

  static std::string PreviewFolder();

  // A theme travels with the page saved with it: its copy lies beside the page under the theme's
  // own name, and the page links it by that name, so the pair works wherever it is put.
  struct ThemeCopy {
    std::string path;  // where the copy goes
    std::string href;  // how the page links it
  };
  static ThemeCopy ThemeBesidePage(const std::string& theme, const std::string& pagePath);

 private:
  std::string Build(const std::string& styleSheet, bool textForm) const;
  // index: the node's place among its parent's `siblings` children.
  void Walk(const MenuNode* node, int index, int siblings, bool classes, std::string& out) const;

  const MenuNode* root_;
  const GlobalSettings& settings_;
  int style_;
};

}  // namespace ob
