/*
 * Draws the caption strip of a docking bar and swaps it out when the bar floats. The bar builds
 * the strip in its constructor; after that, topLevelChanged removes or recreates it, and each
 * focus change in the application repaints it as active or inactive. The strip pointer is
 * therefore null while the bar floats, and callers of caption() must allow for that. The body sits
 * in a frame that passes the bar's default size on to the dock layout.
 */
#include "app/ui/COBSizingControlBar.h"

#include <QApplication>
#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ob {

namespace {
constexpr int kCaptionHeight = 16;

// The framed body of a bar: it asks for the bar's default size, so the window's layout gives the
// bar that room from the start.
class BodyFrame : public QFrame {
 public:
  explicit BodyFrame(COBSizingControlBar* bar) : QFrame(bar), bar_(bar) {}
  // The default size is read at each call, so it may be set before or after setBody(). An unset
  // QSize is invalid and leaves the choice to QFrame.
  QSize sizeHint() const override {
    const QSize wanted = bar_->defaultSize();
    return wanted.isValid() ? wanted.expandedTo(minimumSizeHint()) : QFrame::sizeHint();
  }

 private:
  COBSizingControlBar* bar_;
};
}  // namespace

CaptionStrip::CaptionStrip(QDockWidget* bar) : QWidget(bar), bar_(bar) {
  close_ = new QToolButton(this);
  close_->setObjectName("closeButton");
  close_->setAutoRaise(true);
  close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close_->setIconSize(QSize(8, 8));
  close_->setFixedSize(kCaptionHeight - 4, kCaptionHeight - 4);
  close_->setFocusPolicy(Qt::NoFocus);
  connect(close_, &QToolButton::clicked, bar_, &QDockWidget::hide);
  setCursor(Qt::SizeAllCursor);
  close_->setCursor(Qt::ArrowCursor);
}

QSize CaptionStrip::sizeHint() const { return QSize(40, kCaptionHeight); }

void CaptionStrip::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  update();
}

void CaptionStrip::paintEvent(QPaintEvent*) {
  // The 12 px button in the 16 px strip keeps 2 px free above, below and to its right.
  close_->move(width() - 14, 2);
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  if (active_) {
    g.setColorAt(0, QColor(120, 150, 200));
    g.setColorAt(1, QColor(80, 110, 170));
  } else {
    g.setColorAt(0, QColor(238, 245, 254));
    g.setColorAt(1, QColor(199, 211, 234));
  }
  p.fillRect(rect(), g);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(11);
  p.setFont(font);
  // The text stops 5 px short of the button: in a strip 200 wide it spans x 5 to 181, and the
  // button starts at 186.
  const QRect text = rect().adjusted(5, 0, -5 - 14, 0);
  const QString title = p.fontMetrics().elidedText(bar_->windowTitle(), Qt::ElideRight, text.width());
  const QColor shadow = active_ ? QColor(99, 128, 167) : QColor(255, 255, 255);
  const QColor ink = active_ ? QColor(255, 255, 255) : QColor(71, 89, 173);
  p.setPen(shadow);
  p.drawText(text.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
  p.setPen(ink);
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
}

COBSizingControlBar::COBSizingControlBar(const QString& title, int id, QWidget* parent)
    : QDockWidget(title, parent), id_(id) {
  setObjectName(QStringLiteral("Bar%1").arg(id));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  setAllowedAreas(Qt::AllDockWidgetAreas);
  caption_ = new CaptionStrip(this);
  setTitleBarWidget(caption_);
  connect(this, &QDockWidget::topLevelChanged, this, &COBSizingControlBar::UpdateCaption);
  // Passing this as the context ends the connection with the bar, so the lambda can't run on a
  // destroyed one.
  connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActive(); });
}

void COBSizingControlBar::setBody(QWidget* body) {
  auto* frame = new BodyFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(body);
  body_ = body;
  setWidget(frame);
}

void COBSizingControlBar::UpdateActive() {
  QWidget* focus = QApplication::focusWidget();
  // isAncestorOf() is false for the bar itself: only focus on a widget inside it counts.
  if (caption_) caption_->setActive(!isFloating() && focus && isAncestorOf(focus));
}

void COBSizingControlBar::UpdateCaption(bool floating) {
  // A floating window brings a caption of its own; docked again, the strip returns.
  if (floating) {
    setTitleBarWidget(nullptr);
    // The dock widget lets go of the strip before it is deleted, and the null pointer stops
    // UpdateActive() from using it.
    delete caption_;
    caption_ = nullptr;
  } else if (!caption_) {
    caption_ = new CaptionStrip(this);
    setTitleBarWidget(caption_);
  }
}

}  // namespace ob
