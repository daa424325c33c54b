/*
 * Replaces the document's menu with one holding the given tree and new settings, then records an
 * undo step.
 */
#include "site/SiteDocument.h"

#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"

namespace ob {

bool AdoptSiteNavigationMenu(SiteDocument& document, std::unique_ptr<MenuNode> root) {
  // The tree is owned here, so it is destroyed when this returns false.
  if (!root || !document.saveModifiedBeforeReplace()) return false;
  auto menu = std::make_unique<MenuPagelet>();
  menu->ReplaceModel(std::move(root), std::make_unique<GlobalSettings>());
  document.replaceMenu(std::move(menu));
  document.recordUndoStep(kSiteNavigationUndoLabel);
  return true;
}

}  // namespace ob
