/*
 * Provides line edits that check their content when the user is done with it, plus helpers that
 * move text and numbers between controls and variables. Typing sets modified_, and Enter or a
 * focus change then starts ValidateOnLeave, which checks the text, accepts it and emits
 * valueCommitted. The number edit leaves parsing and rules to its model and takes part in slider
 * drags through the same modified_ flag. An edit that was not modified skips the check.
 */
#include "controls/ui/CSmartEdit.h"

#include "controls/MessageBoxResource.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace ob {

namespace {
// The default push button of the nearest window above the edit that has one.
QPushButton* DefaultButtonFor(QWidget* w) {
  // Searches outwards from the edit, so the closest container with a usable default button wins.
  // It stops at the edit's own window and never reaches a button in the window behind a dialog.
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    for (QPushButton* b : p->findChildren<QPushButton*>()) {
      if (b->isDefault() && b->isVisible() && b->isEnabled()) return b;
    }
    if (p->isWindow()) break;
  }
  return nullptr;
}
}  // namespace

CSmartEdit::CSmartEdit(QWidget* parent) : QLineEdit(parent) {
  // Qt emits textEdited only for the user's changes, not for setText(), so text set by the program
  // does not count as modified.
  connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

bool CSmartEdit::ValidateOnLeave() {
  if (!modified_) return true;
  const bool valid = IsValueValid();
  if (!valid) TakeFocusBack();
  AcceptValue();
  emit valueCommitted();
  return valid;
}

void CSmartEdit::TakeFocusBack() {
  selectAll();
  if (!strict_) return;
  // Only while this program is active: leaving for another application never pulls the focus back.
  if (QApplication::activeWindow() == nullptr || QApplication::activeWindow() == window()) {
    // The focus change is still under way when this runs, so the focus is taken back from the
    // event loop afterwards. Qt drops the call if the edit is destroyed first.
    QTimer::singleShot(0, this, [this] {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
  }
}

void CSmartEdit::SetText(const QString& text) {
  // Unchanged text is not set again, since setText() would move the cursor and drop the selection.
  if (text != this->text()) setText(text);
  AcceptValue();
}

bool CSmartEdit::event(QEvent* e) {
  // Tab and Enter belong to the edit: Tab runs the leave check through the focus change.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Accepting the override makes Qt deliver Enter as a key press to this edit instead of using
      // it for a shortcut.
      e->accept();
      return true;
    }
  }
  return QLineEdit::event(e);
}

void CSmartEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (ValidateOnLeave()) {
      if (QPushButton* b = DefaultButtonFor(this)) b->click();
    }
    // Accepted even when the check fails; otherwise the key would reach the dialog, which presses
    // its default button by itself.
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CSmartEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
    // Leaving for another window keeps the text as it is; it is checked when the user comes back
    // and leaves the edit inside the dialog.
    if (!modified_) return;
  }
  ValidateOnLeave();
}

CNumberEdit::CNumberEdit(QWidget* parent) : CSmartEdit(parent) {}

void CNumberEdit::SetRange(int first, int second, int defaultValue, bool emptyAllowed, bool strict) {
  model_.SetRange(first, second, defaultValue, emptyAllowed, strict);
  strict_ = strict;
  setMaxLength(model_.textLimit());
}

int CNumberEdit::GetValue() const { return model_.ValueOf(text().toStdString()); }
double CNumberEdit::GetRealValue() const { return model_.RealValueOf(text().toStdString()); }

bool CNumberEdit::IsValueValid() {
  // strict_ is held by the base class and by the model, so the model's copy is refreshed before
  // each check.
  model_.setStrict(strict_);
  const auto check = model_.Validate(text().toStdString());
  if (check.replacement) {
    const QString replacement = QString::fromStdString(*check.replacement);
    if (replacement != text()) setText(replacement);
  }
  if (check.reportId != 0) {
    pendingError_ = check.report;
    // Queued, because the check can run inside a focus change, where a modal box would interfere
    // with the focus. The text waits in pendingError_.
    QMetaObject::invokeMethod(this, [this] { ShowPendingError(); }, Qt::QueuedConnection);
  }
  return check.valid;
}

void CNumberEdit::ShowPendingError() {
  if (pendingError_.empty()) return;
  ShowPrompt(pendingError_, {}, MB_OK);
}

void CNumberEdit::AcceptValue() {
  modified_ = false;
  model_.Accept(text().toStdString());
}

bool CNumberEdit::ValidateOnLeave() {
  if (!modified_) return true;
  if (!IsValueValid()) TakeFocusBack();
  // Must follow the check, which may have replaced the text: the model then accepts the
  // replacement, not what was typed.
  AcceptValue();
  emit valueCommitted();
  return false;
}

// Arrow keys carry no text and Ctrl or Alt combinations pass untested. Pasted text therefore gets
// past this filter and is checked on leaving.
void CNumberEdit::keyPressEvent(QKeyEvent* event) {
  const QString t = event->text();
  if (!t.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    for (const QChar c : t) {
      if (!model_.AcceptsChar(c.unicode())) {
        event->ignore();
        return;
      }
    }
  }
  CSmartEdit::keyPressEvent(event);
}

bool CNumberEdit::SliderPosChanged(int value) {
  const QString t = QString::number(value);
  if (t != text()) {
    SetText(t);
    repaint();
    // SetText has just cleared the flag through AcceptValue. Setting it again lets
    // SliderEndTracking run the check and emit valueCommitted once, when the drag ends.
    modified_ = true;
  }
  return true;
}

void CNumberEdit::SliderEndTracking() {
  if (modified_) ValidateOnLeave();
}

// Reads the number without changing the edit: unreadable text gives the default, and with a range
// of 0 to 100 an entry of 250 gives 100. Clamping comes before the narrowing to int, so a large
// entry cannot wrap.
int NumberEditValue(const CNumberEdit* edit) {
  const NumberEditModel& model = edit->model();
  const auto parsed = ParseIntegerText(edit->text().toStdString());
  if (!parsed) return model.defaultValue();
  return static_cast<int>(std::clamp<long long>(*parsed, model.minimum(), model.maximum()));
}

void SetTextUnlimited(QComboBox* combo, const QString& text) {
  if (!combo) return;
  if (combo->isEditable()) {
    // Clearing the index can empty the edit field, so it has to come before the new text.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
  } else {
    // Text that is not in the list gives index -1, which leaves nothing selected.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
  }
}

QString TextUnlimited(const QWidget* control) {
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  return {};
}

}  // namespace ob

namespace ob {

// With save set the control's text goes into the string, otherwise the string goes into the
// control. A null control leaves both alone.
void DDX_TextUnlimited(bool save, QWidget* control, std::string& text) {
  if (!control) return;
  if (save) {
    text = TextUnlimited(control).toStdString();
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    SetTextUnlimited(combo, QString::fromStdString(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(QString::fromStdString(text));
  }
}

// On a refusal value keeps its old content, and the refusal code is also the id of the message
// shown. The focus moves after the message box has closed, with the text selected for retyping.
bool ReadIntegerInRange(QLineEdit* edit, int minimum, int maximum, int& value) {
  if (!edit) return false;
  const IntegerEntry entry = CheckIntegerEntry(edit->text().toStdString(), minimum, maximum);
  if (entry.refusal == 0) {
    value = entry.value;
    return true;
  }
  if (entry.refusal == kParseIntegerRange) MessageBoxResource(MB_OK | MB_ICONEXCLAMATION, entry.refusal, minimum, maximum);
  else MessageBoxResource(MB_OK | MB_ICONEXCLAMATION, entry.refusal);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  return false;
}

// Since 0.0 is also returned for a null edit or unreadable text, callers need readable to tell
// that from an entered zero.
double ReadRealFromDlgItem(const QLineEdit* edit, bool& readable) {
  const auto v = edit ? ParseRealText(edit->text().toStdString()) : std::nullopt;
  readable = v.has_value();
  return v.value_or(0.0);
}

void SetDlgItemReal(QLineEdit* edit, int decimals, bool trim, double number) {
  if (edit) edit->setText(QString::fromStdString(FormatReal(number, decimals, trim)));
}

}  // namespace ob
