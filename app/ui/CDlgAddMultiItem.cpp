/*
 * Asks for a number of sub items and a popup direction. The constructor sets the controls from the
 * caller's values, and accept() copies them back into the members that the caller reads through
 * count() and display(). After Cancel those members still hold their starting values, so the
 * caller must check the dialog's result first.
 */
#include "app/ui/CDlgAddMultiItem.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace ob {

CDlgAddMultiItem::CDlgAddMultiItem(QWidget* parent, int display, bool tabMenu) : QDialog(parent), display_(display) {
  setObjectName("CDlgAddMultiItem");
  setWindowTitle(tr("Append Sub Item"));
  SetWindowHelpId(this, 353);
  // A tab menu overrides the direction passed in; with the vertical button disabled below, it
  // stays horizontal.
  if (tabMenu) display_ = 0;
  auto* grid = new QGridLayout;
  auto* countLabel = new PlainLabel(tr("&Sub item number:"), this);
  spin_ = new QSpinBox(this);
  spin_->setObjectName("count1490");
  // The box refuses anything outside 1..200 as it is typed.
  spin_->setRange(1, 200);
  spin_->setValue(1);
  countLabel->setBuddy(spin_);
  grid->addWidget(countLabel, 0, 0);
  grid->addWidget(spin_, 0, 1);
  grid->addWidget(new PlainLabel(tr("Display Direction:"), this), 1, 0, 1, 2);
  horizontal_ = new QRadioButton(tr("Horizontally"), this);
  horizontal_->setObjectName("horizontal1542");
  vertical_ = new QRadioButton(tr("Vertically"), this);
  vertical_->setObjectName("vertical1544");
  vertical_->setEnabled(!tabMenu);
  (display_ == 1 ? vertical_ : horizontal_)->setChecked(true);
  grid->addWidget(horizontal_, 2, 0);
  grid->addWidget(vertical_, 2, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgAddMultiItem::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  // The count takes the focus, its text selected, once the dialog is up.
  QTimer::singleShot(100, this, [this] {
    // The dialog is the timer's context object, so this does not run if the dialog is destroyed
    // within the delay.
    spin_->setFocus();
    spin_->selectAll();
  });
}

void CDlgAddMultiItem::accept() {
  display_ = horizontal_->isChecked() ? 0 : 1;
  // Makes the box take in text still being edited before its value is read.
  spin_->interpretText();
  count_ = spin_->value();
  QDialog::accept();
}

}  // namespace ob
