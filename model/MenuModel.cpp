#include "model/MenuModel.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace ob {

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
  if (popup.display.Get() == 0 || tabRule) child->item->general.height = source->item->general.height;
  else child->item->general.width = source->item->general.width;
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
    if (source && source->item) parent->item->arrow = source->item->arrow;
    else ItemSettings::SetDefaultArrow(parent->item->arrow);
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
  if (source->separator) clone->separator = std::make_unique<SeparatorSettings>(*source->separator);
  else if (source->item) clone->item = std::make_unique<ItemSettings>(*source->item);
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
  if (newPopup) CreateStyledPopup(parent);
  CopySiblingSize(*parent->popup, node, sharedRule && IsTabMenu());
  parent->AdoptChild(std::move(fresh), index);
  // A new node looks like its nearest like neighbour.
  if (node->item) {
    if (const MenuNode* source = MenuNode::FindStyleSource(node, MenuNode::IsItem, false)) {
      node->item->CopyStyle(*source->item, append ? kItemStyleOfNeighbour : kItemStyleAll);
      if (parent->popup->display.Get() == 0 || IsTabMenu()) node->item->general.height = source->item->general.height;
      else node->item->general.width = source->item->general.width;
    }
  } else if (node->separator) {
    if (const MenuNode* source = MenuNode::FindStyleSource(node, MenuNode::IsSeparator, false))
      node->separator->CopyStyle(*source->separator);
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
  if (dropped) oldParent->popup.reset();
  const bool created = !newParent->popup;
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
  if (listeners_.empty()) return;
  const MenuChange change = ChangeAt(kind, node);
  Before(change);
  After(change);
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
