#include "app/ui/CCustomToolBar.h"

#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace ob {

CCustomToolBar::CCustomToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {
  setIconSize(QSize(18, 18));
  setStyleSheet(
      "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
      "QToolButton:hover { background: rgb(246,246,241); border-color: rgb(178,179,209); }"
      "QToolButton:pressed { background: rgb(251,244,205); border-color: rgb(178,179,209); }"
      "QToolButton:checked { background: rgb(255,255,255); border-color: rgb(178,179,209); }");
}

QToolButton* CCustomToolBar::ButtonOf(QAction* action) const {
  return qobject_cast<QToolButton*>(widgetForAction(action));
}

bool CCustomToolBar::ShowButtonText(QAction* action, const QString& text) {
  QToolButton* button = ButtonOf(action);
  if (!button) return false;
  const QString label = text.isEmpty() ? action->iconText() : text;
  if (label.isEmpty()) return false;
  button->setText(label);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return true;
}

bool CCustomToolBar::SetDropDownMenu(QAction* action, QMenu* menu, bool wholeButton) {
  QToolButton* button = ButtonOf(action);
  if (!button || !menu) return false;
  button->setMenu(menu);
  button->setPopupMode(wholeButton ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
  return true;
}

void CCustomToolBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor light(238, 245, 254), dark(199, 211, 234);
  QLinearGradient g = orientation() == Qt::Horizontal ? QLinearGradient(0, 0, 0, height()) : QLinearGradient(0, 0, width(), 0);
  g.setColorAt(0, orientation() == Qt::Horizontal ? light : dark);
  g.setColorAt(1, orientation() == Qt::Horizontal ? dark : light);
  p.fillRect(rect(), g);
}

}  // namespace ob
