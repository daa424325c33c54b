/*
 * Paints buttons whose hover, press and check flags are folded into one visual state, and builds
 * image and colour controls around them. In the hover buttons the mouse handlers update hot_,
 * held_ and checked_, HoverVisualState derives a state from them, and paintEvent draws from that
 * state and the style bits, asking the derived class for its content. The colour controls share
 * one popup: OpenColorPopupUnder makes a control its owner before showing it, and the control
 * checks that ownership before it tracks or hides the popup. Chosen colours come back through
 * OnColorChange and OnColorAdvanced.
 */
#include "controls/ui/HoverButtons.h"

#include "controls/ColorPalette.h"
#include "controls/DibSurface.h"
#include "controls/ui/CDlgAdvancedColor.h"
#include "controls/ui/DrawingFunctions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

#include <algorithm>

namespace ob {

namespace {

// Draws a one-pixel ring and shrinks r by a pixel on each side, so repeated calls nest rings from
// the outside in and leave r as the inside still to be filled.
void Line3D(QPainter& dc, QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  UnitLine(dc, r.left(), r.top(), r.right(), r.top(), topLeft);
  UnitLine(dc, r.left(), r.top(), r.left(), r.bottom(), topLeft);
  UnitLine(dc, r.left(), r.bottom(), r.right(), r.bottom(), bottomRight);
  UnitLine(dc, r.right(), r.top(), r.right(), r.bottom(), bottomRight);
  r.adjust(1, 1, -1, -1);
}

// Reads the application's palette at the time of the call, so a palette set on the widget itself
// has no effect here.
QColor Role(QPalette::ColorRole role) { return QApplication::palette().color(role); }

}  // namespace

// ---- CHoverButton ----

CHoverButton::CHoverButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  // mouseMoveEvent keeps hot_ current and so must arrive without a button held too.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
}

// A 16 x 16 image with a drop arrow gives 16 + 8 + 10 = 34 by 24. Text adds to the width alone,
// and with no content the 16 x 16 minimum takes over.
QSize CHoverButton::sizeHint() const {
  const QSize content = GetContentSize();
  QSize s(content.width() + 8, content.height() + 8);
  if (style_ & ShowText) s.rwidth() += fontMetrics().horizontalAdvance(text()) + 12;
  if (style_ & DropArrow) s.rwidth() += 10;
  return s.expandedTo(QSize(16, 16));
}

void CHoverButton::SetVisualState(int state) {
  if (state == state_) return;
  state_ = state;
  update();
}

// Sets the button's own flag, not QAbstractButton's checked property, and emits no signal.
// Unchecking goes to Normal even under the pointer; the next mouse event restores the hot look.
void CHoverButton::SetCheck(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  SetVisualState(checked ? Pressed : Normal);
}

void CHoverButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  hot_ = true;
  SetVisualState(HoverVisualState(true, held_, checked_));
  // The state may stay the same while hot_ changes, and the fill of a checked button depends on
  // hot_, so the repaint is asked for regardless.
  update();
}

void CHoverButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  hot_ = false;
  SetVisualState(HoverVisualState(false, held_, checked_));
  update();
}

// The base handler is not called, so Qt's own press and click logic stays out of it; held_ carries
// the press until mouseReleaseEvent, which emits clicked itself.
void CHoverButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  held_ = true;
  SetVisualState(Pressed);
}

// Qt delivers the second press of a quick pair as a double click. The call is virtual, so a
// derived press handler runs as well.
void CHoverButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CHoverButton::mouseMoveEvent(QMouseEvent* event) {
  // While a button is held Qt keeps sending moves from outside the widget and holds back the leave
  // event, so the position has to be tested here.
  const bool inside = rect().contains(event->position().toPoint());
  if (inside != hot_) {
    hot_ = inside;
    update();
  }
  SetVisualState(HoverVisualState(inside, held_, checked_));
}

// Releasing outside cancels the click. Flag and state are final before the signal goes out: a
// first click on a toggle button emits clicked(true) and leaves it Pressed, a second emits
// clicked(false) and leaves it Hot.
void CHoverButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !held_) return;
  held_ = false;
  const bool inside = rect().contains(event->position().toPoint());
  if (inside && (style_ & Toggle)) checked_ = !checked_;
  SetVisualState(checked_ ? Pressed : (inside ? Hot : Normal));
  update();
  if (inside) emit clicked(checked_);
}

void CHoverButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // Drops a Hot look that no mouse event would clear while the button is disabled.
    state_ = checked_ ? Pressed : Normal;
    update();
  }
  QAbstractButton::changeEvent(event);
}

void CHoverButton::paintEvent(QPaintEvent*) {
  // Sized in device pixels but drawn in logical ones through the ratio set next. It starts
  // transparent so that parts left unpainted show the parent.
  QPixmap off(size() * devicePixelRatioF());
  off.setDevicePixelRatio(devicePixelRatioF());
  off.fill(Qt::transparent);
  QPainter dc(&off);
  dc.setFont(font());
  const QRect item = rect();
  QRect textRect = item.adjusted(3, 3, -3, -3);
  const QSize content = GetContentSize();
  QRect contentRect;
  // Without content the text gets the whole width, less the frames. contentRect then stays
  // invalid, which makes the later test skip DrawContent.
  if (content.width() <= 0 || content.height() <= 0) {
    if (style_ & DarkFrame) textRect.adjust(1, 1, -1, -1);
    if (style_ & ThickFrame) textRect.adjust(1, 1, -1, -1);
  } else if (style_ & (ShowText | DropArrow)) {
    // On an 80-pixel button with 16-pixel content, the content starts at 6 and the text at 3 + 16
    // + 6 = 25. With a drop arrow the text's right edge moves from 76 to 68, leaving room for the
    // arrow.
    contentRect = QRect(6, (item.height() - content.height()) / 2, content.width(), content.height());
    textRect.setLeft(textRect.left() + content.width() + 6);
    if (style_ & DropArrow) textRect.setRight(textRect.right() - 8);
  } else {
    contentRect = QRect((item.width() - content.width()) / 2, (item.height() - content.height()) / 2, content.width(),
                        content.height());
  }
  QRect r = item;
  const bool pressed = state_ == Pressed;
  // Rings go from the outside in: edge, dark frame, then the bevel, whose light and dark sides
  // swap when pressed so that it looks sunken. With all of them and a thick bevel a hot 40 x 20
  // button loses four pixels per side, leaving 32 x 12 to fill.
  if (!(style_ & NoFrame)) {
    if (state_ == Normal && (style_ & Flat)) {
      if (style_ & Edge) Line3D(dc, r, Role(QPalette::Dark), Role(QPalette::Light));
    } else {
      if (style_ & Edge) Line3D(dc, r, Role(QPalette::Dark), Role(QPalette::Light));
      if (style_ & DarkFrame) Line3D(dc, r, Role(QPalette::Shadow), Role(QPalette::Shadow));
      if (!pressed) {
        if (style_ & ThickFrame) {
          Line3D(dc, r, Role(QPalette::Light), Role(QPalette::Shadow));
          Line3D(dc, r, Role(QPalette::Midlight), Role(QPalette::Dark));
        } else {
          Line3D(dc, r, Role(QPalette::Light), Role(QPalette::Dark));
        }
      } else {
        if (style_ & ThickFrame) {
          Line3D(dc, r, Role(QPalette::Shadow), Role(QPalette::Light));
          Line3D(dc, r, Role(QPalette::Dark), Role(QPalette::Midlight));
        } else {
          Line3D(dc, r, Role(QPalette::Dark), Role(QPalette::Light));
        }
      }
    }
  }
  // Fills just what the rings left of r, so the fill must come after them. In PaletteRole mode a
  // negative value stands for the Button role.
  if (!(style_ & Transparent)) {
    QColor bg;
    switch (bgMode_) {
      case FaceColor: bg = ToQColor(checked_ && !hot_ ? LightenColor(kFaceColor) : kFaceColor); break;
      case PaletteRole: bg = Role(bgValue_ < 0 ? QPalette::Button : static_cast<QPalette::ColorRole>(bgValue_)); break;
      case GivenColor: bg = ToQColor(bgValue_); break;
    }
    dc.fillRect(r, bg);
  }
  // Content and text move together by a pixel, and the shift has to precede the drawing of both.
  if (pressed && !(style_ & NoShift)) {
    contentRect.translate(1, 1);
    textRect.translate(1, 1);
  }
  if (contentRect.isValid()) {
    // Keeps painter changes made by a derived class away from the text and marks drawn next.
    dc.save();
    DrawContent(dc, contentRect);
    dc.restore();
  }
  if (style_ & ShowText) {
    int align = Qt::AlignRight;
    // TextLeft wins when both alignment bits are set.
    if (style_ & TextLeft) {
      align = Qt::AlignLeft;
    } else if (style_ & TextCenter) {
      align = Qt::AlignHCenter;
    }
    align |= Qt::AlignVCenter | Qt::TextSingleLine;
    if (isEnabled()) {
      dc.setPen(Role(QPalette::WindowText));
      dc.drawText(textRect, align, text());
    } else {
      // The embossed look of disabled text: the light copy, one pixel down and right, goes first
      // so the dark one lies on top.
      dc.setPen(Role(QPalette::Light));
      dc.drawText(textRect.translated(1, 1), align, text());
      dc.setPen(Role(QPalette::Dark));
      dc.drawText(textRect, align, text());
    }
  }
  if (style_ & (DropArrow | CornerMark)) {
    dc.setPen(isEnabled() ? Role(QPalette::WindowText) : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    if (style_ & DropArrow) {
      // Three rows of 5, 3 and 1 pixels make a downward arrow. In the 80-pixel example the text
      // ends at 68, so x is 69 and the top row covers 70 to 74.
      const int x = textRect.right() + 1, y = item.height() / 2 + 1 + (pressed ? 1 : 0);
      dc.drawLine(x + 1, y - 1, x + 5, y - 1);
      dc.drawLine(x + 2, y, x + 4, y);
      dc.drawPoint(x + 3, y + 1);
    }
    if (style_ & CornerMark) {
      const int s = pressed ? 1 : 0;
      // R and B are one past the last pixel. An unpressed 20 x 20 button has both at 20, with the
      // outer diagonal running from (14, 16) to (17, 13).
      const int R = item.right() + 1 + s, B = item.bottom() + 1 + s;
      dc.drawLine(R - 6, B - 4, R - 3, B - 7);
      dc.drawLine(R - 5, B - 4, R - 3, B - 6);
      dc.drawPoint(R - 4, B - 4);
    }
  }
  // The painter must let go of the pixmap before the pixmap is drawn to the widget.
  dc.end();
  QPainter target(this);
  target.drawPixmap(0, 0, off);
}

// ---- CImageButton ----

CImageButton::CImageButton(QWidget* parent, bool paletteBackground) : CHoverButton(parent) {
  // setStyleFlags replaces the whole set, so a caller who wants to keep these two bits has to pass
  // them again.
  style_ = Flat | TextCenter;
  if (paletteBackground) setBackground(PaletteRole, QPalette::Button);
}

bool CImageButton::SetBitmap(int frameCount, const QPixmap& strip, ColorRef keyColor) {
  // Cleared before the checks, so a refused strip also removes the previous picture; DrawContent
  // tests for the null strip.
  strip_ = QPixmap();
  frameWidth_ = frameHeight_ = 0;
  if (strip.isNull() || frameCount <= 0) return false;
  strip_ = strip;
  // Integer division: a width of 50 with 3 frames gives 16 each and leaves the last 2 columns
  // unused.
  frameWidth_ = UnitSize(strip).width() / frameCount;
  frameHeight_ = UnitSize(strip).height();
  frames_ = frameCount;
  key_ = keyColor;
  update();
  return true;
}

int CImageButton::ShownFrame() const {
  // With the flag, a four-frame strip shows frame 3. Without it frame 1 is chosen, or 0 in a
  // one-frame strip, and DrawContent embosses it.
  if (!isEnabled()) return disabledFrame_ ? frames_ - 1 : (frames_ > 1 ? 1 : 0);
  return ImageButtonFrame(state_, frames_);
}

void CImageButton::DrawContent(QPainter& dc, const QRect& rect) {
  if (strip_.isNull()) return;
  const int frame = ShownFrame();
  if (!isEnabled() && !disabledFrame_) {
    DrawDisabledBitmap(frameHeight_, dc, rect.left(), rect.top(), frameWidth_, strip_, frame * frameWidth_, 0, kFaceColor);
    return;
  }
  if (style_ & Stretch) {
    // Covers the whole button, including the frame and fill already painted, and ignores rect and
    // with it the pressed shift.
    StretchBitmap(dc, 0, 0, width(), height(), strip_, frame * frameWidth_, 0, frameWidth_, frameHeight_);
  } else {
    DrawTransparentBitmap(frame * frameWidth_, dc, rect.left(), rect.top(), frameWidth_, frameHeight_, strip_, 0, key_);
  }
}

// Both are 0 until a strip is set, which makes paintEvent treat the button as having no content.
QSize CImageButton::GetContentSize() const { return {frameWidth_, frameHeight_}; }

// ---- colour popup placement ----

void OpenColorPopupUnder(QWidget* control, ColorPopupOwner* owner, ColorRef color, int opacity, bool mayFlip) {
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  // There is one popup for all controls, so ownership changes hands before the colour is loaded
  // and the popup shown.
  popup->SetOwner(owner, control);
  popup->SetColor(color, opacity);
  const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
  const IntRect c{topLeft.x(), topLeft.y(), topLeft.x() + control->width(), topLeft.y() + control->height()};
  // The popup is kept to the screen the control is on, by its full geometry. As in c, right and
  // bottom are exclusive: a 1920-pixel screen starting at 0 passes 1920.
  QScreen* screen = control->screen() ? control->screen() : QApplication::primaryScreen();
  const QRect s = screen->geometry();
  const IntRect placed = PlacePopupUnder(c, popup->width(), popup->height(), {s.left(), s.top(), s.right() + 1, s.bottom() + 1}, mayFlip);
  popup->Popup(QPoint(placed.left, placed.top));
}

// ---- CColorDropButton ----

CColorDropButton::CColorDropButton(QWidget* parent) : CHoverButton(parent) {
  // This bit is none of the StyleFlag values, so no branch in paintEvent reacts to it and the
  // button has the raised frame in its normal state.
  style_ = 0x2;
  // Replaces the base class's NoFocus: the button needs the focus so that losing it can close the
  // popup.
  setFocusPolicy(Qt::ClickFocus);
}

void CColorDropButton::SetColor(ColorRef color, int alpha) {
  color_ = color;
  alpha_ = alpha;
  update();
}

// A 40 x 20 button gives 36 x 16, which paintEvent centres at (2, 2). At 4 pixels or less in
// either direction nothing is drawn as content.
QSize CColorDropButton::GetContentSize() const { return {width() - 4, height() - 4}; }

void CColorDropButton::DrawContent(QPainter& dc, const QRect& rect) {
  CDibSurface surface;
  if (!surface.Create(rect.width(), rect.height())) return;
  // The checkerboard goes in first, so the colour is blended over it by its opacity.
  FillCheckerboard(surface, 3);
  BlendColorOver(surface, color_, alpha_);
  dc.drawImage(rect.topLeft(), DibToImage(surface));
  // Disabled, the colour shows washed half into the face: still to be read, plainly not to be used.
  if (!isEnabled()) {
    QColor wash = ToQColor(kFaceColor);
    wash.setAlpha(128);
    dc.fillRect(rect, wash);
  }
  QRect frame = rect;
  frame.adjust(0, 0, -1, -1);
  dc.setPen(Role(QPalette::Dark));
  dc.drawLine(frame.topLeft(), frame.topRight());
  dc.drawLine(frame.topLeft(), frame.bottomLeft());
  dc.setPen(Role(QPalette::Light));
  dc.drawLine(frame.bottomLeft(), frame.bottomRight());
  dc.drawLine(frame.topRight(), frame.bottomRight());
  const int right = frame.right(), bottom = frame.bottom();
  // Marks the lower right corner. For the 36 x 16 content at (2, 2), right is 36 and bottom 16,
  // giving the points (28, 16), (36, 8) and (36, 16).
  QPolygon tri{QPoint(right - 8, bottom), QPoint(right, bottom - 8), QPoint(right, bottom)};
  dc.setPen(Role(QPalette::Button));
  dc.setBrush(isEnabled() ? QColor(Qt::black) : Role(QPalette::Dark));
  dc.drawPolygon(tri);
  dc.setPen(Role(QPalette::Light));
  dc.drawLine(right - 8, bottom - 1, right, bottom - 9);
}

void CColorDropButton::mousePressEvent(QMouseEvent* event) {
  // The base handler sets held_, on which mouseMoveEvent relies to pass a drag on to the popup.
  // The popup opens on the press, not on the click.
  CHoverButton::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  OpenColorPopupUnder(this, this, color_, alpha_, true);
  emit popupOpened();
}

void CColorDropButton::mouseMoveEvent(QMouseEvent* event) {
  CHoverButton::mouseMoveEvent(event);
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  // The button holds the mouse during a drag, so the popup would not see these moves itself; it
  // gets them in global coordinates.
  if (held_ && popup->isVisible() && popup->owner() == this) popup->TrackPointer(event->globalPosition().toPoint());
}

void CColorDropButton::focusOutEvent(QFocusEvent* event) {
  CHoverButton::focusOutEvent(event);
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  // Opening a popup can itself take the focus with PopupFocusReason, and hiding then would close
  // it at once. The owner test spares a popup that another control has since taken over.
  if (popup->owner() == this && event->reason() != Qt::PopupFocusReason) popup->hide();
}

void CColorDropButton::OnColorChange() {
  // Takes just the colour; alpha_ keeps its value.
  color_ = CDlgColorPopup::GetInstance()->color();
  update();
  emit colorChanged();
}

void CColorDropButton::OnColorAdvanced() {
  CDlgAdvancedColor dialog;
  // With opacity switched off the dialog starts from full. Cancelling it leaves colour and opacity
  // alone and emits nothing.
  const int alpha = alphaEnabled_ ? alpha_ : 255;
  dialog.SetStart(color_, OpacityToPercent(alpha), alphaEnabled_);
  if (dialog.exec() != QDialog::Accepted) return;
  alpha_ = PercentToOpacity(dialog.alphaPercent());
  color_ = dialog.newColor();
  update();
  emit colorChanged();
}

// ---- CFourFocusButton ----

CFourFocusButton::CFourFocusButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  shape_ = FourFocusTriangles(FourFocusSide(width(), height()));
}

ColorRef CFourFocusButton::SetSideColor(int side, ColorRef color) {
  // Guards the array index. A side may itself hold -1 as its old colour, so that result alone does
  // not show a refusal.
  if (side < 0 || side > 3) return -1;
  const ColorRef old = colors_[side];
  colors_[side] = color;
  update();
  return old;
}

void CFourFocusButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The control is a square of odd side, whatever size its owner gave it: a fixed size or a
  // layout's would refuse a plain resize and leave the triangles of another size.
  const int side = FourFocusSide(width(), height());
  // setFixedSize brings another resize event, and the comparison ends the chain once the size
  // fits. shape_ is then cut from the size the widget really has.
  if (width() != side || height() != side) setFixedSize(side, side);
  shape_ = FourFocusTriangles(std::min(width(), height()));
}

void CFourFocusButton::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.fillRect(rect(), Role(QPalette::Button));
  QRect r = rect();
  Line3D(dc, r, Role(QPalette::Light), Role(QPalette::Dark));
  for (int side = 0; side < 4; ++side) {
    const auto& pts = shape_.paint[side];
    // Shifts the drawing alone; shape_, which the hit test uses, stays put.
    const int shift = side == pressedSide_ ? 1 : 0;
    QPolygon poly;
    for (const IntPoint& p : pts) poly << QPoint(p.x + shift, p.y + shift);
    dc.setPen(Qt::NoPen);
    // For -1 the dense pattern lets the background show between its dots. Fill and outline are
    // separate passes so that each has its own colour.
    dc.setBrush(colors_[side] == -1 ? QBrush(Qt::white, Qt::Dense4Pattern) : QBrush(ToQColor(colors_[side])));
    dc.drawPolygon(poly);
    dc.setPen(isEnabled() ? QColor(Qt::black) : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    dc.setBrush(Qt::NoBrush);
    dc.drawPolygon(poly);
  }
}

void CFourFocusButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  const int side = FourFocusSideAt(shape_, {p.x(), p.y()});
  // Stored before the test, so a press beside the triangles also clears an earlier one.
  // currentSide_ outlasts the release, because the popup's colour may come later and needs to know
  // its side.
  pressedSide_ = side;
  if (side < 0) return;
  currentSide_ = side;
  setFocus(Qt::MouseFocusReason);
  OpenColorPopupUnder(this, this, colors_[side], 255, false);
  update();
}

void CFourFocusButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressedSide_ < 0) return;
  const QPoint p = event->position().toPoint();
  // Leaving the triangle ends its pressed look; coming back does not restore it without a new
  // press.
  if (FourFocusSideAt(shape_, {p.x(), p.y()}) != pressedSide_) {
    pressedSide_ = -1;
    update();
  }
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  if (popup->isVisible() && popup->owner() == this) popup->TrackPointer(event->globalPosition().toPoint());
}

void CFourFocusButton::mouseReleaseEvent(QMouseEvent*) {
  if (pressedSide_ >= 0) {
    pressedSide_ = -1;
    update();
  }
}

void CFourFocusButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  CDlgColorPopup* popup = CDlgColorPopup::GetInstance();
  if (popup->owner() == this && event->reason() != Qt::PopupFocusReason) popup->hide();
}

void CFourFocusButton::OnColorChange() {
  // Before any triangle has been pressed the side is -1; returning here also holds back
  // colorChanged.
  if (currentSide_ < 0 || currentSide_ > 3) return;
  SetSideColor(currentSide_, CDlgColorPopup::GetInstance()->color());
  emit colorChanged();
}

void CFourFocusButton::OnColorAdvanced() {
  // Shared by all buttons of this class. exec runs an event loop in which a second request can
  // arrive, and that one is dropped.
  static bool open = false;
  if (open) return;
  open = true;
  CDlgAdvancedColor dialog;
  dialog.SetStart(sideColor(currentSide_), 100, alphaEnabled_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Reset straight after exec, ahead of the early return, so a cancelled dialog does not block the
  // next.
  open = false;
  if (!ok || currentSide_ < 0) return;
  SetSideColor(currentSide_, dialog.newColor());
  emit colorChanged();
}

}  // namespace ob
