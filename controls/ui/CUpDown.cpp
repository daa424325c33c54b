/*
 * Steps the whole number in a line edit by one and draws the two arrow buttons for it. A left
 * press picks the direction and calls Step, which reads the buddy's text, clamps the sum into
 * min_..max_ and writes it back. Until SetBuddy has been called, as MakeUpDown does, a step has no
 * effect.
 */
#include "controls/ui/CUpDown.h"

#include "controls/ui/CSmartEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace ob {

CUpDown::CUpDown(QWidget* parent) : QWidget(parent) {
  // The arrows take no focus, so a press leaves it in the edit and does not set off the edit's
  // leave check.
  setFocusPolicy(Qt::NoFocus);
  setFixedWidth(16);
}

void CUpDown::SetRange(int minimum, int maximum) {
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
}

void CUpDown::Step(int delta) {
  if (!buddy_ || !buddy_->isEnabled()) return;
  auto* number = qobject_cast<CNumberEdit*>(buddy_.data());
  const double read = buddy_->text().trimmed().toDouble();
  const long long current = number ? NumberEditValue(number) : static_cast<long long>(read);
  // At 100 in a range 0..100 a step up gives 100 again; the equal text then ends the step with no
  // change reported.
  const long long next = std::clamp<long long>(current + delta, min_, max_);
  const QString text = QString::number(next);
  if (text == buddy_->text()) return;
  buddy_->setText(text);
  // setText does not emit textEdited, so a plain edit's listeners are told by hand; a number edit
  // is marked as modified instead.
  if (number) number->setModifiedFlag(true);
  else emit buddy_->textEdited(text);
}

void CUpDown::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const int half = height() / 2;
  for (int i = 0; i < 2; ++i) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = QRect(0, i * half, width(), i ? height() - half : half);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &dc, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = option.rect.adjusted(3, 2, -3, -2);
    style()->drawPrimitive(i ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp, &arrow, &dc, this);
  }
}

void CUpDown::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Step(event->position().y() < height() / 2 ? 1 : -1);
}

CUpDown* MakeUpDown(QWidget* parent, QLineEdit* buddy, int minimum, int maximum, const char* name) {
  auto* spin = new CUpDown(parent);
  if (name) spin->setObjectName(QString::fromLatin1(name));
  spin->SetBuddy(buddy);
  spin->SetRange(minimum, maximum);
  spin->setFixedHeight(buddy->sizeHint().height());
  return spin;
}

QHBoxLayout* NumberWithArrows(QLineEdit* buddy, CUpDown* arrows) {
  auto* pair = new QHBoxLayout;
  pair->setContentsMargins(0, 0, 0, 0);
  pair->setSpacing(0);
  pair->addWidget(buddy);
  pair->addWidget(arrows);
  pair->addStretch(1);
  return pair;
}

}  // namespace ob
