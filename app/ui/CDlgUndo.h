#pragma once

#include <QFrame>

class QLabel;
class QListWidget;

namespace ob {

class CUndoManager;

// The drop-down list of the Undo and Redo buttons: rows 0..k chosen together, "Undo k+1 Actions"
// below; a click on a row undoes or redoes that many steps. It sits in the button's drop-down menu,
// which closes it on Escape or a click outside without changing the menu.
class CDlgUndo : public QFrame {
  Q_OBJECT
 public:
  explicit CDlgUndo(QWidget* parent);
  // Fills the rows for the mode and selects the first.
  void Prepare(bool undo, CUndoManager& manager);
  // Selects rows 0..row as the pointer over that row does.
  void SelectUpTo(int row);
  // Runs the chosen number of steps and closes.
  void Accept();
  int selectedRow() const { return row_; }
  QString actionLabel() const;
  QListWidget* list() const { return list_; }

 signals:
  void accepted(bool undo, int steps);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QListWidget* list_;
  QLabel* label_;
  bool undo_ = true;
  int row_ = 0;
};

}  // namespace ob
