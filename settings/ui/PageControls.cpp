#include "settings/ui/PageControls.h"

#include "controls/NumberEditRules.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace ob {

bool LeftAfterTyping(QComboBox* combo, QObject* watched, QEvent* event) {
  if (!combo || watched != combo || event->type() != QEvent::FocusOut || !combo->lineEdit()) return false;
  if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
  if (!combo->lineEdit()->isModified()) return false;
  combo->lineEdit()->setModified(false);
  return true;
}

CTriStateCheck::CTriStateCheck(const QString& text, QWidget* parent) : QCheckBox(text, parent) { setTristate(true); }

void CTriStateCheck::nextCheckState() {
  setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

CUpDown::CUpDown(QWidget* parent) : QWidget(parent) {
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
  const long long next = std::clamp<long long>(current + delta, min_, max_);
  const QString text = QString::number(next);
  if (text == buddy_->text()) return;
  buddy_->setText(text);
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

int NumberEditValue(const CNumberEdit* edit) {
  const NumberEditModel& model = edit->model();
  const auto parsed = ParseIntegerText(edit->text().toStdString());
  if (!parsed) return model.defaultValue();
  return static_cast<int>(std::clamp<long long>(*parsed, model.minimum(), model.maximum()));
}

}  // namespace ob
