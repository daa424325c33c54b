/*
 * Runs the real designer window under the control of a test script. Run starts two timers and then
 * enters the designer's modal loop, from which the timers fire: one hands the visible frame to the
 * script, the other ends a run that takes too long. The remaining helpers save widget pictures and
 * read or edit the menu tree through its model and simulated input.
 */
#include "tests/app/DesignerDriver.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/QtDesignerUi.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QPixmap>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ob::test {

DesignerDriver::DesignerDriver() {
  WriteProfileInt("Workspace", "FirstLoad", 0);
  WriteProfileInt("Windows\\StartUp", "ShowAtStart", 0);
}

int DesignerDriver::Run(int mode, MenuPagelet* menu, const std::string& file, std::function<void(CMainFrame&)> script,
                        int timeLimitMs) {
  bool started = false;
  // Waits for the frame's modal loop, then hands the frame to the script.
  auto* poll = new QTimer();
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    CMainFrame* frame = CMainFrame::Current();
    // The frame must be inside its modal loop before the script starts, since the script is
    // expected to end that loop. The started flag keeps the script from being run twice.
    if (!frame || !frame->isVisible() || !frame->inModalLoop() || started) return;
    started = true;
    poll->stop();
    script(*frame);
  });
  poll->start();
  auto* watchdog = new QTimer();
  watchdog->setSingleShot(true);
  QObject::connect(watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "the script did not end the designer run";
    if (CMainFrame* frame = CMainFrame::Current()) frame->EndModal(0);
  });
  watchdog->start(timeLimitMs);
  // Blocks until the designer ends. The poll callback refers to locals of this function, so both
  // timers are deleted before it returns.
  const int result = RunDesigner(mode, menu, file);
  delete poll;
  delete watchdog;
  EXPECT_TRUE(started) << "the main window never came up";
  return result;
}

std::filesystem::path DesignerDriver::OutputDir() {
  std::filesystem::path dir;
  // Goes two levels up from the test home: /build/a/home gives /build/test-output.
  if (const char* home = std::getenv("OB_TEST_HOME")) dir = std::filesystem::path(home).parent_path().parent_path() / "test-output";
  else dir = std::filesystem::temp_directory_path() / "test-output";
  std::filesystem::create_directories(dir);
  return dir;
}

bool DesignerDriver::Screenshot(QWidget& widget, const std::string& name) {
  QApplication::processEvents();
  const QPixmap picture = widget.grab();
  const std::filesystem::path path = OutputDir() / (name + ".png");
  // The name may hold a subfolder, so the parent of the finished path is created too.
  std::filesystem::create_directories(path.parent_path());
  return !picture.isNull() && picture.save(QString::fromStdString(path.string()));
}

namespace {
QModelIndex TopLevelRow(CMainFrame& frame, int index) {
  QAbstractItemModel* model = frame.menuTree()->model();
  // The model has one root row, and the top-level items are its children; an index out of range
  // gives an invalid QModelIndex.
  return model->index(index, 0, model->index(0, 0));
}
}  // namespace

int DesignerDriver::TopLevelCount(CMainFrame& frame) {
  QAbstractItemModel* model = frame.menuTree()->model();
  return model->rowCount(model->index(0, 0));
}

QString DesignerDriver::TopLevelText(CMainFrame& frame, int index) { return TopLevelRow(frame, index).data().toString(); }

void DesignerDriver::RenameTopLevel(CMainFrame& frame, int index, const QString& text) {
  CMenuTreeCtrl* tree = frame.menuTree();
  const QModelIndex row = TopLevelRow(frame, index);
  ASSERT_TRUE(row.isValid());
  tree->scrollTo(row);
  MenuNode* node = static_cast<MenuNode*>(row.internalPointer());
  // The row is clicked only when it is not already the sole selection, so that F2 acts on this
  // item alone.
  if (!(tree->selection().count() == 1 && tree->selection().IsSelected(node)))
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
  QTest::keyClick(tree, Qt::Key_F2);
  auto* editor = tree->findChild<QLineEdit*>("treeLabelEdit");
  ASSERT_NE(editor, nullptr) << "the label editor did not open";
  editor->setText(text);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

}  // namespace ob::test
