#pragma once

namespace ob {

// Check states of a check tree item (its state picture): none, unchecked, checked, partly checked.
enum class CheckState { None = 0, Unchecked = 1, Checked = 2, Partial = 3 };

// What the propagation rules need of a tree; the tree window implements it over its items.
class CheckTreeAccess {
 public:
  using Item = void*;
  virtual ~CheckTreeAccess() = default;
  virtual Item Parent(Item item) const = 0;
  virtual int ChildCount(Item item) const = 0;
  virtual Item Child(Item item, int index) const = 0;
  virtual CheckState State(Item item) const = 0;
  virtual void SetState(Item item, CheckState state) = 0;
};

// A click on an item's box: checked goes to unchecked, every other state to checked.
inline bool ToggledCheck(CheckState s) { return s != CheckState::Checked; }

// Every descendant takes unchecked when the item is unchecked, else checked. False without children.
bool PropagateToChildren(CheckTreeAccess& tree, CheckTreeAccess::Item item);
// Each ancestor becomes checked or unchecked when all its children agree, else partly checked (or
// checked when `partial` is off).
void UpdateParents(CheckTreeAccess& tree, CheckTreeAccess::Item item, bool partial = true);

}  // namespace ob
