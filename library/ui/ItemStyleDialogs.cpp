/*
 * Asks for a style's name and description, and for the cell size of the style library. The caller
 * sets the public fields before the dialog is shown, showEvent copies them into the edits, and
 * accept copies the checked input back; a cancelled dialog leaves the fields untouched. The
 * settings dialog also ties its size to the profile, reading it on construction and writing it on
 * destruction.
 */
#include "library/ui/ItemStyleDialogs.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/CUpDown.h"
#include "library/LibraryNames.h"
#include "platform/StringTable.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ob {

CDlgItemLibraryItemSave::CDlgItemLibraryItemSave(QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)), description_(new QLineEdit(this)) {
  setObjectName("CDlgItemLibraryItemSave");
  setWindowTitle(tr("Save Style"));
  name_->setObjectName("name");
  description_->setObjectName("description");
  auto* form = new QFormLayout;
  form->addRow(tr("Style name:"), name_);
  form->addRow(tr("Description:"), description_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgItemLibraryItemSave::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgItemLibraryItemSave::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  resize(360, sizeHint().height());
}

void CDlgItemLibraryItemSave::showEvent(QShowEvent* event) {
  // Filled at each show and not in the constructor, so values set after construction appear, and
  // text left over from a cancelled round is overwritten.
  name_->setText(name);
  description_->setText(description);
  QDialog::showEvent(event);
}

void CDlgItemLibraryItemSave::accept() {
  std::string typed = name_->text().toStdString();
  // The check may change the name it is given, so the result goes back into the edit whether or
  // not it passes. Anything but zero is the id of the message to show, and the dialog stays open.
  const unsigned problem = CheckStyleName(typed);
  name_->setText(QString::fromStdString(typed));
  if (problem) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, problem);
    return;
  }
  name = name_->text();
  description = description_->text();
  QDialog::accept();
}

CDlgItemLibraryItemRename::CDlgItemLibraryItemRename(QWidget* parent) : CDlgItemLibraryItemSave(parent) {
  setObjectName("CDlgItemLibraryItemRename");
  setWindowTitle(QString::fromStdString(LoadString(51023)));
}

CDlgItemLibrarySettings::CDlgItemLibrarySettings(QWidget* parent)
    : QDialog(parent), size(ReadItemStyleLibrarySize()), width_(new QLineEdit(this)), height_(new QLineEdit(this)) {
  setObjectName("CDlgItemLibrarySettings");
  setWindowTitle(tr("Settings"));
  width_->setObjectName("width");
  height_->setObjectName("height");
  auto* group = new QGroupBox(tr("Sample size"), this);
  auto* form = new QFormLayout(group);
  // Plain edits with arrows: whatever is typed stays until OK checks it.
  for (QLineEdit* box : {width_, height_}) {
    box->setMaximumWidth(60);
    form->addRow(box == width_ ? tr("Width:") : tr("&Height:"),
                 NumberWithArrows(box, MakeUpDown(this, box, kStyleCellMin, kStyleCellMax)));
  }
  auto* note = new QLabel(
      tr("Sample size is for display only. Changing this setting will not affect the actual menu item size."), this);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgItemLibrarySettings::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgItemLibrarySettings::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(note);
  layout->addWidget(buttons);
}

// The size is written after a cancel as well; as accept alone changes it inside the dialog, that
// stores the old values again.
CDlgItemLibrarySettings::~CDlgItemLibrarySettings() { WriteItemStyleLibrarySize(size); }

void CDlgItemLibrarySettings::showEvent(QShowEvent* event) {
  width_->setText(QString::number(size.width));
  height_->setText(QString::number(size.height));
  QDialog::showEvent(event);
}

void CDlgItemLibrarySettings::accept() {
  int width = 0, height = 0;
  // Both edits are read before either value is stored: a valid width with a refused height leaves
  // size as it was.
  if (!ReadIntegerInRange(width_, kStyleCellMin, kStyleCellMax, width)) return;
  if (!ReadIntegerInRange(height_, kStyleCellMin, kStyleCellMax, height)) return;
  size.width = width;
  size.height = height;
  QDialog::accept();
}

}  // namespace ob
