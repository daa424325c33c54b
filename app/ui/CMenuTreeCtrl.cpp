/*
 * Connects the tree view to a document: it shows the model of the document's current menu, hands
 * renames, drops and selection changes to the command object, and builds the context menu.
 * Selection and expansion survive a reload because SaveTreeState writes them into the nodes as
 * marks and RestoreTreeState reads the marks back once Fill has attached a menu. The selection
 * object belongs to the base class and is shared with the commands, so both act on the same nodes.
 */
#include "app/ui/CMenuTreeCtrl.h"

#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/ui/MenuTreeModel.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace ob {

CMenuTreeCtrl::CMenuTreeCtrl(COrbaluneDoc& document, ClipboardBuffer& clipboard, QWidget* parent)
    : CMutilTreeCtrl(parent), document_(document), commands_(document, selection(), *this, clipboard) {
  setObjectName("menuTree");
  // Compares addresses only and never reads through the pointer passed in, so it can be asked
  // about a menu that has already been destroyed.
  model_->isAlive = [this](const MenuModel* model) { return document_.menu() && &document_.menu()->model() == model; };
  // Both listeners use this pointer unchecked in OnChange, so it has to be set before they are
  // registered.
  textListener_.tree = this;
  contentListener_.tree = this;
  GetItemContentTypeSubject()->Register(&contentListener_);
  GetItemTextChangedSubject()->Register(&textListener_);
}

// Detaches the menu while the tree is still whole; the base destructor unhooks the model's
// callbacks only after this.
CMenuTreeCtrl::~CMenuTreeCtrl() { model_->SetMenu(nullptr); }

void CMenuTreeCtrl::TextListener::OnChange(ChangeArg value) {
  if (value == kItemTextFromPage) tree->RefreshSelectedRows();
}

void CMenuTreeCtrl::ContentListener::OnChange(ChangeArg) { tree->RefreshSelectedRows(); }

void CMenuTreeCtrl::RefreshSelectedRows() {
  for (MenuNode* node : selection().list()) {
    const QModelIndex at = IndexOf(node);
    if (at.isValid()) update(at);
  }
}

void CMenuTreeCtrl::Clear() {
  // An open rename is discarded before its node leaves the model, so no text is committed to a
  // menu on its way out.
  EndLabelEdit(false, nullptr);
  model_->SetMenu(nullptr);
}

void CMenuTreeCtrl::Fill() {
  MenuPagelet* menu = document_.menu();
  model_->SetMenu(menu ? &menu->model() : nullptr);
}

// Walks the whole menu from the root with an explicit stack. It only expands rows and never
// collapses one, and it does nothing while no menu is attached.
void CMenuTreeCtrl::RestoreTreeState(bool selectFirst, bool announce) {
  MenuModel* menu = model_->menu();
  if (!menu) return;
  bool any = false;
  {
    SelectionBatch batch(selection());
    std::vector<MenuNode*> stack{menu->root()};
    while (!stack.empty()) {
      MenuNode* node = stack.back();
      stack.pop_back();
      if (node->expanded && node->GetChildCount() > 0) setExpanded(IndexOf(node), true);
      if (node->selected) {
        selection().Select(node);
        any = true;
      }
      // Children are pushed in reverse so that they are popped in menu order: A, B, C go in as C,
      // B, A and come out A first. Marked nodes are therefore selected from top to bottom.
      if (node->popup)
        for (auto it = node->popup->nodes.rbegin(); it != node->popup->nodes.rend(); ++it) stack.push_back(*it);
    }
    // The root row always shows its top-level items.
    setExpanded(IndexOf(menu->root()), true);
    if (!any && selectFirst) SelectFirstTopLevelItem();
  }
  if (!selection().empty()) SetFocusNode(selection().first());
  if (announce && !selection().empty()) OnSelectionChanged();
}

bool CMenuTreeCtrl::SelectFirstTopLevelItem() {
  MenuModel* menu = model_->menu();
  if (!menu || menu->root()->GetChildCount() == 0) return false;
  MenuNode* first = menu->root()->GetChild(0);
  if (!selection().Select(first)) return false;
  // The node's mark is brought in line with the row at once, without waiting for the next
  // SaveTreeState.
  if (!first->selected) {
    first->selected = true;
    first->ForgetSnapshot(false);
  }
  return true;
}

void CMenuTreeCtrl::SaveTreeState() {
  MenuModel* menu = model_->menu();
  if (!menu) return;
  std::vector<MenuNode*> stack{menu->root()};
  while (!stack.empty()) {
    MenuNode* node = stack.back();
    stack.pop_back();
    const bool selected = selection().IsSelected(node);
    // A node without children is stored as collapsed, whatever the view says about its row.
    const bool expanded = node->GetChildCount() > 0 && IsExpanded(node);
    // Nodes whose marks already match are left alone, so they keep their snapshot.
    if (node->selected != selected || node->expanded != expanded) {
      node->selected = selected;
      node->expanded = expanded;
      // The next undo snapshot takes this node afresh.
      node->ForgetSnapshot(false);
    }
    if (node->popup)
      for (auto it = node->popup->nodes.rbegin(); it != node->popup->nodes.rend(); ++it) stack.push_back(*it);
  }
}

bool CMenuTreeCtrl::IsExpanded(const MenuNode* node) const { return isExpanded(IndexOf(node)); }
void CMenuTreeCtrl::SetExpanded(MenuNode* node, bool expanded) { setExpanded(IndexOf(node), expanded); }
MenuNode* CMenuTreeCtrl::RowAbove(const MenuNode* node) const { return MenuTreeModel::NodeOf(indexAbove(IndexOf(node))); }
MenuNode* CMenuTreeCtrl::RowBelow(const MenuNode* node) const { return MenuTreeModel::NodeOf(indexBelow(IndexOf(node))); }
void CMenuTreeCtrl::ScrollTo(MenuNode* node) { scrollTo(IndexOf(node)); }
void CMenuTreeCtrl::CommitLabelEdit() {
  if (labelEditor()) EndLabelEdit(true, editingNode());
}

void CMenuTreeCtrl::OnSelectionChanged() {
  MenuTreeCommands::NotifySelectionChanged(kChangeRebuild);
  GetUndoManager()->ClearMergeFlag();
}

void CMenuTreeCtrl::BeginLabelEdit(MenuNode* node) {
  // Closes an earlier editor without committing its text, even when the new node then turns out
  // not to be editable.
  CMutilTreeCtrl::EndLabelEdit(false, nullptr);
  if (!commands_.CanEditLabel(node)) return;
  CMutilTreeCtrl::BeginLabelEdit(node);
}

void CMenuTreeCtrl::EndLabelEdit(bool commit, MenuNode* node) {
  CMutilTreeLabelEdit* editor = labelEditor();
  if (!editor) return;
  // The text is read before the base class gives up the editor, and committed only after it is
  // closed, so a commit that ends up here again finds no editor and returns.
  const std::string text = editor->text().toStdString();
  CMutilTreeCtrl::EndLabelEdit(commit, node);
  if (commit && node) commands_.CommitLabel(node, text);
}

bool CMenuTreeCtrl::CanDropOn(MenuNode* target, int position) { return commands_.CanDropOn(target, position); }
bool CMenuTreeCtrl::Drop(MenuNode* target, int position) { return commands_.Drop(target, position); }

void CMenuTreeCtrl::OnDoubleClick() { GetSelectionChangedSubject()->Notify(kSelectionDoubleClick); }

QMenu* CMenuTreeCtrl::BuildContextMenu(bool fromTree) {
  if (refreshActions_) refreshActions_();
  auto* menu = new QMenu(this);
  menu->setObjectName("treeContextMenu");
  auto add = [this, menu](int id, QMenu* into = nullptr) {
    // An id for which the source has no action is left out of the menu.
    if (QAction* a = actionSource_ ? actionSource_(id) : nullptr) (into ? into : menu)->addAction(a);
  };
  // The caption of Edit Item Content follows the selection.
  if (QAction* edit = actionSource_ ? actionSource_(cmd::kEditItemContent) : nullptr) {
    // A caption of 0 means the selection has no content to edit: the entry stays, with string 150
    // as its text, but disabled.
    const unsigned caption = commands_.EditContentCaption();
    edit->setText(QString::fromStdString(LoadString(caption ? caption : 150)));
    edit->setEnabled(caption != 0);
    menu->addAction(edit);
    menu->addSeparator();
  }
  for (int id : {cmd::kTreeCut, cmd::kTreeCopy, cmd::kTreePaste, cmd::kTreeDelete}) add(id);
  menu->addSeparator();
  for (int id : {cmd::kAppendSubItem, cmd::kAppendMultiSubItems, cmd::kInsertItemBefore, cmd::kInsertItemAfter,
                 cmd::kInsertSeparatorBefore, cmd::kInsertSeparatorAfter})
    add(id);
  menu->addSeparator();
  add(cmd::kMoveUp);
  add(cmd::kMoveDown);
  menu->addSeparator();
  QMenu* select = menu->addMenu(tr("&Select"));
  for (int id : {cmd::kSelectAllItems, cmd::kSelectAllSeparators, cmd::kSelectAllPopups, cmd::kInvertSelection}) add(id, select);
  if (fromTree) {
    menu->addSeparator();
    add(cmd::kExpandAll);
    add(cmd::kCollapseAll);
  }
  return menu;
}

void CMenuTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Keyboard) at = viewport()->mapToGlobal(QPoint(5, 5));
  QMenu* menu = BuildContextMenu(true);
  // popup returns at once, so the menu has to delete itself on closing. The added actions are not
  // owned by it and outlive it.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(at);
}

}  // namespace ob
