#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ob {

class COrbaluneDoc;
class MenuNode;

// What the canvas needs of the menu tree and the task panel.
class CanvasTree {
 public:
  virtual ~CanvasTree() = default;
  // Clears the tree's selection; `quiet` without the selection-changed handling.
  virtual void ClearSelection(bool quiet) = 0;
  // Adds the node's row to the selection (its parents expanded) with the selection-changed
  // handling; false when the tree has no row for it.
  virtual bool AddToSelection(MenuNode* node) = 0;
  // The tree shows the node's new text.
  virtual void Relabel(MenuNode* node) {}
  // Whether any row is selected (the canvas then offers the tree's context menu).
  virtual bool HasSelection() const = 0;
  // The task panel shows the page of its first menu-item entry ("General"); with `focus` that
  // entry gets the focus in the "Menu Item" group as well.
  virtual void ShowItemGeneralPage(bool focus) {}
};

// What the view does with a selection or a text the page reports, on the document's menu.
class CanvasEditor {
 public:
  CanvasEditor(COrbaluneDoc& document, CanvasTree& tree) : document_(document), tree_(tree) {}

  // Selects the listed nodes in the tree: the first found node clears the former selection. True
  // when the list belongs to the document's menu.
  bool SelectNodesFromCanvas(std::string_view nodeList);
  // The text committed on the canvas: one undo step "Change Item Text" of its own, the document
  // modified; the page already shows the text, so `refreshWanted` stays false.
  bool SetNodeTextFromCanvas(std::string_view id, const std::string& text);
  // The page began editing the node: it is selected and its General page shown.
  bool FocusNodeFromCanvas(std::string_view id);

  // The list of the task panel's current selection as the page names nodes.
  std::string BuildCanvasNodeList() const;
  std::string MenuName() const;

 private:
  COrbaluneDoc& document_;
  CanvasTree& tree_;
};

}  // namespace ob
