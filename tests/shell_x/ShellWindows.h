#pragma once

#include "app/ui/CMainFrame.h"
#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// What the shell's window tests share: choosing commands from the menu bar and working modal
// windows with input through the X server.
namespace ob::test {

// The next message box whose text holds `part`: its text is kept in `text` and it is closed with
// Return.
inline void WhenMessage(const QString& part, QString* text) {
  x::OnModal(
      [part](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        return box && box->text().contains(part);
      },
      [text](QWidget& w) {
        if (text) *text = static_cast<QMessageBox&>(w).text();
        x::Keys("Return");
      },
      60000);
}

// The item of a menu of the menu bar that runs the command (its data is the command's number), and
// the menu's title.
inline QAction* CommandItem(CMainFrame& frame, int id, QAction** title = nullptr) {
  for (QAction* top : frame.menuBar()->actions()) {
    if (!top->menu()) continue;
    for (QAction* item : top->menu()->actions()) {
      if (item->data().toInt() != id || item->menu()) continue;
      if (title) *title = top;
      return item;
    }
  }
  return nullptr;
}

// Opens the menu that holds the command with a click on its title; the command's item.
inline QAction* OpenMenuOf(CMainFrame& frame, int id) {
  QAction* title = nullptr;
  QAction* item = CommandItem(frame, id, &title);
  if (!item) return nullptr;
  QMenuBar* bar = frame.menuBar();
  if (!x::Click(*bar, bar->actionGeometry(title).center())) return nullptr;
  return WaitFor([title] { return title->menu()->isVisible(); }, 10000) ? item : nullptr;
}

// Chooses the command from the menu bar as a person does: a click on the menu's title, then on the
// item. A command that opens a modal window returns when that window has closed.
inline bool ChooseCommand(CMainFrame& frame, int id) {
  QAction* title = nullptr;
  QAction* item = CommandItem(frame, id, &title);
  if (!item || !OpenMenuOf(frame, id)) return false;
  QMenu* menu = title->menu();
  return x::Click(*menu, menu->actionGeometry(item).center());
}

}  // namespace ob::test
