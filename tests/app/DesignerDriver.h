#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace ob {
class CMainFrame;
class MenuPagelet;
}  // namespace ob

namespace ob::test {

// Runs the designer in this process on the offscreen platform, as a person would use it: once the
// main window is up, the script acts on it (commands by id, clicks, edits) and must end the run,
// for example with Save and Close or a close of the window.
class DesignerDriver {
 public:
  // A profile without first-start sheet or start dialog.
  DesignerDriver();

  // One run in mode 1 (stand-alone, `file` as the command line) or 2 (pagelet, on `menu`).
  // Returns the run's result; a script that does not end the run within the time limit fails the
  // test and the window is closed. The limit only stops a script that hangs: it is far above what
  // a script takes on a quiet machine, since one driven through the X server on a busy machine
  // takes ten times as long.
  int Run(int mode, MenuPagelet* menu, const std::string& file, std::function<void(CMainFrame&)> script,
          int timeLimitMs = 120000);

  // <build>/test-output, made when missing.
  static std::filesystem::path OutputDir();
  // Writes the widget's picture as <build>/test-output/<name>.png; false when it could not be saved.
  static bool Screenshot(QWidget& widget, const std::string& name);

  // The menu tree as a user sees it: the top-level items are the rows under "< Top-level Menu >".
  static int TopLevelCount(CMainFrame& frame);
  static QString TopLevelText(CMainFrame& frame, int index);
  // Renames a top-level item as a user does: selects its row with a click, F2, types, Enter.
  static void RenameTopLevel(CMainFrame& frame, int index, const QString& text);
};

}  // namespace ob::test
