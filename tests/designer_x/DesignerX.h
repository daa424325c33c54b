#pragma once

#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <ostream>
#include <string>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class QWidget;

namespace ob {
class CMainFrame;
class CMenuTreeCtrl;
class COBSlidingPanel;
class COBSettingsPage;
class MenuNode;
}  // namespace ob

// The real designer under an X server of its own, driven by the pointer and the keyboard through
// the window system: what the person at the machine sees and does.
namespace ob::test::designer {

namespace x = ob::test::x;

// How one run of the designer starts.
struct Start {
  int layout = 1;               // Options > Workspace > Layout
  QSize size{1024, 768};        // the main window's size (its saved placement); empty: none saved
  std::string file;             // the command line: a menu file to open
  bool startDialog = false;     // the start dialog shows at start
  bool firstStart = false;      // the first start's options sheet shows before the main window
};

// Runs the designer once (stand-alone); `script` gets the main window once it is shown and has the
// focus, and must end the run (a close, Exit). Returns the run's result.
int RunOnce(const Start& start, const std::function<void(CMainFrame&)>& script);

// A copy of a fixture menu in a fresh folder, so a run may save it.
std::string FreshMenuFile(const std::string& fixture, const std::string& folder);

// Picture of the window as <test output>/designer/<name>.png.
void Shot(QWidget& window, const std::string& name);

// The menu's nodes as the tree shows them.
MenuNode* TopLevel(CMainFrame& frame, int index);
QRect RowRect(CMainFrame& frame, const MenuNode* node);
// The colour the row is painted with, a little in from its right end (away from its text).
QColor RowColour(CMainFrame& frame, const MenuNode* node);
// Clicks a row of the menu tree on its text (with modifiers held: "ctrl", "shift").
bool ClickRow(CMainFrame& frame, const MenuNode* node, const QString& modifiers = {});

// A task item of the task panel by its caption, clicked where it is drawn.
bool ClickTask(CMainFrame& frame, const QString& group, const QString& item);
// The caption of the page the Properties bar shows ("" for none).
QString ShownPage(CMainFrame& frame);
COBSettingsPage* CurrentPage();

// Ends the run through the close box; a question whether to save is answered with No.
void CloseDiscarding(CMainFrame& frame);

// The preview shows its page (generated from the menu as it is now) completely.
bool WaitPreview(CMainFrame& frame);

}  // namespace ob::test::designer
