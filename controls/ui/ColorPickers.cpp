/*
 * Draws and handles the parts of a colour chooser: a hex text box, a saturation-value field, a hue
 * strip and a swatch grid. The field and the strip work alike: a left press starts a drag, TrackTo
 * turns the clamped mouse position into values, and changed() tells the owner to read them back.
 * Setters called by the program repaint without emitting these widgets' own signals, so an owner
 * can pass values from one widget to another without a loop. The strip and the grid paint into a
 * pixmap first and copy it in one step.
 */
#include "controls/ui/ColorPickers.h"

#include "controls/DibSurface.h"
#include "controls/HexColorText.h"
#include "controls/ui/DrawingFunctions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QCursor>
#include <QPainter>

#include <algorithm>

namespace ob {

// ---- CHexColorEdit ----

CHexColorEdit::CHexColorEdit(QWidget* parent) : QLineEdit(parent) {
  // textChanged also fires for changes made by code, so each setText in this class is wrapped in
  // updating_ to keep the handler from filtering its own work.
  connect(this, &QLineEdit::textChanged, this, &CHexColorEdit::OnTextChanged);
}

void CHexColorEdit::SetText(const QString& text) {
  updating_ = true;
  setText(text);
  updating_ = false;
  // Text from the program is not filtered; whatever the edit now holds is what a later rejected
  // keystroke returns to.
  lastValid_ = this->text();
  lastCursor_ = cursorPosition();
}

void CHexColorEdit::OnTextChanged(const QString& text) {
  if (updating_) return;
  const HexColorFilterResult r = FilterHexColorText(text.toStdString());
  if (!r.accepted) {
    QApplication::beep();
    updating_ = true;
    setText(lastValid_);
    // setText moves the cursor to the end, so it goes back to where it stood after the last
    // accepted change, limited to the restored text.
    setCursorPosition(std::min(lastCursor_, static_cast<int>(lastValid_.size())));
    updating_ = false;
    return;
  }
  if (r.cut) {
    // Read before setText moves it. With the cursor at 8 and a text cut to 7 characters, it ends
    // at 7.
    const int cursor = cursorPosition();
    updating_ = true;
    setText(QString::fromStdString(r.text));
    setCursorPosition(std::min(cursor, static_cast<int>(r.text.size())));
    updating_ = false;
  }
  lastValid_ = this->text();
  lastCursor_ = cursorPosition();
}

// ---- cursor ----

QCursor DropperCursor() {
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  {
    QPainter dc(&p);
    dc.setRenderHint(QPainter::Antialiasing);
    dc.setPen(QPen(Qt::black, 1.2));
    dc.setBrush(Qt::white);
    QPolygonF body;
    body << QPointF(1, 18) << QPointF(3, 13) << QPointF(11, 5) << QPointF(14, 8) << QPointF(6, 16);
    dc.drawPolygon(body);
    dc.setBrush(Qt::black);
    dc.drawEllipse(QRectF(11, 1, 7, 7));
  }
  // The hot spot (1, 18) is the first corner of the body polygon; move both together.
  return QCursor(p, 1, 18);
}

// ---- marker ----

void DrawColorMarker(QPainter& dc, int x, int y) {
  // The bars cover distances 4 to 8 from the centre and the dots 5 to 7, leaving a white edge
  // around the black so the mark shows on any colour. For x = 100 the side bars span 92 to 96 and
  // 104 to 108, and the marked pixel itself stays uncovered.
  dc.fillRect(QRect(x - 8, y - 1, 5, 3), Qt::white);
  dc.fillRect(QRect(x + 4, y - 1, 5, 3), Qt::white);
  dc.fillRect(QRect(x - 1, y - 8, 3, 5), Qt::white);
  dc.fillRect(QRect(x - 1, y + 4, 3, 5), Qt::white);
  dc.setPen(Qt::black);
  for (int d = 5; d <= 7; ++d) {
    dc.drawPoint(x - d, y);
    dc.drawPoint(x + d, y);
    dc.drawPoint(x, y - d);
    dc.drawPoint(x, y + d);
  }
}

// ---- CColorFieldStatic ----

CColorFieldStatic::CColorFieldStatic(QWidget* parent) : QWidget(parent) { setCursor(Qt::CrossCursor); }

void CColorFieldStatic::SetHue(int hue) {
  // 360 is kept as a value of its own, and painting reduces it to 0, the same red.
  hue_ = std::clamp(hue, 0, 360);
  update();
}

void CColorFieldStatic::SetSaturationValue(int saturation, int value) {
  saturation_ = std::clamp(saturation, 0, 255);
  value_ = std::clamp(value, 0, 255);
  update();
}

void CColorFieldStatic::paintEvent(QPaintEvent*) {
  const int w = width(), h = height();
  CDibSurface surface;
  if (!surface.Create(w, h)) return;
  const double dv = 255.0 / h, ds = 255.0 / w;
  // Each row starts one step below the maximum, so the last one lands on about zero: with h = 51
  // the step is 5, the first row has value 250 and the last 0. Columns do the same for saturation.
  // Repeated subtraction can slip just under zero, hence the max calls below.
  double v = 255.0 - dv;
  for (int y = 0; y < h; ++y, v -= dv) {
    double s = 255.0 - ds;
    for (int x = 0; x < w; ++x, s -= ds) {
      const RgbTriple rgb = HsvToRgb({hue_ % 360, std::max(0, static_cast<int>(s)), std::max(0, static_cast<int>(v))});
      surface.SetPixelFromTop(x, y, rgb.red, rgb.green, rgb.blue);
    }
  }
  QPainter dc(this);
  dc.drawImage(0, 0, DibToImage(surface));
  DrawColorMarker(dc, FieldMarkerX(saturation_, w), FieldMarkerY(value_, h));
}

void CColorFieldStatic::TrackTo(const QPoint& p) {
  // Qt keeps sending moves to the pressed widget when the mouse leaves it, so positions outside
  // stick to the nearest edge. The far edge, width() or height(), is itself allowed.
  const int x = std::clamp(p.x(), 0, width()), y = std::clamp(p.y(), 0, height());
  saturation_ = SaturationAtX(x, width());
  value_ = ValueAtY(y, height());
  update();
  emit changed();
}

void CColorFieldStatic::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  TrackTo(event->position().toPoint());
}

void CColorFieldStatic::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) TrackTo(event->position().toPoint());
}

void CColorFieldStatic::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  // Announces the end of the drag with the values of the last TrackTo; the release position is not
  // read.
  emit changed();
}

// ---- CHueStripStatic ----

CHueStripStatic::CHueStripStatic(QWidget* parent, bool horizontal) : QWidget(parent), horizontal_(horizontal) {}

void CHueStripStatic::SetHue(int hue) {
  hue_ = std::clamp(hue, 0, 360);
  update();
}

void CHueStripStatic::paintEvent(QPaintEvent*) {
  QPixmap off(size());
  {
    QPainter dc(&off);
    const int n = horizontal_ ? width() : height();
    // A strip of zero length would divide by zero; with the max the loop below simply does not
    // run.
    const double step = 360.0 / std::max(n, 1);
    // Starts one step in, so the last line reaches the full circle and wraps: with n = 180 the
    // step is 2, the first line has hue 2 and the last 360, drawn as 0.
    double h = step;
    for (int i = 0; i < n; ++i, h += step) {
      const RgbTriple rgb = HsvToRgb({static_cast<int>(h) % 360, 255, 255});
      dc.setPen(QColor(rgb.red, rgb.green, rgb.blue));
      if (horizontal_) {
        dc.drawLine(i, 0, i, height() - 1);
      } else {
        dc.drawLine(0, i, width() - 1, i);
      }
    }
    const int length = horizontal_ ? width() : height();
    const int along = HueMarkerPosition(hue_, length);
    if (horizontal_) {
      DrawColorMarker(dc, along, height() / 2);
    } else {
      DrawColorMarker(dc, width() / 2, along);
    }
  }
  QPainter(this).drawPixmap(0, 0, off);
}

void CHueStripStatic::TrackTo(const QPoint& p) {
  const int length = horizontal_ ? width() : height();
  const int pos = std::clamp(horizontal_ ? p.x() : p.y(), 0, length);
  hue_ = HueAtPosition(pos, length);
  update();
  emit changed();
}

void CHueStripStatic::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  TrackTo(event->position().toPoint());
}

void CHueStripStatic::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) TrackTo(event->position().toPoint());
}

void CHueStripStatic::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  emit changed();
}

// ---- CColorSwatchStatic ----

CColorSwatchStatic::CColorSwatchStatic(QWidget* parent) : QWidget(parent) { setCursor(DropperCursor()); }

void CColorSwatchStatic::SetHotCell(SwatchCell cell) {
  // An unchanged cell costs no repaint, and no signal is sent for a cell set by the program.
  if (cell == hot_) return;
  hot_ = cell;
  update();
}

void CColorSwatchStatic::FitToCells() {
  // Integer division drops the partial cell, and the extra pixel holds the closing grid line. With
  // 19 columns a width of 200 gives cells of 10 and a new width of 191; calling it again yields
  // 191 once more.
  resize(kPaletteColumns * (width() / kPaletteColumns) + 1, kPaletteRows * (height() / kPaletteRows) + 1);
}

void CColorSwatchStatic::paintEvent(QPaintEvent*) {
  QPixmap off(size());
  {
    QPainter dc(&off);
    const int w = width() / kPaletteColumns, h = height() / kPaletteRows;
    // The black background is the grid: each swatch is filled one pixel in from its cell's left
    // and top, so the lines between are what is left uncovered.
    dc.fillRect(rect(), Qt::black);
    dc.fillRect(QRect(0, kPaletteSeparatorRow * h, width(), h), QApplication::palette().color(QPalette::Button));
    const ColorPalette& palette = ColorPalette::Shared();
    for (int r = 0; r < kPaletteRows; ++r) {
      if (r == kPaletteSeparatorRow) continue;
      for (int c = 0; c < kPaletteColumns; ++c) {
        dc.fillRect(QRect(1 + c * w, 1 + r * h, w - 1, h - 1), ToQColor(palette.at(c, r)));
      }
    }
    if (hot_.valid()) {
      dc.setPen(Qt::white);
      dc.setBrush(Qt::NoBrush);
      // drawRect covers one pixel more than the given size each way, so the frame lies on the grid
      // lines of all four sides. It comes last so no swatch paints over it.
      dc.drawRect(QRect(hot_.column * w, hot_.row * h, w, h));
    }
  }
  QPainter(this).drawPixmap(0, 0, off);
}

void CColorSwatchStatic::TakeCell(const QPoint& p) {
  const SwatchCell cell = SwatchCellAt(p.x(), p.y(), width(), height());
  // Staying within one cell emits nothing, so a drag gives one cellChanged() per cell entered. A
  // press on the cell that is already hot is silent too.
  if (!cell.valid() || cell == hot_) return;
  hot_ = cell;
  update();
  emit cellChanged();
}

void CColorSwatchStatic::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  held_ = true;
  TakeCell(event->position().toPoint());
}

void CColorSwatchStatic::mouseMoveEvent(QMouseEvent* event) {
  // held_ can also be set through setMouseHeld, which makes moves count as a drag without a press
  // on this grid.
  if (!held_ && !(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = event->position().toPoint();
  if (!rect().contains(p)) {
    // The hot cell stays as it was; the owner decides what a drag beyond the grid means.
    emit draggedOutside(event->globalPosition().toPoint());
    return;
  }
  TakeCell(p);
}

void CColorSwatchStatic::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  held_ = false;
  // A release outside ends the hold without released(), so only a release over the grid counts as
  // a choice.
  if (rect().contains(event->position().toPoint())) emit released();
}

}  // namespace ob
