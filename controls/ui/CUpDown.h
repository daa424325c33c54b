#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;

namespace ob {

// The up-down arrows beside a number edit: each step changes the buddy's number by one inside the
// spin's range and puts it into the buddy as the user's text. The buddy takes whatever is typed; its
// owner checks the value (a number edit as it is left, a plain edit when its dialog closes).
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

// Up-down arrows for an edit, with their own range (and the name its window knows them by).
CUpDown* MakeUpDown(QWidget* parent, QLineEdit* buddy, int minimum, int maximum, const char* name = nullptr);
// An edit with its arrows fast against its right edge, kept together at the left of the room the
// row gives them: a window places the pair through this, so the arrows never stray from their box.
QHBoxLayout* NumberWithArrows(QLineEdit* buddy, CUpDown* arrows);

}  // namespace ob
