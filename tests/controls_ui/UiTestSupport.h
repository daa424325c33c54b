#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

#include "tests/support/qt/WindowTestSupport.h"

namespace ob::test {

// Lets posted events and zero timers run.
inline void Settle(int rounds = 3) {
  for (int i = 0; i < rounds; ++i) QApplication::processEvents();
}

// <build>/test-output/controls, made on first use.
inline std::filesystem::path ControlsOutputDir() { return TestOutputDir("controls"); }

// A top-level window holding the control, shown so that it gets real geometry and events.
inline void ShowTop(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  (void)QTest::qWaitForWindowExposed(&w);
}

}  // namespace ob::test
