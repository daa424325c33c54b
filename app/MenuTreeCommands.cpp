/*
 * Carries out the edits a person makes in the menu tree: cut, copy, paste, insert, move, drop,
 * rename and select. An edit commits an open label, asks its Can test or checks its target,
 * changes the MenuModel, and then calls NotifySelectionChanged followed by Tail, which leads to
 * the undo step. That order matters, because the step records the menu as it stands when Tail
 * runs. AddTreeCommands ties these methods and their tests to command ids, so the same test both
 * greys a command and guards its run.
 */
#include "app/MenuTreeCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/CommandTable.h"
#include "app/TaskPanelSelection.h"
#include "controls/NotifierChannels.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuClipboard.h"
#include "pgt/MenuFile.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <map>

namespace ob {

namespace {
constexpr unsigned kRootLabel = 107, kSeparatorLabel = 108;
constexpr unsigned kEditText = 146, kEditHtml = 148, kEditImage = 115, kEditContent = 150;

// Every node of the tree under root (root first), parents before children, in menu order.
template <class Visit>
void PreOrder(MenuNode* root, Visit visit) {
  if (!root) return;
  // An explicit stack replaces recursion. Children are pushed last to first so that the first one
  // is popped next: for a root holding A (with child a1) and B, the visits are root, A, a1, B.
  std::vector<MenuNode*> stack{root};
  while (!stack.empty()) {
    MenuNode* node = stack.back();
    stack.pop_back();
    visit(node);
    if (node->popup)
      for (auto it = node->popup->nodes.rbegin(); it != node->popup->nodes.rend(); ++it) stack.push_back(*it);
  }
}

bool HasChildren(const MenuNode* node) { return node && node->GetChildCount() > 0; }
}  // namespace

std::string MenuTreeLabel(const MenuNode* node) {
  if (!node) return {};
  // The root is told by its missing parent, and this has to come before the item test so that it
  // gets its fixed label whatever it holds.
  if (!node->parent) return LoadString(kRootLabel);
  if (node->separator) return LoadString(kSeparatorLabel);
  if (!node->item) return {};
  const std::string& text = node->item->a.text.Value();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR LF pair is turned into the four visible characters \r\n, which keeps the label on
    // one row; a lone CR or LF passes through unchanged. ItemTextFromLabel turns the four
    // characters back.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\r\\n";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ItemTextFromLabel(const std::string& label) {
  std::string out;
  out.reserve(label.size());
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label.compare(i, 4, "\\r\\n") == 0) {
      out += "\r\n";
      // Together with the loop's own ++i this skips the four characters just matched.
      i += 3;
    } else {
      out += label[i];
    }
  }
  return out;
}

// Builds the index from an even base for the kind of node, plus 1 for extra HTML and plus 12 when
// disabled. A disabled picture item with children and extra HTML gives 8 + 1 + 12 = 21. A new kind
// therefore needs an even base below 12, or the ranges overlap.
int MenuTreeImage(const MenuNode* node) {
  if (!node) return 0;
  int image;
  if (!node->parent) image = HasChildren(node) ? 2 : 0;
  else if (node->separator) image = 6;
  else {
    const bool picture = node->item && node->item->general.type.Get() == 2;
    image = HasChildren(node) ? (picture ? 8 : 2) : (picture ? 10 : 4);
  }
  if (node->HasExtraHtml()) image += 1;
  if (node->advanced_disable) image += 12;
  return image;
}

// Keeps the rule that no enabled entry sits below a disabled one. The caller sets the node's own
// flag and announces it first; this reads the flag to pick the direction. An enabled node enables
// its disabled ancestors but not its siblings, while a disabled node disables its whole branch.
void ApplyHiddenState(MenuModel& model, MenuNode* node) {
  if (!node) return;
  if (!node->advanced_disable) {
    for (MenuNode* p = node->parent; p; p = p->parent) {
      if (!p->advanced_disable) continue;
      p->advanced_disable = false;
      model.NotifyChanged(MenuChange::kContentChanged, p);
    }
    return;
  }
  // The nodes are gathered before the first change, so no walk over the tree is in progress while
  // NotifyChanged runs.
  std::vector<MenuNode*> below;
  PreOrder(node, [&](MenuNode* n) {
    if (n != node && !n->advanced_disable) below.push_back(n);
  });
  for (MenuNode* n : below) {
    n->advanced_disable = true;
    model.NotifyChanged(MenuChange::kContentChanged, n);
  }
}

MenuTreeCommands::MenuTreeCommands(COrbaluneDoc& document, TreeSelection& selection, TreeWindow& window,
                                   ClipboardBuffer& clipboard)
    : document_(document), selection_(selection), window_(window), clipboard_(clipboard) {}

// The menu is asked of the document on each call and may be null; root then gives null and
// IsTabMenu gives false, which the tests below rely on.
MenuPagelet* MenuTreeCommands::menu() const { return document_.menu(); }
MenuNode* MenuTreeCommands::root() const { return menu() ? menu()->GetRootNode() : nullptr; }
bool MenuTreeCommands::IsTabMenu() const { return menu() && menu()->model().IsTabMenu(); }

void MenuTreeCommands::NotifySelectionChanged(long argument) {
  GetSelectionChangedSubject()->Notify(argument);
  if (COrbaluneDoc* doc = CurrentDocument(); doc && doc->views().InEditMode())
    GetModelChangedSubject()->Notify(kChangeRebuild);
}

// Called last in an edit, once the model is final. The merge flag is cleared so that two edits in
// a row with the same label, such as two deletes, stay two undo steps.
void MenuTreeCommands::Tail(int label) {
  // The document's listener on the model-changed channel marks the menu modified, schedules the
  // preview and records the step.
  GetUndoManager()->ClearMergeFlag();
  GetModelChangedSubject()->Notify(label);
}

bool MenuTreeCommands::CanDeleteSelection() const {
  MenuNode* top = root();
  if (selection_.empty() || !top || selection_.IsSelected(top)) return false;
  // A menu never loses its last top-level entry.
  if (!top->popup) return false;
  // One unselected top-level entry is enough: with A, B and C at the top, selecting A and B is
  // allowed, selecting the three is not. Selected entries deeper down do not count here.
  for (MenuNode* child : top->popup->nodes)
    if (!selection_.IsSelected(child)) return true;
  return false;
}

bool MenuTreeCommands::CanAppendSubItems() const {
  if (selection_.count() != 1) return false;
  const MenuNode* node = selection_.first();
  if (node->separator) return false;
  // In a tab menu a node at depth 2 is the lowest level and takes no children.
  return !(IsTabMenu() && node->GetDepth() == 2);
}

bool MenuTreeCommands::CanInsert() const {
  return selection_.count() == 1 && selection_.first()->parent != nullptr;
}

bool MenuTreeCommands::CanPaste() const {
  if (!menu() || !clipboard_.GetData(kClipboardMimeType)) return false;
  // For other menus the clipboard content is not parsed here, only its presence is checked; a tab
  // menu has to parse it, because the answer depends on how deep the pasted branches go.
  if (!IsTabMenu()) return CanAppendSubItems();
  if (selection_.count() != 1 || selection_.first()->separator) return false;
  const MenuNode* target = selection_.first();
  std::unique_ptr<MenuNode> pasted = PasteFromClipboard(*menu(), clipboard_);
  if (!pasted || !pasted->IsAtMostTwoLevels()) return false;
  for (int i = 0; i < pasted->GetChildCount(); ++i) {
    const MenuNode* node = pasted->GetChild(i);
    // A pasted branch with a popup needs the root as its target, since anywhere lower it would add
    // a third level. A plain entry only has to stay off a depth 2 target. One misfit refuses the
    // whole paste.
    if (node->popup ? target->parent != nullptr : target->GetDepth() == 2) return false;
  }
  return true;
}

bool MenuTreeCommands::CanMoveUp() const {
  // Asked on every idle pass: the first and last child are looked at, never searched for.
  if (selection_.empty()) return false;
  // The whole selection must be able to move: if one selected node is already first in its popup,
  // or is the root, the command is off for the others too.
  for (const MenuNode* node : selection_.list())
    if (!node->parent || node->parent->GetChild(0) == node) return false;
  return true;
}

bool MenuTreeCommands::CanMoveDown() const {
  if (selection_.empty()) return false;
  for (const MenuNode* node : selection_.list())
    if (!node->parent || node->parent->GetChild(node->parent->GetChildCount() - 1) == node) return false;
  return true;
}

bool MenuTreeCommands::CanExpandAll() const {
  bool found = false;
  // The walk itself cannot stop early, but once found is set the window is no longer asked.
  PreOrder(root(), [&](MenuNode* node) {
    if (!found && HasChildren(node) && !window_.IsExpanded(node)) found = true;
  });
  return found;
}

bool MenuTreeCommands::CanCollapseAll() const {
  bool found = false;
  PreOrder(root(), [&](MenuNode* node) {
    if (!found && HasChildren(node) && window_.IsExpanded(node)) found = true;
  });
  return found;
}

// Returns the string id of the caption for the edit command, chosen by the item's type, or 0 when
// nothing selected has an item. AddTreeCommands treats 0 as disabled. In a multiple selection one
// item is enough for the general caption.
unsigned MenuTreeCommands::EditContentCaption() const {
  if (selection_.empty()) return 0;
  if (selection_.count() == 1) {
    const MenuNode* node = selection_.first();
    if (!node->item) return 0;
    switch (node->item->general.type.Get()) {
      case 0: return kEditText;
      case 1: return kEditHtml;
      case 2: return kEditImage;
      default: return kEditContent;
    }
  }
  for (const MenuNode* node : selection_.list())
    if (node->item) return kEditContent;
  return 0;
}

bool MenuTreeCommands::CopySelection() {
  window_.CommitLabelEdit();
  MenuNode* top = root();
  if (!top || selection_.empty()) return false;
  // The clones carry the rows' selected and expanded marks.
  document_.views().SaveTreeState();
  // A temporary parent that collects the clones, so the live tree stays untouched while the
  // clipboard is written.
  MenuNode holder;
  for (MenuNode* node : selection_.Topmost(top)) {
    // A selected root is replaced by its children, so the clipboard holds entries that can be
    // pasted under another node, not a root.
    if (node == top) {
      for (int i = 0; i < top->GetChildCount(); ++i) holder.AdoptChild(menu()->model().CloneBranch(top->GetChild(i), true));
    } else {
      holder.AdoptChild(menu()->model().CloneBranch(node, true));
    }
  }
  CopyToClipboard(clipboard_, holder);
  return true;
}

void MenuTreeCommands::DeleteNodes(const std::vector<MenuNode*>& nodes) {
  MenuModel& model = menu()->model();
  MenuNode* neighbour = nullptr;
  for (MenuNode* node : nodes) {
    if (!node->parent) continue;
    // The row to select afterwards is looked up while the node is still in the tree. It is worked
    // out anew for each node, so the last one decides, and Contains below drops it if it has gone
    // meanwhile.
    MenuNode* above = window_.RowAbove(node);
    neighbour = above ? above : window_.RowBelow(node);
    // A refused removal ends the loop, and nodes removed before it stay removed.
    if (!model.Remove(node)) break;
  }
  if (neighbour && model.Contains(neighbour)) {
    selection_.Select(neighbour);
    window_.ScrollTo(neighbour);
  }
}

bool MenuTreeCommands::DeleteSelection() { return RemoveSelection(false); }

bool MenuTreeCommands::Cut() { return RemoveSelection(true); }

// The order inside the batch matters: CopySelection and Topmost both read the selection, so they
// run before Clear, and Clear runs before the nodes go, so that the selection does not point at
// removed nodes.
bool MenuTreeCommands::RemoveSelection(bool copyFirst) {
  window_.CommitLabelEdit();
  if (!CanDeleteSelection()) return false;
  {
    SelectionBatch batch(selection_);
    if (copyFirst) CopySelection();
    const std::vector<MenuNode*> doomed = selection_.Topmost(root());
    selection_.Clear();
    DeleteNodes(doomed);
  }
  NotifySelectionChanged(kChangeRebuild);
  Tail(kUndoDeleteItem);
  return true;
}

void MenuTreeCommands::SetDisabled(MenuNode* node, bool disabled) {
  // Returning early when nothing changes avoids a needless notification and leaves ancestors and
  // children alone.
  if (node->advanced_disable == disabled) return;
  node->advanced_disable = disabled;
  menu()->model().NotifyChanged(MenuChange::kContentChanged, node);
  ApplyHiddenState(menu()->model(), node);
}

bool MenuTreeCommands::PasteIntoSelection() {
  window_.CommitLabelEdit();
  MenuNode* target = selection_.first();
  if (!menu() || !target || target->separator) return false;
  // The clipboard is read before anything changes: a paste that reads nothing changes nothing and
  // records no step.
  std::unique_ptr<MenuNode> pasted = PasteFromClipboard(*menu(), clipboard_);
  if (!pasted || pasted->GetChildCount() == 0) return false;
  MenuModel& model = menu()->model();
  bool any = false;
  // Each pass takes the first child out of the pasted holder, so the loop ends even when the model
  // refuses some of them; a refused entry is simply left out.
  while (pasted->GetChildCount() > 0) {
    std::unique_ptr<MenuNode> node = pasted->ReleaseChild(0);
    // Read before the move, because node is empty afterwards.
    const bool enabled = !node->advanced_disable;
    if (!model.Append(std::move(node), target)) continue;
    any = true;
    // An enabled entry under a disabled target would break the rule ApplyHiddenState keeps, so the
    // target and its ancestors are enabled.
    if (enabled && target->advanced_disable) SetDisabled(target, false);
  }
  if (!any) return false;
  window_.SetExpanded(target, true);
  NotifySelectionChanged(kChangeRebuild);
  Tail(kUndoPasteItem);
  return true;
}

bool MenuTreeCommands::InsertNew(int kind, bool before) {
  window_.CommitLabelEdit();
  if (!CanInsert()) return false;
  MenuNode* target = selection_.first();
  MenuNode* parent = target->parent;
  MenuNode* after = target;
  // The model inserts behind a given sibling, so "before" means behind the previous one. For a
  // target at index 2 that is child 1; for index 0 there is none, and null stands for the first
  // place.
  if (before) {
    const int index = parent->IndexOfChild(target);
    after = index > 0 ? parent->GetChild(index - 1) : nullptr;
  }
  MenuNode* fresh;
  {
    SelectionBatch batch(selection_);
    fresh = menu()->model().InsertNew(kind, parent, after);
    if (!fresh) return false;
    // The new entry takes over the target's disabled state, so it does not appear enabled inside a
    // disabled popup.
    fresh->advanced_disable = target->advanced_disable;
    // The new entry is what the person works on next (F2 renames it, its page shows).
    selection_.SelectOnly(fresh);
    selection_.SetFocus(fresh);
  }
  window_.ScrollTo(fresh);
  // Before and After alike tell the task panel and the preview.
  NotifySelectionChanged(kChangeRebuild);
  Tail(kind == MenuNode::kSeparator ? kUndoInsertSeparator : kUndoInsertItem);
  return true;
}

// Unlike InsertNew, this leaves the selection on the target, so running it again adds another
// entry to the same popup.
bool MenuTreeCommands::AppendSubItem() {
  window_.CommitLabelEdit();
  if (!CanAppendSubItems()) return false;
  MenuNode* target = selection_.first();
  MenuNode* fresh = menu()->model().AppendNew(MenuNode::kItem, target);
  if (!fresh) return false;
  fresh->advanced_disable = target->advanced_disable;
  window_.SetExpanded(target, true);
  NotifySelectionChanged(kChangeRebuild);
  Tail(kUndoInsertItem);
  return true;
}

// The value the question starts with: the target popup's own display, or 1 when it has no popup
// yet.
int MenuTreeCommands::AppendMultiDisplay() const {
  const MenuNode* target = selection_.first();
  return target && target->popup ? target->popup->display.Get() : 1;
}

bool MenuTreeCommands::AppendMultiSubItems(int count, int display) {
  window_.CommitLabelEdit();
  if (!CanAppendSubItems() || count < 1) return false;
  MenuNode* target = selection_.first();
  // A tab menu ignores the answer and uses display 0.
  if (IsTabMenu()) display = 0;
  MenuModel& model = menu()->model();
  for (int i = 0; i < count; ++i) {
    MenuNode* fresh = model.AppendNew(MenuNode::kItem, target);
    if (!fresh) break;
    fresh->advanced_disable = target->advanced_disable;
  }
  // The display belongs to the popup, so it is set after the entries exist, and it also applies to
  // children that were there before.
  if (HasChildren(target)) {
    target->MutablePopup().display.Set(display);
    model.NotifyChanged(MenuChange::kContentChanged, target);
  }
  window_.SetExpanded(target, true);
  NotifySelectionChanged(kChangeRebuild);
  Tail(kUndoInsertItem);
  return true;
}

bool MenuTreeCommands::MoveSelection(bool up) {
  window_.CommitLabelEdit();
  if (up ? !CanMoveUp() : !CanMoveDown()) return false;
  MenuModel& model = menu()->model();
  // Per popup, the selected children's places; the first (Up) or last (Down) moves first, so a block
  // of selected siblings moves together by one place.
  std::map<MenuNode*, std::vector<std::pair<int, MenuNode*>>> byParent;
  for (MenuNode* node : selection_.list()) byParent[node->parent].push_back({node->parent->IndexOfChild(node), node});
  {
    SelectionBatch batch(selection_);
    for (auto& [parent, children] : byParent) {
      std::sort(children.begin(), children.end());
      // For A, B, C with B and C selected, Up moves B first, giving B, A, C, then C, giving B, C,
      // A. Moving C first would swap the two and then swap them back.
      if (!up) std::reverse(children.begin(), children.end());
      for (auto& [index, node] : children) up ? model.MoveUp(node) : model.MoveDown(node);
    }
  }
  NotifySelectionChanged(kChangeRebuild);
  Tail(kUndoMoveItem);
  return true;
}

void MenuTreeCommands::SelectAllOf(SelectWhat what) {
  window_.CommitLabelEdit();
  // The choice is complete before Clear runs, because Invert reads the current selection. The root
  // takes part in the walk like any other node.
  std::vector<MenuNode*> chosen;
  PreOrder(root(), [&](MenuNode* node) {
    bool take = false;
    switch (what) {
      case SelectWhat::Items: take = node->item != nullptr; break;
      case SelectWhat::Separators: take = node->separator != nullptr; break;
      case SelectWhat::Popups: take = HasChildren(node); break;
      case SelectWhat::Invert: take = !selection_.IsSelected(node); break;
    }
    if (take) chosen.push_back(node);
  });
  {
    SelectionBatch batch(selection_);
    selection_.Clear();
    for (MenuNode* node : chosen) selection_.Select(node);
  }
  if (selection_.onChanged) selection_.onChanged();
}

void MenuTreeCommands::ExpandAll(bool expand) {
  window_.CommitLabelEdit();
  PreOrder(root(), [&](MenuNode* node) {
    if (HasChildren(node) && window_.IsExpanded(node) != expand) window_.SetExpanded(node, expand);
  });
}

// Changes nothing itself; listeners on the selection channel act on this argument.
void MenuTreeCommands::EditItemContent() { GetSelectionChangedSubject()->Notify(kSelectionEditContent); }

bool MenuTreeCommands::CanDropOn(MenuNode* target, int position) const {
  if (!target || position < kDropBefore || position > kDropAfter) return false;
  // Below the root of a tab menu, a node with children cannot be dropped, and nothing can be
  // dropped onto a depth 2 node, which keeps the tree at two levels.
  if (IsTabMenu() && target->parent) {
    for (const MenuNode* node : selection_.list())
      if (HasChildren(node)) return false;
    if (target->GetDepth() == 2 && position == kDropOnto) return false;
  }
  // A branch cannot move into itself: dragging A onto its own child a1 is refused here, as is
  // dropping a node on itself.
  if (selection_.IsSelected(target) || selection_.HasSelectedAncestor(target)) return false;
  if (position == kDropOnto) return !target->separator;
  // The root has no siblings, so there is no place before or after it.
  return target->parent != nullptr;
}

bool MenuTreeCommands::Drop(MenuNode* target, int position) {
  if (!CanDropOn(target, position)) return false;
  MenuModel& model = menu()->model();
  MenuNode* parent = position == kDropOnto ? target : target->parent;
  std::vector<MenuNode*> moving;
  // Nodes already in the target popup are left out when dropping onto it, so a drop that would
  // move nothing returns false and records no step.
  for (MenuNode* node : selection_.Topmost(root()))
    if (node->parent && !(position == kDropOnto && node->parent == parent)) moving.push_back(node);
  if (moving.empty()) return false;
  std::vector<MenuNode*> moved;
  {
    SelectionBatch batch(selection_);
    // Each node goes right after the one placed before it; the first goes before or after the
    // target, or last onto it.
    MenuNode* anchor = position == kDropAfter ? target : nullptr;
    for (MenuNode* node : moving) {
      int index;
      // Example: in A, B, C, D, dropping A after C gives 2 + 1 = 3. A sits at 0, below 3, so the
      // index drops to 2 and the result is B, C, A, D.
      if (anchor) index = parent->IndexOfChild(anchor) + 1;
      else if (position == kDropBefore) index = parent->IndexOfChild(target);
      else index = parent->GetChildCount();
      // The index counts the popup without the moving node.
      if (node->parent == parent && parent->IndexOfChild(node) < index) --index;
      const bool wasEnabled = !node->advanced_disable;
      // A refused move ends the loop; what has moved so far stays and is still announced and
      // recorded.
      if (!model.Move(node, parent, index)) break;
      moved.push_back(node);
      anchor = node;
      if (wasEnabled && parent->advanced_disable) SetDisabled(parent, false);
    }
    if (moved.empty()) return false;
    // Unless mc_enable is set, the newcomers are fitted to the popup: equal widths for display 1,
    // equal heights otherwise. This can alter children that did not move, so each child is
    // announced.
    if (parent->popup && !parent->popup->mc_enable.Get()) {
      if (parent->popup->display.Get() == 1) parent->EqualizeItemWidths();
      else parent->EqualizeItemHeights();
      for (int i = 0; i < parent->GetChildCount(); ++i) model.NotifyChanged(MenuChange::kContentChanged, parent->GetChild(i));
    }
    window_.SetExpanded(parent, true);
    selection_.Clear();
    for (MenuNode* node : moved) selection_.Select(node);
    selection_.SetFocus(moved.front());
  }
  NotifySelectionChanged(kChangeRebuild);
  Tail(kUndoMoveItem);
  return true;
}

// Type 2 items are excluded; these are the ones EditContentCaption gives the image caption.
bool MenuTreeCommands::CanEditLabel(const MenuNode* node) const {
  return node && selection_.count() == 1 && node->item && node->parent && node->item->general.type.Get() != 2;
}

void MenuTreeCommands::CommitLabel(MenuNode* node, const std::string& label) {
  // The node may have left the model while its label was open, so membership is checked before it
  // is read.
  if (!node || !node->item || !menu() || !menu()->model().Contains(node)) return;
  // A box left as it opened changes nothing: no step, no page told of a change.
  const std::string text = ItemTextFromLabel(label);
  if (text == node->item->a.text.Value()) return;
  node->MutableItemOwn().text.SetValue(text);
  menu()->model().NotifyChanged(MenuChange::kTextChanged, node);
  GetItemTextChangedSubject()->Notify(kItemTextFromTree);
  // Each rename is a step of its own: Undo takes back the last name typed, not the one before too.
  GetUndoManager()->ClearMergeFlag();
  GetModelChangedSubject()->Notify(kUndoChangeItemText);
}

void AddTreeCommands(CommandTable& table, MenuTreeCommands& c,
                     std::function<AppendMultiAnswer(int display, bool tab)> askMulti) {
  auto add = [&table](int id, std::function<void()> run, std::function<bool()> enabled) {
    // The test guards the run as well as the state, because CommandTable::Run does not ask Update
    // first. A run blocked here still counts as taken, so later routes do not see the command. The
    // lambdas refer to c, so c must outlive these entries or the route must be removed first.
    table.Add(id, kRouteTreeBar, [run, enabled] {
      if (!enabled || enabled()) run();
    }, [enabled](CommandState& s) { s.enabled = !enabled || enabled(); });
  };
  add(cmd::kTreeCut, [&c] { c.Cut(); }, [&c] { return c.CanDeleteSelection(); });
  add(cmd::kTreeCopy, [&c] { c.CopySelection(); }, [&c] { return c.CanCopy(); });
  add(cmd::kTreePaste, [&c] { c.PasteIntoSelection(); }, [&c] { return c.CanPaste(); });
  add(cmd::kTreeDelete, [&c] { c.DeleteSelection(); }, [&c] { return c.CanDeleteSelection(); });
  add(cmd::kEditItemContent, [&c] { c.EditItemContent(); }, [&c] { return c.EditContentCaption() != 0; });
  add(cmd::kAppendSubItem, [&c] { c.AppendSubItem(); }, [&c] { return c.CanAppendSubItems(); });
  add(cmd::kAppendMultiSubItems, [&c, askMulti] {
    // Without a question to ask, the command does nothing, and an answer with count 0 or less
    // changes nothing either.
    if (!askMulti) return;
    const AppendMultiAnswer answer = askMulti(c.AppendMultiDisplay(), c.IsTabMenu());
    if (answer.count > 0) c.AppendMultiSubItems(answer.count, answer.display);
  }, [&c] { return c.CanAppendSubItems(); });
  add(cmd::kInsertItemBefore, [&c] { c.InsertNew(MenuNode::kItem, true); }, [&c] { return c.CanInsert(); });
  add(cmd::kInsertItemAfter, [&c] { c.InsertNew(MenuNode::kItem, false); }, [&c] { return c.CanInsert(); });
  add(cmd::kInsertSeparatorBefore, [&c] { c.InsertNew(MenuNode::kSeparator, true); }, [&c] { return c.CanInsert(); });
  add(cmd::kInsertSeparatorAfter, [&c] { c.InsertNew(MenuNode::kSeparator, false); }, [&c] { return c.CanInsert(); });
  add(cmd::kMoveUp, [&c] { c.MoveSelection(true); }, [&c] { return c.CanMoveUp(); });
  add(cmd::kMoveDown, [&c] { c.MoveSelection(false); }, [&c] { return c.CanMoveDown(); });
  using W = MenuTreeCommands::SelectWhat;
  // An empty test means enabled at all times. Both this command and the plain select-all below
  // choose items only, leaving separators out.
  add(cmd::kSelectAllItems, [&c] { c.SelectAllOf(W::Items); }, {});
  add(cmd::kSelectAll, [&c] { c.SelectAllOf(W::Items); }, {});
  add(cmd::kSelectAllSeparators, [&c] { c.SelectAllOf(W::Separators); }, {});
  add(cmd::kSelectAllPopups, [&c] { c.SelectAllOf(W::Popups); }, {});
  add(cmd::kInvertSelection, [&c] { c.SelectAllOf(W::Invert); }, {});
  add(cmd::kExpandAll, [&c] { c.ExpandAll(true); }, [&c] { return c.CanExpandAll(); });
  add(cmd::kCollapseAll, [&c] { c.ExpandAll(false); }, [&c] { return c.CanCollapseAll(); });
}

}  // namespace ob
