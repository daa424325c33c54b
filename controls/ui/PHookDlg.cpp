/*
 * Draws the flat look in two ways at once: as a proxy over the Fusion style it paints push
 * buttons, tabs, group boxes and sliders, and as an event filter it paints the background of whole
 * windows. Apply() gives a window the style and marks it with a property, and the filter paints
 * just the windows that carry this mark. After HookDialogs() the filter sits on the application,
 * where the Polish event of a dialog leads to Apply(). A second property keeps, for each window,
 * whether its push buttons are skinned. Loaded skin images take the place of the plain colours.
 */
#include "controls/ui/PHookDlg.h"

#include "controls/FileFunctions.h"
#include "controls/ui/DrawingFunctions.h"
#include "platform/PathUtil.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QErrorMessage>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace ob {

namespace {
// Set on every window that took the look.
constexpr const char* kLookProperty = "obLook";
}  // namespace

// The proxy owns the Fusion style handed to it and deletes it with itself.
PHookDlg::PHookDlg() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// The QPointer turns null when the style is destroyed, so the next call makes a new one, which
// starts without the images, the button setting or the hook of the old.
PHookDlg* PHookDlg::Instance() {
  static QPointer<PHookDlg> instance;
  if (!instance) instance = new PHookDlg;
  return instance;
}

// A slash of either kind marks a path: "a.png" is looked up in Resource/skin under the module
// folder, while "x/a.png" is opened as it stands. A missing file and an unreadable image both give
// nullopt, which callers take as "use the colour".
std::optional<QImage> PHookDlg::LoadSkinImage(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const bool hasFolder = name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
  const std::string path = hasFolder ? name : JoinPath(JoinPath(GetModuleFolder(), "Resource/skin"), name);
  QImage image(QString::fromStdString(path));
  if (image.isNull()) return std::nullopt;
  return image;
}

// Each image is replaced, so an empty or unloadable name clears the one set before. Nothing is
// repainted here; windows show the change at their next paint.
void PHookDlg::SetSkin(const std::string&, const std::string& background, const std::string& image2,
                       const std::string& buttonNormal, const std::string& buttonPressed, const std::string& buttonHot) {
  background_ = LoadSkinImage(background);
  image2_ = LoadSkinImage(image2);
  buttonNormal_ = LoadSkinImage(buttonNormal);
  buttonPressed_ = LoadSkinImage(buttonPressed);
  buttonHot_ = LoadSkinImage(buttonHot);
}

// The image is stretched from the painter's origin to the far corner of rect, not over rect
// itself, and then clipped. A rect of 20 by 20 at (10, 10) shows the lower right part of an image
// drawn 30 by 30, so neighbouring rects show matching pieces of one picture.
void PHookDlg::FillSkinBackground(QPainter& dc, const QRect& rect, const std::optional<QImage>& image,
                                  const QColor& color) const {
  if (image) {
    dc.save();
    dc.setClipRect(rect);
    dc.drawImage(QRect(0, 0, rect.right() + 1, rect.bottom() + 1), *image);
    dc.restore();
  } else {
    dc.fillRect(rect, color);
  }
}

// Does nothing for null or for a window that already carries the mark, so it can be called again
// freely. Children are visited just this once: a widget added to the window later is not given the
// style here.
void PHookDlg::Apply(QWidget* window) {
  if (!window || window->property(kLookProperty).toBool()) return;
  // A window that exists on the screen would be taken down by a change of its flags.
  if (window->isWindow() && !window->testAttribute(Qt::WA_WState_Created)) {
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  }
  QPalette pal = window->palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(kBackground));
  pal.setColor(QPalette::Button, QColor::fromRgb(kBackground));
  window->setPalette(pal);
  // setStyle() takes no ownership, which is what lets one shared instance serve many widgets. The
  // instance has to outlive its use by them.
  window->setStyle(this);
  // The colours reach the children from the window (a child with colours of its own keeps them);
  // the style has to be given to each.
  for (QWidget* child : window->findChildren<QWidget*>()) child->setStyle(this);
  // Push buttons keep the look they had when the window took it.
  window->setProperty("obSkinButtons", skinButtons_);
  window->setProperty(kLookProperty, true);
  // While every dialog is hooked, the program-wide filter paints the window already.
  if (!hooking_) window->installEventFilter(this);
}

// Null gives false, since qobject_cast passes null through. The isWindow() test leaves out a
// dialog embedded in another widget as a page.
bool PHookDlg::TakesLook(const QWidget* window) {
  // The system's own dialogs (files, messages, progress, input, colours, fonts) keep theirs.
  return qobject_cast<const QDialog*>(window) && window->isWindow() && !qobject_cast<const QFileDialog*>(window) &&
         !qobject_cast<const QMessageBox*>(window) && !qobject_cast<const QProgressDialog*>(window) &&
         !qobject_cast<const QInputDialog*>(window) && !qobject_cast<const QColorDialog*>(window) &&
         !qobject_cast<const QFontDialog*>(window) && !qobject_cast<const QErrorMessage*>(window);
}

// The flag does more than stop a second installation: eventFilter() applies the look to new
// dialogs only while it is set, and Apply() then adds no filter of its own. It is not reset in
// this class.
void PHookDlg::HookDialogs() {
  if (hooking_) return;
  hooking_ = true;
  qApp->installEventFilter(this);
}

// The value stored by Apply() wins over the current setting. A window that took the look before
// DisablePushButtonSkin() keeps flat buttons, one that takes it afterwards gets the standard ones,
// and a window without the property follows the current setting.
bool PHookDlg::SkinsButtonsOf(const QWidget* widget) const {
  if (!widget) return skinButtons_;
  const QVariant v = widget->window()->property("obSkinButtons");
  return v.isValid() ? v.toBool() : skinButtons_;
}

bool PHookDlg::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends Polish before a widget is first shown, so the look is in place before anything of the
  // dialog is painted.
  if (event->type() == QEvent::Polish && hooking_) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && TakesLook(w)) Apply(w);
  }
  if (event->type() == QEvent::Paint) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->property(kLookProperty).toBool()) {
      // Painting on the widget is allowed here because the filter runs inside the delivery of its
      // Paint event. The painter must be gone before the event is passed on, as the window's own
      // paintEvent may open another one; the block ends its life in time.
      QPainter dc(w);
      if (background_) {
        FillSkinBackground(dc, w->rect(), background_, QColor::fromRgb(kBackground));
      } else {
        // The frame is given one pixel more on each side, 202 by 102 for a window of 200 by 100,
        // so its outermost line falls outside the window and is clipped.
        DrawPanelFrame(dc, w->rect().adjusted(-1, -1, 1, 1), 0);
      }
    }
  }
  return QProxyStyle::eventFilter(watched, event);
}

void PHookDlg::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  if (element == PE_FrameFocusRect && SkinsButtonsOf(widget) && qobject_cast<const QPushButton*>(widget)) {
    // A dotted rectangle four pixels in: every other pixel in the text colour.
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter->save();
    painter->setPen(pen);
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width, hence 5 on
    // the far sides. In a button 80 wide the lines fall on columns 4 and 75, which leaves four
    // free pixels on both sides.
    painter->drawRect(widget->rect().adjusted(4, 4, -5, -5));
    painter->restore();
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PHookDlg::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
  // CE_PushButton stands for the whole button, and the early return keeps Fusion from drawing its
  // own bevel and label. What is to be seen on a skinned button must therefore be drawn in this
  // block.
  if (element == CE_PushButton && SkinsButtonsOf(widget)) {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button) {
      // State_On counts as pressed, so a checked toggle button stays down. Pressed also rules out
      // hot, which keeps a held button from changing to the hover image.
      const bool pressed = button->state & (State_Sunken | State_On);
      const bool hot = (button->state & State_MouseOver) && !pressed;
      const QRect r = option->rect;
      // Each state falls back to colour by itself: grey when pressed, white otherwise, if the
      // image of that very state is not loaded.
      FillSkinBackground(*painter, r, hot ? buttonHot_ : pressed ? buttonPressed_ : buttonNormal_,
                         pressed ? QColor(192, 192, 192) : QColor(Qt::white));
      painter->setPen((button->state & State_Enabled) ? QColor(Qt::black) : QColor(128, 128, 128));
      painter->drawText(r.adjusted(0, -1, 0, -1), Qt::AlignCenter | Qt::TextShowMnemonic, button->text);
      // The normal image decides for all three states: once it is loaded, neither the bevel nor
      // the focus rectangle is drawn over the button.
      if (!buttonNormal_) {
        if (button->state & State_HasFocus) drawPrimitive(PE_FrameFocusRect, option, painter, widget);
        // White above and left with grey below and right looks raised; pressed swaps the two. The
        // lower and right lines come last and so own the corners they share with the others.
        painter->setPen(pressed ? QColor(128, 128, 128) : QColor(Qt::white));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(pressed ? QColor(Qt::white) : QColor(128, 128, 128));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
      }
      return;
    }
  }
  if (element == CE_TabBarTabShape) {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (tab) {
      // One pixel is given up at the right and the bottom: a tab of 60 by 20 at the origin ends at
      // column 58 and row 18. The bottom gets no line, so the tab stays open towards its page, and
      // the tab's state is not read.
      QRect r = option->rect.adjusted(0, 0, -1, -1);
      FillSkinBackground(*painter, r, background_, QColor::fromRgb(kBackground));
      painter->setPen(Qt::white);
      painter->drawLine(r.bottomLeft(), r.topLeft());
      painter->drawLine(r.topLeft(), r.topRight());
      painter->setPen(Qt::black);
      painter->drawLine(r.topRight(), r.bottomRight());
      painter->setPen(QColor(192, 192, 192));
      painter->drawLine(r.left() + 1, r.bottom(), r.left() + 1, r.top() + 1);
      painter->drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
      painter->setPen(QColor(128, 128, 128));
      painter->drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom());
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void PHookDlg::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
  if (control == CC_GroupBox) {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (box) {
      const QRect r = option->rect;
      const QFont font = widget ? widget->font() : painter->font();
      painter->setFont(font);
      const QFontMetrics fm(font);
      // The '&' marks the mnemonic and takes no room when drawn, so it is removed from a copy
      // before measuring.
      const int fullW = fm.horizontalAdvance(QString(box->text).remove('&')) + 2;
      // Keeps 14 pixels free on both sides: in a box 200 wide the title gets at most 172, and a
      // longer one is elided below.
      const int textW = std::min(fullW, r.width() - 28);
      const int textH = fm.height();
      const int mid = r.top() + textH / 2;
      // Runs from the left end of the title gap around the box to its right end, cutting each
      // corner by two pixels. The gap is taken from r and not from the arguments, so it matches in
      // both passes: a title 50 wide leaves columns 10 to 68 open.
      auto frame = [&](const QColor& color, int left, int top, int right, int bottom) {
        painter->setPen(color);
        const int gapL = r.left() + 14 - 4, gapR = r.left() + 14 + textW + 4;
        painter->drawLine(gapL, top, left + 2, top);
        painter->drawLine(left + 2, top, left, top + 2);
        painter->drawLine(left, top + 2, left, bottom - 2);
        painter->drawLine(left, bottom - 2, left + 2, bottom);
        painter->drawLine(left + 2, bottom, right - 2, bottom);
        painter->drawLine(right - 2, bottom, right, bottom - 2);
        painter->drawLine(right, bottom - 2, right, top + 2);
        painter->drawLine(right, top + 2, right - 2, top);
        painter->drawLine(right - 2, top, gapR, top);
      };
      // The white frame goes first, one pixel right and down; the blue one drawn over it then
      // looks etched. Swapping the calls would put white on top where they cross.
      frame(Qt::white, r.left() + 1, mid + 1, r.right(), r.bottom());
      frame(QColor(160, 182, 214), r.left(), mid, r.right() - 1, r.bottom() - 1);
      const QRect textRect(r.left() + 14, r.top(), textW, textH);
      const QString text = fullW > textW ? fm.elidedText(box->text, Qt::ElideRight, textW) : box->text;
      if (box->state & State_Enabled) {
        painter->setPen(Qt::black);
        painter->drawText(textRect, Qt::AlignLeft | Qt::TextShowMnemonic, text);
      } else {
        // A white copy with a grey one over it, shifted up and left by one pixel, makes the
        // disabled title look engraved.
        painter->setPen(Qt::white);
        painter->drawText(textRect, Qt::AlignLeft | Qt::TextShowMnemonic, text);
        painter->setPen(QColor(128, 128, 128));
        painter->drawText(textRect.translated(-1, -1), Qt::AlignLeft | Qt::TextShowMnemonic, text);
      }
      if (box->subControls & SC_GroupBoxCheckBox) {
        QStyleOptionButton check;
        // Brings over the group box's state and palette, so the indicator shows its checked and
        // enabled state. The rect has to be set after this copy, which overwrites it.
        check.QStyleOption::operator=(*option);
        check.rect = subControlRect(CC_GroupBox, option, SC_GroupBoxCheckBox, widget);
        drawPrimitive(PE_IndicatorCheckBox, &check, painter, widget);
      }
      return;
    }
  }
  if (control == CC_Slider) {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (slider) {
      painter->fillRect(option->rect, QColor::fromRgb(kBackground));
      QRect groove = subControlRect(CC_Slider, option, SC_SliderGroove, widget);
      const bool horizontal = slider->orientation == Qt::Horizontal;
      // The channel is four pixels thick and centred on the groove: a groove covering rows 0 to 19
      // has its centre at 9, so the channel takes rows 7 to 10.
      QRect channel = horizontal ? QRect(groove.left(), groove.center().y() - 2, groove.width(), 4)
                                 : QRect(groove.center().x() - 2, groove.top(), 4, groove.height());
      // Shrinks the caller's rect by one pixel on each side after drawing, so a second call draws
      // the next ring inside the first. Two calls fill the four-pixel channel across.
      auto edge = [&](QRect& r, const QColor& tl, const QColor& br) {
        painter->setPen(tl);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(br);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
      };
      edge(channel, QColor(127, 127, 127), Qt::white);
      edge(channel, Qt::black, QColor(223, 223, 223));
      QRect thumb = subControlRect(CC_Slider, option, SC_SliderHandle, widget);
      painter->fillRect(thumb, QColor(192, 192, 192));
      // Light on the upper left makes the thumb raised, the reverse of the channel. The face is
      // filled beforehand because the edges lie on top of it.
      edge(thumb, Qt::white, Qt::black);
      edge(thumb, QColor(223, 223, 223), QColor(127, 127, 127));
      return;
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

}  // namespace ob
