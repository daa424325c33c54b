/*
 * Detects that the user left an editable combo box after typing, and gives check boxes a click
 * rule that never ends in the mixed state.
 */
#include "settings/ui/PageControls.h"

#include <QComboBox>
#include <QFocusEvent>

namespace ob {

bool LeftAfterTyping(QComboBox* combo, QObject* watched, QEvent* event) {
  if (!combo || watched != combo || event->type() != QEvent::FocusOut || !combo->lineEdit()) return false;
  if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
  if (!combo->lineEdit()->isModified()) return false;
  // Without this, the next loss of focus would count as typing again.
  combo->lineEdit()->setModified(false);
  return true;
}

CTriStateCheck::CTriStateCheck(const QString& text, QWidget* parent) : QCheckBox(text, parent) { setTristate(true); }

void CTriStateCheck::nextCheckState() {
  setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace ob
