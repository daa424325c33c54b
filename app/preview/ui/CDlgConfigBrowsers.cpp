/*
 * Shows two lists of browsers and lets the user change the second one. The rows are copied from
 * the browser list once, at construction; after that each handler changes the browser list first
 * and touches the widget only when that succeeded, which keeps the two in step. Changes apply at
 * once, so closing the dialog takes nothing back. Delete and Edit find their entry by the row's
 * text, not by its number.
 */
#include "app/preview/ui/CDlgConfigBrowsers.h"

#include "app/preview/CBrowserList.h"
#include "app/preview/ui/CDlgAddBrowser.h"
#include "controls/ui/WindowHelp.h"
#include "platform/StringTable.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {

namespace {
constexpr unsigned kCaption = 701002;
}

CDlgConfigBrowsers::CDlgConfigBrowsers(CBrowserList& list, QWidget* parent) : QDialog(parent), list_(list) {
  setObjectName("configBrowsersDialog");
  setWindowTitle(QString::fromStdString(LoadString(kCaption)));
  SetWindowHelpId(this, 4084);
  auto* layout = new QVBoxLayout(this);
  auto* knownBox = new QGroupBox(tr("Well-known browsers"), this);
  auto* knownLayout = new QVBoxLayout(knownBox);
  known_ = new QListWidget(knownBox);
  known_->setObjectName("knownBrowsers");
  knownLayout->addWidget(known_);
  layout->addWidget(knownBox);
  auto* customBox = new QGroupBox(tr("Customized browsers:"), this);
  auto* customLayout = new QHBoxLayout(customBox);
  custom_ = new QListWidget(customBox);
  custom_->setObjectName("customBrowsers");
  customLayout->addWidget(custom_);
  auto* buttons = new QVBoxLayout();
  add_ = new QPushButton(tr("&Add"), customBox);
  delete_ = new QPushButton(tr("&Delete"), customBox);
  edit_ = new QPushButton(tr("&Edit"), customBox);
  for (QPushButton* b : {add_, delete_, edit_}) buttons->addWidget(b);
  buttons->addStretch();
  customLayout->addLayout(buttons);
  layout->addWidget(customBox);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(close);

  for (int i = 0; i < list_.KnownCount(); ++i) known_->addItem(QString::fromStdString(list_.GetKnownName(i)));
  for (int i = 0; i < list_.CustomCount(); ++i) custom_->addItem(QString::fromStdString(list_.GetCustomName(i)));
  connect(custom_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(add_, &QPushButton::clicked, this, &CDlgConfigBrowsers::OnAdd);
  connect(delete_, &QPushButton::clicked, this, &CDlgConfigBrowsers::OnDelete);
  connect(edit_, &QPushButton::clicked, this, &CDlgConfigBrowsers::OnEdit);
  UpdateButtons();
}

void CDlgConfigBrowsers::UpdateButtons() {
  // The current row is -1 when nothing is selected, which includes an empty list.
  const bool row = custom_->currentRow() >= 0;
  delete_->setEnabled(row);
  edit_->setEnabled(row);
}

void CDlgConfigBrowsers::OnAdd() {
  CDlgAddBrowser dialog(list_, {}, {}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!list_.AddCustom(dialog.name().toStdString(), dialog.path().toStdString())) return;
  custom_->addItem(dialog.name());
  custom_->setCurrentRow(custom_->count() - 1);
}

void CDlgConfigBrowsers::OnDelete() {
  const int row = custom_->currentRow();
  if (row < 0) return;
  if (!list_.RemoveCustom(custom_->item(row)->text().toStdString())) return;
  // takeItem() gives up ownership of the row, so it has to be deleted here.
  delete custom_->takeItem(row);
  // The count is already the reduced one: deleting row 2 of three selects row 1, and deleting the
  // only row gives -1, no selection.
  custom_->setCurrentRow(std::min(row, custom_->count() - 1));
  // setCurrentRow() sends no signal when the row number stays the same, so the buttons are brought
  // up to date explicitly.
  UpdateButtons();
}

void CDlgConfigBrowsers::OnEdit() {
  const int row = custom_->currentRow();
  if (row < 0) return;
  const std::string name = custom_->item(row)->text().toStdString();
  const int index = list_.FindCustom(name);
  const std::string path = list_.GetCustomPath(index);
  // An entry whose program no longer exists is not offered for editing: it is deleted instead, by
  // OnDelete() working on the same current row.
  if (!QFileInfo::exists(QString::fromStdString(path))) {
    OnDelete();
    return;
  }
  CDlgAddBrowser dialog(list_, QString::fromStdString(name), QString::fromStdString(path), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string newName = dialog.name().toStdString(), newPath = dialog.path().toStdString();
  if (newName == name && newPath == path) return;
  // The path comes before the name here, the reverse of AddCustom(); both are strings, so the
  // compiler would not notice a swap. The index still holds after the modal dialog, which gets the
  // list as const.
  if (!list_.EditCustom(index, newPath, newName)) return;
  custom_->item(row)->setText(dialog.name());
  custom_->setCurrentRow(row);
}

}  // namespace ob
