#include "model/MenuModel.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace ob {

// A node as a snapshot holds it: its records (shared with the live node until either side writes),
// a copy of its popup record without the children, and its children's snapshots.
struct MenuSnapshotNode {
  std::shared_ptr<ItemSettings> item;
  std::shared_ptr<SeparatorSettings> separator;
  std::shared_ptr<const PopupSettings> popup;
  std::vector<std::shared_ptr<const MenuSnapshotNode>> children;
  // Most nodes have no condition: the texts are kept only where there are some.
  std::unique_ptr<const std::pair<std::string, std::string>> conditions;  // prefix, suffix
  bool selected = false;
  bool expanded = false;
  bool condition_invisible = false;
  bool advanced_disable = false;
};

namespace {

// The width or height of the first item of the popup, copied into child (not yet in the popup).
// A horizontal popup shares heights; with tabRule, a tab menu does so in every popup.
void CopySiblingSize(const PopupSettings& popup, MenuNode* child, bool tabRule) {
  if (popup.mc_enable.Get() || !child->item) return;
  const MenuNode* source = nullptr;
  for (const MenuNode* n : popup.nodes) {
    if (n != child && n->item) {
      source = n;
      break;
    }
  }
  if (!source) return;
  if (popup.display.Get() == 0 || tabRule) child->MutableItem().general.height = source->item->general.height;
  else child->MutableItem().general.width = source->item->general.width;
}

// Every saved field of a popup record and what it measured (not its children or tint work).
void CopyPopupRecord(PopupSettings& to, const PopupSettings& from) {
  to.CopyStyle(kPopupStyleAll, from);
  to.maxIconWidth = from.maxIconWidth;
  to.maxArrowWidth = from.maxArrowWidth;
  to.decorationChanged = from.decorationChanged;
}

// A parent that gets its first child gets a popup styled like the nearest popup (the menu bar
// lends only its look), and an item parent shows the arrow of the nearest popup owner.
void CreateStyledPopup(MenuNode* parent) {
  PopupSettings& created = parent->GetOrCreatePopup();
  const MenuNode* source = MenuNode::FindStyleSource(parent, MenuNode::HasPopup, true);
  if (source && source->popup) {
    created.CopyStyle(source->parent ? kPopupStyleAllButDecorations : kPopupStyleLook, *source->popup);
  }
  if (parent->item) {
    if (source && source->item) parent->MutableItem().arrow = source->item->arrow;
    else ItemSettings::SetDefaultArrow(parent->MutableItem().arrow);
  }
}

// Where a node placed under parent goes: its index, or -1 when refused. `sharedRule` is set when the
// tab menu's shared heights apply (everywhere but an insert between two siblings).
int PlanPlace(const MenuNode* parent, const MenuNode* after, bool append, bool& sharedRule) {
  sharedRule = true;
  if (parent->separator) return -1;
  if (append || !parent->popup) {
    if (!append && after) return -1;
    return parent->GetChildCount();
  }
  if (!after) return 0;
  const auto& nodes = parent->popup->nodes;
  if (!nodes.empty() && nodes.back() == after) return static_cast<int>(nodes.size());
  const int index = parent->popup->IndexOfChild(after);
  if (index < 0) return -1;
  sharedRule = false;
  return index + 1;
}

std::unique_ptr<MenuNode> CloneShallow(const MenuNode* source) {
  // The records are made as copies at once rather than made with their defaults and then assigned.
  auto clone = std::make_unique<MenuNode>();
  if (source->separator) clone->separator = std::make_shared<SeparatorSettings>(*source->separator);
  else if (source->item) clone->item = std::make_shared<ItemSettings>(*source->item);
  clone->condition_invisible = source->condition_invisible;
  clone->condition_prefix = source->condition_prefix;
  clone->condition_suffix = source->condition_suffix;
  clone->advanced_disable = source->advanced_disable;
  clone->selected = source->selected;
  clone->expanded = source->expanded;
  return clone;
}

MenuChange ChangeAt(MenuChange::Kind kind, MenuNode* node) {
  MenuChange change{kind, node};
  if (node && node->parent) {
    change.parent = node->parent;
    change.index = node->parent->IndexOfChild(node);
  }
  return change;
}

}  // namespace

MenuModel::MenuModel() : root_(std::make_unique<MenuNode>()), settings_(std::make_unique<GlobalSettings>()) {}

MenuModel::MenuModel(std::unique_ptr<MenuNode> root, std::unique_ptr<GlobalSettings> settings)
    : root_(std::move(root)), settings_(std::move(settings)) {
  if (!root_) root_ = std::make_unique<MenuNode>();
  if (!settings_) settings_ = std::make_unique<GlobalSettings>();
}

MenuModel::~MenuModel() = default;

bool MenuModel::IsTabMenu() const { return settings_ && settings_->type.Get() == kMenuTab; }

bool MenuModel::Contains(const MenuNode* node) const { return node && node->GetTreeRoot() == root_.get(); }

MenuNode* MenuModel::AppendNew(int kind, MenuNode* parent) { return PlaceNew(kind, parent, nullptr, true); }

MenuNode* MenuModel::InsertNew(int kind, MenuNode* parent, MenuNode* after) {
  return PlaceNew(kind, parent, after, false);
}

MenuNode* MenuModel::Append(std::unique_ptr<MenuNode> node, MenuNode* parent) {
  return Place(std::move(node), parent, nullptr, true);
}

MenuNode* MenuModel::Insert(std::unique_ptr<MenuNode> node, MenuNode* parent, MenuNode* after) {
  return Place(std::move(node), parent, after, false);
}

MenuNode* MenuModel::PlaceNew(int kind, MenuNode* parent, MenuNode* after, bool append) {
  if (!Contains(parent)) return nullptr;
  auto fresh = std::make_unique<MenuNode>(kind);
  if (fresh->item) MenuNode::UniqueItemText(parent, fresh.get());
  bool sharedRule = false;
  const int index = PlanPlace(parent, after, append, sharedRule);
  if (index < 0) return nullptr;
  MenuNode* node = fresh.get();
  Before({MenuChange::kInserted, node, parent, index});
  const bool newPopup = !parent->popup;
  parent->ForgetSnapshot(newPopup);
  if (newPopup) CreateStyledPopup(parent);
  CopySiblingSize(*parent->popup, node, sharedRule && IsTabMenu());
  parent->AdoptChild(std::move(fresh), index);
  // A new node looks like its nearest like neighbour.
  if (node->item) {
    if (const MenuNode* source = MenuNode::FindStyleSource(node, MenuNode::IsItem, false)) {
      ItemSettings& own = node->MutableItem();
      own.CopyStyle(*source->item, append ? kItemStyleOfNeighbour : kItemStyleAll);
      if (parent->popup->display.Get() == 0 || IsTabMenu()) own.general.height = source->item->general.height;
      else own.general.width = source->item->general.width;
      // Styled like its neighbour, it shares the neighbour's style block as items read from one file
      // do (copied on its first style write), so a menu built item by item holds what an opened one
      // does.
      if (own.StyleEquals(*source->item)) node->item = ItemSettings::WithSharedStyle(own.a, *source->item);
    }
  } else if (node->separator) {
    if (const MenuNode* source = MenuNode::FindStyleSource(node, MenuNode::IsSeparator, false))
      node->MutableSeparator().CopyStyle(*source->separator);
  }
  After({MenuChange::kInserted, node, parent, index});
  if (newPopup) NotifyChanged(MenuChange::kContentChanged, parent);
  return node;
}

MenuNode* MenuModel::Place(std::unique_ptr<MenuNode> owned, MenuNode* parent, MenuNode* after, bool append) {
  if (!owned || owned->parent || !Contains(parent)) return nullptr;
  bool sharedRule = false;
  const int index = PlanPlace(parent, after, append, sharedRule);
  if (index < 0) return nullptr;
  MenuNode* node = owned.get();
  Before({MenuChange::kInserted, node, parent, index});
  const bool newPopup = !parent->popup;
  parent->ForgetSnapshot(newPopup);
  if (newPopup) CreateStyledPopup(parent);
  CopySiblingSize(*parent->popup, node, sharedRule && IsTabMenu());
  parent->AdoptChild(std::move(owned), index);
  After({MenuChange::kInserted, node, parent, index});
  if (newPopup) NotifyChanged(MenuChange::kContentChanged, parent);
  return node;
}

void MenuModel::Unlink(MenuNode* node, bool dropEmptyPopup, std::unique_ptr<MenuNode>* out) {
  MenuNode* parent = node->parent;
  const int index = parent->IndexOfChild(node);
  const MenuChange change{MenuChange::kRemoved, node, parent, index};
  Before(change);
  std::unique_ptr<MenuNode> taken = parent->ReleaseChild(index);
  const bool dropped = dropEmptyPopup && parent->popup->nodes.empty();
  parent->ForgetSnapshot(dropped);
  if (dropped) {
    Before(ChangeAt(MenuChange::kContentChanged, parent));
    parent->popup.reset();
  }
  if (out) *out = std::move(taken);
  else taken.reset();
  After(change);
  if (dropped) After(ChangeAt(MenuChange::kContentChanged, parent));
}

bool MenuModel::Remove(MenuNode* node) {
  if (!node || node == root_.get() || !Contains(node)) return false;
  Unlink(node, true, nullptr);
  return true;
}

std::unique_ptr<MenuNode> MenuModel::Detach(MenuNode* node) {
  if (!node || node == root_.get() || !Contains(node)) return nullptr;
  std::unique_ptr<MenuNode> out;
  Unlink(node, true, &out);
  return out;
}

bool MenuModel::MoveUp(MenuNode* node) {
  if (!node || node == root_.get() || !Contains(node)) return false;
  MenuNode* parent = node->parent;
  const int index = parent->IndexOfChild(node);
  if (index <= 0) return false;
  const MenuChange change{MenuChange::kMoved, node, parent, index - 1, parent, index};
  Before(change);
  parent->ForgetSnapshot(false);
  parent->popup->nodes.Swap(static_cast<std::size_t>(index), static_cast<std::size_t>(index - 1));
  After(change);
  return true;
}

bool MenuModel::MoveDown(MenuNode* node) {
  if (!node || node == root_.get() || !Contains(node)) return false;
  MenuNode* parent = node->parent;
  const int index = parent->IndexOfChild(node);
  if (index + 1 >= parent->GetChildCount()) return false;
  const MenuChange change{MenuChange::kMoved, node, parent, index + 1, parent, index};
  Before(change);
  parent->ForgetSnapshot(false);
  parent->popup->nodes.Swap(static_cast<std::size_t>(index), static_cast<std::size_t>(index + 1));
  After(change);
  return true;
}

bool MenuModel::Move(MenuNode* node, MenuNode* newParent, int index) {
  if (!node || node == root_.get() || !Contains(node) || !Contains(newParent) || newParent->separator) return false;
  for (const MenuNode* p = newParent; p; p = p->parent)
    if (p == node) return false;
  MenuNode* oldParent = node->parent;
  const int oldIndex = oldParent->IndexOfChild(node);
  const int room = newParent->GetChildCount() - (newParent == oldParent ? 1 : 0);
  const int target = index < 0 || index > room ? room : index;
  if (newParent == oldParent && target == oldIndex) return true;
  const MenuChange change{MenuChange::kMoved, node, newParent, target, oldParent, oldIndex};
  Before(change);
  std::unique_ptr<MenuNode> moving = oldParent->ReleaseChild(oldIndex);
  const bool dropped = oldParent->popup->nodes.empty();
  oldParent->ForgetSnapshot(dropped);
  if (dropped) oldParent->popup.reset();
  const bool created = !newParent->popup;
  newParent->ForgetSnapshot(created);
  if (created) CreateStyledPopup(newParent);
  newParent->AdoptChild(std::move(moving), target);
  After(change);
  if (dropped) NotifyChanged(MenuChange::kContentChanged, oldParent);
  if (created) NotifyChanged(MenuChange::kContentChanged, newParent);
  return true;
}

std::unique_ptr<MenuNode> MenuModel::CloneBranch(const MenuNode* node, bool deep) const {
  if (!node) return nullptr;
  std::unique_ptr<MenuNode> root = CloneShallow(node);
  if (!deep) return root;
  const bool tab = IsTabMenu();
  // Pairs of (source, clone) whose children are still to be cloned, level by level: no recursion, so
  // any depth, and each popup's children are read together.
  std::deque<std::pair<const MenuNode*, MenuNode*>> work;
  if (node->popup) work.emplace_back(node, root.get());
  while (!work.empty()) {
    auto [source, clone] = work.front();
    work.pop_front();
    PopupSettings& popup = clone->GetOrCreatePopup();
    popup.CopyStyle(kPopupStyleAll, *source->popup);
    popup.nodes.Reserve(source->popup->nodes.size());
    for (const MenuNode* child : source->popup->nodes) {
      std::unique_ptr<MenuNode> copy = CloneShallow(child);
      CopySiblingSize(popup, copy.get(), tab);
      MenuNode* placed = clone->AdoptChild(std::move(copy));
      if (child->popup) work.emplace_back(child, placed);
    }
  }
  return root;
}

bool MenuModel::Replace(std::unique_ptr<MenuNode> root, std::unique_ptr<GlobalSettings> settings) {
  if (!root || !settings || root->parent) return false;
  const MenuChange change{MenuChange::kReplaced};
  Before(change);
  std::unique_ptr<MenuNode> oldRoot = std::exchange(root_, std::move(root));
  std::unique_ptr<GlobalSettings> oldSettings = std::exchange(settings_, std::move(settings));
  oldRoot.reset();
  oldSettings.reset();
  After(change);
  return true;
}

std::pair<std::unique_ptr<MenuNode>, std::unique_ptr<GlobalSettings>> MenuModel::Release() {
  const MenuChange change{MenuChange::kReplaced};
  Before(change);
  std::pair<std::unique_ptr<MenuNode>, std::unique_ptr<GlobalSettings>> out{
      std::exchange(root_, std::make_unique<MenuNode>()), std::exchange(settings_, std::make_unique<GlobalSettings>())};
  After(change);
  return out;
}

void MenuModel::NotifyChanged(MenuChange::Kind kind, MenuNode* node) {
  if (node) node->ForgetSnapshot(kind == MenuChange::kContentChanged);
  if (listeners_.empty()) return;
  const MenuChange change = ChangeAt(kind, node);
  Before(change);
  After(change);
}

MenuSnapshot MenuModel::TakeSnapshot() {
  MenuSnapshot snapshot;
  // The settings are one record: copied every time, so no change to them can be missed.
  snapshot.settings_ = std::make_shared<const GlobalSettings>(*settings_);
  if (root_->snapshot_) {
    snapshot.root_ = root_->snapshot_;
    return snapshot;
  }
  // Post-order without recursion; a node that has not changed since the last snapshot is taken as
  // it is, subtree and all. Changed nodes form a connected part at the top (their ancestors count as
  // changed), so only they and their children are visited.
  struct Frame {
    MenuNode* node;
    std::shared_ptr<MenuSnapshotNode> snap;
    int next;
  };
  std::vector<Frame> stack;
  auto open = [&stack](MenuNode* n) {
    auto s = std::make_shared<MenuSnapshotNode>();
    s->item = n->item;
    s->separator = n->separator;
    if (n->popup) {
      if (!n->popupSnapshot_) {
        auto copy = std::make_shared<PopupSettings>();
        CopyPopupRecord(*copy, *n->popup);
        n->popupSnapshot_ = std::move(copy);
      }
      s->popup = n->popupSnapshot_;
      s->children.reserve(n->popup->nodes.size());
    }
    if (!n->condition_prefix.empty() || !n->condition_suffix.empty())
      s->conditions = std::make_unique<const std::pair<std::string, std::string>>(n->condition_prefix, n->condition_suffix);
    s->selected = n->selected;
    s->expanded = n->expanded;
    s->condition_invisible = n->condition_invisible;
    s->advanced_disable = n->advanced_disable;
    stack.push_back({n, std::move(s), 0});
  };
  open(root_.get());
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.node->GetChildCount()) {
      MenuNode* child = top.node->GetChild(top.next++);
      if (child->snapshot_) top.snap->children.push_back(child->snapshot_);
      else open(child);
      continue;
    }
    top.node->snapshot_ = top.snap;
    std::shared_ptr<const MenuSnapshotNode> done = std::move(top.snap);
    stack.pop_back();
    if (!stack.empty()) stack.back().snap->children.push_back(std::move(done));
  }
  snapshot.root_ = root_->snapshot_;
  return snapshot;
}

bool MenuModel::Restore(const MenuSnapshot& snapshot) {
  if (snapshot.empty()) return false;
  // The live nodes take the snapshot's records as they are (shared until written) and remember the
  // snapshot, so the next snapshot costs only what changes after the restore.
  auto make = [](const std::shared_ptr<const MenuSnapshotNode>& s) {
    auto n = std::make_unique<MenuNode>();
    n->item = s->item;
    n->separator = s->separator;
    if (s->popup) {
      n->popup = std::make_unique<PopupSettings>();
      CopyPopupRecord(*n->popup, *s->popup);
      n->popup->nodes.Reserve(s->children.size());
      n->popupSnapshot_ = s->popup;
    }
    n->condition_prefix = s->conditions ? s->conditions->first : std::string();
    n->condition_suffix = s->conditions ? s->conditions->second : std::string();
    n->selected = s->selected;
    n->expanded = s->expanded;
    n->condition_invisible = s->condition_invisible;
    n->advanced_disable = s->advanced_disable;
    n->snapshot_ = s;
    return n;
  };
  std::unique_ptr<MenuNode> root = make(snapshot.root_);
  std::vector<std::pair<MenuNode*, const MenuSnapshotNode*>> work{{root.get(), snapshot.root_.get()}};
  while (!work.empty()) {
    auto [node, snap] = work.back();
    work.pop_back();
    for (const auto& child : snap->children) {
      MenuNode* placed = node->AdoptChild(make(child));
      if (!child->children.empty()) work.emplace_back(placed, child.get());
    }
  }
  return Replace(std::move(root), std::make_unique<GlobalSettings>(*snapshot.settings_));
}

void MenuModel::AddListener(MenuModelListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void MenuModel::RemoveListener(MenuModelListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void MenuModel::Before(const MenuChange& change) {
  if (listeners_.empty()) return;
  const std::vector<MenuModelListener*> now = listeners_;
  for (MenuModelListener* l : now)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->MenuAboutToChange(change);
}

void MenuModel::After(const MenuChange& change) {
  if (listeners_.empty()) return;
  const std::vector<MenuModelListener*> now = listeners_;
  for (MenuModelListener* l : now)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->MenuChanged(change);
}

}  // namespace ob
