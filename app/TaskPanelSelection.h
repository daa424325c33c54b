#pragma once

#include <cstddef>
#include <vector>

namespace ob {

class GlobalSettings;
class MenuNode;
class MenuPagelet;

// Read-only view of one selection collection. Entries are in top-to-bottom tree order (the
// pre-order of the menu: a parent before its children, siblings in menu order, the root first), so
// the FIRST entry, whose values a settings page shows, is the topmost selected node of its kind,
// whichever node was clicked first. Each node is listed at most once.
template <class T>
class SelectionList {
 public:
  using const_iterator = typename std::vector<T*>::const_iterator;
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  T* operator[](std::size_t index) const { return entries_[index]; }
  // The first entry; null when the collection is empty.
  T* first() const { return entries_.empty() ? nullptr : entries_.front(); }
  bool contains(const T* entry) const {
    for (T* e : entries_)
      if (e == entry) return true;
    return false;
  }
  const std::vector<T*>& entries() const { return entries_; }

 private:
  friend class TaskPanelSelection;
  std::vector<T*> entries_;
};

using SelectedNodeList = SelectionList<MenuNode>;
using SelectedSettingsList = SelectionList<GlobalSettings>;

// The current selection the settings pages show and edit: the selected nodes of the menu tree,
// sorted by kind, and the open menu's global settings. A page takes its collection, shows the values
// of the first entry (mixed where further entries differ) and writes a change to every entry. The
// collections own nothing: nodes belong to the menu model, the settings to the menu. They are
// refilled as a whole after every selection change (and after every change that deletes, moves or
// replaces nodes, which announces a selection change), so entries stay valid until then.
class TaskPanelSelection {
 public:
  // Every selected node that has item settings.
  const SelectedNodeList& SelectedItems() const { return items_; }
  // The selected items whose content type is image (2).
  const SelectedNodeList& SelectedImageItems() const { return imageItems_; }
  // The selected items whose content type is text (0) or HTML (1).
  const SelectedNodeList& SelectedTextItems() const { return textItems_; }
  // Every selected node that has separator settings.
  const SelectedNodeList& SelectedSeparators() const { return separators_; }
  // Every selected node that owns a popup, is not disabled and has a child that is not disabled
  // (the root stands for the top-level menu here).
  const SelectedNodeList& SelectedPopupOwners() const { return popupOwners_; }
  // The popup owners that have a parent (every one but the root).
  const SelectedNodeList& SelectedSubPopupOwners() const { return subPopupOwners_; }
  const SelectedNodeList& SelectedArrowOwners() const { return arrowOwners_; }
  // The open menu's global settings (one entry; empty only without a menu).
  const SelectedSettingsList& SelectedGlobalSettings() const { return global_; }
  const SelectedSettingsList& SelectedScrollGeneral() const { return scrollGeneral_; }
  // The global settings when that orientation's scroll bars are switched on, else empty.
  const SelectedSettingsList& SelectedHorizontalScroll() const { return scrollH_; }
  const SelectedSettingsList& SelectedVerticalScroll() const { return scrollV_; }

  // 0 nothing to focus, 1 the item page focuses the item's text, 2 its image path.
  int EditContentHint() const { return editContentHint_; }
  void SetEditContentHint(int hint) { editContentHint_ = hint; }

  // Refills every collection from the tree's selected nodes (any order; nodes outside the menu's
  // tree are left out) and the menu's global settings; the hint goes back to 0. A null menu leaves
  // the global lists empty.
  void Refill(const std::vector<MenuNode*>& selected, MenuPagelet* menu);
  // The item General page gave every selected item the content type (0 text, 1 HTML, 2 image).
  void RefillContentType(int type);
  // A scroll bar block was switched on or off.
  void RefillScrolling(MenuPagelet* menu);
  void Clear();
  // Drops the node and its descendants from every collection (they are leaving the menu).
  void Forget(const MenuNode* subtree);

 private:
  void FillScrolling(GlobalSettings* settings);

  SelectedNodeList items_, imageItems_, textItems_, separators_, popupOwners_, subPopupOwners_, arrowOwners_;
  SelectedSettingsList global_, scrollGeneral_, scrollH_, scrollV_;
  int editContentHint_ = 0;
};

// The nodes in top-to-bottom tree order of the menu under root; nodes not in that tree are dropped,
// duplicates kept once.
std::vector<MenuNode*> SortInTreeOrder(const std::vector<MenuNode*>& nodes, const MenuNode* root);

}  // namespace ob
