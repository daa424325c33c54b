#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// What the window tests share: waiting on the event loop, and pictures of windows under the build's
// test output.
namespace ob::test {

// Lets the event loop run until the condition holds; false when it still fails after timeoutMs. The
// default is long because pages load in a browser that may be slow on a busy machine; a wait that
// passes returns at once.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}

// <test output>/<area>, made on first use.
inline std::filesystem::path TestOutputDir(const std::string& area) {
  const char* base = std::getenv("OB_TEST_OUTPUT");
  std::filesystem::path dir = std::filesystem::path(base ? base : "test-output") / area;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

// A picture of the window, after pending paints, as <test output>/<area>/<name>.png; false when it
// could not be written.
inline bool SaveScreenshot(QWidget& window, const std::string& area, const std::string& name) {
  QApplication::processEvents();
  const QPixmap picture = window.grab();
  return !picture.isNull() && picture.save(QString::fromStdString((TestOutputDir(area) / (name + ".png")).string()));
}

}  // namespace ob::test
