#pragma once

#include "app/TreeSelection.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

namespace ob {

class MenuNode;
class MenuTreeModel;

// The in-place label editor: Enter commits, Esc cancels, losing the focus commits.
class CMutilTreeLabelEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CMutilTreeLabelEdit(QWidget* parent);

 signals:
  void finished(bool commit);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override {}
};

// A tree view with a selection of several rows of its own (click, Ctrl+click toggling on button-up,
// Shift+click ranges over the shown rows, keyboard), dragging of the selected rows with a drop
// marker before, onto or after the row under the cursor, expansion of a row the drag rests on,
// scrolling while the drag is near the top or bottom, and an in-place label editor. What may be
// dropped where, what a drop does and when a selection change is announced is left to the virtual
// operations below.
class CMutilTreeCtrl : public QTreeView {
  Q_OBJECT
 public:
  explicit CMutilTreeCtrl(QWidget* parent = nullptr);
  ~CMutilTreeCtrl() override;

  TreeSelection& selection() { return selection_; }
  MenuTreeModel* treeModel() const { return model_; }

  MenuNode* NodeAt(const QPoint& viewportPoint) const;
  QModelIndex IndexOf(const MenuNode* node) const;
  // The first selected row in shown order; null when none is shown.
  MenuNode* FirstSelectedVisible() const;
  void SetFocusNode(MenuNode* node);
  MenuNode* focusNode() const { return selection_.focus(); }

  // Drag state, for tests and painting.
  bool dragging() const { return dragging_; }
  MenuNode* dropTarget() const { return dropTarget_; }
  int dropPosition() const { return dropPosition_; }
  // Drop position for a point inside a row: 1 less than 5 px below its top, 3 less than 5 px above its
  // bottom, else 2.
  static int DropPositionIn(const QRect& row, int y);

  CMutilTreeLabelEdit* labelEditor() const { return editor_; }
  // The node whose label the open editor edits; null when none is open.
  MenuNode* editingNode() const { return editor_ ? editing_ : nullptr; }
  virtual void BeginLabelEdit(MenuNode* node);
  virtual void EndLabelEdit(bool commit, MenuNode* node);

 signals:
  void clicked(bool right);

 protected:
  virtual void OnSelectionChanged() {}
  virtual bool CanDropOn(MenuNode* target, int position);
  virtual bool Drop(MenuNode* target, int position) { return false; }
  virtual void OnDoubleClick() {}

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

  MenuTreeModel* model_ = nullptr;

 private:
  void DragMove(const QPoint& point);
  void EndDrag(bool drop);
  void SetDropTarget(MenuNode* node, int position);
  void SelectRange(MenuNode* anchor, MenuNode* to);
  void SelectAndFocus(MenuNode* node, bool batch);
  bool OnLabel(const QModelIndex& index, const QPoint& point) const;
  void CommitOpenEditor();

  TreeSelection selection_;
  bool clickPending_ = false;
  bool dragging_ = false;
  bool wasSelectedAtClick_ = false;
  bool hadFocusAtClick_ = false;
  int clickMode_ = 0;
  QPoint downPoint_;
  MenuNode* editCandidate_ = nullptr;
  MenuNode* dropTarget_ = nullptr;
  int dropPosition_ = 0;
  MenuNode* hoverNode_ = nullptr;
  int scrollDirection_ = 0;
  QTimer hoverTimer_, scrollTimer_, editTimer_;
  QPointer<CMutilTreeLabelEdit> editor_;
  MenuNode* editing_ = nullptr;
};

}  // namespace ob
