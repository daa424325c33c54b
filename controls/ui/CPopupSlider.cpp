/*
 * Implements a slider that pops up under an arrow button and feeds a neighbouring control while
 * the mouse is held. The button receives the mouse events and passes global points to the slider,
 * which turns them into positions, reports changed values to its buddy and hides on release. The
 * tracking_ flag ties this together: PopupAt sets it, EndTracking clears it, and moves or releases
 * outside that span do nothing. The slider sits inside a host window that it creates and deletes
 * itself.
 */
#include "controls/ui/CPopupSlider.h"

#include "controls/ControlMetrics.h"
#include "controls/NumberEditRules.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>

namespace ob {

// The popup must not activate or take the focus, so that the window with the buddy stays active
// and the edit keeps its focus during the drag.
CPopupHostWnd::CPopupHostWnd()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
}

void CPopupHostWnd::SetHosted(QWidget* hosted, int border) {
  hosted_ = hosted;
  border_ = border;
  if (hosted_) hosted_->setParent(this);
  Layout();
}

// The 2 in the padding is the frame's line width, so both must change together. A 14 x 120 slider
// with border 0 gives a host of 18 x 124. The show() is needed because setParent() hides a widget.
void CPopupHostWnd::Layout() {
  if (!hosted_) return;
  const int pad = border_ + 2;
  resize(hosted_->width() + 2 * pad, hosted_->height() + 2 * pad);
  hosted_->move(pad, pad);
  hosted_->show();
}

CPopupSliderCtrl::CPopupSliderCtrl() : QSlider(Qt::Vertical) {}

// The slider is a child of its own host. It leaves the host first, otherwise deleting the host
// would destroy the slider a second time.
CPopupSliderCtrl::~CPopupSliderCtrl() {
  if (host_) {
    setParent(nullptr);
    delete host_;
  }
}

bool CPopupSliderCtrl::Create(int mode, bool horizontal) {
  mode_ = mode;
  if (!host_) host_ = new CPopupHostWnd;
  setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
  // Like the platform trackbar the minimum position lies at the top; modes 2 and 3 then show the
  // largest value there.
  setInvertedAppearance(!horizontal);
  setTickPosition(QSlider::NoTicks);
  setFocusPolicy(Qt::NoFocus);
  resize(horizontal ? QSize(120, 14) : QSize(14, 120));
  host_->SetHosted(this);
  return true;
}

// The inherited value() is a slider position, not the buddy's number. Go through GetValue and
// SetValue, which apply the mode in opposite directions.
int CPopupSliderCtrl::GetValue() const { return SliderValueFromPosition(value(), minimum(), maximum(), mode_); }

void CPopupSliderCtrl::SetValue(int v) { setValue(SliderPositionFromValue(v, minimum(), maximum(), mode_)); }

void CPopupSliderCtrl::PopupAt(const QPoint& globalPoint, QWidget* owner) {
  if (!host_) Create(mode_, orientation() == Qt::Horizontal);
  if (buddy_) buddy_->setFocus(Qt::OtherFocusReason);
  // Makes TrackMove drop the first move after opening, so the start value stands until the mouse
  // moves again.
  skip_ = true;
  int start = 0;
  auto* buddy = dynamic_cast<CPopupSliderBuddy*>(buddy_.data());
  // The start value comes from the buddy interface, else from the number leading a line edit's
  // text, else it is 0.
  if (!buddy || !buddy->SliderPosInit(start)) {
    if (auto* edit = qobject_cast<QLineEdit*>(buddy_.data())) start = ReadLeadingInt(edit->text().toStdString());
  }
  // The value has to be set before the thumb is measured, because the thumb's place depends on it.
  SetValue(start);
  host_->Layout();
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
  const QPoint thumbInHost = mapTo(host_, thumb.center());
  // Puts the thumb's centre under the pointer: for a point at (500, 300) and a thumb centre at (9,
  // 60) in the host, the host starts at (491, 240).
  IntRect r{globalPoint.x() - thumbInHost.x(), globalPoint.y() - thumbInHost.y(), 0, 0};
  r.right = r.left + host_->width();
  r.bottom = r.top + host_->height();
  if (orientation() == Qt::Horizontal && owner) {
    const int ownerTop = owner->mapToGlobal(QPoint(0, 0)).y();
    // Only the vertical place changes: with the button's top at 400 the host's bottom edge becomes
    // 399, which leaves one free pixel row between them.
    r = r.translated(0, ownerTop - 1 - r.bottom);
  }
  if (QScreen* screen = QApplication::screenAt(globalPoint) ? QApplication::screenAt(globalPoint) : QApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    r = ClampToScreen(r, {s.left(), s.top(), s.right() + 1, s.bottom() + 1});
  }
  // A window of the arrow's own window: a modal dialog lets no other window of the program be used,
  // and the slider stays above the window it belongs to.
  QWidget* home = owner ? owner->window() : nullptr;
  // Passing the flags keeps the host a top-level window. Changing the parent also hides and
  // repositions it, so move() and show() have to follow.
  if (host_->parentWidget() != home) host_->setParent(home, host_->windowFlags());
  host_->move(r.left, r.top);
  host_->show();
  host_->raise();
  tracking_ = true;
  setSliderDown(true);
  SetValue(start);
}

void CPopupSliderCtrl::ReportValue() {
  if (!buddy_) return;
  const int v = GetValue();
  auto* buddy = dynamic_cast<CPopupSliderBuddy*>(buddy_.data());
  // A buddy that returns true has taken the value itself, and its text is then left alone.
  if (buddy && buddy->SliderPosChanged(v)) return;
  if (auto* edit = qobject_cast<QLineEdit*>(buddy_.data())) {
    edit->setText(QString::number(v));
    edit->repaint();
  }
}

void CPopupSliderCtrl::TrackMove(const QPoint& globalPoint) {
  if (!tracking_) return;
  if (skip_) {
    skip_ = false;
    return;
  }
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
  const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
  const QPoint p = mapFromGlobal(globalPoint);
  int pos;
  if (orientation() == Qt::Horizontal) {
    // The thumb's centre can travel only the groove less one thumb length. With a groove of 120, a
    // thumb of 20 and a range of 0 to 100, a point 60 pixels into the groove gives 60 - 10 = 50 of
    // 100, so position 50. Points beyond the ends give the end positions.
    const int span = groove.width() - thumb.width();
    pos = QStyle::sliderValueFromPosition(minimum(), maximum(), p.x() - groove.left() - thumb.width() / 2, span,
                                          opt.upsideDown);
  } else {
    const int span = groove.height() - thumb.height();
    pos = QStyle::sliderValueFromPosition(minimum(), maximum(), p.y() - groove.top() - thumb.height() / 2, span,
                                          opt.upsideDown);
  }
  if (pos != value()) {
    setValue(pos);
    ReportValue();
  }
}

void CPopupSliderCtrl::TrackRelease(const QPoint& globalPoint) {
  if (!tracking_) return;
  EndTracking();
}

// The flag is cleared first, so a release that arrives while the host is closing does nothing. The
// buddy hears of the end last, when it already has the focus and its text is selected.
void CPopupSliderCtrl::EndTracking() {
  tracking_ = false;
  setSliderDown(false);
  if (host_) {
    host_->hide();
    // Detached from the owner's window, so that window does not delete the host along with its
    // other children.
    if (host_->parentWidget()) host_->setParent(nullptr, host_->windowFlags());
  }
  if (!buddy_) return;
  if (auto* edit = qobject_cast<QLineEdit*>(buddy_.data())) {
    edit->selectAll();
  }
  buddy_->setFocus(Qt::OtherFocusReason);
  if (auto* buddy = dynamic_cast<CPopupSliderBuddy*>(buddy_.data())) buddy->SliderEndTracking();
}

CPopupSliderButton::CPopupSliderButton(QWidget* parent, bool horizontal, int mode) : QWidget(parent), horizontal_(horizontal) {
  slider_.Create(mode, horizontal);
  setFocusPolicy(Qt::NoFocus);
  resize(13, 13);
}

void CPopupSliderButton::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QPalette pal = palette();
  const QRect r = rect();
  dc.fillRect(r, pal.color(QPalette::Window));
  dc.setPen(pal.color(QPalette::Light));
  dc.drawLine(r.topLeft(), r.topRight());
  dc.drawLine(r.topLeft(), r.bottomLeft());
  dc.setPen(pal.color(QPalette::Dark));
  dc.drawLine(r.bottomLeft(), r.bottomRight());
  dc.drawLine(r.topRight(), r.bottomRight());
  const QRect inner = r.adjusted(1, 1, -1, -1);
  // At the default 13 x 13 both centres are 6; the arrow is then three lines of 5, 3 and 1 pixels,
  // pointing down or, for a horizontal slider, right.
  const int cx = (inner.right() + 1) / 2, cy = (inner.bottom() + 1) / 2;
  dc.setPen(isEnabled() ? QColor(Qt::black) : pal.color(QPalette::Dark));
  if (!horizontal_) {
    dc.drawLine(cx - 2, cy, cx + 2, cy);
    dc.drawLine(cx - 1, cy + 1, cx + 1, cy + 1);
    dc.drawPoint(cx, cy + 2);
  } else {
    dc.drawLine(cx, cy - 2, cx, cy + 2);
    dc.drawLine(cx + 1, cy - 1, cx + 1, cy + 1);
    dc.drawPoint(cx + 2, cy);
  }
  // These two light pixels border the arrow's lower right slope in both directions and give the
  // disabled arrow an embossed look.
  if (!isEnabled()) {
    dc.setPen(pal.color(QPalette::Light));
    dc.drawPoint(cx + 2, cy + 1);
    dc.drawPoint(cx + 1, cy + 2);
  }
}

void CPopupSliderButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) slider_.PopupAt(event->globalPosition().toPoint(), this);
}

// Qt keeps sending moves to the widget that was pressed until the button is released, even when
// the pointer is over the popup.
void CPopupSliderButton::mouseMoveEvent(QMouseEvent* event) { slider_.TrackMove(event->globalPosition().toPoint()); }

void CPopupSliderButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) slider_.TrackRelease(event->globalPosition().toPoint());
}

void CPopupSliderButton::hideEvent(QHideEvent* event) {
  // An empty point will do, since TrackRelease does not use the position.
  if (slider_.tracking()) slider_.TrackRelease(QPoint());
  QWidget::hideEvent(event);
}

void CPopupSliderButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}

}  // namespace ob
