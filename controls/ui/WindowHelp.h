#pragma once

#include <QObject>

#include <string>

class QWidget;

namespace ob {

// The help of a window. A dialog or settings page names its page of the help table by its window
// number, or names a help page of its own; F1 opens the page of the window that has the focus.
void SetWindowHelpId(QWidget* window, int windowId);
void SetWindowHelpPage(QWidget* window, const std::string& page);

// The help page for F1 while `focus` has the focus (the active window when null): the page that the
// first window up from it names; a dialog that names none, or no such window, gives the table's
// page for 0.
std::string WindowHelpPage(const QWidget* focus);

// Opens the help page of the window with the focus; nothing while a mouse button is held.
void ShowFocusHelp();

// While it lives, F1 in any window of the program opens the help of the window with the focus:
// windows shown before the main window (the first-start options) as well as those after it.
class WindowHelpKey : public QObject {
 public:
  WindowHelpKey();
  ~WindowHelpKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ob
