#pragma once

#include <QDockWidget>

class QToolButton;

namespace ob {

// The caption strip of a docked bar: its title over a gradient, a small close button, and the
// active look while the focus is inside the bar.
class CaptionStrip : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionStrip(QDockWidget* bar);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool active() const { return active_; }
  void setActive(bool active);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QDockWidget* bar_;
  QToolButton* close_;
  bool active_ = false;
};

// A docking bar of the main window (Menu, Tasks, Properties): a framed body under the caption
// strip. A floating bar shows no strip of its own: its floating window has a caption.
class COBSizingControlBar : public QDockWidget {
  Q_OBJECT
 public:
  COBSizingControlBar(const QString& title, int id, QWidget* parent);
  int id() const { return id_; }
  void setBody(QWidget* body);
  QWidget* body() const { return body_; }
  // The size the bar asks for when it is docked the first time (its minimum still rules).
  void setDefaultSize(const QSize& size) { defaultSize_ = size; }
  QSize defaultSize() const { return defaultSize_; }
  CaptionStrip* caption() const { return caption_; }

 private:
  void UpdateActive();
  void UpdateCaption(bool floating);
  int id_;
  CaptionStrip* caption_;
  QWidget* body_ = nullptr;
  QSize defaultSize_;
};

}  // namespace ob
