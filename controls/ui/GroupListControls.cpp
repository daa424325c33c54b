/*
 * Draws a captioned box and, inside it, a scrolling list of rows whose content comes from virtual
 * hooks. The outer list keeps the row geometry, the current row and the hand cursor; the nested
 * area keeps the scroll bar and the hovered row. Painting, hit testing and tooltips go through
 * GetRowRect, which reads the scroll bar's value, so they agree on where a row lies. A press runs
 * from the nested area to current_ and then to OnSelChanged. A resize refreshes the scroll range
 * by itself, but a change in the number of rows needs a call to UpdateScrollBar.
 */
#include "controls/ui/GroupListControls.h"

#include "controls/ui/CMemoryDC.h"
#include "controls/ui/DrawingFunctions.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace ob {

// ---- CStaticGroupBoxCtrl ----

CStaticGroupBoxCtrl::CStaticGroupBoxCtrl(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption) {}

// Must match the body rectangle in paintEvent: a 200 x 100 box gives x 1, y 22, 198 wide and 77
// high in both.
QRect CStaticGroupBoxCtrl::BodyRect() const { return rect().adjusted(1, 22, -1, -1); }

void CStaticGroupBoxCtrl::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QPalette pal = QApplication::palette();
  const QRect header(1, 1, width() - 2, 20);
  dc.setPen(pal.color(QPalette::Dark));
  // drawRect paints one pixel beyond the given width and height, so this outline ends on row 21,
  // where the body's outline starts, and the two share that line.
  dc.drawRect(header.adjusted(-1, -1, 0, 0));
  FillGradient(FromQColor(pal.color(QPalette::Base)), header, dc, FromQColor(pal.color(QPalette::Button)), false);
  QFont bold = parentWidget() ? parentWidget()->font() : QApplication::font();
  bold.setBold(true);
  dc.setFont(bold);
  dc.setPen(pal.color(QPalette::WindowText));
  dc.drawText(header, Qt::AlignCenter | Qt::TextSingleLine,
              QFontMetrics(bold).elidedText(caption_, Qt::ElideRight, header.width()));
  const QRect body(1, 22, width() - 2, height() - 23);
  dc.setPen(pal.color(QPalette::Dark));
  dc.drawRect(body.adjusted(-1, -1, 0, 0));
}

// ---- CSmartGroupListCtrl ----

CSmartGroupListCtrl::CSmartGroupListCtrl(const QString& caption, QWidget* parent)
    : CStaticGroupBoxCtrl(caption, parent), inner_(new CSmartGroupNestedListCtrl(this)) {
  inner_->setGeometry(BodyRect());
}

void CSmartGroupListCtrl::resizeEvent(QResizeEvent* event) {
  CStaticGroupBoxCtrl::resizeEvent(event);
  inner_->setGeometry(BodyRect());
}

// The result is in viewport coordinates. IntRect's right and bottom are exclusive while QRect's
// are inclusive, hence the + 1: a viewport 180 wide has right() 179 and passes 180.
QRect CSmartGroupListCtrl::GetRowRect(int row) const {
  const QRect c = inner_->viewport()->rect();
  const IntRect r = rows_.RowRect(row, {c.left(), c.top(), c.right() + 1, c.bottom() + 1}, inner_->verticalScrollBar()->value());
  return QRect(r.left, r.top, r.width(), r.height());
}

int CSmartGroupListCtrl::GetVisibleRowCount() const { return rows_.VisibleRowCount(inner_->viewport()->height()); }

// ---- CSmartGroupNestedListCtrl ----

CSmartGroupNestedListCtrl::CSmartGroupNestedListCtrl(CSmartGroupListCtrl* list) : QAbstractScrollArea(list), list_(list) {
  // This runs before the list's rows_ and current_ are initialised, because inner_ is declared
  // ahead of them, so nothing here may call into list_.
  setFrameShape(QFrame::NoFrame);
  // The keys belong to the group list: a click on a row gives it the focus, as one on its caption does.
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setMouseTracking(true);
  leaveTimer_.setInterval(100);
  // Polling catches a pointer that moved from the rows onto the scroll bar, which is still inside
  // this widget. No repaint is needed, since hover_ feeds the tooltip and not the drawing.
  connect(&leaveTimer_, &QTimer::timeout, this, [this] {
    if (!viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()))) hover_ = -1;
  });
  leaveTimer_.start();
}

// With 10 rows and a visible count of 4 the page is 3 and the range 0 to 7. An empty list gives a
// maximum of -1, which the clamps turn into the range 0 to 0. setRange also pulls in a position
// left too high after rows were removed.
void CSmartGroupNestedListCtrl::UpdateScrollBar() {
  const int maximum = list_->RowCount() - 1;
  const int page = std::max(list_->GetVisibleRowCount() - 1, 1);
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(page);
  // The bar's range stops where the last rows fill the window.
  bar->setRange(0, std::max(0, maximum - page + 1));
  viewport()->update();
}

void CSmartGroupNestedListCtrl::Scroll(ScrollCode code, int thumb) {
  QScrollBar* bar = verticalScrollBar();
  const int next = ScrollPositionAfter(code, bar->value(), bar->maximum(), bar->pageStep(), thumb);
  if (next != bar->value()) bar->setValue(next);
  viewport()->update();
}

// Row positions are worked out from the bar's value at paint time, so there is nothing to shift,
// just a repaint.
void CSmartGroupNestedListCtrl::scrollContentsBy(int, int) { viewport()->update(); }

void CSmartGroupNestedListCtrl::paintEvent(QPaintEvent*) {
  QPainter target(viewport());
  const QRect client = viewport()->rect();
  // Declared after target and therefore destroyed before it, while the painter it was given still
  // exists.
  CMemoryDC mem(target, client);
  QPainter& dc = mem.dc();
  dc.fillRect(client, QApplication::palette().color(QPalette::Base));
  for (int row = 0; row < list_->RowCount(); ++row) {
    const QRect r = list_->GetRowRect(row);
    if (r.isEmpty() || !r.intersects(client)) continue;
    // Pens, fonts or clips that DrawRow sets must not carry over to the next row.
    dc.save();
    list_->DrawRow(row, dc, r);
    dc.restore();
  }
}

void CSmartGroupNestedListCtrl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
}

void CSmartGroupNestedListCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  for (int row = 0; row < list_->RowCount(); ++row) {
    if (list_->GetRowRect(row).contains(p)) {
      // A press on the current row announces nothing, and one beside the rows keeps the selection.
      // current_ is set first, so a handler in OnSelChanged already reads the new row.
      if (row != list_->current_) {
        list_->current_ = row;
        list_->update();
        viewport()->update();
        list_->OnSelChanged(row);
      }
      break;
    }
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void CSmartGroupNestedListCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  int hover = -1;
  for (int row = 0; row < list_->RowCount(); ++row) {
    if (list_->GetRowRect(row).contains(p)) {
      hover = row;
      break;
    }
  }
  if (hover != hover_) {
    hover_ = hover;
    // The text belongs to the row just left; the next ToolTip event fetches the new row's.
    QToolTip::hideText();
  }
  if (hover >= 0 && list_->hand_) {
    viewport()->setCursor(*list_->hand_);
  } else {
    viewport()->unsetCursor();
  }
}

void CSmartGroupNestedListCtrl::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  hover_ = -1;
}

bool CSmartGroupNestedListCtrl::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string tip = hover_ >= 0 ? list_->GetRowTip(hover_) : std::string();
    if (tip.empty()) {
      QToolTip::hideText();
    } else {
      // Passing the row's rectangle makes Qt drop the tip once the pointer leaves that row, even
      // within the 60 seconds.
      QToolTip::showText(help->globalPos(), QString::fromStdString(tip), viewport(), list_->GetRowRect(hover_), 60000);
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace ob
