#include "model/MenuNode.h"

#include "model/ItemSettings.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <algorithm>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ob {

namespace {

// The default item text, split around its number.
struct ItemTextPattern {
  ItemTextPattern() {
    std::string pattern = LoadString(ids::kDefaultItemText);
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
  if (kind == kItem) item = std::make_shared<ItemSettings>();
  else if (kind == kSeparator) separator = std::make_shared<SeparatorSettings>();
}

MenuNode::~MenuNode() {
  // Collect the subtree first and delete node by node: a deep menu never recurses here.
  if (!popup) return;
  std::vector<std::unique_ptr<MenuNode>> work = popup->nodes.TakeAll();
  while (!work.empty()) {
    std::unique_ptr<MenuNode> node = std::move(work.back());
    work.pop_back();
    if (node->popup) {
      auto children = node->popup->nodes.TakeAll();
      for (auto& child : children) work.push_back(std::move(child));
    }
  }
}

NodeList::~NodeList() {
  // Each node deletes its own subtree without recursion.
  while (!nodes_.empty()) nodes_.pop_back();
}

void NodeList::Insert(std::size_t index, std::unique_ptr<MenuNode> node) {
  nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(std::min(index, nodes_.size())), std::move(node));
}

void NodeList::Reserve(std::size_t count) { nodes_.reserve(count); }

NodeList::Storage NodeList::TakeAll() {
  Storage all;
  all.swap(nodes_);
  return all;
}

std::unique_ptr<MenuNode> NodeList::Take(std::size_t index) {
  std::unique_ptr<MenuNode> node = std::move(nodes_[index]);
  nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index));
  return node;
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
    popup = std::make_unique<PopupSettings>();
    popup->display.Set(1);
  }
  return *popup;
}

MenuNode* MenuNode::AdoptChild(std::unique_ptr<MenuNode> child, int index) {
  if (!child || separator) return nullptr;
  PopupSettings& own = GetOrCreatePopup();
  const std::size_t at = index < 0 ? own.nodes.size() : static_cast<std::size_t>(index);
  child->parent = this;
  MenuNode* placed = child.get();
  own.nodes.Insert(at, std::move(child));
  return placed;
}

std::unique_ptr<MenuNode> MenuNode::ReleaseChild(int index) {
  if (!popup || index < 0 || index >= GetChildCount()) return nullptr;
  std::unique_ptr<MenuNode> child = popup->nodes.Take(static_cast<std::size_t>(index));
  child->parent = nullptr;
  return child;
}

const MenuNode* MenuNode::GetTreeRoot() const {
  const MenuNode* top = this;
  while (top->parent) top = top->parent;
  return top;
}

ItemSettings& MenuNode::MutableItem() {
  if (item.use_count() > 1 || item->SharesStyle()) item = std::make_shared<ItemSettings>(*item);
  ForgetSnapshot(false);
  return *item;
}

ItemOwnFields& MenuNode::MutableItemOwn() {
  if (item.use_count() > 1) item = ItemSettings::WithSharedStyle(item->a, *item);
  ForgetSnapshot(false);
  return item->a;
}

SeparatorSettings& MenuNode::MutableSeparator() {
  if (separator.use_count() > 1) separator = std::make_shared<SeparatorSettings>(*separator);
  ForgetSnapshot(false);
  return *separator;
}

PopupSettings& MenuNode::MutablePopup() {
  ForgetSnapshot(true);
  return GetOrCreatePopup();
}

void MenuNode::ForgetSnapshot(bool popupToo) {
  if (popupToo) popupSnapshot_.reset();
  // A node whose snapshot is gone has lost its ancestors' too, so the walk up stops there.
  for (MenuNode* n = this; n && n->snapshot_; n = n->parent) n->snapshot_.reset();
}

bool MenuNode::CopyItemState(int state, unsigned groups) {
  if (!item) return false;
  MutableItem();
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
    if (n->item) n->MutableItem().general.width.Set(widest);
}

void MenuNode::EqualizeItemHeights() {
  if (!popup) return;
  int tallest = 0;
  for (const MenuNode* n : popup->nodes)
    if (n->item) tallest = std::max(tallest, n->item->general.height.Get());
  for (MenuNode* n : popup->nodes)
    if (n->item) n->MutableItem().general.height.Set(tallest);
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
