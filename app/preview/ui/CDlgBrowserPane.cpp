/*
 * Lays a clickable one-line text over a pale yellow background and passes its click on as
 * refreshRequested; the pane refreshes nothing itself, so its owner has to connect that signal.
 */
#include "app/preview/ui/CDlgBrowserPane.h"

#include "controls/ui/StaticControls.h"
#include "platform/StringTable.h"

#include <QResizeEvent>

namespace ob {

namespace {
constexpr unsigned kPaneText = 701000;
}

CDlgBrowserPane::CDlgBrowserPane(QWidget* parent) : QWidget(parent) {
  setObjectName("browserPane");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(255, 255, 225));
  setPalette(p);
  text_ = new CStaticTip(this);
  text_->setObjectName("browserPaneText");
  text_->setText(QString::fromStdString(LoadString(kPaneText)));
  text_->setClickable(true);
  text_->setSingleLine(true);
  text_->setCursor(Qt::PointingHandCursor);
  connect(text_, &CStaticTip::clicked, this, &CDlgBrowserPane::refreshRequested);
}

void CDlgBrowserPane::resizeEvent(QResizeEvent* event) {
  // Leaves one column at the right and two rows at the bottom uncovered: a pane of 300 by 24 gives
  // a text of 299 by 22. The lower bound of 0 avoids negative sizes while the pane is collapsed.
  text_->setGeometry(0, 0, std::max(0, event->size().width() - 1), std::max(0, event->size().height() - 2));
  QWidget::resizeEvent(event);
}

}  // namespace ob
