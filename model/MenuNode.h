#pragma once

#include "model/NodeList.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace ob {

class ItemSettings;
struct ItemOwnFields;
class PopupSettings;
class SeparatorSettings;
struct MenuSnapshotNode;

// The menu tree panel's tree as FindTreeItemOfPopup walks it; the designer supplies it. Items are
// opaque handles, null for none.
class MenuTreeView {
 public:
  using Item = void*;
  virtual ~MenuTreeView() = default;
  virtual Item RootItem() const = 0;
  virtual Item FirstChild(Item item) const = 0;
  virtual Item NextSibling(Item item) const = 0;
  virtual Item Parent(Item item) const = 0;
};

// Groups of CopyItemState.
enum ItemStateGroup : unsigned {
  kStateBackground = 0x1,
  kStateBorder = 0x2,
  kStateFontFace = 0x4,
  kStateFontSize = 0x8,
  kStateFontDecoration = 0x10,
  kStateFontColor = 0x20,
  kStateIcon = 0x40,
  kStateArrow = 0x80,
  kStateImage = 0x100,
};

// One node of the menu tree: an item, a separator, or the invisible root. A node owns its record
// and its popup; the popup owns the child nodes. The tree changes shape only through MenuModel
// (a live menu, with notices to its listeners) or, while a detached tree is being built, through
// AdoptChild and ReleaseChild.
class MenuNode {
 public:
  enum Kind { kItem = 0, kSeparator = 1 };

  MenuNode();
  explicit MenuNode(int kind);
  MenuNode(const MenuNode&) = delete;
  MenuNode& operator=(const MenuNode&) = delete;
  // Deletes the record and the whole subtree (without recursion, so any depth is safe).
  virtual ~MenuNode();
  // Nodes are kept close together in memory, apart from their records: the tree walks visit
  // many nodes and few records.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);

  static bool IsSeparator(const MenuNode* node) { return node && node->separator; }
  static bool IsItem(const MenuNode* node) { return node && node->item; }
  static bool HasPopup(const MenuNode* node) { return node && node->popup; }
  using Predicate = bool (*)(const MenuNode*);

  int GetChildCount() const;
  MenuNode* GetChild(int index) const;
  int IndexOfChild(const MenuNode* child) const;
  int GetDepth() const;
  // The root of the tree the node hangs in (the node itself when it has no parent).
  const MenuNode* GetTreeRoot() const;
  bool HasExtraHtml() const;
  bool AreAllChildrenHidden() const;
  bool IsAtMostTwoLevels() const;
  // flags[1]: some popup here or below is vertical; flags[0]: some is horizontal.
  void CollectPopupOrientations(std::array<bool, 2>& flags) const;
  // Called on the node whose popup is sought, with start the root and counter 0: true when found,
  // counter then the popup's number in depth-first order.
  bool FindPopupIndex(int& counter, const MenuNode* start) const;
  // The tree item of the node owning popup number index, walking tree in step with the model
  // from this node (the root) and the tree's root item; null when the tree does not mirror it.
  MenuTreeView::Item FindTreeItemOfPopup(int index, const MenuTreeView& tree) const;

  // The popup, made with its defaults when missing. Only a new popup starts vertical.
  PopupSettings& GetOrCreatePopup();
  // Plain linking for a tree nobody watches yet (readers, clones): child goes to index of this
  // node's popup (made when missing; index out of range appends). No style rule is applied.
  MenuNode* AdoptChild(std::unique_ptr<MenuNode> child, int index = -1);
  // Unlinks the child at index; null when there is none. The popup stays even when emptied.
  std::unique_ptr<MenuNode> ReleaseChild(int index);

  // The records for writing. An item or separator record may be shared with undo snapshots, and
  // an item record may share its style with equal items (read from one menu file, or made next to
  // an item styled alike); it is copied here, on the first write, and the node is marked changed
  // since the last snapshot. An item whose record SharesStyle() has its style written only through
  // MutableItem. A node that existed at the last snapshot must be written only through these (a
  // direct write would change the undo history too); its own fields (selected, condition_prefix...)
  // are written directly and then announced with MenuModel::NotifyChanged or ForgetSnapshot. The
  // text and link of a node made since the last snapshot may be written directly.
  ItemSettings& MutableItem();
  // The item's text and link for writing. A record shared with undo snapshots is copied without its
  // style, which stays shared until a style is written (MutableItem): a new text costs the text.
  ItemOwnFields& MutableItemOwn();
  SeparatorSettings& MutableSeparator();
  PopupSettings& MutablePopup();
  // The node (and so every node above it) differs from what the last snapshot holds of it.
  void ForgetSnapshot(bool popupToo);

  bool CopyItemState(int state, unsigned groups);
  void EqualizeItemWidths();
  void EqualizeItemHeights();
  static MenuNode* FindStyleSource(const MenuNode* node, Predicate predicate, bool parentFallback);
  static void UniqueItemText(const MenuNode* parent, MenuNode* node);

  // Shared with undo snapshots until written (see MutableItem).
  std::shared_ptr<SeparatorSettings> separator;
  std::unique_ptr<PopupSettings> popup;
  // Set by the tree operations; never owning.
  MenuNode* parent = nullptr;
  std::shared_ptr<ItemSettings> item;
  bool selected = false;
  bool expanded = false;
  std::string condition_prefix;
  std::string condition_suffix;
  bool condition_invisible = false;
  bool advanced_disable = false;

 private:
  friend class MenuModel;
  // What the last snapshot holds of this node and of its popup record; null when changed since.
  std::shared_ptr<const MenuSnapshotNode> snapshot_;
  std::shared_ptr<const PopupSettings> popupSnapshot_;
};

}  // namespace ob
