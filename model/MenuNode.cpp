#include "model/MenuNode.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <deque>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ob {

namespace {

// The designer's current menu is a tab menu. Read from the record as it is: a menu being built has
// no settings yet, and the tree operations must never start building one.
bool CurrentMenuIsTab() {
  MenuPagelet* menu = App().currentMenu();
  return menu && menu->globalSettings && menu->globalSettings->type.Get() == kMenuTab;
}

// The width or height of the first item of the popup other than child, copied into child. With
// tabRule, a tab menu copies the height as a horizontal popup does.
void CopySiblingSize(PopupSettings& popup, MenuNode* child, bool tabRule) {
  if (popup.mc_enable.Get() || !child->item) return;
  const MenuNode* source = nullptr;
  for (const MenuNode* n : popup.nodes) {
    if (n != child && n->item) {
      source = n;
      break;
    }
  }
  if (!source) return;
  const bool height = popup.display.Get() == 0 || (tabRule && CurrentMenuIsTab());
  if (height) child->item->general.height = source->item->general.height;
  else child->item->general.width = source->item->general.width;
}

// The default item text, string 101, split around its number.
struct ItemTextPattern {
  ItemTextPattern() {
    std::string pattern = LoadString(101);
    if (pattern.find("%d") == std::string::npos) pattern = "Menu Item %d";
    const std::size_t at = pattern.find("%d");
    prefix = pattern.substr(0, at);
    suffix = pattern.substr(at + 2);
  }
  std::string Format(std::size_t n) const { return prefix + FormatInt(static_cast<long long>(n)) + suffix; }
  // The number n when text equals Format(n) compared without regard to case, else 0.
  std::size_t NumberOf(std::string_view text) const {
    if (text.size() <= prefix.size() + suffix.size()) return 0;
    if (!EqualsNoCase(text.substr(0, prefix.size()), prefix) ||
        !EqualsNoCase(text.substr(text.size() - suffix.size()), suffix))
      return 0;
    const std::string_view digits = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    // Only the decimal form of a number names it: no sign, no leading zero.
    if (digits.size() > 9 || digits[0] == '0') return 0;
    std::size_t n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
  }
  std::string prefix;
  std::string suffix;
};

MenuNode* CloneShallow(const MenuNode* source) {
  // The records are made as copies at once rather than made with their defaults and then assigned.
  MenuNode* clone = new MenuNode();
  if (source->separator) clone->separator = new SeparatorSettings(*source->separator);
  else if (source->item) clone->item = new ItemSettings(*source->item);
  clone->condition_invisible = source->condition_invisible;
  clone->condition_prefix = source->condition_prefix;
  clone->condition_suffix = source->condition_suffix;
  clone->advanced_disable = source->advanced_disable;
  clone->selected = source->selected;
  clone->expanded = source->expanded;
  return clone;
}

// Searches of FindStyleSource. "Before" and "after" are positions in the depth-first order of the
// tree (each node followed by its subtree); these walk outwards from the node and stop at the first
// match, so a neighbour is found without visiting the whole tree.

// They walk with their own stacks, not by recursion, so a menu of any depth is searched safely.

// The first (or, with `last`, the last) node at depth `target` in sub's subtree (sub at depth
// `depth`) that matches, in depth-first order.
const MenuNode* EdgeAtDepth(const MenuNode* sub, int depth, int target, MenuNode::Predicate pred, bool last) {
  if (depth == target) return pred(sub) ? sub : nullptr;
  if (!sub->popup) return nullptr;
  std::vector<std::pair<const MenuNode*, int>> work{{sub, depth}};
  while (!work.empty()) {
    auto [node, d] = work.back();
    work.pop_back();
    if (d == target) {
      if (pred(node)) return node;
      continue;
    }
    if (!node->popup) continue;
    // The stack pops the child pushed last first.
    const auto& nodes = node->popup->nodes;
    if (last) {
      for (const MenuNode* child : nodes) work.emplace_back(child, d + 1);
    } else {
      for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) work.emplace_back(*it, d + 1);
    }
  }
  return nullptr;
}

const MenuNode* LastAtDepth(const MenuNode* sub, int depth, int target, MenuNode::Predicate pred) {
  return EdgeAtDepth(sub, depth, target, pred, true);
}

const MenuNode* FirstAtDepth(const MenuNode* sub, int depth, int target, MenuNode::Predicate pred) {
  return EdgeAtDepth(sub, depth, target, pred, false);
}

// The last match of sub's subtree (sub included) in depth-first order: every subtree of a node,
// last first, before the node itself.
const MenuNode* LastInSubtree(const MenuNode* sub, MenuNode::Predicate pred) {
  if (!sub->popup) return pred(sub) ? sub : nullptr;
  std::vector<std::pair<const MenuNode*, bool>> work{{sub, false}};
  while (!work.empty()) {
    auto [node, childrenDone] = work.back();
    work.pop_back();
    if (childrenDone) {
      if (pred(node)) return node;
      continue;
    }
    work.emplace_back(node, true);
    if (node->popup)
      for (const MenuNode* child : node->popup->nodes) work.emplace_back(child, false);
  }
  return nullptr;
}

const MenuNode* FirstInSubtree(const MenuNode* sub, MenuNode::Predicate pred) {
  if (pred(sub)) return sub;
  if (!sub->popup) return nullptr;
  std::vector<const MenuNode*> work{sub};
  while (!work.empty()) {
    const MenuNode* node = work.back();
    work.pop_back();
    if (pred(node)) return node;
    if (node->popup) {
      const auto& nodes = node->popup->nodes;
      work.insert(work.end(), nodes.rbegin(), nodes.rend());
    }
  }
  return nullptr;
}

int IndexIn(const MenuNode* parent, const MenuNode* child) {
  return parent->popup ? parent->popup->IndexOfChild(child) : -1;
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define OB_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OB_NODE_POOL 0
#endif
#endif
#ifndef OB_NODE_POOL
#define OB_NODE_POOL 1
#endif

// Never destroyed: a node may be deleted during the shutdown of the program. Under the address
// sanitizer every node comes from the heap, so a use after delete is still found.
std::pmr::memory_resource& NodeMemory() {
#if OB_NODE_POOL
  static auto* pool = new std::pmr::synchronized_pool_resource();
  return *pool;
#else
  return *std::pmr::new_delete_resource();
#endif
}

}  // namespace

void* MenuNode::operator new(std::size_t size) { return NodeMemory().allocate(size, alignof(MenuNode)); }

void MenuNode::operator delete(void* memory, std::size_t size) {
  NodeMemory().deallocate(memory, size, alignof(MenuNode));
}

MenuNode::MenuNode() = default;

MenuNode::MenuNode(int kind) {
  if (kind == kItem) item = new ItemSettings;
  else if (kind == kSeparator) separator = new SeparatorSettings;
}

MenuNode::~MenuNode() {
  // Collect the subtree first and delete node by node: a deep menu never recurses here.
  if (popup) {
    std::vector<MenuNode*> work(popup->nodes.begin(), popup->nodes.end());
    popup->nodes.clear();
    while (!work.empty()) {
      MenuNode* node = work.back();
      work.pop_back();
      if (node->popup) {
        work.insert(work.end(), node->popup->nodes.begin(), node->popup->nodes.end());
        node->popup->nodes.clear();
      }
      delete node;
    }
    delete popup;
  }
  delete item;
  delete separator;
}

int MenuNode::GetChildCount() const { return popup ? popup->GetChildCount() : 0; }
MenuNode* MenuNode::GetChild(int index) const { return popup ? popup->GetChild(index) : nullptr; }
int MenuNode::IndexOfChild(const MenuNode* child) const { return popup ? popup->IndexOfChild(child) : -1; }

int MenuNode::GetDepth() const {
  int depth = 0;
  for (const MenuNode* p = parent; p; p = p->parent) ++depth;
  return depth;
}

bool MenuNode::HasExtraHtml() const {
  return !condition_prefix.empty() || !condition_suffix.empty() || condition_invisible;
}

bool MenuNode::AreAllChildrenHidden() const {
  if (!popup) return true;
  return std::all_of(popup->nodes.begin(), popup->nodes.end(), [](const MenuNode* n) { return n->advanced_disable; });
}

bool MenuNode::IsAtMostTwoLevels() const {
  if (!popup) return true;
  for (const MenuNode* child : popup->nodes) {
    if (!child->popup) continue;
    for (const MenuNode* grandchild : child->popup->nodes)
      if (grandchild->popup) return false;
  }
  return true;
}

void MenuNode::CollectPopupOrientations(std::array<bool, 2>& flags) const {
  std::vector<const MenuNode*> work{this};
  while (!work.empty()) {
    const MenuNode* node = work.back();
    work.pop_back();
    if (!node->popup) continue;
    flags[node->popup->display.Get() == 1 ? 1 : 0] = true;
    work.insert(work.end(), node->popup->nodes.begin(), node->popup->nodes.end());
  }
}

bool MenuNode::FindPopupIndex(int& counter, const MenuNode* start) const {
  if (!popup || !start) return false;
  std::vector<const MenuNode*> work{start};
  while (!work.empty()) {
    const MenuNode* node = work.back();
    work.pop_back();
    if (!node->popup) continue;
    if (node->popup == popup) return true;
    ++counter;
    work.insert(work.end(), node->popup->nodes.rbegin(), node->popup->nodes.rend());
  }
  return false;
}

MenuTreeView::Item MenuNode::FindTreeItemOfPopup(int index, const MenuTreeView& tree) const {
  int counter = 0;
  std::vector<std::pair<const MenuNode*, MenuTreeView::Item>> work{{this, tree.RootItem()}};
  while (!work.empty()) {
    auto [node, item] = work.back();
    work.pop_back();
    if (counter == index) return item;
    ++counter;
    if (!node->popup) continue;
    std::vector<std::pair<const MenuNode*, MenuTreeView::Item>> children;
    MenuTreeView::Item childItem = nullptr;
    for (std::size_t i = 0; i < node->popup->nodes.size(); ++i) {
      childItem = i == 0 ? tree.FirstChild(item) : tree.NextSibling(childItem);
      // A tree that does not mirror the model has no answer.
      if (!childItem) return nullptr;
      if (node->popup->nodes[i]->popup) children.emplace_back(node->popup->nodes[i], childItem);
    }
    work.insert(work.end(), children.rbegin(), children.rend());
  }
  return nullptr;
}

PopupSettings& MenuNode::GetOrCreatePopup() {
  if (!popup) {
    popup = new PopupSettings;
    popup->display.Set(1);
  }
  return *popup;
}

bool MenuNode::AppendChild(MenuNode* parent, MenuNode* child) {
  if (!child || !parent || parent->separator) return false;
  if (!parent->popup) {
    PopupSettings& created = parent->GetOrCreatePopup();
    const MenuNode* source = FindStyleSource(parent, HasPopup, true);
    if (source && source->popup) created.CopyStyle(source->parent ? 255u : 248u, *source->popup);
    if (parent->item) {
      if (source && source->item) parent->item->arrow = source->item->arrow;
      else ItemSettings::SetDefaultArrow(parent->item->arrow);
    }
  }
  CopySiblingSize(*parent->popup, child, true);
  parent->popup->nodes.push_back(child);
  child->parent = parent;
  return true;
}

bool MenuNode::InsertChild(MenuNode* parent, MenuNode* child, MenuNode* sibling) {
  if (!child || !parent) return false;
  if (sibling) {
    if (!parent->popup) return false;
    if (parent->popup->nodes.empty() || parent->popup->nodes.back() != sibling) {
      const int index = parent->popup->IndexOfChild(sibling);
      if (index < 0) return false;
      CopySiblingSize(*parent->popup, child, false);
      child->parent = parent;
      parent->popup->nodes.insert(parent->popup->nodes.begin() + index + 1, child);
      return true;
    }
  } else if (parent->popup) {
    CopySiblingSize(*parent->popup, child, true);
    child->parent = parent;
    parent->popup->nodes.insert(parent->popup->nodes.begin(), child);
    return true;
  }
  return AppendChild(parent, child);
}

namespace {

MenuNode* PlaceNewChild(int kind, MenuNode* parent, MenuNode* sibling, bool append) {
  MenuNode* node = new MenuNode(kind);
  if (node->item) MenuNode::UniqueItemText(parent, node);
  const bool placed = append ? MenuNode::AppendChild(parent, node) : MenuNode::InsertChild(parent, node, sibling);
  if (!placed) {
    delete node;
    return nullptr;
  }
  if (node->item) {
    const MenuNode* source = MenuNode::FindStyleSource(node, MenuNode::IsItem, false);
    if (source) {
      node->item->CopyStyle(*source->item, append ? 30u : 255u);
      const bool height = (parent->popup && parent->popup->display.Get() == 0) || CurrentMenuIsTab();
      if (height) node->item->general.height = source->item->general.height;
      else node->item->general.width = source->item->general.width;
    }
  } else if (node->separator) {
    const MenuNode* source = MenuNode::FindStyleSource(node, MenuNode::IsSeparator, false);
    if (source) node->separator->CopyStyle(*source->separator);
  }
  return node;
}

}  // namespace

MenuNode* MenuNode::InsertNewChild(int kind, MenuNode* parent, MenuNode* sibling) {
  return PlaceNewChild(kind, parent, sibling, false);
}

MenuNode* MenuNode::AddNewChild(int kind, MenuNode* parent) { return PlaceNewChild(kind, parent, nullptr, true); }

bool MenuNode::MoveChildUp(MenuNode* child) {
  const int index = IndexOfChild(child);
  if (index <= 0) return false;
  std::swap(popup->nodes[static_cast<std::size_t>(index)], popup->nodes[static_cast<std::size_t>(index - 1)]);
  return true;
}

bool MenuNode::MoveChildDown(MenuNode* child) {
  const int index = IndexOfChild(child);
  if (index < 0 || index + 1 >= GetChildCount()) return false;
  std::swap(popup->nodes[static_cast<std::size_t>(index)], popup->nodes[static_cast<std::size_t>(index + 1)]);
  return true;
}

bool MenuNode::RemoveChild(MenuNode* child) {
  const int index = IndexOfChild(child);
  if (index < 0) return false;
  popup->nodes.erase(popup->nodes.begin() + index);
  delete child;
  if (popup->nodes.empty()) {
    delete popup;
    popup = nullptr;
  }
  return true;
}

bool MenuNode::CopyItemState(int state, unsigned groups) {
  if (!item) return false;
  const int to = state ? 1 : 0;
  const int from = 1 - to;
  ItemSettings& s = *item;
  const bool imageItem = s.general.type.Get() == 2;
  if (groups & kStateBackground) {
    s.background.color(to) = s.background.color(from);
    s.background.transparent(to) = s.background.transparent(from);
    s.background.image(to) = s.background.image(from);
    s.background.image_left(to) = s.background.image_left(from);
    s.background.image_right(to) = s.background.image_right(from);
    s.background.tile(to) = s.background.tile(from);
  }
  if (groups & kStateBorder) {
    s.border.color(to) = s.border.color(from);
    s.border.synchronize(to) = s.border.synchronize(from);
  }
  if (!imageItem) {
    if (groups & kStateFontFace) s.font.face(to) = s.font.face(from);
    if (groups & kStateFontSize) s.font.size(to).CopyFrom(s.font.size(from));
    if (groups & kStateFontDecoration) {
      s.font.bold[to] = s.font.bold[from];
      s.font.italic[to] = s.font.italic[from];
      s.font.underline[to] = s.font.underline[from];
      s.font.overline[to] = s.font.overline[from];
      s.font.line_through[to] = s.font.line_through[from];
    }
    if (groups & kStateFontColor) s.font.color(to) = s.font.color(from);
  }
  auto copyImage = [to, from](ImageSettings& block) { (to ? block.over : block.out) = from ? block.over : block.out; };
  if (groups & kStateIcon) copyImage(s.icon);
  if ((groups & kStateArrow) && popup) copyImage(s.arrow);
  if ((groups & kStateImage) && imageItem) copyImage(s.image);
  return true;
}

void MenuNode::EqualizeItemWidths() {
  if (!popup) return;
  int widest = 0;
  for (const MenuNode* n : popup->nodes)
    if (n->item) widest = std::max(widest, n->item->general.width.Get());
  for (MenuNode* n : popup->nodes)
    if (n->item) n->item->general.width.Set(widest);
}

void MenuNode::EqualizeItemHeights() {
  if (!popup) return;
  int tallest = 0;
  for (const MenuNode* n : popup->nodes)
    if (n->item) tallest = std::max(tallest, n->item->general.height.Get());
  for (MenuNode* n : popup->nodes)
    if (n->item) n->item->general.height.Set(tallest);
}

MenuNode* MenuNode::Clone(const MenuNode* node, bool deep) {
  if (!node) return nullptr;
  MenuNode* root = CloneShallow(node);
  if (!deep) return root;
  // Pairs of (source, clone) whose children are still to be cloned, level by level: no recursion, so
  // any depth, and each popup's children are read together.
  std::deque<std::pair<const MenuNode*, MenuNode*>> work;
  if (node->popup) work.emplace_back(node, root);
  while (!work.empty()) {
    auto [source, clone] = work.front();
    work.pop_front();
    clone->GetOrCreatePopup().CopyStyle(0x3FF, *source->popup);
    for (const MenuNode* child : source->popup->nodes) {
      MenuNode* copy = CloneShallow(child);
      AppendChild(clone, copy);
      if (child->popup) work.emplace_back(child, copy);
    }
  }
  return root;
}

MenuNode* MenuNode::FindStyleSource(const MenuNode* node, Predicate predicate, bool parentFallback) {
  if (!node || !predicate) return nullptr;
  const MenuNode* parent = node->parent;
  if (parent) {
    const int index = IndexIn(parent, node);
    if (index >= 0) {
      const auto& siblings = parent->popup->nodes;
      // Sibling: the nearest like sibling before the node, else the first after it.
      for (int i = index - 1; i >= 0; --i)
        if (predicate(siblings[static_cast<std::size_t>(i)])) return siblings[static_cast<std::size_t>(i)];
      for (std::size_t i = static_cast<std::size_t>(index) + 1; i < siblings.size(); ++i)
        if (predicate(siblings[i])) return siblings[i];
      // Same depth: the last such node before this one, else the first after it.
      const int depth = node->GetDepth();
      int childDepth = depth;
      for (const MenuNode* cur = node; cur->parent; cur = cur->parent, --childDepth) {
        const MenuNode* p = cur->parent;
        const int at = IndexIn(p, cur);
        for (int j = at - 1; j >= 0; --j)
          if (const MenuNode* r = LastAtDepth(p->popup->nodes[static_cast<std::size_t>(j)], childDepth, depth, predicate))
            return const_cast<MenuNode*>(r);
      }
      childDepth = depth;
      for (const MenuNode* cur = node; cur->parent; cur = cur->parent, --childDepth) {
        const MenuNode* p = cur->parent;
        const int at = IndexIn(p, cur);
        for (std::size_t j = static_cast<std::size_t>(at) + 1; j < p->popup->nodes.size(); ++j)
          if (const MenuNode* r = FirstAtDepth(p->popup->nodes[j], childDepth, depth, predicate))
            return const_cast<MenuNode*>(r);
      }
    }
  }
  if (parentFallback) return const_cast<MenuNode*>(parent);
  // Any: the last match before the node (ancestors other than the root included), else the first
  // after it (its own subtree first).
  for (const MenuNode* cur = node; cur->parent; cur = cur->parent) {
    const MenuNode* p = cur->parent;
    const int at = IndexIn(p, cur);
    for (int j = at - 1; j >= 0; --j)
      if (const MenuNode* r = LastInSubtree(p->popup->nodes[static_cast<std::size_t>(j)], predicate))
        return const_cast<MenuNode*>(r);
    if (p->parent && predicate(p)) return const_cast<MenuNode*>(p);
  }
  if (node->popup)
    for (const MenuNode* child : node->popup->nodes)
      if (const MenuNode* r = FirstInSubtree(child, predicate)) return const_cast<MenuNode*>(r);
  for (const MenuNode* cur = node; cur->parent; cur = cur->parent) {
    const MenuNode* p = cur->parent;
    const int at = IndexIn(p, cur);
    for (std::size_t j = static_cast<std::size_t>(at) + 1; j < p->popup->nodes.size(); ++j)
      if (const MenuNode* r = FirstInSubtree(p->popup->nodes[j], predicate)) return const_cast<MenuNode*>(r);
  }
  return nullptr;
}

void MenuNode::UniqueItemText(const MenuNode* parent, MenuNode* node) {
  if (!node || !node->item) return;
  const ItemTextPattern pattern;
  if (!parent || !parent->popup) {
    node->item->a.text.SetValue(pattern.Format(1));
    return;
  }
  // The first free number is at most one past the number of siblings, so one pass that marks the
  // numbers the siblings' texts hold finds it: a popup of many items is not searched again for
  // every candidate.
  const std::size_t count = parent->popup->nodes.size();
  std::vector<bool> taken(count + 2, false);
  for (const MenuNode* sibling : parent->popup->nodes) {
    if (sibling->separator || !sibling->item) continue;
    const std::size_t n = pattern.NumberOf(sibling->item->a.text.Value());
    if (n <= count + 1) taken[n] = true;
  }
  std::size_t n = 1;
  while (taken[n]) ++n;
  node->item->a.text.SetValue(pattern.Format(n));
}

}  // namespace ob
