/*
 * Turns popup owners into their popups in the same order; null owners are skipped, so results may
 * not line up with the input by index.
 */
#include "settings/PopupWrites.h"

#include "model/MenuNode.h"
#include "model/PopupSettings.h"

namespace ob {

std::vector<PopupSettings*> WritablePopups(const std::vector<MenuNode*>& owners) {
  std::vector<PopupSettings*> popups;
  popups.reserve(owners.size());
  for (MenuNode* n : owners)
    if (n) popups.push_back(&n->MutablePopup());
  return popups;
}

std::vector<PopupSettings*> PopupsOf(const std::vector<MenuNode*>& owners) {
  std::vector<PopupSettings*> popups;
  popups.reserve(owners.size());
  // Owners without a popup are left out too.
  for (MenuNode* n : owners)
    if (n && n->popup) popups.push_back(n->popup.get());
  return popups;
}

}  // namespace ob
