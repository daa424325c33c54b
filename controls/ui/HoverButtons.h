#pragma once

// Flat buttons that light up under the mouse: the hover button they all derive from, image buttons
// showing one frame of a picture strip per state, colour buttons that open the colour popup, and
// the four-side border colour button.

#include "controls/ColorFunctions.h"
#include "controls/ControlMetrics.h"
#include "controls/ui/CDlgColorPopup.h"

#include <QAbstractButton>
#include <QPixmap>

#include <array>
#include <optional>

namespace ob {

// Owner-drawn hover button. Never a tab stop; a double click counts as two clicks.
class CHoverButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum StyleFlag : unsigned {
    Flat = 0x1,            // no raised frame in the normal state
    Edge = 0x4,            // one-pixel sunken border in every state
    DarkFrame = 0x8,       // dark frame in the hot and pressed states
    ThickFrame = 0x10,     // two-pixel raised or sunken frame
    NoFrame = 0x20,        // no frame at all
    NoShift = 0x40,        // the pressed state does not move the content
    Stretch = 0x80,        // image buttons: the frame is stretched over the button
    TextLeft = 0x10000,
    TextCenter = 0x20000,  // neither: text aligned right
    ShowText = 0x100000,
    Toggle = 0x400000,     // a click flips the checked flag
    DropArrow = 0x800000,  // small arrow right of the text
    CornerMark = 0x1000000,
    Transparent = 0x2000000,  // the parent's background shows through
  };
  enum VisualState { Normal = 1, Hot = 2, Pressed = 3 };
  enum BackgroundMode { FaceColor = 0, PaletteRole = 1, GivenColor = 2 };

  explicit CHoverButton(QWidget* parent = nullptr);

  unsigned styleFlags() const { return style_; }
  void setStyleFlags(unsigned flags) { style_ = flags; update(); }
  // Checked buttons rest pressed.
  void SetCheck(bool checked);
  bool checkedFlag() const { return checked_; }
  int visualState() const { return state_; }
  bool hot() const { return hot_; }
  void setBackground(BackgroundMode mode, long value = -1) { bgMode_ = mode; bgValue_ = value; update(); }

  QSize sizeHint() const override;

  // The face colour of the hover buttons.
  static constexpr ColorRef kFaceColor = MakeColorRef(199, 211, 234);

 protected:
  virtual void DrawContent(QPainter& dc, const QRect& rect) {}
  virtual QSize GetContentSize() const { return {0, 0}; }

  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void SetVisualState(int state);

  unsigned style_ = 0;
  int state_ = Normal;
  bool hot_ = false;
  bool checked_ = false;
  bool held_ = false;
  BackgroundMode bgMode_ = FaceColor;
  long bgValue_ = -1;
};

// A hover button showing a frame of a picture strip: frame 0 normal, 1 hot, 2 pressed (fewer frames
// fall back), and when disabled its last frame (with the disabled-frame flag) or frame 1 embossed.
class CImageButton : public CHoverButton {
  Q_OBJECT
 public:
  explicit CImageButton(QWidget* parent = nullptr, bool paletteBackground = false);
  // A strip of `frameCount` frames side by side; `keyColor` is left out.
  bool SetBitmap(int frameCount, const QPixmap& strip, ColorRef keyColor = MakeColorRef(255, 0, 255));
  void setDisabledFrame(bool disabledFrame) { disabledFrame_ = disabledFrame; update(); }
  int frameCount() const { return frames_; }
  // The frame the current state shows.
  int ShownFrame() const;

 protected:
  void DrawContent(QPainter& dc, const QRect& rect) override;
  QSize GetContentSize() const override;

 private:
  QPixmap strip_;
  int frameWidth_ = 0, frameHeight_ = 0, frames_ = 0;
  ColorRef key_ = MakeColorRef(255, 0, 255);
  bool disabledFrame_ = false;
};

// A button showing a colour (with its opacity) over a checkerboard; a press opens the colour popup
// under it (above when there is no room below) and the advanced dialog on request.
class CColorDropButton : public CHoverButton, public ColorPopupOwner {
  Q_OBJECT
 public:
  explicit CColorDropButton(QWidget* parent = nullptr);
  // -1 means no colour.
  void SetColor(ColorRef color, int alpha = 255);
  ColorRef color() const { return color_; }
  int alpha() const { return alpha_; }
  void setAlphaEnabled(bool enabled) { alphaEnabled_ = enabled; }
  bool alphaEnabled() const { return alphaEnabled_; }

  void OnColorChange() override;
  void OnColorAdvanced() override;
  bool UsesOpacity() const override { return alphaEnabled_; }

 signals:
  void colorChanged();
  void popupOpened();

 protected:
  void DrawContent(QPainter& dc, const QRect& rect) override;
  QSize GetContentSize() const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool alphaEnabled_ = true;
  ColorRef color_ = -1;
  int alpha_ = 255;
};

// A square cut into four triangles, one per side of a border (0 top, 1 bottom, 2 left, 3 right);
// a click on a triangle opens the colour popup for that side.
class CFourFocusButton : public QWidget, public ColorPopupOwner {
  Q_OBJECT
 public:
  explicit CFourFocusButton(QWidget* parent = nullptr);
  // The previous colour; -1 (and nothing changes) for a side outside 0..3.
  ColorRef SetSideColor(int side, ColorRef color);
  ColorRef sideColor(int side) const { return side >= 0 && side < 4 ? colors_[side] : -1; }
  void setAlphaEnabled(bool enabled) { alphaEnabled_ = enabled; }
  int currentSide() const { return currentSide_; }
  int pressedSide() const { return pressedSide_; }

  void OnColorChange() override;
  void OnColorAdvanced() override;
  bool UsesOpacity() const override { return alphaEnabled_; }

 signals:
  void colorChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::array<ColorRef, 4> colors_{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  bool alphaEnabled_ = false;
  int pressedSide_ = -1;
  int currentSide_ = -1;
  FourFocusShape shape_;
};

// Places the shared popup under a control (above it when `mayFlip` and there is no room below),
// makes the control its owner and shows it.
void OpenColorPopupUnder(QWidget* control, ColorPopupOwner* owner, ColorRef color, int opacity, bool mayFlip);

}  // namespace ob
