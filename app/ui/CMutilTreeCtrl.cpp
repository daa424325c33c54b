/*
 * Implements a multi-selection tree view with its own selection, dragging and in-place renaming
 * instead of Qt's. A left press selects and leaves a click pending; moving past a threshold turns
 * it into a drag, and the release drops, finishes the click or arms a delayed rename. During a
 * drag, two single-shot timers open the hovered row or scroll, then run DragMove again for the
 * pointer's current place. Node pointers kept between events are cleared by the model's removal
 * and reset callbacks. Virtual methods let a subclass decide what a drop, a rename or a selection
 * change means.
 */
#include "app/ui/CMutilTreeCtrl.h"

#include "app/ui/MenuTreeModel.h"
#include "model/MenuNode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace ob {

namespace {
constexpr int kDragThreshold = 5, kEdgeBand = 5;
constexpr int kHoverExpandMs = 500, kAutoScrollMs = 100;

// Paints a row as selected when the tree's own selection holds it: the highlight with the focus, a
// paler highlight without (the button face is hardly to be told from the window under today's
// styles, and a selection made on the preview's canvas must show in the tree); the focus row gets
// a focus frame while the tree has the focus.
class SelectionDelegate : public QStyledItemDelegate {
 public:
  explicit SelectionDelegate(CMutilTreeCtrl* tree) : QStyledItemDelegate(tree), tree_(tree) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const MenuNode* node = MenuTreeModel::NodeOf(index);
    const bool focused = tree_->hasFocus();
    // Qt's idea of selection, focus and hover is wiped first, so that only the tree's own
    // selection and focus node decide how the row looks.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (tree_->selection().IsSelected(node)) {
      opt.state |= QStyle::State_Selected;
      if (!focused) {
        const QColor ink = opt.palette.color(QPalette::Highlight), paper = opt.palette.color(QPalette::Base);
        // Takes 35% of the highlight and 65% of the background: a channel of 0.0 over a white 1.0
        // becomes 0.65.
        const auto mix = [](float a, float b) { return 0.35f * a + 0.65f * b; };
        opt.palette.setColor(QPalette::Highlight, QColor::fromRgbF(mix(ink.redF(), paper.redF()), mix(ink.greenF(), paper.greenF()),
                                                                   mix(ink.blueF(), paper.blueF())));
        opt.palette.setColor(QPalette::HighlightedText, opt.palette.color(QPalette::WindowText));
      }
    }
    if (focused && node == tree_->focusNode()) opt.state |= QStyle::State_HasFocus;
    const QWidget* widget = opt.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  }

 private:
  CMutilTreeCtrl* tree_;
};
}  // namespace

CMutilTreeLabelEdit::CMutilTreeLabelEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName("treeLabelEdit");
  setMaxLength(2048);
  setFrame(true);
}

void CMutilTreeLabelEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The editor only reports how it ended, true for commit and false for cancel; the tree closes
    // it. The key is not passed on to QLineEdit.
    emit finished(true);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    emit finished(false);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CMutilTreeLabelEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Losing the focus counts as a commit, so clicking elsewhere keeps the typed text.
  emit finished(true);
}

CMutilTreeCtrl::CMutilTreeCtrl(QWidget* parent) : QTreeView(parent) {
  model_ = new MenuTreeModel(this);
  setModel(model_);
  setHeaderHidden(true);
  // The view's own selection, edit triggers and drag and drop are switched off because the mouse
  // and key handlers below do that work with selection_.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  // DragMove and the page keys take one row's height as the height of all rows, which this setting
  // matches.
  setUniformRowHeights(true);
  setItemDelegate(new SelectionDelegate(this));
  setMouseTracking(false);
  // Drops each pointer to a node that is about to go, since the timers, the painting and the
  // editor would otherwise use it later. A rename open on that node is cancelled.
  model_->onRemoving = [this](const MenuNode* node) {
    if (editing_ && editing_ == node) EndLabelEdit(false, nullptr);
    selection_.Forget(node);
    if (dropTarget_ == node) dropTarget_ = nullptr;
    if (hoverNode_ == node) hoverNode_ = nullptr;
    if (editCandidate_ == node) editCandidate_ = nullptr;
  };
  // On a reset no old node can be relied on, so the selection and all remembered nodes go
  // together.
  model_->onReset = [this] {
    if (editor_) EndLabelEdit(false, nullptr);
    selection_.Reset();
    dropTarget_ = hoverNode_ = editCandidate_ = nullptr;
  };
  selection_.onChanged = [this] {
    viewport()->update();
    OnSelectionChanged();
  };
  hoverTimer_.setSingleShot(true);
  hoverTimer_.setInterval(kHoverExpandMs);
  connect(&hoverTimer_, &QTimer::timeout, this, [this] {
    // Opening a row moves the rows below it, so DragMove then looks up afresh what lies under the
    // pointer.
    if (hoverNode_ && hoverNode_->GetChildCount() > 0) setExpanded(IndexOf(hoverNode_), true);
    DragMove(viewport()->mapFromGlobal(QCursor::pos()));
  });
  scrollTimer_.setSingleShot(true);
  scrollTimer_.setInterval(kAutoScrollMs);
  connect(&scrollTimer_, &QTimer::timeout, this, [this] {
    // The drop mark is taken away before the rows move; DragMove sets it again for the row that
    // arrives under the pointer. It also restarts this timer, which is how scrolling goes on step
    // by step while the pointer rests near an edge.
    SetDropTarget(nullptr, 0);
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (scrollDirection_ == 1 ? -1 : 1));
    DragMove(viewport()->mapFromGlobal(QCursor::pos()));
  });
  editTimer_.setSingleShot(true);
  connect(&editTimer_, &QTimer::timeout, this, [this] {
    // The focus may have moved during the delay; the rename opens only if the clicked node still
    // has it.
    if (editCandidate_ && editCandidate_ == selection_.focus()) BeginLabelEdit(editCandidate_);
  });
}

CMutilTreeCtrl::~CMutilTreeCtrl() {
  // The model is a child object and is destroyed after this class's members, so callbacks that
  // reach into those members must be gone by then.
  model_->onRemoving = nullptr;
  model_->onReset = nullptr;
  selection_.onChanged = nullptr;
}

MenuNode* CMutilTreeCtrl::NodeAt(const QPoint& point) const { return MenuTreeModel::NodeOf(indexAt(point)); }
QModelIndex CMutilTreeCtrl::IndexOf(const MenuNode* node) const { return model_->IndexOf(node); }

MenuNode* CMutilTreeCtrl::FirstSelectedVisible() const {
  if (selection_.empty()) return nullptr;
  // Walks down from the row at the top of the viewport and stops below its lower edge, so a
  // selected row scrolled out of sight is not found.
  for (QModelIndex at = indexAt(QPoint(0, 0)); at.isValid(); at = indexBelow(at)) {
    MenuNode* node = MenuTreeModel::NodeOf(at);
    if (selection_.IsSelected(node)) return node;
    if (visualRect(at).top() > viewport()->height()) break;
  }
  return nullptr;
}

void CMutilTreeCtrl::SetFocusNode(MenuNode* node) {
  selection_.SetFocus(node);
  viewport()->update();
}

// Returns 1 for before the row, 2 for onto it and 3 for after it. For a row 20 pixels high with
// its top at 40, y 40 to 44 gives 1, 45 to 54 gives 2 and 55 to 59 gives 3.
int CMutilTreeCtrl::DropPositionIn(const QRect& row, int y) {
  if (y - row.top() < kEdgeBand) return 1;
  if (row.bottom() - y < kEdgeBand) return 3;
  return 2;
}

// Refuses a selected node and anything beneath one, since the dragged nodes cannot be moved into
// themselves.
bool CMutilTreeCtrl::CanDropOn(MenuNode* target, int) {
  return target && !selection_.IsSelected(target) && !selection_.HasSelectedAncestor(target);
}

bool CMutilTreeCtrl::OnLabel(const QModelIndex& index, const QPoint& point) const {
  return index.isValid() && visualRect(index).contains(point);
}

void CMutilTreeCtrl::SelectAndFocus(MenuNode* node, bool batch) {
  if (batch) {
    selection_.SelectOnly(node);
  } else {
    selection_.Clear();
    selection_.Select(node);
  }
  SetFocusNode(node);
  scrollTo(IndexOf(node));
}

void CMutilTreeCtrl::SelectRange(MenuNode* anchor, MenuNode* to) {
  QModelIndex from = IndexOf(anchor), end = IndexOf(to);
  // Without a usable anchor the range starts at the first row.
  if (!from.isValid()) from = model_->index(0, 0);
  // The walk goes from the anchor towards the clicked row, so with the anchor on row 5 and a click
  // on row 2 it takes 5, 4, 3, 2.
  const bool down = visualRect(from).top() <= visualRect(end).top();
  {
    SelectionBatch batch(selection_);
    selection_.Clear();
    for (QModelIndex at = from; at.isValid(); at = down ? indexBelow(at) : indexAbove(at)) {
      selection_.Select(MenuTreeModel::NodeOf(at));
      if (at == end) break;
    }
    selection_.Select(to);
  }
  // Called after the batch has ended, so listeners see the finished range and not its parts.
  if (selection_.onChanged) selection_.onChanged();
}

void CMutilTreeCtrl::mousePressEvent(QMouseEvent* event) {
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  const QPoint point = event->position().toPoint();
  const QModelIndex at = indexAt(point);
  MenuNode* node = MenuTreeModel::NodeOf(at);
  if (event->button() == Qt::RightButton) {
    if (dragging_) EndDrag(false);
    if (node && OnLabel(at, point)) {
      // A right click inside a multiple selection keeps it, so the context menu applies to all of
      // it; on another row it selects that row alone.
      if (!selection_.IsSelected(node)) selection_.SelectOnly(node);
      SetFocusNode(node);
    } else {
      selection_.Clear();
    }
    emit clicked(true);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (node && !OnLabel(at, point)) {
    // The expand button and the indentation: the view's own handling.
    QTreeView::mousePressEvent(event);
    return;
  }
  if (!node) {
    selection_.Clear();
    emit clicked(false);
    return;
  }
  clickPending_ = true;
  downPoint_ = point;
  // Has to be read before the selection changes below, because the release uses it to tell a
  // repeated click from a first one.
  wasSelectedAtClick_ = selection_.IsSelected(node);
  hadFocusAtClick_ = hasFocus();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (mods & Qt::ControlModifier) {
    clickMode_ = 2;
    // Ctrl only adds on the press. Taking away a row that was already selected waits for the
    // release, so a drag can still start from it.
    selection_.Select(node);
    SetFocusNode(node);
  } else if (mods & Qt::ShiftModifier) {
    clickMode_ = 3;
    SelectRange(selection_.focus(), node);
  } else {
    clickMode_ = 1;
    // Pressing a row that is already selected leaves the others selected, so that all of them can
    // be dragged; the release narrows the selection if no drag followed.
    if (!wasSelectedAtClick_) selection_.SelectOnly(node);
    SetFocusNode(node);
  }
  emit clicked(false);
}

void CMutilTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();

  if (clickPending_ && !dragging_) {
    // Either axis is enough, and the distance must exceed 5 pixels: a move of 5 is still a click,
    // 6 starts the drag.
    if (std::abs(point.x() - downPoint_.x()) > kDragThreshold || std::abs(point.y() - downPoint_.y()) > kDragThreshold) {
      dragging_ = true;
      dropPosition_ = 0;
      // The viewport is where the mouse's events arrive; grabbed by the view itself they would go
      // to a widget that ignores them, and the drag would never end.
      viewport()->grabMouse();
    }
  }
  if (dragging_) {
    DragMove(point);
    return;
  }
  QTreeView::mouseMoveEvent(event);
}

void CMutilTreeCtrl::DragMove(const QPoint& point) {
  if (!dragging_) return;
  const QModelIndex at = indexAt(point);
  MenuNode* node = MenuTreeModel::NodeOf(at);
  if (!node) {
    hoverTimer_.stop();
    scrollTimer_.stop();
    SetDropTarget(nullptr, 0);
    viewport()->setCursor(Qt::ForbiddenCursor);
    return;
  }
  // The delay starts only on entering a row, so small movements within it do not postpone the
  // opening.
  if (node != hoverNode_) {
    hoverNode_ = node;
    if (!isExpanded(at)) hoverTimer_.start();
    else hoverTimer_.stop();
  }
  const QRect row = visualRect(at);
  const int rowHeight = std::max(1, row.height());
  // With a viewport of 200 and rows of 20, shown is 10: rows with their top at 0 or 20 scroll up,
  // those from 160 on scroll down, as long as the scroll bar has room.
  const int shown = viewport()->height() / rowHeight;
  const int line = row.top() / rowHeight;
  if (line < 2 && verticalScrollBar()->value() > verticalScrollBar()->minimum()) {
    scrollDirection_ = 1;
    // A running timer is not restarted, otherwise steady mouse movement would keep putting off the
    // scroll step.
    if (!scrollTimer_.isActive()) scrollTimer_.start();
  } else if (line >= shown - 2 && verticalScrollBar()->value() < verticalScrollBar()->maximum()) {
    scrollDirection_ = 2;
    if (!scrollTimer_.isActive()) scrollTimer_.start();
  } else {
    scrollTimer_.stop();
  }
  const int position = DropPositionIn(row, point.y());
  SetDropTarget(node, position);
  viewport()->setCursor(CanDropOn(node, position) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void CMutilTreeCtrl::SetDropTarget(MenuNode* node, int position) {
  // Mouse moves arrive often; repainting is needed only when the mark really changes.
  if (dropTarget_ == node && dropPosition_ == position) return;
  dropTarget_ = node;
  dropPosition_ = position;
  viewport()->update();
}

void CMutilTreeCtrl::EndDrag(bool drop) {
  hoverTimer_.stop();
  scrollTimer_.stop();
  const bool wasDragging = dragging_;
  clickPending_ = false;
  dragging_ = false;
  hoverNode_ = nullptr;
  if (!wasDragging) return;
  viewport()->releaseMouse();
  viewport()->unsetCursor();
  // The target is copied because the next call clears it. Mouse, cursor and drag state are all
  // restored before Drop runs, as Drop may rebuild the tree.
  MenuNode* target = dropTarget_;
  const int position = dropPosition_;
  SetDropTarget(nullptr, 0);
  if (drop && target && CanDropOn(target, position)) Drop(target, position);
}

void CMutilTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {

  // The second release of a double click also comes this way, since no press set clickPending_
  // again.
  if (event->button() != Qt::LeftButton || !clickPending_) {
    QTreeView::mouseReleaseEvent(event);
    return;
  }
  if (dragging_) {
    EndDrag(true);
    return;
  }
  clickPending_ = false;
  MenuNode* focus = selection_.focus();
  if (clickMode_ == 1 && focus) {
    if (selection_.count() > 1) selection_.SelectOnly(focus);
    else if (wasSelectedAtClick_ && hadFocusAtClick_ && OnLabel(IndexOf(focus), downPoint_)) {
      editCandidate_ = focus;
      // Waits for the double-click interval so that a second click can still cancel the rename and
      // open the row instead.
      editTimer_.start(QApplication::doubleClickInterval());
    }
  } else if (clickMode_ == 2 && focus && wasSelectedAtClick_) {
    selection_.Deselect(focus);
  }
}

void CMutilTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  editTimer_.stop();
  editCandidate_ = nullptr;
  const QModelIndex at = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && at.isValid() && OnLabel(at, event->position().toPoint())) {
    if (model_->hasChildren(at)) setExpanded(at, !isExpanded(at));
    OnDoubleClick();
    return;
  }
  QTreeView::mouseDoubleClickEvent(event);
}

void CMutilTreeCtrl::keyPressEvent(QKeyEvent* event) {
  // During a drag the keyboard does nothing except cancel it with Escape.
  if (dragging_) {
    if (event->key() == Qt::Key_Escape) EndDrag(false);
    return;
  }
  MenuNode* focus = selection_.focus();
  QModelIndex at = IndexOf(focus);
  if (!at.isValid()) at = model_->index(0, 0);
  auto rows = [this] {
    const int h = std::max(1, rowHeight(model_->index(0, 0)));
    // A page is one row less than fits, so one row stays as context: 200 pixels with rows of 20
    // give 9. It is at least 1.
    return std::max(1, viewport()->height() / h - 1);
  };
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const QModelIndex next = event->key() == Qt::Key_Up ? indexAbove(at) : indexBelow(at);
      if (next.isValid()) SelectAndFocus(MenuTreeModel::NodeOf(next), true);
      else if (!focus && at.isValid()) SelectAndFocus(MenuTreeModel::NodeOf(at), true);
      return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      QModelIndex next = at;
      for (int i = rows(); i > 0; --i) {
        const QModelIndex step = event->key() == Qt::Key_PageUp ? indexAbove(next) : indexBelow(next);
        if (!step.isValid()) break;
        next = step;
      }
      if (next.isValid()) SelectAndFocus(MenuTreeModel::NodeOf(next), false);
      return;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
      QModelIndex edge = model_->index(0, 0);
      if (event->key() == Qt::Key_End) {
        scrollToBottom();
        // Steps through the rows as shown, so End stops at the last visible row and not inside a
        // collapsed item.
        for (QModelIndex step = indexBelow(edge); step.isValid(); step = indexBelow(step)) edge = step;
      } else {
        scrollToTop();
      }
      if (edge.isValid()) SelectAndFocus(MenuTreeModel::NodeOf(edge), false);
      return;
    }
    case Qt::Key_Left:
      if (!focus) return;
      // Left first closes an open row; on a closed or childless one it goes to the parent. Right
      // mirrors this, opening the row first and then stepping to its first child.
      if (focus->GetChildCount() == 0 || !isExpanded(at)) {
        if (focus->parent) SelectAndFocus(focus->parent, false);
      } else {
        setExpanded(at, false);
      }
      return;
    case Qt::Key_Right:
      if (!focus || focus->GetChildCount() == 0) return;
      if (isExpanded(at)) SelectAndFocus(focus->GetChild(0), false);
      else setExpanded(at, true);
      return;
    case Qt::Key_F2:
      if (MenuNode* node = FirstSelectedVisible()) BeginLabelEdit(node);
      return;
    default:
      break;
  }
  // Keys not handled here are passed on to the parent widget; the view's own key handling is
  // bypassed.
  event->ignore();
}

void CMutilTreeCtrl::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  viewport()->update();
}

void CMutilTreeCtrl::focusOutEvent(QFocusEvent* event) {
  // A rename asked for by a click belongs to the tree's keys: once they go elsewhere it would open
  // over whatever is being typed there.
  editTimer_.stop();
  editCandidate_ = nullptr;
  QTreeView::focusOutEvent(event);
  viewport()->update();
}

void CMutilTreeCtrl::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  if (!dropTarget_) return;
  const QModelIndex at = IndexOf(dropTarget_);
  if (!at.isValid()) return;
  const QRect row = visualRect(at);
  QPainter p(viewport());
  const QColor ink = palette().color(QPalette::Highlight);
  if (dropPosition_ == 2) {
    p.setPen(QPen(ink, 1));
    p.drawRect(row.adjusted(0, 0, -1, -1));
    return;
  }
  // An insertion mark: a double line with short end strokes at the row's top or bottom edge.
  const int y = dropPosition_ == 1 ? row.top() : row.bottom();
  // Both lines stay inside the row: at a top of 40 they lie at 40 and 41, at a bottom of 59 at 59
  // and 58.
  const int left = row.left(), right = viewport()->width() - 6;
  p.setPen(QPen(palette().color(QPalette::WindowText), 1));
  p.drawLine(left, y, right, y);
  p.drawLine(left, y + (dropPosition_ == 1 ? 1 : -1), right, y + (dropPosition_ == 1 ? 1 : -1));
  p.drawLine(left, y - 3, left, y + 3);
  p.drawLine(right, y - 3, right, y + 3);
}

void CMutilTreeCtrl::CommitOpenEditor() {
  // The text belongs to the row it was typed on, whatever is selected by now.
  if (editor_) EndLabelEdit(true, editing_);
}

void CMutilTreeCtrl::scrollContentsBy(int dx, int dy) {
  // The editor gets its place once, when it opens, so it is committed and closed before the rows
  // move. Resizing and the wheel do the same.
  CommitOpenEditor();
  QTreeView::scrollContentsBy(dx, dy);
}

void CMutilTreeCtrl::resizeEvent(QResizeEvent* event) {
  CommitOpenEditor();
  QTreeView::resizeEvent(event);
}

void CMutilTreeCtrl::wheelEvent(QWheelEvent* event) {
  CommitOpenEditor();
  QTreeView::wheelEvent(event);
}

void CMutilTreeCtrl::BeginLabelEdit(MenuNode* node) {
  // A rename started by F2 must not be followed by the one a click has armed.
  editTimer_.stop();
  editCandidate_ = nullptr;
  const QModelIndex at = IndexOf(node);
  if (!at.isValid()) return;
  editing_ = node;
  editor_ = new CMutilTreeLabelEdit(viewport());
  QRect rect = visualRect(at);
  // Short labels still get room to type: a row 60 wide and 20 high gets an editor of 100 by 22.
  rect.setWidth(std::max(rect.width(), 100));
  editor_->setGeometry(rect.adjusted(0, -1, 0, 1));
  editor_->setFont(font());
  editor_->setText(model_->data(at, Qt::DisplayRole).toString());
  editor_->selectAll();
  connect(editor_, &CMutilTreeLabelEdit::finished, this, [this](bool commit) {
    // Deferred: the editor may be inside its own key or focus handler.
    QMetaObject::invokeMethod(this, [this, commit] {
      // Another path may have closed the editor before this queued call runs, hence the check.
      if (editor_) EndLabelEdit(commit, commit ? editing_ : nullptr);
    }, Qt::QueuedConnection);
  });
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
}

// Only takes the editor down and ignores both arguments; storing the text is left to an override.
void CMutilTreeCtrl::EndLabelEdit(bool, MenuNode*) {
  if (!editor_) return;
  CMutilTreeLabelEdit* editor = editor_;
  // Cleared first, so calls arriving during the teardown return at once.
  editor_ = nullptr;
  editing_ = nullptr;
  // Hiding a focused editor makes it lose the focus, which would otherwise report one more commit.
  editor->blockSignals(true);
  const bool hadFocus = editor->hasFocus();
  editor->hide();
  editor->setObjectName(QString());
  // Deletion is deferred because the editor may still be handling an event. Its name is removed so
  // that a lookup does not find it in the meantime.
  editor->deleteLater();
  if (hadFocus) setFocus(Qt::OtherFocusReason);
}

}  // namespace ob
