/*
 * Edits a template's name, description and category through three public fields, which the caller
 * fills before showing the dialog and reads after OK. Showing copies the name and description into
 * the edits, and accepting copies the edits back. Because the copy back waits until the name has
 * passed cleaning, a refused name or a cancel leaves the caller's name and description as they
 * were.
 */
#include "library/ui/CDlgTMRename.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/WindowHelp.h"
#include "library/TemplateStore.h"
#include "resources/OrbaluneStringIds.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ob {

CDlgTMRename::CDlgTMRename(QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)), description_(new QLineEdit(this)), category_(new QComboBox(this)) {
  setObjectName("CDlgTMRename");
  setWindowTitle(tr("Rename"));
  SetWindowHelpId(this, 205);
  name_->setObjectName("name");
  name_->setMaxLength(int(kTemplateNameMaxChars));
  description_->setObjectName("description");
  description_->setMaxLength(int(kTemplateDescriptionMaxChars));
  category_->setObjectName("category");
  // Items go in in the order of TemplateCategoryNames, so a row's index is itself the category
  // number that showEvent selects and accept reads back.
  for (const std::string& c : TemplateCategoryNames()) category_->addItem(QString::fromStdString(c));
  auto* form = new QFormLayout;
  form->addRow(tr("&Name:"), name_);
  form->addRow(tr("&Description:"), description_);
  form->addRow(tr("&Type:"), category_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgTMRename::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgTMRename::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  resize(380, sizeHint().height());
}

void CDlgTMRename::showEvent(QShowEvent* event) {
  name_->setText(name);
  description_->setText(description);
  // New names go to the user's own category unless the user picks another.
  category = kMyTemplatesCategory;
  category_->setCurrentIndex(category);
  QDialog::showEvent(event);
}

void CDlgTMRename::accept() {
  const std::string clean = CleanTemplateName(name_->text().toStdString());
  // Nothing usable left after cleaning keeps the dialog open, with no field changed yet.
  if (clean.empty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kInvalidNameChars);
    return;
  }
  name = QString::fromStdString(clean);
  name_->setText(name);
  description = description_->text();
  category = category_->currentIndex();
  QDialog::accept();
}

}  // namespace ob
