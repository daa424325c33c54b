#pragma once

// The owner-painted static controls of the dialogs: tips, labels, links, clickable bitmaps,
// colour and image previews and the start page's tip panel.

#include "controls/ColorFunctions.h"
#include "controls/ui/PlainLabel.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace ob {

// A framed tip panel in the tooltip colours with a small symbol and a text. Single-line labels
// centre both; multi-line panels put each line of the text under the last. With `clickable` it
// reports clicks and shows the hand cursor.
class CStaticTip : public PlainLabel {
  Q_OBJECT
 public:
  explicit CStaticTip(QWidget* parent = nullptr, bool multiLine = false);
  void setClickable(bool clickable);
  bool clickable() const { return clickable_; }
  void setSingleLine(bool singleLine) { singleLine_ = singleLine; update(); }
  // The tip symbol (the default is drawn in code).
  static QPixmap TipSymbol();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool multiLine_;
  bool singleLine_ = false;
  bool clickable_ = false;
  bool pressed_ = false;
};

// A label with its own font (point size, bold, italic, underline), text and background colours,
// optionally sized to its text (the default).
class CLabelStatic : public PlainLabel {
  Q_OBJECT
 public:
  enum Style : unsigned { AutoSizeStyle = 0x1, Bold = 0x10000, Italic = 0x20000, Underline = 0x40000 };
  explicit CLabelStatic(QWidget* parent = nullptr);
  explicit CLabelStatic(const QString& text, QWidget* parent = nullptr);

  virtual bool Init();
  void AutoSize();
  bool SetFontSize(int points);
  bool SetFontStyle(unsigned add, unsigned remove);
  void SetBold(bool bold) { SetFontStyle(bold ? unsigned(Bold) : 0u, bold ? 0u : unsigned(Bold)); }
  bool SetTextColor(ColorRef color);
  bool SetBkColor(ColorRef color);
  // Sets the text and, with the auto-size style, resizes to it.
  void SetText(const QString& text);
  unsigned style() const { return style_; }
  ColorRef textColor() const { return textColor_; }
  const QFont& ownFont() const { return ownFont_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

  unsigned style_ = AutoSizeStyle;
  std::optional<ColorRef> background_;
  ColorRef textColor_;
  QFont ownFont_;
  bool initialised_ = false;
};

// A label that acts as a link: underlined, pure blue under the mouse and dark blue elsewhere.
class CLinkLabelStatic : public CLabelStatic {
  Q_OBJECT
 public:
  explicit CLinkLabelStatic(const QString& text = {}, QWidget* parent = nullptr);
  bool Init() override;
  virtual void SetHot(bool hot);
  bool hot() const { return hot_; }
  void setHandCursor(const QCursor& cursor) { cursor_ = cursor; }

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool hot_ = false;
  std::optional<QCursor> cursor_;
};

// An underlined static that shows a hand cursor under the mouse and reports clicks.
class CHyperlinkStatic : public PlainLabel {
  Q_OBJECT
 public:
  explicit CHyperlinkStatic(const QString& text = {}, QWidget* parent = nullptr);
  bool hot() const { return hot_; }

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool hot_ = false;
};

// A bitmap on a small raised button face that acts as a button; it looks pressed while the mouse
// is held over it and reports a click when the button is released over it.
class CClickStatic : public QWidget {
  Q_OBJECT
 public:
  explicit CClickStatic(QWidget* parent = nullptr);
  void setBitmap(const QPixmap& bitmap, ColorRef keyColor = MakeColorRef(255, 0, 255));
  bool pressed() const { return pressed_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPixmap bitmap_;
  ColorRef key_ = MakeColorRef(255, 0, 255);
  bool pressed_ = false;
};

// A bitmap centred on the button face colour, magenta left out.
class CStaticBitmap : public QWidget {
  Q_OBJECT
 public:
  explicit CStaticBitmap(QWidget* parent = nullptr);
  void setBitmap(const QPixmap& bitmap) { bitmap_ = bitmap; update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap bitmap_;
};

// A colour with an opacity over a checkerboard of 6-pixel cells; colour -1 shows the board only.
class CColorPreviewStatic : public QWidget {
  Q_OBJECT
 public:
  explicit CColorPreviewStatic(QWidget* parent = nullptr);
  void SetColor(ColorRef color, int opacity = 255);
  ColorRef color() const { return color_; }
  int opacity() const { return opacity_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ColorRef color_ = -1;
  int opacity_ = 255;
};

// An image fitted into a white area with an etched frame (never enlarged), centred.
class CImagePreviewStatic : public QFrame {
  Q_OBJECT
 public:
  explicit CImagePreviewStatic(QWidget* parent = nullptr);
  void SetImage(const QImage& image) { image_ = image; update(); }
  const QImage& image() const { return image_; }
  // Where the image goes in the current size.
  QRect ImageRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

// The start page's tip panel: an icon, the title "Did you know..." over a separator line and the
// current line of its list.
class CStartInfoStatic : public QWidget {
  Q_OBJECT
 public:
  explicit CStartInfoStatic(QWidget* parent = nullptr);
  void AddLine(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }
  // Any index is taken; it is brought into the list when drawn.
  void SetCurrentLine(int index) { current_ = index; update(); }
  int currentLine() const { return current_; }
  // The line shown: the current index clamped into the list; -1 without lines.
  int ShownLine() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::string> lines_;
  int current_ = 0;
  int separatorThickness_ = 1, separatorTop_ = 26, margin_ = 25;
  ColorRef separatorColor_ = 0x848284, background_ = 0xFFFFFF;
};

}  // namespace ob
