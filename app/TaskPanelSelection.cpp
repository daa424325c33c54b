/*
 * Sorts the selected tree nodes by kind into the lists that the settings pages read. Refill
 * empties the lists, puts the nodes in tree order and files each one under every kind it fits; the
 * narrower refills redo just the lists that a content type or a scroll bar switch affects. Forget
 * finds leaving nodes through their parent links, so it has to run while the subtree is still
 * linked and alive.
 */
#include "app/TaskPanelSelection.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"

#include <unordered_set>

namespace ob {

std::vector<MenuNode*> SortInTreeOrder(const std::vector<MenuNode*>& nodes, const MenuNode* root) {
  std::vector<MenuNode*> out;
  if (!root || nodes.empty()) return out;
  // One node needs no ordering, so a check of its root replaces the walk through the whole menu.
  if (nodes.size() == 1) {
    if (nodes[0] && nodes[0]->GetTreeRoot() == root) out.push_back(nodes[0]);
    return out;
  }
  // One pre-order walk of the menu: linear in the menu's size however many nodes are selected
  // (index lookups per node would cost the popup's length each).
  std::unordered_set<const MenuNode*> wanted(nodes.begin(), nodes.end());
  out.reserve(wanted.size());
  std::vector<const MenuNode*> stack{root};
  // Stops once every wanted node is found. A null or a node from another tree is never met, so
  // then the walk runs to its end.
  while (!stack.empty() && out.size() < wanted.size()) {
    const MenuNode* node = stack.back();
    stack.pop_back();
    if (wanted.count(node)) out.push_back(const_cast<MenuNode*>(node));
    // Children are pushed last to first because the stack reverses them: for A, B, C the pushes
    // are C, B, A, and A is popped first.
    if (node->popup)
      for (auto it = node->popup->nodes.rbegin(); it != node->popup->nodes.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

void TaskPanelSelection::Clear() {
  for (SelectedNodeList* list : {&items_, &imageItems_, &textItems_, &separators_, &popupOwners_, &subPopupOwners_, &arrowOwners_})
    list->entries_.clear();
  for (SelectedSettingsList* list : {&global_, &scrollGeneral_, &scrollH_, &scrollV_}) list->entries_.clear();
  editContentHint_ = 0;
}

void TaskPanelSelection::Refill(const std::vector<MenuNode*>& selected, MenuPagelet* menu) {
  Clear();
  if (!menu) return;
  for (MenuNode* node : SortInTreeOrder(selected, menu->GetRootNode())) {
    if (node->popup && !node->advanced_disable && !node->AreAllChildrenHidden()) {
      popupOwners_.entries_.push_back(node);
      if (node->parent) {
        subPopupOwners_.entries_.push_back(node);
        arrowOwners_.entries_.push_back(node);
      }
    }
    if (node->item) {
      items_.entries_.push_back(node);
      (node->item->general.type.Get() == 2 ? imageItems_ : textItems_).entries_.push_back(node);
    }
    if (node->separator) separators_.entries_.push_back(node);
  }
  if (GlobalSettings* settings = menu->GetGlobalSettings()) {
    global_.entries_.push_back(settings);
    scrollGeneral_.entries_.push_back(settings);
    FillScrolling(settings);
  }
}

void TaskPanelSelection::Forget(const MenuNode* subtree) {
  if (!subtree) return;
  auto inside = [subtree](const MenuNode* node) {
    for (const MenuNode* p = node; p; p = p->parent)
      if (p == subtree) return true;
    return false;
  };
  for (SelectedNodeList* list : {&items_, &imageItems_, &textItems_, &separators_, &popupOwners_, &subPopupOwners_, &arrowOwners_})
    std::erase_if(list->entries_, inside);
}

// Relies on the caller having given every selected item this type, as the items' own types are not
// read. Copying items_ keeps the tree order.
void TaskPanelSelection::RefillContentType(int type) {
  imageItems_.entries_.clear();
  textItems_.entries_.clear();
  (type == 2 ? imageItems_ : textItems_).entries_ = items_.entries_;
}

void TaskPanelSelection::RefillScrolling(MenuPagelet* menu) {
  scrollH_.entries_.clear();
  scrollV_.entries_.clear();
  if (menu) FillScrolling(menu->GetGlobalSettings());
}

void TaskPanelSelection::FillScrolling(GlobalSettings* settings) {
  if (!settings) return;
  if (settings->scroll_h.enable_scroll.Get()) scrollH_.entries_.push_back(settings);
  if (settings->scroll_v.enable_scroll.Get()) scrollV_.entries_.push_back(settings);
}

}  // namespace ob
