#pragma once

#include "app/TreeSelection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ob {

class ClipboardBuffer;
class CommandTable;
class COrbaluneDoc;
class MenuModel;
class MenuNode;
class MenuPagelet;

// Numbers of the menu tree's commands.
namespace cmd {
inline constexpr int kTreeCut = 32791, kTreeCopy = 32792, kTreePaste = 32793, kTreeDelete = 32790;
inline constexpr int kEditItemContent = 32930, kAppendSubItem = 32787, kAppendMultiSubItems = 33007;
inline constexpr int kInsertItemBefore = 192, kInsertItemAfter = 189;
inline constexpr int kInsertSeparatorBefore = 32788, kInsertSeparatorAfter = 194;
inline constexpr int kMoveUp = 156, kMoveDown = 157;
inline constexpr int kSelectAllItems = 173, kSelectAll = 32794, kSelectAllSeparators = 174, kSelectAllPopups = 243;
inline constexpr int kInvertSelection = 175, kExpandAll = 32900, kCollapseAll = 32901;
}  // namespace cmd

// Undo labels of the tree's changes.
inline constexpr int kUndoInsertItem = 60011, kUndoInsertSeparator = 60012, kUndoMoveItem = 60013;
inline constexpr int kUndoDeleteItem = 60014, kUndoPasteItem = 60015, kUndoChangeItemText = 60041;

// Drop positions relative to the row under the cursor.
enum DropPosition { kDropNone = 0, kDropBefore = 1, kDropOnto = 2, kDropAfter = 3 };

// What the tree commands need of the tree window: the rows' expanded state and their order on
// screen. The window implements it; tests use a stand-in.
class TreeWindow {
 public:
  virtual ~TreeWindow() = default;
  virtual bool IsExpanded(const MenuNode* node) const = 0;
  virtual void SetExpanded(MenuNode* node, bool expanded) = 0;
  // The shown row above or below the node's row; null at either end.
  virtual MenuNode* RowAbove(const MenuNode* node) const = 0;
  virtual MenuNode* RowBelow(const MenuNode* node) const = 0;
  virtual void ScrollTo(MenuNode* node) {}
  // An open label editor is committed before a command changes the tree.
  virtual void CommitLabelEdit() {}
};

// The text a tree row shows for the node: "< Top-level Menu >" for the root, the separator line,
// or the item text with each CR LF pair shown as the four characters \r\n.
std::string MenuTreeLabel(const MenuNode* node);
// The row's text back to the item text (each \r\n becomes CR LF).
std::string ItemTextFromLabel(const std::string& label);
// Index 0..23 of the row's picture: root 0 (2 with children), popup owner 2 (8 image content),
// leaf 4 (10 image content), separator 6; +1 with condition code, +12 when disabled.
int MenuTreeImage(const MenuNode* node);

// Makes the nodes' disabled marks agree along the tree after the node's mark changed: an enabled
// node enables every ancestor, a disabled node disables its whole subtree. Each node whose mark
// changes is announced (its row's picture follows).
void ApplyHiddenState(MenuModel& model, MenuNode* node);

// The menu tree's structural editing on the model: enable rules and effects of the tree commands,
// drag and drop, and renaming. Each change goes through the model's edit API (the tree and the
// other windows follow its notices), announces the selection where the tree's selection changes and
// records one undo step under the command's label.
class MenuTreeCommands {
 public:
  MenuTreeCommands(COrbaluneDoc& document, TreeSelection& selection, TreeWindow& window, ClipboardBuffer& clipboard);

  TreeSelection& selection() { return selection_; }
  MenuPagelet* menu() const;
  MenuNode* root() const;
  bool IsTabMenu() const;

  // Enable rules.
  bool CanCopy() const { return !selection_.empty(); }
  bool CanDeleteSelection() const;
  bool CanAppendSubItems() const;
  bool CanInsert() const;
  bool CanPaste() const;
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool CanExpandAll() const;
  bool CanCollapseAll() const;
  // The caption string id of "Edit Item Content" for the selection; 0 when it does not apply.
  unsigned EditContentCaption() const;

  // Effects; false when nothing was done.
  bool CopySelection();
  bool DeleteSelection();
  bool Cut();
  bool PasteIntoSelection();
  bool InsertNew(int kind, bool before);
  bool AppendSubItem();
  // The popup's display of the target for the Append Sub Item dialog: 1 when it has none.
  int AppendMultiDisplay() const;
  bool AppendMultiSubItems(int count, int display);
  bool MoveSelection(bool up);
  enum class SelectWhat { Items, Separators, Popups, Invert };
  void SelectAllOf(SelectWhat what);
  void ExpandAll(bool expand);
  void EditItemContent();

  // Drag and drop: may the selection be dropped there, and the drop itself (one "Move Item" step).
  bool CanDropOn(MenuNode* target, int position) const;
  bool Drop(MenuNode* target, int position);

  // The label editor may open for the node (one selected text or HTML item below the root).
  bool CanEditLabel(const MenuNode* node) const;
  // The row's label was edited to `label`: the item text follows (stored even when unchanged).
  void CommitLabel(MenuNode* node, const std::string& label);

  // The selection-changed channel with the argument; in the preview's edit mode the preview is told
  // the new selection too.
  static void NotifySelectionChanged(long argument);

 private:
  // Marks the document modified and records the step (the structural tail).
  void Tail(int label);
  void SetDisabled(MenuNode* node, bool disabled);
  void DeleteNodes(const std::vector<MenuNode*>& nodes);
  // Delete and Cut: the topmost selected nodes go in one step (Cut copies them first).
  bool RemoveSelection(bool copyFirst);

  COrbaluneDoc& document_;
  TreeSelection& selection_;
  TreeWindow& window_;
  ClipboardBuffer& clipboard_;
};

// Puts the tree commands into the table at the tree bar's place. `askMulti` runs the Append Sub Item
// dialog: count and display, or count 0 when cancelled.
struct AppendMultiAnswer {
  int count = 0;
  int display = 1;
};
void AddTreeCommands(CommandTable& table, MenuTreeCommands& commands,
                     std::function<AppendMultiAnswer(int display, bool tab)> askMulti);

}  // namespace ob
