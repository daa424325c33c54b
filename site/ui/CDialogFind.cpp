/*
 * Shows a find dialog and reports what to look for, without searching itself. The constructor
 * builds the widgets and wires them: the edit field switches the Find Next button, and that button
 * leads to OnFindNext, which emits the find signal with text, direction and case. OnFindNext does
 * not close the dialog, so a search can be repeated.
 */
#include "site/ui/CDialogFind.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/PlainLabel.h"
#include "resources/OrbaluneStringIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ob {

CDialogFind::CDialogFind(QWidget* parent) : QDialog(parent) {
  setObjectName("find");
  setWindowTitle(tr("Find"));
  // Closing destroys the dialog, so it must be made with new, and a pointer held elsewhere dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  edit_ = new QLineEdit;
  edit_->setObjectName("findWhat");
  matchCase_ = new QCheckBox(tr("Match case"));
  matchCase_->setObjectName("matchCase");
  up_ = new QRadioButton(tr("Up"));
  up_->setObjectName("up");
  down_ = new QRadioButton(tr("Down"));
  down_->setObjectName("down");
  down_->setChecked(true);
  next_ = new QPushButton(tr("Find Next"));
  next_->setObjectName("findNext");
  next_->setDefault(true);
  // The field starts empty; the textChanged handler enables the button with the first character.
  next_->setEnabled(false);
  auto* cancel = new QPushButton(tr("Cancel"));
  cancel->setObjectName("cancel");
  auto* what = new QHBoxLayout;
  what->addWidget(new PlainLabel(tr("Find what:")));
  what->addWidget(edit_, 1);
  auto* direction = new QGroupBox(tr("Direction"));
  auto* dirLayout = new QHBoxLayout(direction);
  // Sharing the group box as parent makes the two radio buttons exclude each other.
  dirLayout->addWidget(up_);
  dirLayout->addWidget(down_);
  auto* options = new QHBoxLayout;
  options->addWidget(matchCase_);
  options->addWidget(direction);
  auto* left = new QVBoxLayout;
  left->addLayout(what);
  left->addLayout(options);
  auto* right = new QVBoxLayout;
  right->addWidget(next_);
  right->addWidget(cancel);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) { next_->setEnabled(!t.isEmpty()); });
  connect(next_, &QPushButton::clicked, this, &CDialogFind::OnFindNext);
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void CDialogFind::OnFindNext() {
  // Covers calls that do not come from the button, which is disabled for empty text.
  if (edit_->text().isEmpty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kFindTextEmpty);
    return;
  }
  emit find(edit_->text(), up_->isChecked(), matchCase_->isChecked());
}

}  // namespace ob
