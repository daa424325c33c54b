/*
 * Lets the toolkit-neutral command-UI pass read and change a QMenu by item position. Each call
 * looks the action up afresh, so an index past the end gives 0 or null, or does nothing.
 */
#include "controls/ui/QMenuCmdUI.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace ob {

QMenuCmdUI::QMenuCmdUI(QMenu* menu) : menu_(menu) {}

QMenuCmdUI::~QMenuCmdUI() = default;

QAction* QMenuCmdUI::ActionAt(int index) const {
  if (!menu_) return nullptr;
  const QList<QAction*> actions = menu_->actions();
  return index >= 0 && index < actions.size() ? actions.at(index) : nullptr;
}

int QMenuCmdUI::ItemCount() const { return menu_ ? static_cast<int>(menu_->actions().size()) : 0; }

// 0 stands for a separator, a bad index or data that is no integer, and -1 for an item that opens
// a submenu.
int QMenuCmdUI::ItemId(int index) const {
  QAction* action = ActionAt(index);
  if (!action || action->isSeparator()) return 0;
  if (action->menu()) return -1;
  bool ok = false;
  const int id = action->data().toInt(&ok);
  return ok ? id : 0;
}

// Wrappers are kept per QMenu, so repeated calls return the same pointer, owned by this object and
// gone with it.
CmdUIMenu* QMenuCmdUI::SubMenu(int index) {
  QAction* action = ActionAt(index);
  QMenu* sub = action ? action->menu() : nullptr;
  if (!sub) return nullptr;
  auto& slot = subMenus_[sub];
  if (!slot) slot = std::make_unique<QMenuCmdUI>(sub);
  return slot.get();
}

void QMenuCmdUI::EnableItem(int index, bool enable) {
  if (QAction* action = ActionAt(index)) action->setEnabled(enable);
}

void QMenuCmdUI::CheckItem(int index, int check) {
  QAction* action = ActionAt(index);
  if (!action) return;
  // Qt menus have no third state; indeterminate shows as checked.
  if (check != 0) action->setCheckable(true);
  // Qt ignores setChecked() on an action that is not checkable, which is why setCheckable() goes
  // first.
  action->setChecked(check != 0);
}

void QMenuCmdUI::SetItemText(int index, const std::string& text) {
  if (QAction* action = ActionAt(index)) action->setText(QString::fromStdString(text));
}

void UpdateMenuCmdUI(bool systemMenu, QMenu* popup, CmdUIOwner& owner) {
  if (!popup) return;
  QMenuCmdUI menu(popup);
  UpdateMenuCmdUI(systemMenu, menu, owner);
}

}  // namespace ob
