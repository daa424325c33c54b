/*
 * Runs a scrolling grid whose cells are void pointers that the derived class interprets, draws and
 * frees. Layout() packs the sizes, the item count and the scroll row into a FlexGridLayout, and
 * painting, hit testing and key moves work from it, so they agree on where a cell lies. The scroll
 * bar counts rows and is itself the store of the scroll position, so code that changes the items
 * or the geometry calls UpdateScrollBar() to renew its range. Mouse and keys select through
 * SelectItem(), which keeps at most one index in selection_.
 */
#include "library/ui/CFlexListCtrl.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace ob {

CFlexListCtrl::CFlexListCtrl(QWidget* parent) : QAbstractScrollArea(parent), ensureTimer_(new QTimer(this)) {
  setObjectName("FlexListCtrl");
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events would come only while a button is held, and the hover could not
  // follow the mouse.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  ensureTimer_->setSingleShot(true);
  // A clicked cell scrolls into view only once a double-click can no longer follow.
  connect(ensureTimer_, &QTimer::timeout, this, [this] {
    // Read when the timer fires rather than captured at the click: by then the selection may be
    // gone or, after an insertion or deletion, hold another index.
    if (selection_.size() == 1) EnsureVisible(selection_.front());
  });
}

CFlexListCtrl::~CFlexListCtrl() = default;

void CFlexListCtrl::SetFlags(unsigned flags) {
  flags_ = flags;
  setVerticalScrollBarPolicy(flags & kKeepScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  UpdateScrollBar();
}

void CFlexListCtrl::SetCellSize(int width, int height) {
  cellW_ = std::max(0, width);
  cellH_ = std::max(0, height);
  UpdateScrollBar();
  viewport()->update();
}

void CFlexListCtrl::SetSpacing(int x, int y) {
  spaceX_ = x;
  spaceY_ = y;
  UpdateScrollBar();
}

void CFlexListCtrl::SetMargins(int left, int top, int right, int bottom) {
  marginL_ = left, marginT_ = top, marginR_ = right, marginB_ = bottom;
  UpdateScrollBar();
}

FlexGridLayout CFlexListCtrl::Layout() const {
  FlexGridLayout g;
  g.clientWidth = viewport()->width();
  g.clientHeight = viewport()->height();
  g.cellWidth = cellW_, g.cellHeight = cellH_, g.spaceX = spaceX_, g.spaceY = spaceY_;
  g.marginLeft = marginL_, g.marginTop = marginT_, g.marginRight = marginR_, g.marginBottom = marginB_;
  g.count = GetItemCount();
  // The row comes from the scroll bar, so setting the bar's value is enough to move the grid.
  g.scrollRow = verticalScrollBar()->value();
  return g;
}

int CFlexListCtrl::InsertItem(int index, void* data) {
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  items_.insert(items_.begin() + index, data);
  // A selected cell at or after the new one stays selected under its shifted index: with cell 3
  // selected, inserting at 2 makes it 4.
  for (int& s : selection_)
    if (s >= index) ++s;
  UpdateScrollBar();
  viewport()->update();
  return index;
}

void CFlexListCtrl::DeleteItem(int index, bool deleteData) {
  if (index < 0 || index >= GetItemCount()) return;
  // The data goes first, because an override can look it up with GetItemData(index), which after
  // the erase would give the next cell's pointer.
  if (deleteData) DeleteItemData(index);
  items_.erase(items_.begin() + index);
  if (IsItemSelected(index)) {
    selection_.erase(std::find(selection_.begin(), selection_.end(), index));
    emit selectionChanged();
  }
  for (int& s : selection_)
    if (s > index) --s;
  if (hover_ >= GetItemCount()) hover_ = -1;
  UpdateScrollBar();
  viewport()->update();
}

void CFlexListCtrl::DeleteAllItems() {
  if (items_.empty()) return;
  // The data is freed while items_ is still full, so every index resolves. Unlike DeleteItem(),
  // this drops the selection without emitting selectionChanged.
  for (int i = 0; i < GetItemCount(); ++i) DeleteItemData(i);
  items_.clear();
  selection_.clear();
  hover_ = -1;
  UpdateScrollBar();
  viewport()->update();
}

void* CFlexListCtrl::GetItemData(int index) const {
  return index >= 0 && index < GetItemCount() ? items_[index] : nullptr;
}

void CFlexListCtrl::SelectItem(int index, bool notify) {
  // A scroll still waiting from an earlier click is cancelled here, so mousePressEvent has to
  // start the timer after this call, not before it.
  ensureTimer_->stop();
  if (flags_ & kNoSelection) return;
  if (!selection_.empty()) {
    // Selecting the selected cell again emits nothing, even with notify set.
    if (selection_.front() == index) return;
    selection_.front() = index;
  } else {
    selection_.push_back(index);
  }
  viewport()->update();
  if (notify) emit selectionChanged();
}

void CFlexListCtrl::DeselectItem(int index) {
  const auto it = std::find(selection_.begin(), selection_.end(), index);
  if (it == selection_.end()) return;
  selection_.erase(it);
  viewport()->update();
  emit selectionChanged();
}

bool CFlexListCtrl::IsItemSelected(int index) const {
  return std::find(selection_.begin(), selection_.end(), index) != selection_.end();
}

QRect CFlexListCtrl::GetItemRect(int index) const {
  const IntRect r = Layout().ItemRect(index);
  return QRect(r.left, r.top, r.width(), r.height());
}

int CFlexListCtrl::HitTest(const QPoint& point) const { return Layout().HitTest(point.x(), point.y()); }

void CFlexListCtrl::EnsureVisible(int index) {
  verticalScrollBar()->setValue(Layout().ScrollToShow(index));
}

void CFlexListCtrl::UpdateScrollBar() {
  const FlexGridLayout g = Layout();
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, g.MaxScroll());
  // A page moves one row less than fits, so one row stays in view: with 5 visible rows it moves 4.
  // The minimum of 1 keeps paging possible when a single row fits.
  bar->setPageStep(std::max(1, g.VisibleRows() - 1));
  bar->setSingleStep(1);
  bar->setEnabled(g.MaxScroll() > 0);
}

void CFlexListCtrl::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), palette().color(QPalette::Button));
  const FlexGridLayout g = Layout();
  const int columns = g.Columns();
  const int first = std::max(0, g.scrollRow);
  for (int row = first; row < first + g.VisibleRows(); ++row) {
    for (int column = 0; column < columns; ++column) {
      const int index = row * columns + column;
      // Indices rise from cell to cell, so the first one past the end also ends the painting.
      if (index >= GetItemCount()) return;
      const QRect cell = GetItemRect(index);
      DrawItem(p, index, cell);
      if (flags_ & kCellFrames) {
        // The frame runs through the gap between cells. With spacing 5, hx is 3: a cell 32 pixels
        // wide at 0 gets lines at -3 and 34, and a neighbour starting at 37 draws its left line at
        // 34 too, so both share it.
        const int hx = (spaceX_ + 1) / 2, hy = (spaceY_ + 1) / 2;
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(-hx, -hy, hx - 1, hy - 1));
      }
    }
  }
}

void CFlexListCtrl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
}

// The distances are in rows, not pixels, so the viewport is repainted rather than shifted by them.
void CFlexListCtrl::scrollContentsBy(int, int) { viewport()->update(); }

void CFlexListCtrl::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  const int index = HitTest(event->position().toPoint());
  if (index >= 0) {
    SelectItem(index, true);
    // Scrolling at once could put another cell under the mouse before the second press of a
    // double-click.
    ensureTimer_->start(QApplication::styleHints()->mouseDoubleClickInterval() + 1);
  } else if ((flags_ & kKeepScrollBar) && !(flags_ & kNoSelection) && !selection_.empty()) {
    DeselectItem(selection_.front());
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void CFlexListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  ensureTimer_->stop();
  // A double-click on empty space is reported too, with a negative index, so receivers have to
  // check it.
  if (event->button() == Qt::LeftButton) emit itemDoubleClicked(HitTest(event->position().toPoint()));
}

void CFlexListCtrl::mouseMoveEvent(QMouseEvent* event) {
  const int index = HitTest(event->position().toPoint());
  if (index != hover_) {
    // hover_ follows the mouse in any case; the flag decides only whether the old and the new cell
    // are repainted here.
    if (flags_ & kHoverTracking) {
      if (hover_ >= 0) viewport()->update(GetItemRect(hover_));
      if (index >= 0) viewport()->update(GetItemRect(index));
    }
    hover_ = index;
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void CFlexListCtrl::leaveEvent(QEvent* event) {
  // The hover ends when the mouse leaves (in place of watching it with a timer).
  if (hover_ >= 0) {
    viewport()->update(GetItemRect(hover_));
    hover_ = -1;
  }
  QAbstractScrollArea::leaveEvent(event);
}

bool CFlexListCtrl::viewportEvent(QEvent* event) {
  // The mouse can leave the viewport for the scroll bar while still inside the widget, and the
  // hover has to end then as well.
  if (event->type() == QEvent::Leave) {
    if (hover_ >= 0) {
      viewport()->update(GetItemRect(hover_));
      hover_ = -1;
    }
  } else if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = HitTest(help->pos());
    QString text;
    // Given the cell's rectangle, Qt hides the tip once the mouse moves out of that cell.
    if (index >= 0 && GetTipText(index, text)) QToolTip::showText(help->globalPos(), text, viewport(), GetItemRect(index));
    else QToolTip::hideText();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void CFlexListCtrl::wheelEvent(QWheelEvent* event) {
  // Small steps of fine wheels and touchpads add up to whole rows.
  wheelRest_ += event->angleDelta().y();
  // Three steps of 50 add up to 150: that gives rows = -1, one row up, and leaves 30 for the next
  // event. The remainder keeps its sign, so downward steps add up the same way.
  const int rows = -(wheelRest_ / 120);
  wheelRest_ %= 120;
  if (rows == 0) return;
  const int before = verticalScrollBar()->value();
  verticalScrollBar()->setValue(Layout().Clamp(before + rows));
  // At either end of the range the value does not move, and the base class gets the event.
  if (verticalScrollBar()->value() == before) QAbstractScrollArea::wheelEvent(event);
}

void CFlexListCtrl::keyPressEvent(QKeyEvent* event) {
  const int selected = GetSelectedItem();
  if (selection_.size() != 1 || selected < 0 || selected >= GetItemCount()) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const FlexGridLayout g = Layout();
  // With 4 columns and 10 cells, cell 5 is row 1, column 1. Down leads to cell 9, but from cell 6
  // it would need cell 10, so the selection stays. Left and Right stop at the row's ends instead
  // of wrapping.
  const int columns = g.Columns(), row = selected / columns, column = selected % columns;
  int target = -1;
  switch (event->key()) {
    case Qt::Key_PageUp:
      // The page keys scroll the view and leave the selection where it is.
      verticalScrollBar()->setValue(g.Clamp(g.scrollRow - verticalScrollBar()->pageStep()));
      break;
    case Qt::Key_PageDown:
      verticalScrollBar()->setValue(g.Clamp(g.scrollRow + verticalScrollBar()->pageStep()));
      break;
    case Qt::Key_Left:
      if (column > 0) target = selected - 1;
      break;
    case Qt::Key_Up:
      if (row > 0) target = selected - columns;
      break;
    case Qt::Key_Right:
      if (column < columns - 1 && selected + 1 < GetItemCount()) target = selected + 1;
      break;
    case Qt::Key_Down:
      if (row < g.Rows() - 1 && selected + columns < GetItemCount()) target = selected + columns;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  if (target >= 0) {
    SelectItem(target, true);
    EnsureVisible(target);
  }
}

}  // namespace ob
