/*
 * Carries what the user does on the preview canvas over to the menu tree and the document, and
 * names the current selection for the way back. An incoming id is first matched against the menu's
 * name, then parsed and resolved to a node, which is selected or given the new text. The
 * document's model has to be ensured before the menu is used, so both entry points do that before
 * resolving any id.
 */
#include "app/preview/CanvasEditor.h"

#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/preview/PreviewProtocol.h"
#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"

namespace ob {

namespace {
constexpr int kChangeItemText = 60041;
}

std::string CanvasEditor::MenuName() const {
  MenuPagelet* menu = document_.menu();
  GlobalSettings* settings = menu ? menu->GetGlobalSettings() : nullptr;
  return settings ? settings->name.Value() : std::string();
}

bool CanvasEditor::SelectNodesFromCanvas(std::string_view nodeList) {
  if (nodeList.empty()) tree_.ClearSelection(false);
  if (!document_.EnsureModel()) return false;
  const std::string name = MenuName();
  if (name.empty() || nodeList.substr(0, name.size()) != name) return false;
  // A non-empty MenuName() has already shown that menu() is not null.
  MenuNode* root = document_.menu()->GetRootNode();
  bool first = true;
  for (const std::string& id : SplitNodeList(nodeList)) {
    NodeAddress address;
    MenuNode* node = ParseNodeId(id, name, address) ? NodeAtAddress(root, address) : nullptr;
    const bool wasFirst = first;
    first = false;
    if (!node) continue;
    // Cleared quietly because AddToSelection runs the selection-changed handling itself; one click
    // then causes no extra round for an empty selection.
    if (wasFirst) tree_.ClearSelection(true);
    if (!tree_.AddToSelection(node)) continue;
    if (!node->selected) {
      node->selected = true;
      node->ForgetSnapshot(false);
    }
  }
  return true;
}

// True means that the id mentions this menu, not that something changed: an unresolved id, a node
// that is no item and an equal text also return true, without an undo step or a modified document.
bool CanvasEditor::SetNodeTextFromCanvas(std::string_view id, const std::string& text) {
  if (!document_.EnsureModel()) return false;
  const std::string name = MenuName();
  if (name.empty() || id.find(name) == std::string_view::npos) return false;
  NodeAddress address;
  if (!ParseNodeId(id, name, address)) return true;
  MenuNode* node = NodeAtAddress(document_.menu()->GetRootNode(), address);
  if (!MenuNode::IsItem(node) || node->item->a.text.Value() == text) return true;
  node->MutableItemOwn().text.SetValue(text);
  document_.menu()->model().NotifyChanged(MenuChange::kTextChanged, node);
  tree_.Relabel(node);
  tree_.ShowItemGeneralPage(false);
  GetItemTextChangedSubject()->Notify(kItemTextFromPage);
  document_.SetModified(true, false);
  if (IsUndoEnabled()) {
    CUndoManager* undo = GetUndoManager();
    undo->ClearMergeFlag();
    undo->RecordStep(kChangeItemText);
  }
  return true;
}

bool CanvasEditor::FocusNodeFromCanvas(std::string_view id) {
  // The empty id is refused first because SelectNodesFromCanvas would clear the selection for it.
  if (id.empty() || !SelectNodesFromCanvas(id)) return false;
  tree_.ShowItemGeneralPage(true);
  return true;
}

std::string CanvasEditor::BuildCanvasNodeList() const {
  // The task panel's selection: its items, then its separators, each in tree order.
  const TaskPanelSelection& selection = document_.selection();
  const std::vector<const MenuNode*> items(selection.SelectedItems().begin(), selection.SelectedItems().end());
  const std::vector<const MenuNode*> separators(selection.SelectedSeparators().begin(), selection.SelectedSeparators().end());
  // The ob:: is needed: inside the class the member of the same name hides the free function.
  return ob::BuildCanvasNodeList(MenuName(), items, separators);
}

}  // namespace ob
