/*
 * Two one-line input dialogs that close with OK only when NGFileTypes accepts the text. Both get
 * their widgets from BuildDialog, and each overrides accept() to validate first and keep the
 * validated string for the caller.
 */
#include "site/ui/CNGAddDialogs.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/PlainLabel.h"
#include "site/NGFileTypes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ob {
namespace {

// Fills the dialog and returns its edit box. accept is virtual, so the OK button reaches the
// override of the derived dialog. An empty hint adds no label.
QLineEdit* BuildDialog(QDialog* dialog, const QString& title, const QString& prompt, const QString& hint) {
  dialog->setWindowTitle(title);
  auto* edit = new QLineEdit;
  edit->setMaxLength(255);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(new PlainLabel(prompt));
  layout->addWidget(edit);
  if (!hint.isEmpty()) layout->addWidget(new PlainLabel(hint));
  layout->addWidget(buttons);
  return edit;
}

}  // namespace

CNGAddNewType::CNGAddNewType(QWidget* parent) : QDialog(parent) {
  edit_ = BuildDialog(this, tr("Add Type"), tr("Enter a name for the type:"), {});
}

// A rejected name leaves the dialog open with the text in place, and name_ unchanged.
void CNGAddNewType::accept() {
  std::string name;
  if (!NGFileTypes::ValidateTypeName(edit_->text().toStdString(), name)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 51000);
    return;
  }
  name_ = QString::fromStdString(name);
  QDialog::accept();
}

CNGAddFileType::CNGAddFileType(QWidget* parent) : QDialog(parent) {
  edit_ = BuildDialog(this, tr("Add Filter"), tr("Filter:"), tr("e.g. *.htm;*.html;*.asp"));
}

// filter_ receives the validator's output, not the raw text typed.
void CNGAddFileType::accept() {
  std::string filter;
  if (!NGFileTypes::ValidateFilter(edit_->text().toStdString(), filter)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 110);
    return;
  }
  filter_ = QString::fromStdString(filter);
  QDialog::accept();
}

}  // namespace ob
