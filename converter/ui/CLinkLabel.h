#pragma once

#include "controls/ui/PlainLabel.h"

namespace ob {

// A clickable text: underlined, blue, red while the mouse is over it, with the hand cursor. A click,
// or Space while it has the focus, is delivered as clicked() with the control's id.
class CLinkLabel : public PlainLabel {
  Q_OBJECT
 public:
  CLinkLabel(int id, const QString& text, QWidget* parent = nullptr);
  int id() const { return id_; }
  bool hovered() const { return hovered_; }

 signals:
  void clicked(int id);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Paint();
  int id_;
  bool hovered_ = false;
};

}  // namespace ob
