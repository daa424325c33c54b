/*
 * Keeps the check marks of a tree consistent and lets a derived tree copy them into the caller's
 * integers. Mouse presses, double clicks and the space or select key end in ToggleCheck, which
 * goes through SetCheck: permission, the item's own state, descendants, parents, then
 * OnCheckChanged. The tree walking is done by shared functions that see the items through an
 * adapter, while the state itself lives in each item's check role. The derived tree uses
 * OnCheckChanged to write records and starts a timer that gathers several changes into one signal.
 */
#include "controls/ui/CheckTrees.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace ob {

namespace {

// Adapter that holds no state: the opaque Item handles are the QTreeWidgetItem pointers
// themselves, so a handle is good only while its item exists. Column 0 carries the check state.
class TreeAccess : public CheckTreeAccess {
 public:
  static QTreeWidgetItem* T(Item i) { return static_cast<QTreeWidgetItem*>(i); }
  Item Parent(Item item) const override { return T(item)->parent(); }
  int ChildCount(Item item) const override { return T(item)->childCount(); }
  Item Child(Item item, int index) const override { return T(item)->child(index); }
  CheckState State(Item item) const override { return CTriStateTreeCtrl::StateOf(T(item)); }
  // None has no value of its own here and is stored as unchecked, which gives the item a box.
  void SetState(Item item, CheckState state) override {
    T(item)->setData(0, Qt::CheckStateRole, state == CheckState::Checked   ? Qt::Checked
                                            : state == CheckState::Partial ? Qt::PartiallyChecked
                                                                           : Qt::Unchecked);
  }
};

}  // namespace

CTriStateTreeCtrl::CTriStateTreeCtrl(QWidget* parent) : QTreeWidget(parent) { setHeaderHidden(true); }

// An item without check data reports None, meaning it has no box; this differs from Unchecked, and
// edit() relies on it to leave such items alone.
CheckState CTriStateTreeCtrl::StateOf(const QTreeWidgetItem* item) {
  const QVariant v = item->data(0, Qt::CheckStateRole);
  if (!v.isValid()) return CheckState::None;
  switch (v.toInt()) {
    case Qt::Checked: return CheckState::Checked;
    case Qt::PartiallyChecked: return CheckState::Partial;
    default: return CheckState::Unchecked;
  }
}

bool CTriStateTreeCtrl::SetCheck(QTreeWidgetItem* item, bool checked) {
  if (!item || !CanChangeCheck(item, checked)) return false;
  TreeAccess access;
  // The item's state has to be written first, because the propagation calls receive only the item
  // and no state.
  access.SetState(item, checked ? CheckState::Checked : CheckState::Unchecked);
  if (propagate_) {
    ob::PropagateToChildren(access, item);
    ob::UpdateParents(access, item, true);
  }
  // Called once, for the item that was set, even if propagation altered others or the state was
  // already the same. By now the whole tree holds its new states.
  OnCheckChanged(item, checked);
  return true;
}

// False means either a null item or a refusal by CanChangeCheck.
bool CTriStateTreeCtrl::ToggleCheck(QTreeWidgetItem* item) {
  return item && SetCheck(item, ToggledCheck(StateOf(item)));
}

bool CTriStateTreeCtrl::PropagateToChildren(QTreeWidgetItem* item) {
  TreeAccess access;
  return item && ob::PropagateToChildren(access, item);
}

void CTriStateTreeCtrl::UpdateParents(QTreeWidgetItem* item) {
  TreeAccess access;
  if (item) ob::UpdateParents(access, item, propagate_);
}

QRect CTriStateTreeCtrl::CheckBoxRect(QTreeWidgetItem* item) const {
  if (!item) return {};
  QStyleOptionViewItem opt;
  initViewItemOption(&opt);
  opt.rect = visualItemRect(item);
  // The option is built by hand, so the style must be told there is an indicator before it can
  // place one.
  opt.features |= QStyleOptionViewItem::HasCheckIndicator;
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

QTreeWidgetItem* CTriStateTreeCtrl::CheckBoxItemAt(const QPoint& p) const {
  const QModelIndex index = indexAt(p);
  if (!index.isValid() || index.column() != 0) return nullptr;
  QTreeWidgetItem* item = itemFromIndex(index);
  if (!item || !item->data(0, Qt::CheckStateRole).isValid()) return nullptr;
  return CheckBoxRect(item).contains(p) ? item : nullptr;
}

void CTriStateTreeCtrl::mousePressEvent(QMouseEvent* event) {
  if (checkBoxes_ && event->button() == Qt::LeftButton) {
    if (QTreeWidgetItem* item = CheckBoxItemAt(event->position().toPoint())) {
      ToggleCheck(item);
      // The base class does not see this press, so a click on the box changes neither selection
      // nor current item.
      event->accept();
      return;
    }
  }
  QTreeWidget::mousePressEvent(event);
}

void CTriStateTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (checkBoxes_ && event->button() == Qt::LeftButton) {
    if (QTreeWidgetItem* item = CheckBoxItemAt(event->position().toPoint())) {
      // Qt delivers the second press of a quick pair as a double click; toggling here as well
      // makes two fast clicks count as two.
      ToggleCheck(item);
      event->accept();
      return;
    }
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

bool CTriStateTreeCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (checkBoxes_ && event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        // The press on the box has been handled; its release must not flip it back.
        if (CheckBoxItemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) return true;
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QTreeWidgetItem* item = itemFromIndex(index);
        // Returning true keeps the base class, and with it the delegate, from handling the key
        // too. Items without a box fall through to the normal handling.
        if ((key == Qt::Key_Space || key == Qt::Key_Select) && item && StateOf(item) != CheckState::None) {
          ToggleCheck(item);
          return true;
        }
        break;
      }
      default: break;
    }
  }
  return QTreeWidget::edit(index, trigger, event);
}

void CTriStateTreeCtrl::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeWidget::rowsInserted(parent, start, end);
  if (!checkBoxes_) return;
  for (int row = start; row <= end; ++row) {
    QTreeWidgetItem* item = itemFromIndex(model()->index(row, 0, parent));
    // Only items with no check data get a box, so a state set before insertion survives.
    if (item && !item->data(0, Qt::CheckStateRole).isValid()) item->setData(0, Qt::CheckStateRole, Qt::Unchecked);
  }
}

CCheckNotifyTreeCtrl::CCheckNotifyTreeCtrl(QWidget* parent) : CTriStateTreeCtrl(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(700);
  connect(&timer_, &QTimer::timeout, this, &CCheckNotifyTreeCtrl::checksChanged);
}

// Only the address is stored: the tree does not own the integer, which must stay alive as long as
// the item can be toggled.
void CCheckNotifyTreeCtrl::SetRecord(QTreeWidgetItem* item, int* checkField) {
  item->setData(0, kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(checkField)));
}

void CCheckNotifyTreeCtrl::OnCheckChanged(QTreeWidgetItem* item, bool checked) {
  auto field = [](QTreeWidgetItem* i) { return reinterpret_cast<int*>(i->data(0, kRecordRole).value<quintptr>()); };
  // An item with children writes the new value to its direct children's fields, not to its own; a
  // leaf writes its own. A leaf without a record starts no notice.
  if (item->childCount() > 0) {
    for (int i = 0; i < item->childCount(); ++i) {
      if (int* f = field(item->child(i))) *f = checked ? 1 : 0;
    }
  } else if (int* f = field(item)) {
    *f = checked ? 1 : 0;
  } else {
    return;
  }
  // A running timer is not restarted, so steady clicking cannot put the notice off. At 700 ms,
  // changes at 0, 300 and 600 give one signal at 700; a change at 800 starts the next wait.
  if (!timer_.isActive()) timer_.start();
}

}  // namespace ob
