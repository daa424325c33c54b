#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace ob {

class GlobalSettings;
class MenuNode;
struct MenuSnapshotNode;

// The whole menu as it was when the snapshot was taken (an undo step). Immutable and cheap to keep:
// it shares with the live menu and with other snapshots every node and record that has not changed
// in between, so a step costs what its change costs. Copyable (copies share everything).
class MenuSnapshot {
 public:
  bool empty() const { return !root_; }

 private:
  friend class MenuModel;
  std::shared_ptr<const MenuSnapshotNode> root_;
  std::shared_ptr<const GlobalSettings> settings_;
};

// What changed in a menu model. Sent to every listener twice: MenuAboutToChange before the change
// (the tree still as it was) and MenuChanged after it.
struct MenuChange {
  enum Kind {
    kInserted,         // node (with its subtree) now sits at index of parent
    kRemoved,          // node at index of parent leaves the tree (in MenuChanged it is already
                       // deleted, or handed to the caller of Detach: do not touch it)
    kMoved,            // node went from oldIndex of oldParent to index of parent
    kTextChanged,      // node's item text
    kContentChanged,   // node's records (item, separator or popup settings), not its place
    kStateChanged,     // node's tree state: selected, expanded, hidden
    kSettingsChanged,  // the menu's GlobalSettings (node null)
    kReplaced,         // the whole tree and settings were exchanged (node and parents null)
  };
  Kind kind;
  MenuNode* node = nullptr;
  // Where node is (kInserted, kMoved: after the change; kRemoved: before it); for a change of
  // content, the node's parent and index at the time.
  MenuNode* parent = nullptr;
  int index = -1;
  // Where node was (kMoved only).
  MenuNode* oldParent = nullptr;
  int oldIndex = -1;
};

// Follows a menu model without walking it after each change: the menu tree widget, the task panel,
// the preview and the document (which records undo steps). Register with MenuModel::AddListener and
// unregister before the listener dies. A notice must not change the model; listeners may add or
// remove listeners while a notice is sent (the change reaches those registered when it started).
//
// A tree widget maps the notices one to one:
//   kInserted  -> insert a row for node (and its subtree) under the row of parent at index
//   kRemoved   -> drop the row at index under parent (in MenuAboutToChange the node is still valid)
//   kMoved     -> move the row; text/content/state -> refresh that row; kReplaced -> rebuild all.
// A Qt item model uses MenuAboutToChange for beginInsertRows / beginRemoveRows / beginMoveRows /
// beginResetModel and MenuChanged for the matching end call.
class MenuModelListener {
 public:
  virtual ~MenuModelListener() = default;
  virtual void MenuAboutToChange(const MenuChange& change) {}
  virtual void MenuChanged(const MenuChange& change) = 0;
};

// A menu: the tree of nodes under an invisible root, and the menu-wide settings. Every change of the
// tree's shape goes through the operations below, which apply the designer's rules for new nodes
// (numbering, style and size taken from neighbours, the tab menu's shared heights) and tell the
// listeners. Changes to the records are made through MenuNode::MutableItem, MutableSeparator and
// MutablePopup (which keep the snapshots apart from the live menu), then announced with
// NotifyChanged.
//
// Nodes are addressed by pointer; an operation on a node that is not in this model's tree (or a
// parent that cannot hold children) changes nothing and returns null or false.
class MenuModel {
 public:
  // A menu with an empty root and settings with their defaults; no random name is drawn.
  MenuModel();
  MenuModel(std::unique_ptr<MenuNode> root, std::unique_ptr<GlobalSettings> settings);
  MenuModel(const MenuModel&) = delete;
  MenuModel& operator=(const MenuModel&) = delete;
  ~MenuModel();

  MenuNode* root() const { return root_.get(); }
  GlobalSettings* settings() const { return settings_.get(); }
  // A tab menu shares its items' heights even in vertical popups.
  bool IsTabMenu() const;
  bool Contains(const MenuNode* node) const;

  // New item or separator (MenuNode::Kind) as the designer makes it: a unique "Menu Item n" text,
  // the style of the nearest like node and the shared size of its first item sibling. Appended
  // last, or inserted right after `after` (null: first).
  MenuNode* AppendNew(int kind, MenuNode* parent);
  MenuNode* InsertNew(int kind, MenuNode* parent, MenuNode* after);
  // Places a node made elsewhere (a clone, a pasted branch) with its subtree. A parent without a
  // popup gets one styled like the nearest popup. The node takes the shared size of its first item
  // sibling unless the popup has columns. Null when refused (the node is then deleted).
  MenuNode* Append(std::unique_ptr<MenuNode> node, MenuNode* parent);
  MenuNode* Insert(std::unique_ptr<MenuNode> node, MenuNode* parent, MenuNode* after);
  // Deletes the node with its subtree; a popup left empty goes too.
  bool Remove(MenuNode* node);
  // Unlinks the node with its subtree and hands it over (cut, drag to another menu).
  std::unique_ptr<MenuNode> Detach(MenuNode* node);
  // One place up or down among its siblings.
  bool MoveUp(MenuNode* node);
  bool MoveDown(MenuNode* node);
  // To index of newParent's popup (made when missing; index past the end appends). A node cannot
  // move into its own subtree. Styles and sizes stay as they are.
  bool Move(MenuNode* node, MenuNode* newParent, int index);
  // A copy of the node (deep: with its subtree), made as the designer's copy command makes it:
  // popups copied whole, children placed with this menu's size rule.
  std::unique_ptr<MenuNode> CloneBranch(const MenuNode* node, bool deep) const;
  // Takes over a whole new tree and settings (open, revert, undo). Both must be given.
  bool Replace(std::unique_ptr<MenuNode> root, std::unique_ptr<GlobalSettings> settings);
  // Hands the tree and settings over, leaving an empty root and default settings (kReplaced).
  std::pair<std::unique_ptr<MenuNode>, std::unique_ptr<GlobalSettings>> Release();

  // Announces a change made directly on a node's records or state (kTextChanged, kContentChanged,
  // kStateChanged) or on the settings (kSettingsChanged, node null). The node then counts as changed
  // for the next snapshot too.
  void NotifyChanged(MenuChange::Kind kind, MenuNode* node);

  // Undo steps. TakeSnapshot visits only what changed since the last snapshot; Restore makes the
  // menu exactly what the snapshot holds (one kReplaced notice). An empty snapshot is refused.
  MenuSnapshot TakeSnapshot();
  bool Restore(const MenuSnapshot& snapshot);

  void AddListener(MenuModelListener* listener);
  void RemoveListener(MenuModelListener* listener);

 private:
  MenuNode* Place(std::unique_ptr<MenuNode> node, MenuNode* parent, MenuNode* after, bool append);
  MenuNode* PlaceNew(int kind, MenuNode* parent, MenuNode* after, bool append);
  void Unlink(MenuNode* node, bool dropEmptyPopup, std::unique_ptr<MenuNode>* out);
  void Before(const MenuChange& change);
  void After(const MenuChange& change);

  std::unique_ptr<MenuNode> root_;
  std::unique_ptr<GlobalSettings> settings_;
  std::vector<MenuModelListener*> listeners_;
};

}  // namespace ob
