/*
 * Keeps a tree of check boxes consistent after one item changes: PropagateToChildren pushes the
 * item's state down its subtree and UpdateParents recomputes its ancestors from their children,
 * both starting from states already set in the tree.
 */
#include "controls/TriStateRules.h"

namespace ob {

bool PropagateToChildren(CheckTreeAccess& tree, CheckTreeAccess::Item item) {
  const int n = tree.ChildCount(item);
  if (n == 0) return false;
  // A partial item counts as checked here, so Partial is not handed down.
  const CheckState s = tree.State(item) == CheckState::Unchecked ? CheckState::Unchecked : CheckState::Checked;
  for (int i = 0; i < n; ++i) {
    CheckTreeAccess::Item child = tree.Child(item, i);
    tree.SetState(child, s);
    PropagateToChildren(tree, child);
  }
  return true;
}

void UpdateParents(CheckTreeAccess& tree, CheckTreeAccess::Item item, bool partial) {
  for (CheckTreeAccess::Item parent = tree.Parent(item); parent; parent = tree.Parent(parent)) {
    int visited = 0, checked = 0, unchecked = 0;
    const int n = tree.ChildCount(parent);
    for (int i = 0; i < n; ++i) {
      ++visited;
      const CheckState s = tree.State(tree.Child(parent, i));
      if (s == CheckState::Checked) {
        ++checked;
      } else if (s == CheckState::Unchecked) {
        ++unchecked;
      } else {
        // A partial child is in neither count, so neither can equal visited and the parent comes
        // out as mixed.
        break;
      }
      if (checked && unchecked) break;
    }
    CheckState result;
    if (checked == visited) {
      result = CheckState::Checked;
    } else if (unchecked == visited) {
      result = CheckState::Unchecked;
    } else {
      result = partial ? CheckState::Partial : CheckState::Checked;
    }
    tree.SetState(parent, result);
  }
}

}  // namespace ob
