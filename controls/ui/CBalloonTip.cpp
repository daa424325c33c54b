/*
 * Measures, places, paints and dismisses a speech bubble that explains a control. Show measures
 * the text, lets LayoutBalloon turn the numbers into a geometry and cuts the window to that
 * outline; painting and the link's hit test then read the same stored geometry, in window
 * coordinates. While the tip is visible it filters the events of the whole application, which is
 * how a key or click elsewhere can hide it. The free functions supply the shared instance and load
 * the texts from the string table.
 */
#include "controls/ui/CBalloonTip.h"

#include "controls/HelpTopics.h"
#include "controls/ui/DrawingFunctions.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <climits>

namespace ob {

namespace {
constexpr unsigned kAppTitle = 57344;
constexpr unsigned kTellMeMore = 141;
}  // namespace

std::string ApplicationTitle() {
  std::string title = LoadString(kAppTitle);
  if (title.empty()) title = QApplication::applicationDisplayName().toStdString();
  return title;
}

CBalloonTip* GetBalloonTip() {
  // The QPointer turns null when the widget is destroyed, so the next call makes a new tip instead
  // of returning a dangling pointer.
  static QPointer<CBalloonTip> tip;
  if (!tip) tip = new CBalloonTip;
  return tip;
}

int ShowBalloonTip(unsigned titleId, CBalloonTip* tip, int x, int y, unsigned bodyId, const std::string& helpTopic) {
  if (!tip) return 0;
  // An id that loads an empty string ends with the program's title too, because Show replaces an
  // empty title.
  const std::string title = titleId == 0 ? ApplicationTitle() : LoadString(titleId);
  return tip->Show(LoadString(bodyId), x, y, title, helpTopic);
}

CBalloonTip::CBalloonTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Without tracking, Qt sends mouse moves only while a button is down, and the link could not
  // light up under a hovering pointer.
  setMouseTracking(true);
  linkText_ = QString::fromStdString(LoadString(kTellMeMore));
}

QFont CBalloonTip::TitleFont() const {
  QFont f = font();
  f.setBold(true);
  return f;
}

// Serves drawing, hit test and repaint alike, so the three cannot drift apart. With a body bottom
// of 100 and a line height of 16, the link starts at 76 and is 20 high. Without a help topic the
// rectangle is empty and contains no point.
QRect CBalloonTip::LinkRect() const {
  if (helpTopic_.empty()) return {};
  const QFontMetrics fm(font());
  const IntRect& b = geometry_.body;
  const int h = fm.height();
  return QRect(b.left + 8, b.bottom - 8 - h, fm.horizontalAdvance(linkText_), h + 4);
}

int CBalloonTip::Show(const std::string& body, int x, int y, const std::string& title, const std::string& helpTopic) {
  title_ = title.empty() ? ApplicationTitle() : title;
  body_ = body;
  helpTopic_ = helpTopic;
  linkHot_ = false;
  const QFontMetrics fm(font());
  const QString text = QString::fromStdString(body_);
  QScreen* screen = QApplication::screenAt(QPoint(x, y));
  // A point that lies on no screen uses the primary one. With no screen at all the call gives up
  // here: the texts are already replaced, but geometry and visibility stay as they were.
  if (!screen) screen = QApplication::primaryScreen();
  if (!screen) return 0;
  BalloonMeasure m;
  // The text is measured twice, once on a single line with practically no width limit and once
  // wrapped to the width allowed for this screen. LayoutBalloon gets both, and its singleLine
  // result later decides how the text is drawn.
  const QRect one = fm.boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2), Qt::AlignLeft | Qt::TextSingleLine, text);
  m.singleLineWidth = one.width();
  m.singleLineHeight = fm.height();
  m.screenWidth = screen->geometry().width();
  const QRect wrapped =
      fm.boundingRect(QRect(0, 0, BalloonWrapWidth(m.screenWidth), INT_MAX / 2), Qt::AlignLeft | Qt::TextWordWrap, text);
  m.wrappedWidth = wrapped.width();
  m.wrappedHeight = wrapped.height();
  m.hasLink = !helpTopic_.empty();
  m.linkHeight = fm.height();
  // The layout works relative to the screen's corner. On a screen that starts at 1920, a point at
  // x 2000 is passed as 80, and setGeometry below adds the 1920 back.
  m.x = x - screen->geometry().left();
  m.y = y - screen->geometry().top();
  geometry_ = LayoutBalloon(m);
  const IntRect& w = geometry_.window;
  setGeometry(w.left + screen->geometry().left(), w.top + screen->geometry().top(), w.width(), w.height());
  // The outline: a rounded body and the tail, in window coordinates.
  const IntRect& b = geometry_.body;
  QPainterPath path;
  path.addRoundedRect(QRectF(b.left, b.top, b.width(), b.height()), 5.5, 5.5);
  QPainterPath tail;
  tail.moveTo(geometry_.tail[0].x, geometry_.tail[0].y);
  tail.lineTo(geometry_.tail[1].x, geometry_.tail[1].y);
  tail.lineTo(geometry_.tail[2].x, geometry_.tail[2].y);
  tail.closeSubpath();
  path = path.united(tail);
  // The mask cuts the rectangular window to the outline, so the area beside the tail is neither
  // painted nor clickable. It belongs to one geometry and has to be rebuilt whenever the layout
  // changes.
  setMask(QRegion(path.toFillPolygon().toPolygon()));
  show();
  raise();
  // A tip that is already visible may keep its size and place, so the new text needs an explicit
  // repaint.
  update();
  return 1;
}

void CBalloonTip::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QPalette pal = QApplication::palette();
  dc.fillRect(rect(), pal.color(QPalette::ToolTipBase));
  // Frame along the outline.
  const IntRect& b = geometry_.body;
  QPainterPath path;
  // A line one pixel wide is centred on its path. Moving the path in by half a pixel keeps the
  // frame inside the mask, which would otherwise clip its outer half.
  path.addRoundedRect(QRectF(b.left + 0.5, b.top + 0.5, b.width() - 1, b.height() - 1), 5, 5);
  QPainterPath tail;
  tail.moveTo(geometry_.tail[0].x + 0.5, geometry_.tail[0].y);
  // The tail's point is also drawn half a pixel inwards: up when the tail hangs below the body,
  // down when it stands above.
  tail.lineTo(geometry_.tail[1].x + 0.5, geometry_.tail[1].y + (geometry_.tailBelow ? -0.5 : 0.5));
  tail.lineTo(geometry_.tail[2].x, geometry_.tail[2].y);
  tail.closeSubpath();
  dc.setPen(pal.color(QPalette::ToolTipText));
  dc.drawPath(path.united(tail));
  const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  icon.paint(&dc, QRect(b.left + 8, b.top + 8, 13, 13));
  const QFontMetrics fm(font());
  dc.setFont(TitleFont());
  // The title starts 29 from the left, past the icon that ends at 21, and keeps 8 free on the
  // right, hence 37 off the width. A longer title is elided.
  const QRect titleRect(b.left + 29, b.top + 8, b.width() - 37, QFontMetrics(TitleFont()).height());
  dc.drawText(titleRect, Qt::AlignLeft | Qt::TextSingleLine,
              QFontMetrics(TitleFont()).elidedText(QString::fromStdString(title_), Qt::ElideRight, titleRect.width()));
  dc.setFont(font());
  if (!helpTopic_.empty()) {
    dc.setPen(linkHot_ ? QColor(255, 0, 0) : QColor(0, 0, 255));
    dc.drawText(LinkRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, linkText_);
    dc.setPen(pal.color(QPalette::ToolTipText));
  }
  const IntRect& t = geometry_.textRect;
  const QRect textRect(t.left, t.top, t.width(), t.height());
  const QString body = QString::fromStdString(body_);
  if (geometry_.singleLine) {
    dc.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, body);
  } else {
    // Wrapping here has to match the wrapped measurement in Show, or the lines could break
    // differently and outgrow the rectangle.
    dc.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, body);
  }
}

void CBalloonTip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Installed only while the tip is visible; hideEvent takes the filter off again, so a hidden tip
  // does not look at the application's events.
  qApp->installEventFilter(this);
}

void CBalloonTip::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QWidget::hideEvent(event);
}

bool CBalloonTip::eventFilter(QObject* watched, QEvent* event) {
  // Sees every event of the program while shown and never consumes one.
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ApplicationDeactivate:
    case QEvent::NonClientAreaMouseButtonPress:
      hide();
      break;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The position is relative to the object that receives the event, so it can be compared with
      // the link only when that object is the tip itself.
      const bool onLink = watched == this && mouse->button() == Qt::LeftButton && !helpTopic_.empty() &&
                          LinkRect().contains(mouse->position().toPoint());
      hide();
      if (onLink) ShowHelpTopic(helpTopic_);
      break;
    }
    case QEvent::MouseMove:
      if (watched == this && !helpTopic_.empty()) {
        const bool hot = LinkRect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Cursor and repaint change only when the pointer crosses the link's edge, not on every
        // move.
        if (hot != linkHot_) {
          linkHot_ = hot;
          if (hot) {
            setCursor(Qt::PointingHandCursor);
          } else {
            unsetCursor();
          }
          update(LinkRect());
        }
      }
      break;
    default: break;
  }
  return false;
}

}  // namespace ob
