#pragma once

#include <QToolBar>

#include <string>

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

  // Makes the bar customisable with its layout kept under the profile section and value: the
  // buttons as they are now form the first layout, less the commands hidden by default; that layout
  // is stored as "<value>-org" and the user's stored layout, when there is one, is applied.
  void SetCustomizeKey(const std::string& section, const std::string& value, const QList<int>& hiddenByDefault);
  // The command ids on the bar, 0 for a separator.
  QList<int> Layout() const;
  bool ApplyLayout(const QList<int>& ids);
  void SaveLayout() const;
  // Back to the first layout.
  void ResetLayout();
  // The dialog that chooses which of the first buttons the bar shows.
  void Customize();
  // Every button the bar may show, in the first order.
  const QList<QAction*>& firstButtons() const { return firstButtons_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QAction* ActionOf(int id) const;
  QList<QAction*> firstButtons_;
  std::string section_;
  std::string value_;
};

}  // namespace ob
