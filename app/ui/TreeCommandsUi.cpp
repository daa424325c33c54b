/*
 * Connects the menu tree's commands with the frame's actions, menus and toolbar. CreateMenuTree
 * comes first: it registers the commands and makes one action for each row of the text table. The
 * menu and toolbar functions then fetch these actions from the frame by id, so one action serves
 * the tree, the Edit menu and the toolbar.
 */
#include "app/ui/TreeCommandsUi.h"

#include "app/COrbaluneDoc.h"
#include "app/MenuTreeCommands.h"
#include "app/ui/CCustomToolBar.h"
#include "app/ui/CDlgAddMultiItem.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"
#include "app/ui/QtClipboardBuffer.h"
#include "app/ui/ToolbarIcons.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace ob {

namespace {
struct TreeCommandText {
  int id;
  const char* text;
  QKeySequence key;
};

// The row order has no effect on the menus, which list their ids themselves. An empty key means no
// shortcut. kSelectAll gets an action here but no entry in the Edit menu built below.
const std::vector<TreeCommandText>& Texts() {
  static const std::vector<TreeCommandText> texts = {
      {cmd::kTreeCut, "&Cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {cmd::kTreeCopy, "C&opy", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {cmd::kTreePaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {cmd::kTreeDelete, "&Delete", QKeySequence(Qt::Key_Delete)},
      {cmd::kEditItemContent, "&Edit Item Content", {}},
      {cmd::kAppendSubItem, "Append Sub &Menu Item", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {cmd::kAppendMultiSubItems, "Append Multi Sub &Items", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {cmd::kInsertItemBefore, "Insert Item &Before", QKeySequence(Qt::CTRL | Qt::Key_T)},
      {cmd::kInsertItemAfter, "Insert Item &After", QKeySequence(Qt::CTRL | Qt::Key_M)},
      {cmd::kInsertSeparatorBefore, "Insert Separator Be&fore", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {cmd::kInsertSeparatorAfter, "Insert Separa&tor After", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {cmd::kMoveUp, "Mo&ve Up", {}},
      {cmd::kMoveDown, "Move Do&wn", {}},
      {cmd::kSelectAllItems, "All I&tems", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {cmd::kSelectAll, "Select all items", {}},
      {cmd::kSelectAllSeparators, "All &Separators", {}},
      {cmd::kSelectAllPopups, "All Popup Menus", {}},
      {cmd::kInvertSelection, "&Invert Selection", {}},
      {cmd::kExpandAll, "E&xpand All", {}},
      {cmd::kCollapseAll, "Co&llapse All", {}},
  };
  return texts;
}
}  // namespace

CMenuTreeCtrl* CreateMenuTree(CMainFrame& frame, COrbaluneDoc& document, CommandTable& table, QWidget* parent) {
  auto* tree = new CMenuTreeCtrl(document, SystemClipboard(), parent);
  // Asks for the number and display of the new items. A cancelled dialog returns the answer as
  // default-constructed. The closure refers to the frame, which must outlive the table's commands.
  AddTreeCommands(table, tree->commands(), [&frame](int display, bool tab) {
    CDlgAddMultiItem dialog(&frame, display, tab);
    AppendMultiAnswer answer;
    if (dialog.exec() == QDialog::Accepted) answer = {dialog.count(), dialog.display()};
    return answer;
  });
  for (const TreeCommandText& t : Texts()) {
    QAction* a = frame.AddCommandAction(nullptr, t.id, QObject::tr(t.text));
    a->setIcon(ToolbarIcon(t.id));
    if (t.key.isEmpty()) continue;
    // The tree's keys belong to the tree: in the pages' edit boxes Ctrl+C, Del... stay theirs.
    a->setShortcut(t.key);
    // This context limits the key to the widget that holds the action and its children. The action
    // therefore has to leave the frame as well: the frame contains the pages too, so the key would
    // still fire from their edit boxes. Removing it from the frame's list does not delete it.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    frame.removeAction(a);
    tree->addAction(a);
  }
  // The tree gets access to the actions as callbacks: one finds an action by id, the other brings
  // the command states up to date.
  tree->SetActionSource([&frame](int id) { return frame.action(id); }, [&frame] { frame.updateCommandStates(); });
  return tree;
}

COBSlidingPanel* CreateTaskPanel(COrbaluneDoc& document, CMenuTreeCtrl* tree, std::function<void()> showPropertiesBar,
                                 QWidget* parent) {
  // A QPointer becomes null when the tree is deleted, so a panel that outlives the tree sees an
  // empty selection instead of a dangling pointer.
  QPointer<CMenuTreeCtrl> source(tree);
  return new COBSlidingPanel(document, [source] { return source ? source->SelectedNodes() : std::vector<MenuNode*>{}; },
                             std::move(showPropertiesBar), parent);
}

// Appends to whatever the Edit menu already holds, hence the leading separator. The selection
// commands go into a submenu of their own.
void AddTreeMenuEntries(CMainFrame& frame, QMenu* edit) {
  edit->addSeparator();
  for (int id : {cmd::kTreeCut, cmd::kTreeCopy, cmd::kTreePaste, cmd::kTreeDelete}) edit->addAction(frame.action(id));
  edit->addSeparator();
  for (int id : {cmd::kAppendSubItem, cmd::kAppendMultiSubItems, cmd::kInsertItemBefore, cmd::kInsertItemAfter,
                 cmd::kInsertSeparatorBefore, cmd::kInsertSeparatorAfter, cmd::kMoveUp, cmd::kMoveDown})
    edit->addAction(frame.action(id));
  edit->addSeparator();
  QMenu* select = edit->addMenu(QObject::tr("&Select"));
  for (int id : {cmd::kSelectAllItems, cmd::kSelectAllSeparators, cmd::kSelectAllPopups, cmd::kInvertSelection})
    select->addAction(frame.action(id));
  edit->addAction(frame.action(cmd::kEditItemContent));
  edit->addAction(frame.action(cmd::kExpandAll));
  edit->addAction(frame.action(cmd::kCollapseAll));
}

// The same actions as in the Edit menu, so a state or icon set on one shows in both places. Cut,
// copy and paste are left out here.
void AddTreeToolbarButtons(CMainFrame& frame, CCustomToolBar* bar) {
  for (int id : {cmd::kAppendSubItem, cmd::kAppendMultiSubItems, cmd::kInsertItemBefore, cmd::kInsertItemAfter,
                 cmd::kInsertSeparatorBefore, cmd::kInsertSeparatorAfter, cmd::kTreeDelete, cmd::kMoveUp, cmd::kMoveDown})
    bar->addAction(frame.action(id));
}

}  // namespace ob
