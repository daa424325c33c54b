#include "tests/app/DesignerDriver.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/QtDesignerUi.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QPixmap>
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
    if (!frame || !frame->isVisible() || started) return;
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
  const int result = RunDesigner(mode, menu, file);
  delete poll;
  delete watchdog;
  EXPECT_TRUE(started) << "the main window never came up";
  return result;
}

std::filesystem::path DesignerDriver::OutputDir() {
  std::filesystem::path dir;
  if (const char* home = std::getenv("OB_TEST_HOME")) dir = std::filesystem::path(home).parent_path().parent_path() / "test-output";
  else dir = std::filesystem::temp_directory_path() / "test-output";
  std::filesystem::create_directories(dir);
  return dir;
}

bool DesignerDriver::Screenshot(QWidget& widget, const std::string& name) {
  QApplication::processEvents();
  const QPixmap picture = widget.grab();
  return !picture.isNull() && picture.save(QString::fromStdString((OutputDir() / (name + ".png")).string()));
}

}  // namespace ob::test
