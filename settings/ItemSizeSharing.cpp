/*
 * Expands the selected records into the nodes that a new item width or height has to be written
 * to. Both public functions run Share, which looks at each item's parent popup and takes either
 * the item alone or every item of that popup.
 */
#include "settings/ItemSizeSharing.h"

#include "model/MenuNode.h"
#include "model/PopupSettings.h"

#include <unordered_set>

namespace ob {

namespace {
std::vector<RecordRef> Share(const SettingsContext& context, const std::vector<RecordRef>& items, bool width) {
  const bool tab = context.IsTabMenu();
  std::vector<RecordRef> out;
  std::unordered_set<const MenuNode*> seen, sharedPopups;
  auto add = [&](MenuNode* node) {
    // Keeps a node from being written twice when it is selected more than once.
    if (seen.insert(node).second) out.push_back({node, nullptr});
  };
  for (const RecordRef& record : items) {
    MenuNode* node = record.node;
    if (!node) continue;
    const PopupSettings* popup = node->parent ? node->parent->popup.get() : nullptr;
    bool shared = false;
    if (popup && !popup->mc_enable.Get()) {
      const bool vertical = popup->display.Get() == 1;
      shared = width ? (vertical && !tab) : (!vertical || tab);
    }
    if (!shared) {
      add(node);
      continue;
    }
    // A second selected item of the same popup adds nothing, as the first one already brought in
    // its siblings.
    if (!sharedPopups.insert(node->parent).second) continue;
    for (MenuNode* sibling : popup->nodes)
      if (sibling->item) add(sibling);
  }
  return out;
}
}  // namespace

std::vector<RecordRef> ShareItemWidth(const BindingRow&, const SettingsContext& context, std::vector<RecordRef> items) {
  return Share(context, items, true);
}

std::vector<RecordRef> ShareItemHeight(const BindingRow&, const SettingsContext& context, std::vector<RecordRef> items) {
  return Share(context, items, false);
}

}  // namespace ob
