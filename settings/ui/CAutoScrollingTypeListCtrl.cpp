#include "settings/ui/CAutoScrollingTypeListCtrl.h"

#include "platform/StringTable.h"
#include "resources/ControlIds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ob {

namespace {
constexpr int kRowHeight = 28;
}

CAutoScrollingTypeListCtrl::CAutoScrollingTypeListCtrl(QWidget* parent) : QWidget(parent) {
  setObjectName(ctl::kScrollTypeList);
  setToolTip(tr("Scrolling Type"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  rows_.AddListener([this](int row) {
    update();
    emit currentRowChanged(row);
  });
}

void CAutoScrollingTypeListCtrl::Rebuild(bool hasHorizontal, bool hasVertical) {
  rows_.Rebuild(hasHorizontal, hasVertical);
  update();
}

QRect CAutoScrollingTypeListCtrl::RowRect(int row) const { return QRect(0, row * kRowHeight, width(), kRowHeight); }

void CAutoScrollingTypeListCtrl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.color(QPalette::Base));
  p.setFont(parentWidget() ? parentWidget()->font() : font());
  for (int row = 0; row < rows_.RowCount(); ++row) {
    QRect r = RowRect(row);
    // A two-pixel frame marks the current row.
    const QColor frame = row == rows_.CurrentRow() ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
    for (int i = 0; i < 2; ++i) {
      p.setPen(frame);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::WindowText));
    const QString text = QString::fromStdString(LoadString(rows_.RowTextId(row)));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
  }
}

void CAutoScrollingTypeListCtrl::mousePressEvent(QMouseEvent* event) {
  const int row = static_cast<int>(event->position().y()) / kRowHeight;
  if (row >= 0 && row < rows_.RowCount() && row != rows_.CurrentRow()) rows_.SetCurrentRow(row);
}

void CAutoScrollingTypeListCtrl::keyPressEvent(QKeyEvent* event) {
  const int current = rows_.CurrentRow();
  if (event->key() == Qt::Key_Down && current + 1 < rows_.RowCount()) rows_.SetCurrentRow(current + 1);
  else if (event->key() == Qt::Key_Up && current > 0) rows_.SetCurrentRow(current - 1);
  else QWidget::keyPressEvent(event);
}

}  // namespace ob
