#pragma once

#include "controls/BalloonLayout.h"

#include <QWidget>

#include <string>

namespace ob {

// The single speech bubble that explains a control: a rounded box with a tail pointing at a screen
// point, an information icon, a bold title, the text and optionally a "Tell me more..." link to a
// help page. It never takes the focus; any key, any click (the link's too) or leaving the program
// hides it.
class CBalloonTip : public QWidget {
  Q_OBJECT
 public:
  // Lays the tip out and shows it with its tail at the screen point. An empty title stands for the
  // program's title, an empty help topic for no link. 1 when shown, 0 when it cannot be.
  int Show(const std::string& body, int x, int y, const std::string& title = {}, const std::string& helpTopic = {});

  const BalloonGeometry& geometryInfo() const { return geometry_; }
  const std::string& title() const { return title_; }
  const std::string& helpTopic() const { return helpTopic_; }
  bool linkHot() const { return linkHot_; }
  QRect LinkRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  friend CBalloonTip* GetBalloonTip();
  CBalloonTip();
  QFont TitleFont() const;

  BalloonGeometry geometry_;
  std::string title_, body_, helpTopic_;
  QString linkText_;
  bool linkHot_ = false;
};

// The tip of the process, made on first use.
CBalloonTip* GetBalloonTip();
// Shows the tip with the title and body of those string ids (title 0: the program's title).
int ShowBalloonTip(unsigned titleId, CBalloonTip* tip, int x, int y, unsigned bodyId, const std::string& helpTopic = {});

// The program's title for captions: string 57344 when the table has it, else the application's
// display name.
std::string ApplicationTitle();

}  // namespace ob
