#include "converter/ui/CLinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ob {

CLinkLabel::CLinkLabel(int id, const QString& text, QWidget* parent) : PlainLabel(text, parent), id_(id) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  Paint();
}

void CLinkLabel::Paint() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, hovered_ ? QColor(255, 0, 0) : QColor(0, 0, 255));
  setPalette(p);
}

void CLinkLabel::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  Paint();
  PlainLabel::enterEvent(event);
}

void CLinkLabel::leaveEvent(QEvent* event) {
  hovered_ = false;
  Paint();
  PlainLabel::leaveEvent(event);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked(id_);
  PlainLabel::mouseReleaseEvent(event);
}

void CLinkLabel::keyPressEvent(QKeyEvent* event) {
  // Space opens a link as it presses a button; Enter is left to the wizard's default button, which
  // a link holding the focus (the first thing on its page) would otherwise take from the user.
  if (event->key() == Qt::Key_Space) {
    emit clicked(id_);
    return;
  }
  PlainLabel::keyPressEvent(event);
}

}  // namespace ob
