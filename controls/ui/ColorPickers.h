#pragma once

// The pieces the colour popup and the advanced colour dialog are made of.

#include "controls/ColorPalette.h"

#include <QCursor>
#include <QLineEdit>
#include <QWidget>

namespace ob {

// A text box that takes only a hexadecimal colour ("#" and up to six digits): a longer text is cut,
// anything else beeps and puts the last valid text back.
class CHexColorEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CHexColorEdit(QWidget* parent = nullptr);
  // Sets the text from the program; it becomes the last valid text.
  void SetText(const QString& text);
  const QString& lastValid() const { return lastValid_; }

 private:
  void OnTextChanged(const QString& text);

  QString lastValid_;
  int lastCursor_ = 0;
  bool updating_ = false;
};

// The saturation-value field: saturation falls from left to right, value from top to bottom, for
// one hue. Dragging sets both and emits changed().
class CColorFieldStatic : public QWidget {
  Q_OBJECT
 public:
  explicit CColorFieldStatic(QWidget* parent = nullptr);
  void SetHue(int hue);
  void SetSaturationValue(int saturation, int value);
  int hue() const { return hue_; }
  int saturation() const { return saturation_; }
  int value() const { return value_; }

 signals:
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TrackTo(const QPoint& p);
  int hue_ = 0, saturation_ = 255, value_ = 255;
  bool dragging_ = false;
};

// The hue strip: every hue from one end to the other; dragging sets the hue and emits changed().
class CHueStripStatic : public QWidget {
  Q_OBJECT
 public:
  explicit CHueStripStatic(QWidget* parent = nullptr, bool horizontal = true);
  void SetHue(int hue);
  int hue() const { return hue_; }

 signals:
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TrackTo(const QPoint& p);
  int hue_ = 0;
  bool horizontal_;
  bool dragging_ = false;
};

// The popup's grid of 19 x 15 swatches. Pressing or dragging over it makes the cell under the mouse
// hot and emits cellChanged(); releasing the button over it emits released().
class CColorSwatchStatic : public QWidget {
  Q_OBJECT
 public:
  explicit CColorSwatchStatic(QWidget* parent = nullptr);
  SwatchCell hotCell() const { return hot_; }
  void SetHotCell(SwatchCell cell);
  // Sizes the grid to whole cells plus one pixel.
  void FitToCells();
  void setMouseHeld(bool held) { held_ = held; }

 signals:
  void cellChanged();
  void released();
  // The mouse, held down on the grid, moved outside it (global position).
  void draggedOutside(const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TakeCell(const QPoint& p);
  SwatchCell hot_;
  bool held_ = false;
};

// The eyedropper cursor of the grid and of screen picking; its hot spot is the dropper's tip.
QCursor DropperCursor();

// The white bars and black dots that mark a point in the field and the strip.
void DrawColorMarker(class QPainter& dc, int x, int y);

}  // namespace ob
