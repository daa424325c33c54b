#pragma once

#include <memory>
#include <string>

namespace ob {

class MenuNode;
class MenuPagelet;

// What the site tools need of the designer's document. The designer implements it over its open
// document and undo history; tests implement it with a plain menu.
class SiteDocument {
 public:
  virtual ~SiteDocument() = default;
  // The menu being edited (never null while the document is open).
  virtual MenuPagelet* currentMenu() = 0;
  // The document's title: its file name, or the name a new document shows.
  virtual std::string documentTitle() = 0;
  // Offers to save the open menu when it has changes; false when the user cancelled.
  virtual bool saveModifiedBeforeReplace() = 0;
  // Puts the menu in place of the open one: untitled, no file path, not modified, with a new undo
  // history.
  virtual void replaceMenu(std::unique_ptr<MenuPagelet> menu) = 0;
  // Records one undo step under that label.
  virtual void recordUndoStep(const std::string& label) = 0;
};

// The label of the undo step that a generated site navigation menu starts its history with.
inline constexpr const char* kSiteNavigationUndoLabel = "Site Navigation Structure Generator";

// Makes the wizard's root the document's new menu (default global settings), after offering to
// save the open one. Returns false, discarding the root, when the user cancelled the save.
bool AdoptSiteNavigationMenu(SiteDocument& document, std::unique_ptr<MenuNode> root);

}  // namespace ob
