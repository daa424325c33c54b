/*
 * Splits a font entry into faces, lets the user add, remove and reorder them, and joins them again
 * on OK. The list of installed families is only a source and is not altered by adding; the chosen
 * list holds the working state, and its row order becomes the order of faces in the entry. The
 * public entry field keeps its starting value until accept() succeeds, so a cancelled dialog
 * leaves it as it was.
 */
#include "library/ui/CDlgChooseFonts.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/PlainLabel.h"
#include "library/FontList.h"
#include "library/ui/CFontPreviewListBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {
namespace {
constexpr unsigned kAlreadyChosen = 50005, kNoneChosen = 50006;
}  // namespace

CDlgChooseFonts::CDlgChooseFonts(const std::string& text, QWidget* parent)
    : QDialog(parent), entry(text), available_(new CFontPreviewListBox(this)), chosen_(new CFontPreviewListBox(this)) {
  setObjectName("CDlgChooseFonts");
  setWindowTitle(tr("Choose Fonts"));
  available_->setObjectName("available");
  // Only this list is sorted. Sorting the chosen one would destroy the order that Move sets.
  available_->setSortingEnabled(true);
  chosen_->setObjectName("chosen");
  add_ = new QPushButton(tr(">>"), this);
  add_->setObjectName("add");
  remove_ = new QPushButton(tr("<<"), this);
  remove_->setObjectName("remove");
  up_ = new QPushButton(tr("&Up"), this);
  up_->setObjectName("up");
  down_ = new QPushButton(tr("&Down"), this);
  down_->setObjectName("down");
  auto* availableLabel = new PlainLabel(tr("&Available fonts:"), this);
  // The buddy link makes the letter marked in the label move the focus to the list.
  availableLabel->setBuddy(available_);
  auto* chosenLabel = new PlainLabel(tr("&Chosen fonts:"), this);
  chosenLabel->setBuddy(chosen_);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch(1);
  auto* side = new QVBoxLayout;
  side->addStretch(1);
  side->addWidget(up_);
  side->addWidget(down_);
  side->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(availableLabel, 0, 0);
  grid->addWidget(chosenLabel, 0, 2);
  grid->addWidget(available_, 1, 0);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(chosen_, 1, 2);
  grid->addLayout(side, 1, 3);
  grid->addWidget(buttons, 2, 0, 1, 4);
  // The lists take the width: each face is shown whole in its own face (wider ones scroll).
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  resize(640, 400);

  available_->FillFontFamilies();
  // Faces that are not installed stay: the entry is a list for browsers, not for this computer.
  for (const std::string& face : SplitFontEntry(entry)) chosen_->addItem(QString::fromStdString(face));
  // Starts with a current row so that the buttons have a face to work on; an empty entry leaves
  // none.
  if (chosen_->count() > 0) chosen_->setCurrentRow(0);

  connect(add_, &QPushButton::clicked, this, &CDlgChooseFonts::Add);
  connect(available_, &QListWidget::itemDoubleClicked, this, &CDlgChooseFonts::Add);
  connect(remove_, &QPushButton::clicked, this, &CDlgChooseFonts::Remove);
  connect(chosen_, &QListWidget::itemDoubleClicked, this, &CDlgChooseFonts::Remove);
  connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { Move(1); });
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgChooseFonts::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgChooseFonts::reject);
}

// Serves both the button and a double click. The current item of a list can be unselected, so both
// conditions are tested before its text is used.
void CDlgChooseFonts::Add() {
  QListWidgetItem* item = available_->currentItem();
  if (!item || !item->isSelected()) return;
  // A face may appear once in an entry. FindFace gives a row from 0 up when it is already there.
  if (chosen_->FindFace(item->text()) >= 0) {
    MessageBoxResource(MB_OK | MB_ICONINFORMATION, kAlreadyChosen);
    return;
  }
  chosen_->addItem(item->text());
  // The new face becomes current, so Up and Down can place it at once.
  chosen_->setCurrentRow(chosen_->count() - 1);
}

void CDlgChooseFonts::Remove() {
  const int row = chosen_->currentRow();
  if (row < 0 || !chosen_->currentItem()->isSelected()) {
    QApplication::beep();
    return;
  }
  // The count is taken before the removal, so SelectionAfterRemove gets the old numbers: removing
  // row 2 of three faces passes 2 and 3, although two faces are left by then.
  const int count = chosen_->count();
  // takeItem hands ownership to the caller, so the item must be deleted here.
  delete chosen_->takeItem(row);
  const int next = SelectionAfterRemove(row, count);
  if (next >= 0) chosen_->setCurrentRow(next);
}

// A step of -1 moves the face up and 1 moves it down. The row needs its own test besides the
// target: with no current row, -1 + 1 gives 0, which looks like a valid place.
void CDlgChooseFonts::Move(int step) {
  const int row = chosen_->currentRow();
  const int to = row + step;
  if (row < 0 || !chosen_->currentItem()->isSelected() || to < 0 || to >= chosen_->count()) {
    QApplication::beep();
    return;
  }
  // The same item is taken out and put back, so nothing is deleted. The target needs no correction
  // for the gap: moving row 1 of three down leaves two items, and inserting at 2 puts it last.
  QListWidgetItem* item = chosen_->takeItem(row);
  chosen_->insertItem(to, item);
  chosen_->setCurrentRow(to);
}

void CDlgChooseFonts::accept() {
  // An entry needs at least one face, so the dialog stays open while the list is empty.
  if (chosen_->count() == 0) {
    MessageBoxResource(MB_OK | MB_ICONINFORMATION, kNoneChosen);
    return;
  }
  std::vector<std::string> faces;
  for (const QString& face : chosen_->faces()) faces.push_back(face.toStdString());
  entry = JoinFontEntry(faces);
  QDialog::accept();
}

}  // namespace ob
