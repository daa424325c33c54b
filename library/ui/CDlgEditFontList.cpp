/*
 * Edits the font list on a copy held by the list widget, where each row is one entry of one or
 * more faces. Adding and editing run the font chooser on a single entry, and its result goes into
 * a row. Nothing reaches the FontList until accept() writes all rows and the check box back, so
 * Cancel needs no undo. DesignerFontList reads the shared list from GetFontList() for its callers
 * and opens this dialog on that same list.
 */
#include "library/ui/CDlgEditFontList.h"

#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "library/FontList.h"
#include "library/ui/CDlgChooseFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {

// The list is held by reference and written in accept(), so it must outlive the dialog.
CDlgEditFontList::CDlgEditFontList(FontList& fontList, QWidget* parent)
    : QDialog(parent), fontList_(fontList), list_(new QListWidget(this)) {
  setObjectName("CDlgEditFontList");
  setWindowTitle(tr("Edit Font List"));
  SetWindowHelpId(this, 4088);
  // Add and Edit start the chooser through this function and look only at its return code and the
  // dialog's entry. A replacement can therefore fill in entry and return Accepted without showing
  // a window.
  runChooseFonts = [](CDlgChooseFonts& dialog) { return dialog.exec(); };
  list_->setObjectName("fontList");
  // An entry is shown whole: a long one scrolls rather than losing its last faces.
  list_->setTextElideMode(Qt::ElideNone);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* label = new PlainLabel(tr("&Font list:"), this);
  label->setBuddy(list_);
  add_ = new QPushButton(tr("&Add"), this);
  add_->setObjectName("add");
  remove_ = new QPushButton(tr("&Remove"), this);
  remove_->setObjectName("remove");
  edit_ = new QPushButton(tr("&Edit"), this);
  edit_->setObjectName("edit");
  up_ = new QPushButton(tr("&Up"), this);
  up_->setObjectName("up");
  down_ = new QPushButton(tr("&Down"), this);
  down_->setObjectName("down");
  hideOthers_ = new QCheckBox(tr("&Hide fonts not in the above list"), this);
  hideOthers_->setObjectName("hideOthers");
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {add_, remove_, edit_, up_, down_}) side->addWidget(b);
  side->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(list_, 1, 0);
  grid->addLayout(side, 1, 1);
  grid->addWidget(hideOthers_, 2, 0, 1, 2);
  grid->addWidget(buttons, 3, 0, 1, 2);
  resize(440, 320);

  // Rows are added in stored order, and accept() reads them back in row order, so a position in
  // the widget is the position in the saved list.
  for (const std::string& entry : fontList_.entries) list_->addItem(QString::fromStdString(entry));
  if (list_->count() > 0) list_->setCurrentRow(0);
  hideOthers_->setChecked(fontList_.showListedOnly != 0);

  connect(add_, &QPushButton::clicked, this, &CDlgEditFontList::Add);
  connect(edit_, &QPushButton::clicked, this, &CDlgEditFontList::Edit);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CDlgEditFontList::Edit);
  connect(remove_, &QPushButton::clicked, this, &CDlgEditFontList::Remove);
  connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { Move(1); });
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgEditFontList::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgEditFontList::reject);
}

// Starts the chooser with an empty entry. The chooser run by default refuses OK without a face, so
// a cancelled or empty choice adds no row.
void CDlgEditFontList::Add() {
  CDlgChooseFonts dialog({}, this);
  if (runChooseFonts(dialog) != QDialog::Accepted) return;
  list_->addItem(QString::fromStdString(dialog.entry));
  list_->setCurrentRow(list_->count() - 1);
}

void CDlgEditFontList::Edit() {
  const int row = list_->currentRow();
  // A row can be current without being selected, for instance after the user has deselected it.
  // Edit, Remove and Move treat that as nothing chosen and beep.
  if (row < 0 || !list_->currentItem()->isSelected()) {
    QApplication::beep();
    return;
  }
  // The chooser works on its own copy of the row's text, so cancelling leaves the row as it was.
  // After OK the new text replaces the old one in the same row, and the order is kept.
  CDlgChooseFonts dialog(list_->item(row)->text().toStdString(), this);
  if (runChooseFonts(dialog) != QDialog::Accepted) return;
  list_->item(row)->setText(QString::fromStdString(dialog.entry));
}

void CDlgEditFontList::Remove() {
  const int row = list_->currentRow();
  if (row < 0 || !list_->currentItem()->isSelected()) {
    QApplication::beep();
    return;
  }
  // SelectionAfterRemove is given the row and the count from before the removal, so the count has
  // to be read first. A negative answer means there is no row to select.
  const int count = list_->count();
  delete list_->takeItem(row);
  const int next = SelectionAfterRemove(row, count);
  if (next >= 0) list_->setCurrentRow(next);
}

// Moves one row by step and keeps it current, so repeated clicks carry the same entry along. At
// the edges nothing moves: row 0 with step -1 gives -1, and the last row with step 1 gives
// count().
void CDlgEditFontList::Move(int step) {
  const int row = list_->currentRow();
  const int to = row + step;
  if (row < 0 || !list_->currentItem()->isSelected() || to < 0 || to >= list_->count()) {
    QApplication::beep();
    return;
  }
  QListWidgetItem* item = list_->takeItem(row);
  list_->insertItem(to, item);
  list_->setCurrentRow(to);
}

// Rebuilds the stored entries from nothing, which covers added, changed, removed and moved rows in
// one pass. If all rows were removed, an empty list is stored.
void CDlgEditFontList::accept() {
  fontList_.entries.clear();
  for (int i = 0; i < list_->count(); ++i) fontList_.entries.push_back(list_->item(i)->text().toStdString());
  fontList_.showListedOnly = hideOthers_->isChecked() ? 1 : 0;
  QDialog::accept();
}

// The list is fetched anew at each call and returned as a copy, so a caller sees a change made in
// the dialog only when it asks again.
std::vector<std::string> DesignerFontList::Entries() const { return GetFontList().entries; }
bool DesignerFontList::ShowListedOnly() const { return GetFontList().showListedOnly != 0; }
// True only after OK, when the shared list has already been rewritten. The caller can use it to
// decide whether to read the entries again.
bool DesignerFontList::EditFontList() {
  CDlgEditFontList dialog(GetFontList(), owner_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace ob
