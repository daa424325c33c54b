/*
 * Keeps a list of undo or redo steps in which the first row up to the current one are selected
 * together, and reports the choice as a step count. Prepare sets the mode and refills the list, so
 * it has to run before each showing; mouse and key events then move the choice through SelectUpTo,
 * and Accept emits the signal whose receiver does the actual undoing.
 */
#include "app/ui/CDlgUndo.h"

#include "app/CUndoManager.h"
#include "controls/ui/PlainLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ob {

CDlgUndo::CDlgUndo(QWidget* parent) : QFrame(parent) {
  setObjectName("undoDropDown");
  setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->setMouseTracking(true);
  list_->viewport()->installEventFilter(this);
  list_->setMinimumWidth(180);
  label_ = new PlainLabel(this);
  label_->setAlignment(Qt::AlignCenter);
  layout->addWidget(list_);
  layout->addWidget(label_);
}

void CDlgUndo::Prepare(bool undo, CUndoManager& manager) {
  undo_ = undo;
  list_->clear();
  for (const std::string& row : UndoListRows(manager, undo)) list_->addItem(QString::fromStdString(row));
  const int rows = list_->count();
  const int rowHeight = rows ? list_->sizeHintForRow(0) : 16;
  list_->setFixedHeight(std::min(rows, 8) * rowHeight + 2 * list_->frameWidth());
  SelectUpTo(0);
  adjustSize();
}

void CDlgUndo::SelectUpTo(int row) {
  // In an empty list count() - 1 is -1; the outer max brings the row back to 0.
  row_ = std::max(0, std::min(row, list_->count() - 1));
  for (int i = 0; i < list_->count(); ++i) list_->item(i)->setSelected(i <= row_);
  label_->setText(actionLabel());
}

QString CDlgUndo::actionLabel() const { return QString::fromStdString(UndoListActionLabel(undo_, row_)); }

void CDlgUndo::Accept() {
  // Rows count from 0, so row 2 asks for 3 steps.
  if (list_->count() > 0) emit accepted(undo_, row_ + 1);
}

bool CDlgUndo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport()) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Below the last row there is no item and row() gives -1: the choice stays.
      const int row = list_->row(list_->itemAt(mouse->position().toPoint()));
      if (row >= 0) SelectUpTo(row);
      // Swallowed, or MultiSelection would toggle the single row under the mouse.
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      Accept();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void CDlgUndo::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down: SelectUpTo(row_ + 1); return;
    case Qt::Key_Up: SelectUpTo(row_ - 1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Accept(); return;
    default: QFrame::keyPressEvent(event);
  }
}

}  // namespace ob
