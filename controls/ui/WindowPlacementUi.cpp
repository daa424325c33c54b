#include "controls/ui/WindowPlacementUi.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace ob {

namespace {

WindowRect ToWindowRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QRect NormalRect(const QWidget* window) {
  // Only a maximised or minimised top-level window has a normal geometry apart from its current one.
  const QRect normal = window->normalGeometry();
  if ((window->isMaximized() || window->isMinimized()) && normal.isValid()) return normal;
  // A window not shown nor placed yet stands where it will open: a dialog centred over its owner.
  if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved) && window->parentWidget()) {
    QRect centred(QPoint(0, 0), window->size());
    centred.moveCenter(window->parentWidget()->window()->geometry().center());
    return centred;
  }
  return window->geometry();
}

bool HasMaximizeBox(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  if (flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowMaximizeButtonHint)) {
    return flags.testFlag(Qt::WindowMaximizeButtonHint);
  }
  // Plain main windows have one, dialogs and tool windows do not.
  return window->windowType() == Qt::Window;
}

}  // namespace

bool SaveWindowPlacement(QWidget* window, std::string_view name) {
  if (!window) return false;
  WindowPlacement placement;
  placement.showCmd = window->isMaximized() ? SW_SHOWMAXIMIZED
                      : window->isMinimized() ? SW_SHOWMINIMIZED
                                              : SW_SHOWNORMAL;
  placement.normal = ToWindowRect(NormalRect(window));
  return SaveWindowPlacement(placement, name);
}

void RestoreWindowPlacement(const WindowRect* defaultRect, QWidget* window, std::string_view name) {
  if (!window) return;
  const WindowRect fallback = defaultRect ? *defaultRect : ToWindowRect(NormalRect(window));
  const WindowPlacement placement = ReadWindowPlacement(name, fallback, HasMaximizeBox(window));
  // The screen the stored rectangle was on when it is still there (its centre, computed without
  // overflow), else the primary one; a window is never brought back where nobody can see it.
  const WindowRect& stored = placement.normal;
  const QPoint centre(static_cast<int>((static_cast<long long>(stored.left) + stored.right) / 2),
                      static_cast<int>((static_cast<long long>(stored.top) + stored.bottom) / 2));
  const QScreen* screen = QGuiApplication::screenAt(centre);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const WindowRect r = screen ? FitRectToScreen(stored, fallback, ToWindowRect(screen->availableGeometry())) : fallback;
  if (r.width() > 0 && r.height() > 0) window->setGeometry(r.left, r.top, r.width(), r.height());
  Qt::WindowStates state = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (placement.showCmd == SW_SHOWMAXIMIZED) state |= Qt::WindowMaximized;
  window->setWindowState(state);
}

void ClampRectToScreen(WindowRect& rect) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize size = screen->geometry().size();
  ClampRectToScreen(rect, size.width(), size.height());
}

}  // namespace ob
