/*
 * Runs one shared popup that picks a colour from a swatch grid or, where the platform allows it,
 * from a pixel anywhere on the screen. It takes no focus, so an event filter on the whole
 * application decides when it closes. The result travels through picked_: choosing a colour sets
 * it, a cancelling key clears it, and hideEvent reads it to tell the owner. SetOwner therefore has
 * to come before Popup, which also uses the owner's widget to find the host window.
 */
#include "controls/ui/CDlgColorPopup.h"

#include "controls/ColorPalette.h"
#include "controls/ui/ColorPickers.h"
#include "controls/ui/DrawingFunctions.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/StaticControls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <climits>

namespace ob {

namespace {
QPixmap AdvancedBitmap() {
  QPixmap p = MakeBitmap(13, 12, QColor(255, 0, 255));
  QPainter dc(&p);
  const QColor colors[4] = {QColor(230, 40, 40), QColor(40, 170, 40), QColor(40, 80, 230), QColor(240, 200, 30)};
  // Places four squares of 5 by 5 in two rows, 6 apart: index 3 lands at x 7, y 6.
  for (int i = 0; i < 4; ++i) dc.fillRect(QRect(1 + (i % 2) * 6, 0 + (i / 2) * 6, 5, 5), colors[i]);
  return p;
}
}  // namespace

CDlgColorPopup* CDlgColorPopup::GetInstance() {
  // While shown, the popup can be the child of another window and be destroyed with it. The
  // QPointer then turns null and the next call makes a new one.
  static QPointer<CDlgColorPopup> instance;
  if (!instance) instance = new CDlgColorPopup;
  return instance;
}

CDlgColorPopup::ScreenReader CDlgColorPopup::PlatformScreenReader() {
  // Only X11 lets a program read the screen; elsewhere the eyedropper stays off.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  return [](const QPoint& p) -> std::optional<ColorRef> {
    QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen) return std::nullopt;
    // grabWindow counts from the screen's own corner, so its origin is subtracted: on a screen
    // starting at 1920, global x 2000 is read at 80.
    const QPoint local = p - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull()) return std::nullopt;
    return FromQColor(pixel.pixelColor(0, 0));
  };
}

CDlgColorPopup::CDlgColorPopup()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  QFont small = font();
  small.setPixelSize(9);
  setFont(small);
  advanced_ = new CClickStatic(this);
  advanced_->setGeometry(3, 3, 26, 24);
  advanced_->setBitmap(AdvancedBitmap());
  advanced_->setToolTip(tr("More colours"));
  preview_ = new CColorPreviewStatic(this);
  preview_->setGeometry(32, 3, 40, 24);
  red_ = new PlainLabel(this);
  green_ = new PlainLabel(this);
  blue_ = new PlainLabel(this);
  alpha_ = new PlainLabel(this);
  QLabel* labels[4] = {red_, green_, blue_, alpha_};
  for (int i = 0; i < 4; ++i) {
    labels[i]->setGeometry(76 + i * 39, 3, 38, 24);
    labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  grid_ = new CColorSwatchStatic(this);
  grid_->setGeometry(3, 31, 19 * 12, 15 * 12);
  grid_->FitToCells();
  grid_->setMouseHeld(false);
  // Sized after FitToCells, which may change the grid. bottom() is the last row inside the grid,
  // so adding 4 leaves a margin of 3 below it, like the one at the sides.
  resize(grid_->width() + 6, grid_->geometry().bottom() + 4);
  connect(grid_, &CColorSwatchStatic::cellChanged, this, &CDlgColorPopup::OnCellChanged);
  connect(grid_, &CColorSwatchStatic::released, this, &CDlgColorPopup::HidePopup);
  connect(grid_, &CColorSwatchStatic::draggedOutside, this, &CDlgColorPopup::TrackPointer);
  connect(advanced_, &CClickStatic::clicked, this, [this] {
    // picked_ is cleared before hiding so that hideEvent reports no colour change; the owner hears
    // only of the request for more colours, once the popup is gone.
    ColorPopupOwner* o = owner();
    picked_ = false;
    hide();
    if (o) o->OnColorAdvanced();
  });
  screenReader_ = PlatformScreenReader();
  // The palette is loaded before SetColor, which searches it for a matching cell.
  LoadColorSwatches();
  SetColor(-1, 255);
}

void CDlgColorPopup::SetOwner(ColorPopupOwner* owner, QWidget* ownerWidget) {
  owner_ = owner;
  ownerWidget_ = ownerWidget;
}

ColorRef CDlgColorPopup::color() const { return preview_->color(); }

QString CDlgColorPopup::readout() const {
  return QStringLiteral("%1 %2 %3 %4").arg(red_->text(), green_->text(), blue_->text(), alpha_->text());
}

void CDlgColorPopup::SetColor(ColorRef color, int opacity) {
  opacity_ = opacity;
  const SwatchCell hot = grid_->hotCell();
  // A hot cell that already has this colour stays hot. If the palette holds the colour twice, a
  // search could move the highlight away from the cell under the pointer.
  if (!(hot.valid() && ColorPalette::Shared().at(hot.column, hot.row) == color)) {
    grid_->SetHotCell(ColorPalette::Shared().Find(color));
  }
  preview_->SetColor(color, opacity);
  if (color == -1) {
    red_->clear();
    green_->clear();
    blue_->clear();
    alpha_->clear();
  } else {
    red_->setText(QStringLiteral("R:%1").arg(RedOf(color)));
    green_->setText(QStringLiteral("G:%1").arg(GreenOf(color)));
    blue_->setText(QStringLiteral("B:%1").arg(BlueOf(color)));
    alpha_->setText(QStringLiteral("A:%1%").arg(OpacityToPercent(opacity)));
  }
  const ColorPopupOwner* o = owner();
  // Without an owner the opacity is shown; otherwise the owner decides.
  alpha_->setVisible(!o || o->UsesOpacity());
}

void CDlgColorPopup::OnCellChanged() {
  const SwatchCell cell = grid_->hotCell();
  // With no cell hot, the colour chosen last stays in the preview and picked_ is left as it is.
  if (!cell.valid()) return;
  SetColor(ColorPalette::Shared().at(cell.column, cell.row), opacity_);
  picked_ = true;
}

void CDlgColorPopup::Popup(const QPoint& topLeft) {
  // While a modal dialog runs, only its own windows take input: the popup opens as a window of the
  // window its owner lies in.
  QWidget* host = ownerWidget_ ? ownerWidget_->window() : nullptr;
  // The flags are passed along because setParent without them would turn the popup into an
  // ordinary child widget. Changing the parent also hides a widget, so this has to come before
  // show().
  if (host != parentWidget()) setParent(host, windowFlags());
  move(topLeft);
  show();
  raise();
}

void CDlgColorPopup::HidePopup() { hide(); }

void CDlgColorPopup::setVisible(bool visible) {
  // The base call comes first: hideEvent runs inside it and reports to the owner while the popup
  // still has its host window.
  QFrame::setVisible(visible);
  // Hidden, the shared popup belongs to no window again, so that it outlives the dialog it served.
  if (!visible && parentWidget()) setParent(nullptr, windowFlags());
}

void CDlgColorPopup::TrackPointer(const QPoint& globalPos) {
  if (!isVisible() || !screenReader_ || globalPos == lastPos_) return;
  lastPos_ = globalPos;
  // Over the popup itself or the owner's widget nothing is sampled, so the colour chosen so far
  // stays.
  if (frameGeometry().contains(globalPos)) return;
  if (ownerWidget_ && QRect(ownerWidget_->mapToGlobal(QPoint(0, 0)), ownerWidget_->size()).contains(globalPos)) return;
  if (const auto c = screenReader_(globalPos)) {
    // Override cursors form a stack. The flag allows one push per showing, to match the single
    // restore in hideEvent.
    if (!dropperShown_) {
      QApplication::setOverrideCursor(DropperCursor());
      dropperShown_ = true;
    }
    SetColor(*c, opacity_);
    picked_ = true;
  }
}

void CDlgColorPopup::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // No real pointer position equals this point, so the first one tracked after opening is not
  // taken for a repeat.
  lastPos_ = QPoint(INT_MAX, INT_MAX);
  picked_ = false;
  qApp->installEventFilter(this);
}

void CDlgColorPopup::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  if (dropperShown_) {
    QApplication::restoreOverrideCursor();
    dropperShown_ = false;
  }
  QFrame::hideEvent(event);
  if (picked_) {
    // Cleared before the call, so that an owner whose reaction hides the popup again does not get
    // a second report.
    picked_ = false;
    if (ColorPopupOwner* o = owner()) o->OnColorChange();
  }
}

bool CDlgColorPopup::eventFilter(QObject* watched, QEvent* event) {
  // Sees every event of the program while shown: a key closes the popup without a colour, a press
  // outside it closes it keeping what was picked.
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Escape is the popup's own: claimed here, it reaches the popup as a key press below instead
      // of the window under it (a dialog would take it as Cancel). Any other key may be a shortcut,
      // which runs with the popup closed.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
      }
      // Has to precede hide(), because hideEvent runs within that call and would otherwise report
      // the colour.
      picked_ = false;
      hide();
      return false;
    case QEvent::KeyPress:
      picked_ = false;
      hide();
      // Only Escape is consumed; another key closes the popup and still reaches the widget it was
      // meant for.
      return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* w = qobject_cast<QWidget*>(watched);
      // Presses on the popup's own widgets are left to them. The press can also arrive at an
      // object that is no widget, such as the underlying QWindow; then w is null and the position
      // alone decides.
      if (w && w->isWindow() == false && (w == this || isAncestorOf(w))) break;
      if (w && w->window() == this) break;
      if (!frameGeometry().contains(mouse->globalPosition().toPoint())) hide();
      break;
    }
    case QEvent::ApplicationDeactivate:
      // Leaving the program does not clear picked_, so a colour already chosen is still reported.
      hide();
      break;
    case QEvent::Hide:
    case QEvent::Close:
      // The window the popup belongs to goes: so does the popup.
      if (watched == parentWidget()) hide();
      break;
    default: break;
  }
  return false;
}

}  // namespace ob
