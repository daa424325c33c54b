#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

namespace ob {

class MenuNode;

// The menu tree's own selection: the selected nodes in the order they were selected, the focus node
// (anchor of keyboard moves and Shift ranges) and the batch flag. Every change outside a batch is
// announced once through onChanged; a batch announces nothing by itself (its owner announces once
// at the end).
class TreeSelection {
 public:
  std::function<void()> onChanged;

  bool IsSelected(const MenuNode* node) const { return set_.count(node) != 0; }
  const std::vector<MenuNode*>& list() const { return list_; }
  std::size_t count() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  // The first node of the list (the first one selected); null when none.
  MenuNode* first() const { return list_.empty() ? nullptr : list_.front(); }

  // True at once when already selected; otherwise adds the node, makes it the focus node when the
  // focus node is missing or not selected, and announces the change.
  bool Select(MenuNode* node);
  // True at once when not selected; otherwise takes it off the list and announces the change.
  bool Deselect(MenuNode* node);
  // Nothing when nothing is selected; otherwise empties the list and announces once.
  void Clear();
  // Clears and selects the node alone: one announcement.
  void SelectOnly(MenuNode* node);

  bool batch() const { return batch_; }
  void SetBatch(bool on) { batch_ = on; }

  MenuNode* focus() const { return focus_; }
  void SetFocus(MenuNode* node) { focus_ = node; }

  // The node or any of its ancestors is selected.
  bool HasSelectedAncestor(const MenuNode* node) const;
  // The selected nodes that have no selected ancestor, top to bottom in the tree under root: a node
  // inside a selected subtree travels with it and is never handled twice. Every selected node counts,
  // shown or scrolled away.
  std::vector<MenuNode*> Topmost(const MenuNode* root) const;

  // The node and its subtree leave the selection without an announcement (they are leaving the
  // tree; the change that removes them announces the selection afterwards).
  void Forget(const MenuNode* subtree);
  // Empties everything without an announcement (the tree is being rebuilt).
  void Reset();

 private:
  void Changed();

  std::vector<MenuNode*> list_;
  std::unordered_set<const MenuNode*> set_;
  MenuNode* focus_ = nullptr;
  bool batch_ = false;
};

// Sets the batch flag for its lifetime and restores the previous value.
class SelectionBatch {
 public:
  explicit SelectionBatch(TreeSelection& selection) : selection_(selection), was_(selection.batch()) { selection.SetBatch(true); }
  ~SelectionBatch() { selection_.SetBatch(was_); }
  SelectionBatch(const SelectionBatch&) = delete;
  SelectionBatch& operator=(const SelectionBatch&) = delete;

 private:
  TreeSelection& selection_;
  bool was_;
};

}  // namespace ob
