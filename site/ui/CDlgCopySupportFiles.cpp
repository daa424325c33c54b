/*
 * Lets the user rename the copies of files that clash with existing ones, then copies them. The
 * CopySupportFiles object belongs to the caller and holds the real names; the list is only a view
 * of its conflicts, tied to them by row number. A typed name passes from itemChanged to
 * RenameRow(), which checks it and either stores it or leaves the old one to be shown again.
 * Nothing is copied until OK, and the installed presenter reports IDOK or IDCANCEL back to the
 * copying code.
 */
#include "site/ui/CDlgCopySupportFiles.h"

#include "controls/MessageBoxResource.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/CopySupportFiles.h"
#include "site/SupportFileNames.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <ctime>

namespace ob {

CDlgCopySupportFiles::CDlgCopySupportFiles(CopySupportFiles& files, QWidget* parent) : QDialog(parent), files_(files) {
  setObjectName("copySupportFiles");
  setWindowTitle(tr("Copy Support Files"));
  destination_ = new QLineEdit(QString::fromStdString(LoadString(ids::kDestinationFolderLabel) + files.destination()));
  destination_->setObjectName("destination");
  destination_->setReadOnly(true);
  list_ = new QTreeWidget;
  list_->setObjectName("conflicts");
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  const QStringList headers = {tr("Destination File Name"), tr("Resource File")};
  list_->setHeaderLabels(headers);
  const QFontMetrics metrics(list_->font());
  list_->header()->resizeSection(0, metrics.horizontalAdvance(headers[0]) + 16);
  list_->header()->resizeSection(1, metrics.horizontalAdvance(headers[1]) + 140);
  filling_ = true;
  // Rows are added in the order of conflicts(), so row 2 stands for conflicts()[2]. The other
  // methods index by row number, so sorting the list, or adding or removing entries on one side
  // only, would rename the wrong file.
  for (const CopySupportFiles::Conflict& c : files.conflicts()) {
    auto* item = new QTreeWidgetItem({QString::fromStdString(c.targetName), QString::fromStdString(c.source)});
    // A row that must keep its name is not made editable, so neither a key press nor a click opens
    // an editor on it.
    if (!c.keepsName) item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->addTopLevelItem(item);
  }
  filling_ = false;
  // With a row already current, Rename works at once, without the user selecting one first.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  auto* note = new QLabel(tr("The above files already exist in the destination directory. If you don't rename these "
                             "files, existing files will be replaced."));
  note->setWordWrap(true);
  auto* ok = new QPushButton(tr("OK"));
  ok->setObjectName("ok");
  ok->setDefault(true);
  auto* rename = new QPushButton(tr("Rename"));
  rename->setObjectName("rename");
  auto* renameAll = new QPushButton(tr("Rename All"));
  renameAll->setObjectName("renameAll");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(rename);
  buttons->addWidget(renameAll);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(destination_);
  layout->addWidget(list_, 1);
  layout->addWidget(note);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CDlgCopySupportFiles::OnOk);
  connect(rename, &QPushButton::clicked, this, &CDlgCopySupportFiles::OnRename);
  connect(renameAll, &QPushButton::clicked, this, &CDlgCopySupportFiles::OnRenameAll);
  connect(list_, &QTreeWidget::itemChanged, this, &CDlgCopySupportFiles::OnItemChanged);
  resize(560, 320);
}

void CDlgCopySupportFiles::OnRename() {
  QTreeWidgetItem* item = list_->currentItem();
  if (!item) {
    MessageBoxResource(MB_OK | MB_ICONINFORMATION, ids::kSelectFileToRename);
    return;
  }
  const CopySupportFiles::Conflict& row = files_.conflicts()[static_cast<std::size_t>(list_->indexOfTopLevelItem(item))];
  // This is tested before editing starts so that the user gets a reason; the item itself is not
  // editable and would give none.
  if (row.keepsName) {
    MessageBoxResource(MB_OK | MB_ICONINFORMATION, ids::kScriptKeepsName, row.targetName);
    return;
  }
  list_->setFocus();
  // This only opens the editor. The new name arrives later through itemChanged and
  // OnItemChanged().
  list_->editItem(item, 0);
}

bool CDlgCopySupportFiles::RenameRow(int row, const QString& name) {
  // A row of -1, which indexOfTopLevelItem() gives for an item not in the list, is refused here
  // before the casts to size_t could turn it into a huge index.
  if (row < 0 || row >= static_cast<int>(files_.conflicts().size())) return false;
  // Each refusal shows its message and returns false before the assignment below, so conflicts()
  // keeps the last accepted name. Only Accepted leaves the switch and reaches that assignment.
  switch (CheckSupportFileName(files_, static_cast<std::size_t>(row), name.toStdString())) {
    case SupportNameCheck::InUse:
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kNameAlreadyUsed);
      return false;
    case SupportNameCheck::FileExists:
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kFileAlreadyExists);
      return false;
    case SupportNameCheck::KeepsName:
      MessageBoxResource(MB_OK | MB_ICONINFORMATION, ids::kScriptKeepsName, files_.conflicts()[static_cast<std::size_t>(row)].targetName);
      return false;
    case SupportNameCheck::NotAFileName:
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kNameNotAllowed);
      return false;
    case SupportNameCheck::Accepted:
      break;
  }
  files_.conflicts()[static_cast<std::size_t>(row)].targetName = name.toStdString();
  return true;
}

void CDlgCopySupportFiles::OnItemChanged(QTreeWidgetItem* item, int column) {
  // Text set by the program also raises itemChanged. The flag keeps such changes from being
  // checked as if the user had typed them.
  if (filling_ || column != 0) return;
  const int row = list_->indexOfTopLevelItem(item);
  const QString typed = item->text(0);
  // The row shows the accepted name again, whatever was typed.
  if (!RenameRow(row, typed) || row < 0) {
    // setText() raises itemChanged before it returns, so the flag must be up around it. Otherwise
    // putting the old name back would go through RenameRow() again and could bring up another
    // message.
    filling_ = true;
    if (row >= 0) item->setText(0, QString::fromStdString(files_.conflicts()[static_cast<std::size_t>(row)].targetName));
    filling_ = false;
  }
}

void CDlgCopySupportFiles::OnRenameAll() {
  // The new names go into conflicts() first, and the loop below then copies them into the rows.
  // The flag is set for the loop because these names do not need the check for typed ones.
  RenameAllSupportFiles(files_, static_cast<std::uint32_t>(std::time(nullptr)));
  filling_ = true;
  for (int i = 0; i < list_->topLevelItemCount(); ++i)
    list_->topLevelItem(i)->setText(0, QString::fromStdString(files_.conflicts()[static_cast<std::size_t>(i)].targetName));
  filling_ = false;
}

void CDlgCopySupportFiles::OnOk() {
  // The copy runs before the dialog closes, so the presenter returns IDOK only after CopyAll() has
  // been called. Closing the dialog in another way skips the copy and gives IDCANCEL.
  files_.CopyAll();
  accept();
}

void InstallCopySupportFilesDialog(QWidget* owner) {
  // The presenter stays registered after this call and may outlive the owner. The QPointer then
  // gives null, and the dialog is shown without a parent.
  QPointer<QWidget> parent(owner);
  CopySupportFiles::SetPresenter([parent](CopySupportFiles& files) {
    CDlgCopySupportFiles dialog(files, parent.data());
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  });
}

}  // namespace ob
