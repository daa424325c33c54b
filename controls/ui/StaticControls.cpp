/*
 * Small widgets that paint themselves: tips, labels, links, a picture button and previews. Their
 * setters store a value and ask for a repaint, and the paint handlers draw from that stored state,
 * reading most colours from the application palette. The text labels carry their own font, which
 * is measured for automatic sizing and must be kept in step with the widget's font. Clickable ones
 * send clicked() when a mouse button is released inside them, not when it goes down.
 */
#include "controls/ui/StaticControls.h"

#include "controls/ControlMetrics.h"
#include "controls/DibSurface.h"
#include "controls/ui/DrawingFunctions.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace ob {

namespace {
// Sunken swaps the light and dark sides. The lower and right lines are drawn last and take the
// corners shared with the others.
void RaisedEdge(QPainter& dc, const QRect& r, const QPalette& pal, bool sunken) {
  dc.setPen(pal.color(sunken ? QPalette::Dark : QPalette::Light));
  dc.drawLine(r.topLeft(), r.topRight());
  dc.drawLine(r.topLeft(), r.bottomLeft());
  dc.setPen(pal.color(sunken ? QPalette::Light : QPalette::Dark));
  dc.drawLine(r.bottomLeft(), r.bottomRight());
  dc.drawLine(r.topRight(), r.bottomRight());
}
}  // namespace

// ---- CStaticTip ----

CStaticTip::CStaticTip(QWidget* parent, bool multiLine) : PlainLabel(parent), multiLine_(multiLine) {}

// The flag also decides who handles the mouse: while it is off, presses and releases go on to
// QLabel.
void CStaticTip::setClickable(bool clickable) {
  clickable_ = clickable;
  if (clickable) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

// Drawn once at the first call and shared by all tips afterwards. A QPixmap needs the running
// application, so this must not be called before it exists.
QPixmap CStaticTip::TipSymbol() {
  static const QPixmap symbol = [] {
    QPixmap p = MakeBitmap(16, 16);
    QPainter dc(&p);
    dc.setRenderHint(QPainter::Antialiasing);
    dc.setBrush(QColor(255, 230, 80));
    dc.setPen(QColor(160, 120, 0));
    dc.drawEllipse(QRectF(3, 1, 10, 10));
    dc.fillRect(QRect(6, 11, 4, 3), QColor(120, 120, 120));
    return p;
  }();
  return symbol;
}

void CStaticTip::paintEvent(QPaintEvent*) {
  // A tip collapsed to a height of one pixel or less would otherwise still show a line of its
  // frame.
  if (height() <= 1) return;
  QPainter dc(this);
  const QPalette pal = QApplication::palette();
  dc.setPen(pal.color(QPalette::Dark));
  dc.setBrush(pal.color(QPalette::ToolTipBase));
  dc.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  const QPixmap symbol = TipSymbol();
  // The symbol has three pixels on either side, hence 6. With a symbol 16 units wide in a tip 200
  // wide, the text starts at column 23 and is 176 wide.
  QRect textRect(inner.left() + UnitSize(symbol).width() + 6, inner.top(), inner.width() - UnitSize(symbol).width() - 6, inner.height());
  dc.setFont(parentWidget() ? parentWidget()->font() : font());
  dc.setPen(pal.color(QPalette::ToolTipText));
  const QString t = text();
  const QFontMetrics fm = dc.fontMetrics();
  // Three layouts follow, and singleLine_ wins over multiLine_: one elided line, wrapped text
  // centred in height, or separate lines from the top.
  if (singleLine_) {
    DrawTransparentBitmap(0, dc, inner.left() + 3, inner.top() + (inner.height() - UnitSize(symbol).height()) / 2, UnitSize(symbol).width(),
                          UnitSize(symbol).height(), symbol, 0, MakeColorRef(255, 0, 255));
    dc.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                fm.elidedText(t, Qt::ElideRight, textRect.width()));
  } else if (!multiLine_) {
    const QRect measured = dc.boundingRect(textRect, Qt::AlignLeft | Qt::TextWordWrap, t);
    // Centres the wrapped block: text 26 high in an inner height of 40 starts 7 pixels down. Text
    // taller than the tip starts at the top, so its beginning stays readable. The symbol follows
    // the first line.
    textRect.moveTop(inner.top() + std::max(0, (inner.height() - measured.height()) / 2));
    DrawTransparentBitmap(0, dc, inner.left() + 3, textRect.top() + 1, UnitSize(symbol).width(), UnitSize(symbol).height(), symbol, 0,
                          MakeColorRef(255, 0, 255));
    dc.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
  } else {
    DrawTransparentBitmap(0, dc, inner.left() + 3, inner.top() + 1, UnitSize(symbol).width(), UnitSize(symbol).height(), symbol, 0,
                          MakeColorRef(255, 0, 255));
    int y = textRect.top();
    // Line breaks in the text are the only ones here; a line that is too long is elided, not
    // wrapped.
    for (const QString& line : t.split('\n')) {
      dc.drawText(QRect(textRect.left(), y, textRect.width(), fm.height()), Qt::AlignLeft | Qt::TextSingleLine,
                  fm.elidedText(line, Qt::ElideRight, textRect.width()));
      y += fm.height() + fm.leading();
    }
  }
}

void CStaticTip::mousePressEvent(QMouseEvent* event) {
  if (!clickable_) return QLabel::mousePressEvent(event);
  pressed_ = event->button() == Qt::LeftButton;
}

void CStaticTip::mouseReleaseEvent(QMouseEvent* event) {
  if (!clickable_) return QLabel::mouseReleaseEvent(event);
  // The press is forgotten before the signal goes out, wherever the release happens. A button that
  // went down elsewhere and comes up here is no click.
  const bool was = pressed_;
  pressed_ = false;
  if (was && rect().contains(event->position().toPoint())) emit clicked();
}

// ---- CLabelStatic ----

CLabelStatic::CLabelStatic(QWidget* parent) : CLabelStatic(QString(), parent) {}

CLabelStatic::CLabelStatic(const QString& text, QWidget* parent)
    : PlainLabel(text, parent), textColor_(FromQColor(QApplication::palette().color(QPalette::WindowText))) {
  // In a constructor this runs the label's own Init() even when a link label is being built; that
  // class calls its own afterwards.
  Init();
}

// Starts the font afresh from the parent, or from the application without one, so a later call
// drops earlier font changes.
bool CLabelStatic::Init() {
  ownFont_ = parentWidget() ? parentWidget()->font() : QApplication::font();
  setFont(ownFont_);
  initialised_ = true;
  if (style_ & AutoSizeStyle) AutoSize();
  update();
  return true;
}

// A width of 0 sets no limit, and line breaks in the text are counted. Text measuring 50 by 14
// gives a label of 52 by 16.
void CLabelStatic::AutoSize() {
  const QFontMetrics fm(ownFont_);
  const QSize s = fm.size(0, text());
  resize(s.width() + 2, s.height() + 2);
}

bool CLabelStatic::SetFontSize(int points) {
  const int dpi = static_cast<int>(logicalDpiY());
  // The helper's height is negated because setPixelSize() needs a positive number. A screen that
  // reports no resolution counts as 96 dpi.
  ownFont_.setPixelSize(-FontHeightForPoints(points, dpi > 0 ? dpi : 96));
  if (style_ & AutoSizeStyle) AutoSize();
  setFont(ownFont_);
  update();
  return true;
}

bool CLabelStatic::SetFontStyle(unsigned add, unsigned remove) {
  // A bit named in both arguments ends up set, as add is applied last: style 1 with add 2 and
  // remove 3 gives 2.
  style_ = add | (style_ & ~remove);
  if ((add | remove) & 0x70000) {
    // All three traits are set from style_, not only the changed ones. A bold face inherited from
    // the parent therefore turns normal as soon as, say, an underline is added without Bold.
    ownFont_.setWeight((style_ & Bold) ? QFont::Bold : QFont::Normal);
    ownFont_.setItalic(style_ & Italic);
    ownFont_.setUnderline(style_ & Underline);
    setFont(ownFont_);
    if (style_ & AutoSizeStyle) AutoSize();
  }
  update();
  return true;
}

bool CLabelStatic::SetTextColor(ColorRef color) {
  textColor_ = color;
  update();
  return true;
}

bool CLabelStatic::SetBkColor(ColorRef color) {
  background_ = color;
  update();
  return true;
}

// Callers who want an auto-sized label to follow its text must use this one; QLabel's setText()
// leaves the size alone.
void CLabelStatic::SetText(const QString& text) {
  setText(text);
  if (style_ & AutoSizeStyle) AutoSize();
}

// The text colour depends on isEnabled(), so a change of it needs a repaint.
void CLabelStatic::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  QLabel::changeEvent(event);
}

void CLabelStatic::paintEvent(QPaintEvent*) {
  if (rect().isEmpty()) return;
  QPainter dc(this);
  // Without a colour from SetBkColor() the palette's window colour is used, so the label blends in
  // with a plain window.
  dc.fillRect(rect(), background_ ? ToQColor(*background_) : QApplication::palette().color(QPalette::Window));
  dc.setFont(ownFont_);
  dc.setPen(isEnabled() ? ToQColor(textColor_) : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
  int flags = Qt::AlignLeft;
  // Right alignment wins if both flags are set, and left is the default. Vertical flags are not
  // read: a single line is centred in height, wrapped text starts at the top.
  if (alignment() & Qt::AlignHCenter) flags = Qt::AlignHCenter;
  if (alignment() & Qt::AlignRight) flags = Qt::AlignRight;
  flags |= wordWrap() ? Qt::TextWordWrap : (Qt::TextSingleLine | Qt::AlignVCenter);
  dc.drawText(rect(), flags, text());
}

// ---- CLinkLabelStatic ----

CLinkLabelStatic::CLinkLabelStatic(const QString& text, QWidget* parent) : CLabelStatic(text, parent) {
  CLinkLabelStatic::Init();
}

bool CLinkLabelStatic::Init() {
  // The base goes first because it replaces the font, which would wipe out the underline added
  // next.
  if (!CLabelStatic::Init()) return false;
  SetFontStyle(Underline, 0);
  SetHot(false);
  return true;
}

void CLinkLabelStatic::SetHot(bool hot) {
  SetTextColor(hot ? MakeColorRef(0, 0, 255) : MakeColorRef(0, 0, 0xC0));
  SetFontStyle(Underline, 0);
}

// The cursor is changed only if one has been set, and is left in place afterwards, since it shows
// just while the pointer is over the label.
void CLinkLabelStatic::enterEvent(QEnterEvent* event) {
  CLabelStatic::enterEvent(event);
  hot_ = true;
  if (cursor_) setCursor(*cursor_);
  SetHot(true);
}

void CLinkLabelStatic::leaveEvent(QEvent* event) {
  CLabelStatic::leaveEvent(event);
  hot_ = false;
  SetHot(false);
}

void CLinkLabelStatic::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that got the press, even when the pointer has moved off it.
  // The rect test makes that a way to call the click off.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// ---- CHyperlinkStatic ----

CHyperlinkStatic::CHyperlinkStatic(const QString& text, QWidget* parent) : PlainLabel(text, parent) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
}

void CHyperlinkStatic::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  hot_ = true;
  update();
}

void CHyperlinkStatic::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  hot_ = false;
  update();
}

void CHyperlinkStatic::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// ---- CClickStatic ----

CClickStatic::CClickStatic(QWidget* parent) : QWidget(parent) {}

void CClickStatic::setBitmap(const QPixmap& bitmap, ColorRef keyColor) {
  bitmap_ = bitmap;
  key_ = keyColor;
  update();
}

void CClickStatic::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QPalette pal = QApplication::palette();
  dc.fillRect(rect(), pal.color(QPalette::Button));
  RaisedEdge(dc, rect(), pal, pressed_);
  if (!bitmap_.isNull()) {
    // The picture moves one pixel right and down together with the sunken edge, so the button
    // seems to give way.
    const int shift = pressed_ ? 1 : 0;
    DrawTransparentBitmap(0, dc, (width() - UnitSize(bitmap_).width()) / 2 + shift, (height() - UnitSize(bitmap_).height()) / 2 + shift,
                          UnitSize(bitmap_).width(), UnitSize(bitmap_).height(), bitmap_, 0, key_);
  }
}

void CClickStatic::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void CClickStatic::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool inside = rect().contains(event->position().toPoint());
  // Only a release outside lets the button up here. After a click it stays drawn down until
  // leaveEvent() clears the flag.
  if (!inside) {
    pressed_ = false;
    update();
  }
  if (inside) emit clicked();
}

void CClickStatic::leaveEvent(QEvent*) {
  if (pressed_) {
    pressed_ = false;
    update();
  }
}

// ---- CStaticBitmap ----

CStaticBitmap::CStaticBitmap(QWidget* parent) : QWidget(parent) {}

void CStaticBitmap::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.fillRect(rect(), QApplication::palette().color(QPalette::Button));
  if (!bitmap_.isNull()) {
    // Centres the picture: one 16 wide in a widget of 100 starts at column 42. A larger one gets a
    // negative start and is cropped evenly on both sides.
    DrawTransparentBitmap(0, dc, (width() - UnitSize(bitmap_).width()) / 2, (height() - UnitSize(bitmap_).height()) / 2, UnitSize(bitmap_).width(),
                          UnitSize(bitmap_).height(), bitmap_, 0, MakeColorRef(255, 0, 255));
  }
}

// ---- CColorPreviewStatic ----

CColorPreviewStatic::CColorPreviewStatic(QWidget* parent) : QWidget(parent) {}

void CColorPreviewStatic::SetColor(ColorRef color, int opacity) {
  color_ = color;
  opacity_ = opacity;
  update();
}

void CColorPreviewStatic::paintEvent(QPaintEvent*) {
  CDibSurface surface;
  // If no surface can be made, nothing is painted at all.
  if (!surface.Create(width(), height())) return;
  // The checkerboard has to be laid down before the colour is blended over it, so that it shows
  // through where the opacity is low.
  FillCheckerboard(surface, 6);
  BlendColorOver(surface, color_, opacity_);
  QPainter dc(this);
  dc.drawImage(0, 0, DibToImage(surface));
}

void CColorPreviewStatic::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// ---- CImagePreviewStatic ----

CImagePreviewStatic::CImagePreviewStatic(QWidget* parent) : QFrame(parent) {}

QRect CImagePreviewStatic::ImageRect() const {
  const QRect area = rect().adjusted(2, 2, -2, -2);
  // FitImageRect takes right and bottom as the first pixel outside, while QRect gives the last one
  // inside, hence the added 1. A widget of 100 by 80 passes 2, 2, 98, 78.
  const IntRect r = FitImageRect(image_.width(), image_.height(),
                                 {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  return QRect(r.left, r.top, r.width(), r.height());
}

void CImagePreviewStatic::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QPalette pal = QApplication::palette();
  const QRect r = rect();
  dc.setPen(pal.color(QPalette::Dark));
  // In a frame 100 wide the dark lines fall on columns 0 and 98 and the light ones on 1 and 99,
  // which gives an etched edge. The white area then covers columns 2 to 97, clear of both.
  dc.drawRect(r.adjusted(0, 0, -2, -2));
  dc.setPen(pal.color(QPalette::Light));
  dc.drawRect(r.adjusted(1, 1, -1, -1));
  dc.fillRect(r.adjusted(2, 2, -2, -2), Qt::white);
  if (!image_.isNull()) {
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.drawImage(ImageRect(), image_);
  }
}

// ---- CStartInfoStatic ----

CStartInfoStatic::CStartInfoStatic(QWidget* parent) : QWidget(parent) {}

void CStartInfoStatic::AddLine(const std::string& text) {
  // Empty texts are dropped, so current_ counts only lines that have something to show.
  if (!text.empty()) lines_.push_back(text);
}

// An index out of range shows the nearest line instead of failing: 7 with three lines gives 2, and
// a negative one gives 0. Without lines the result is -1.
int CStartInfoStatic::ShownLine() const {
  if (lines_.empty()) return -1;
  return std::clamp(current_, 0, static_cast<int>(lines_.size()) - 1);
}

void CStartInfoStatic::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.fillRect(rect(), ToQColor(background_));
  const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  icon.paint(&dc, QRect(10, 5, 17, 24));
  // The line ends at column 200 whatever the margin: with a margin of 40 it starts at 50 and is
  // 150 wide.
  dc.fillRect(QRect(margin_ + 10, separatorTop_, 200 - margin_ - 10, separatorThickness_), ToQColor(separatorColor_));
  QFont title = QApplication::font();
  title.setBold(true);
  title.setPixelSize(14);
  dc.setFont(title);
  dc.setPen(Qt::black);
  dc.drawText(QRect(margin_ + 10, 5, width() - margin_ - 12, separatorTop_ - 5), Qt::AlignLeft | Qt::AlignVCenter,
              QString::fromStdString(LoadString(ids::kDidYouKnow)));
  const int line = ShownLine();
  // The icon, the separator and the heading are already drawn, so a panel without lines still
  // shows them.
  if (line < 0) return;
  QFont body = QApplication::font();
  body.setPixelSize(11);
  dc.setFont(body);
  // A QRect made from two points includes both, so the text may use column width() - 3, leaving
  // two free at the right.
  const QRect textRect(QPoint(margin_ + 10, separatorTop_ + separatorThickness_ + 4), QPoint(width() - 3, height() - 1));
  dc.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(lines_[line]));
}

}  // namespace ob
