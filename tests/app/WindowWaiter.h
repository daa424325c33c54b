#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/support/qt/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ob::test {

// Acts on the first visible window of type T once it shows: a modal dialog blocks the command that
// opened it, so the test's user has to be waiting for it beforehand.
template <typename T>
void WhenShown(std::function<void(T&)> act, int timeoutMs = 10000) {
  auto* timer = new QTimer();
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, act, clock, timeoutMs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<T*>(w); window && window->isVisible()) {
        timer->stop();
        timer->deleteLater();
        // Laid out and on the screen before the user clicks into it.
        (void)QTest::qWaitForWindowExposed(window);
        QApplication::processEvents();
        act(*window);
        return;
      }
    }
    if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the window never showed";
    }
  });
  timer->start(10);
}

}  // namespace ob::test
