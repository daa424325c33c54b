#pragma once

#include <QToolBar>

class QMenu;
class QToolButton;

namespace ob {

// The designer's toolbars: a gradient background, rounded hot and pressed buttons, buttons with a
// text label beside the icon and buttons that open a menu.
class CCustomToolBar : public QToolBar {
  Q_OBJECT
 public:
  CCustomToolBar(const QString& title, QWidget* parent);
  // Shows the command's text beside its icon; false when the command is not on the bar.
  bool ShowButtonText(QAction* action, const QString& text = {});
  // The arrow beside the button opens the menu (split), or the whole button does.
  bool SetDropDownMenu(QAction* action, QMenu* menu, bool wholeButton = false);
  QToolButton* ButtonOf(QAction* action) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ob
