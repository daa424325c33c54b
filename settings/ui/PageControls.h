#pragma once

// Small controls the settings pages are made of besides the shared ones.

#include "controls/ui/CSmartEdit.h"

#include <QCheckBox>
#include <QPointer>
#include <QWidget>

class QComboBox;

namespace ob {

// Watches an editable combo box (an event filter on the combo) for the moment the user leaves it
// after typing: the focus goes elsewhere, not to the combo's own list. True once per such leave;
// the typed-into mark of its edit is cleared. The combo's edit never sees the focus go itself.
bool LeftAfterTyping(QComboBox* combo, QObject* watched, QEvent* event);

// A three-state check box with the designer's click rule: unchecked -> checked -> unchecked, and a
// mixed (partly checked) box becomes unchecked. The mixed state is only ever set by a page.
class CTriStateCheck : public QCheckBox {
  Q_OBJECT
 public:
  explicit CTriStateCheck(const QString& text, QWidget* parent = nullptr);

 protected:
  void nextCheckState() override;
};

// The up-down arrows beside a number edit: each step changes the buddy's number by one inside the
// spin's range and puts it into the buddy as the user's text.
class CUpDown : public QWidget {
  Q_OBJECT
 public:
  explicit CUpDown(QWidget* parent = nullptr);
  // A number edit, or a plain edit (which then hears the step as a user's edit).
  void SetBuddy(QLineEdit* buddy) { buddy_ = buddy; }
  QLineEdit* buddy() const { return buddy_; }
  void SetRange(int minimum, int maximum);
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  // One step up (+1) or down (-1), as a click on an arrow does.
  void Step(int delta);
  QSize sizeHint() const override { return {16, 22}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPointer<QLineEdit> buddy_;
  int min_ = 0, max_ = 100;
};

// The number a page reads from a number edit: the edit's default for an empty or unreadable text,
// otherwise the number clamped into the edit's range.
int NumberEditValue(const CNumberEdit* edit);

}  // namespace ob
