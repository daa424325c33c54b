#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSlider>

namespace ob {

// What a popup slider asks of the window it feeds (normally a number edit). A buddy that does not
// implement it gets the value written as its text (a line edit) and nothing else.
class CPopupSliderBuddy {
 public:
  virtual ~CPopupSliderBuddy() = default;
  // The value the slider starts at; false to let the slider read the buddy's text.
  virtual bool SliderPosInit(int& start) { return false; }
  // A new value during the drag; false to let the slider write it as the buddy's text.
  virtual bool SliderPosChanged(int value) { return false; }
  // The drag ended.
  virtual void SliderEndTracking() {}
};

// The frameless top-level window that carries the slider above all other windows, with a raised
// edge around it.
class CPopupHostWnd : public QFrame {
  Q_OBJECT
 public:
  CPopupHostWnd();
  void SetHosted(QWidget* hosted, int border = 0);
  QWidget* hosted() const { return hosted_; }
  // Sizes the host round the hosted window (its size plus border + 2 on each side).
  void Layout();

 private:
  QWidget* hosted_ = nullptr;
  int border_ = 0;
};

// The slider of the popup. Modes 2 and 3 turn the value upside down, so that the top of a vertical
// slider is the maximum. It reports to its buddy while the user drags and hides when the button is
// released.
class CPopupSliderCtrl : public QSlider {
  Q_OBJECT
 public:
  CPopupSliderCtrl();
  ~CPopupSliderCtrl() override;
  // Builds the host: 120 x 14 pixels horizontal, 14 x 120 vertical.
  bool Create(int mode, bool horizontal);
  // Shows the slider with its thumb under the screen point and starts dragging it. `owner` is the
  // arrow button the popup belongs to (a horizontal slider opens just above it).
  void PopupAt(const QPoint& globalPoint, QWidget* owner = nullptr);
  int GetValue() const;
  void SetValue(int value);
  void SetBuddy(QWidget* buddy) { buddy_ = buddy; }
  QWidget* buddy() const { return buddy_; }
  CPopupHostWnd* host() const { return host_; }
  bool tracking() const { return tracking_; }
  int mode() const { return mode_; }

  // The drag arrives through the arrow button, which holds the mouse: points are global.
  void TrackMove(const QPoint& globalPoint);
  void TrackRelease(const QPoint& globalPoint);

 private:
  void ReportValue();
  void EndTracking();

  CPopupHostWnd* host_ = nullptr;
  int mode_ = 2;
  QPointer<QWidget> buddy_;
  bool skip_ = true;
  bool tracking_ = false;
};

// The small arrow button beside a number field: pressing it pops the slider up under the mouse,
// moving the mouse changes the number live and releasing commits it.
class CPopupSliderButton : public QWidget {
  Q_OBJECT
 public:
  explicit CPopupSliderButton(QWidget* parent = nullptr, bool horizontal = false, int mode = 2);
  CPopupSliderCtrl& slider() { return slider_; }
  void SetBuddy(QWidget* buddy) { slider_.SetBuddy(buddy); }
  void SetRange(int minimum, int maximum) { slider_.setRange(minimum, maximum); }
  bool horizontal() const { return horizontal_; }
  QSize sizeHint() const override { return {13, 13}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The button goes from the screen (its page or dialog closed under a held slider): the slider
  // goes with it.
  void hideEvent(QHideEvent* event) override;

 private:
  bool horizontal_;
  CPopupSliderCtrl slider_;
};

}  // namespace ob
