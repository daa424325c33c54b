#pragma once

#include "controls/TriStateRules.h"

#include <QTimer>
#include <QTreeWidget>

namespace ob {

// A tree with a check box in front of every item: unchecked, checked or partly checked. A click on
// the box flips the item; with propagation on the change flows down to every descendant and up
// through the parents, which show partly checked when their children differ.
class CTriStateTreeCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CTriStateTreeCtrl(QWidget* parent = nullptr);

  // Checked or unchecked, through CanChangeCheck, propagation and OnCheckChanged.
  bool SetCheck(QTreeWidgetItem* item, bool checked);
  bool ToggleCheck(QTreeWidgetItem* item);
  bool PropagateToChildren(QTreeWidgetItem* item);
  void UpdateParents(QTreeWidgetItem* item);
  static CheckState StateOf(const QTreeWidgetItem* item);
  // Where the item's check box is drawn (viewport coordinates).
  QRect CheckBoxRect(QTreeWidgetItem* item) const;

  void setPropagate(bool propagate) { propagate_ = propagate; }
  bool propagate() const { return propagate_; }
  void setCheckBoxesEnabled(bool enabled) { checkBoxes_ = enabled; }

 protected:
  virtual bool CanChangeCheck(QTreeWidgetItem* item, bool checked) { return true; }
  virtual void OnCheckChanged(QTreeWidgetItem* item, bool checked) {}

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The view's item delegate flips a check box by itself (on the release of a click on the box, on
  // the space bar) without propagation or OnCheckChanged; every change goes through SetCheck here.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;

 private:
  // The item whose check box lies under the point, or null.
  QTreeWidgetItem* CheckBoxItemAt(const QPoint& p) const;

  bool checkBoxes_ = true;
  bool propagate_ = true;
};

// A check tree that writes each change into its items' records and tells its owner once, a short
// while (700 ms) after the first change of a burst.
class CCheckNotifyTreeCtrl : public CTriStateTreeCtrl {
  Q_OBJECT
 public:
  // The role under which an item keeps a pointer to its record's check field (an int).
  static constexpr int kRecordRole = Qt::UserRole + 0x4022;
  explicit CCheckNotifyTreeCtrl(QWidget* parent = nullptr);
  static void SetRecord(QTreeWidgetItem* item, int* checkField);
  void setNoticeDelay(int milliseconds) { timer_.setInterval(milliseconds); }
  bool noticePending() const { return timer_.isActive(); }

 signals:
  // The checks changed (the owner re-reads the records).
  void checksChanged();

 protected:
  void OnCheckChanged(QTreeWidgetItem* item, bool checked) override;

 private:
  QTimer timer_;
};

}  // namespace ob
