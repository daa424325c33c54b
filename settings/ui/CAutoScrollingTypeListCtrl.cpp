/*
 * Shows the scrolling types as a list whose current row is held in rows_, not in the widget. Mouse
 * choices and arrow keys both go to rows_.SetCurrentRow; the listener added in the constructor
 * then moves the list's own current row, repaints it, and tells the page. Code that changes the
 * row should take the same path, or the frame drawn by DrawRow and the list's own row can differ.
 */
#include "settings/ui/CAutoScrollingTypeListCtrl.h"

#include "platform/StringTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace ob {

CAutoScrollingTypeListCtrl::CAutoScrollingTypeListCtrl(QWidget* parent)
    : CSmartGroupListCtrl(tr("Scrolling Type"), parent) {
  setObjectName("1357");
  setToolTip(tr("Scrolling Type"));
  setFocusPolicy(Qt::StrongFocus);
  setHandCursor(Qt::PointingHandCursor);
  rows_.AddListener([this](int row) {
    setCurrentRow(row);
    inner()->viewport()->update();
    Notify(row);
    emit currentRowChanged(row);
  });
}

// The rows come first, because the current row is read from them afterwards.
void CAutoScrollingTypeListCtrl::Rebuild(bool hasHorizontal, bool hasVertical) {
  rows_.Rebuild(hasHorizontal, hasVertical);
  setCurrentRow(rows_.CurrentRow());
  inner()->UpdateScrollBar();
}

// GetRowRect counts from the viewport's corner, so the viewport's offset inside this widget is
// added.
QRect CAutoScrollingTypeListCtrl::RowRect(int row) const {
  const QRect r = GetRowRect(row);
  return r.translated(inner()->viewport()->mapTo(this, QPoint(0, 0)));
}

QSize CAutoScrollingTypeListCtrl::sizeHint() const {
  const QFont font = parentWidget() ? parentWidget()->font() : QApplication::font();
  QFont bold = font;
  bold.setBold(true);
  int width = QFontMetrics(bold).horizontalAdvance(caption()) + 12;
  const GroupListRows& g = rowGeometry();
  const int beside = g.marginLeft + g.marginRight + 4 + 8 + 2 + inner()->verticalScrollBar()->sizeHint().width();
  // Both types are measured even when one is switched off, so the width does not depend on which
  // rows are present.
  for (int type : {kScrollHorizontal, kScrollVertical}) {
    const QString text = QString::fromStdString(LoadString(ScrollTypeList::TypeTextId(type)));
    width = std::max(width, QFontMetrics(font).horizontalAdvance(text) + beside);
  }
  return {std::max(width, 96), 120};
}

void CAutoScrollingTypeListCtrl::DrawRow(int row, QPainter& dc, const QRect& rect) {
  const QPalette& pal = QApplication::palette();
  QRect r = rect;
  // A two-pixel frame marks the current row.
  const QColor frame = row == rows_.CurrentRow() ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
  // Each pass draws one ring and shrinks the rectangle by a pixel per side: a 40 x 20 row leaves
  // 36 x 16 for the text.
  for (int i = 0; i < 2; ++i) {
    dc.setPen(frame);
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  dc.fillRect(r, pal.color(QPalette::Base));
  dc.setFont(parentWidget() ? parentWidget()->font() : QApplication::font());
  dc.setPen(pal.color(QPalette::WindowText));
  const QString text = QString::fromStdString(LoadString(rows_.RowTextId(row)));
  dc.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, dc.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
}

void CAutoScrollingTypeListCtrl::OnSelChanged(int row) { rows_.SetCurrentRow(row); }

void CAutoScrollingTypeListCtrl::keyPressEvent(QKeyEvent* event) {
  const int current = rows_.CurrentRow();
  if (event->key() == Qt::Key_Down && current + 1 < rows_.RowCount()) {
    rows_.SetCurrentRow(current + 1);
  } else if (event->key() == Qt::Key_Up && current > 0) {
    rows_.SetCurrentRow(current - 1);
  } else {
    // Other keys, and arrows at either end of the list, go to the base class.
    CSmartGroupListCtrl::keyPressEvent(event);
  }
}

}  // namespace ob
