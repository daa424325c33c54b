/*
 * Keeps the selection twice, as a list for its order and as a set for quick lookup, so every
 * change must update both. Select, Deselect, Clear and SelectOnly report through Changed, which is
 * silent during a batch; Forget and Reset never announce.
 */
#include "app/TreeSelection.h"

#include "app/TaskPanelSelection.h"
#include "model/MenuNode.h"

#include <algorithm>

namespace ob {

void TreeSelection::Changed() {
  if (!batch_ && onChanged) onChanged();
}

bool TreeSelection::Select(MenuNode* node) {
  if (!node) return false;
  if (IsSelected(node)) return true;
  set_.insert(node);
  list_.push_back(node);
  // SelectOnly has emptied the set by now, so there the focus always moves to the new node.
  if (!focus_ || !IsSelected(focus_)) focus_ = node;
  Changed();
  return true;
}

bool TreeSelection::Deselect(MenuNode* node) {
  if (!IsSelected(node)) return true;
  set_.erase(node);
  list_.erase(std::find(list_.begin(), list_.end(), node));
  Changed();
  return true;
}

void TreeSelection::Clear() {
  if (list_.empty()) return;
  list_.clear();
  set_.clear();
  Changed();
}

void TreeSelection::SelectOnly(MenuNode* node) {
  {
    SelectionBatch batch(*this);
    list_.clear();
    set_.clear();
    Select(node);
  }
  // Comes after the inner batch has ended, but stays silent if an outer batch is still on. A null
  // node leaves the selection empty and is announced too.
  Changed();
}

bool TreeSelection::HasSelectedAncestor(const MenuNode* node) const {
  for (const MenuNode* p = node ? node->parent : nullptr; p; p = p->parent)
    if (IsSelected(p)) return true;
  return false;
}

std::vector<MenuNode*> TreeSelection::Topmost(const MenuNode* root) const {
  std::vector<MenuNode*> out;
  for (MenuNode* node : SortInTreeOrder(list_, root))
    if (!HasSelectedAncestor(node)) out.push_back(node);
  return out;
}

void TreeSelection::Forget(const MenuNode* subtree) {
  if (!subtree) return;
  auto inside = [subtree](const MenuNode* node) {
    for (const MenuNode* p = node; p; p = p->parent)
      if (p == subtree) return true;
    return false;
  };
  // Done before the empty check because the focus node can remain after it was deselected.
  if (focus_ && inside(focus_)) focus_ = nullptr;
  if (list_.empty()) return;
  std::erase_if(list_, [&](MenuNode* node) {
    if (!inside(node)) return false;
    set_.erase(node);
    return true;
  });
}

void TreeSelection::Reset() {
  list_.clear();
  set_.clear();
  focus_ = nullptr;
  batch_ = false;
}

}  // namespace ob
