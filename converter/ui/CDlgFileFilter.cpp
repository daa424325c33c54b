/*
 * Lets the user choose how a folder is filtered, starting from the stored settings and saving them
 * again on OK. The constructor fills the controls from `filter_`, and accept() reads them back,
 * checks them and replaces `filter_` only once they are valid. A caller should therefore read
 * filter() after the dialog was accepted.
 */
#include "converter/ui/CDlgFileFilter.h"

#include "controls/MessageBoxResource.h"
#include "converter/PageList.h"
#include "converter/ui/TessarineText.h"
#include "resources/TessarineStringIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ob {

CDlgFileFilter::CDlgFileFilter(QWidget* parent) : QDialog(parent), filter_(FolderFilter::Load()) {
  setObjectName("CDlgFileFilter");
  setWindowTitle(Tsr(57344));
  byExtension_ = new QRadioButton(Tsr(DialogTextId(114, 1036)), this);
  allFiles_ = new QRadioButton(Tsr(DialogTextId(114, 1037)), this);
  combo_ = new QComboBox(this);
  recursive_ = new QCheckBox(Tsr(DialogTextId(114, 1039)), this);
  byExtension_->setObjectName("radio1036");
  allFiles_->setObjectName("radio1037");
  combo_->setObjectName("combo1038");
  recursive_->setObjectName("check1039");
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::InsertAlphabetically);
  QStringList entries{"htm;html;asp;php;jsp", "htm;html"};
  const QString stored = QString::fromStdString(filter_.filter);
  // A stored text that is not one of the presets joins them, so the user's own filter stays
  // selectable.
  if (!stored.isEmpty() && !entries.contains(stored)) entries << stored;
  entries.sort();
  combo_->addItems(entries);
  // Set after the items are added, because filling an empty combo box selects its first entry and
  // would show that text instead.
  combo_->setEditText(stored);
  (filter_.mode == 1 ? allFiles_ : byExtension_)->setChecked(true);
  recursive_->setChecked(filter_.recursive);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(ButtonText(IDOK));
  buttons->button(QDialogButtonBox::Cancel)->setText(ButtonText(IDCANCEL));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(byExtension_);
  layout->addWidget(combo_);
  layout->addWidget(allFiles_);
  layout->addWidget(recursive_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgFileFilter::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The two radio buttons share a parent and exclude each other, so watching one of them covers
  // both choices. The initial state was set before this connection, hence the direct call below.
  connect(byExtension_, &QRadioButton::toggled, this, &CDlgFileFilter::UpdateCombo);
  UpdateCombo();
}

void CDlgFileFilter::UpdateCombo() { combo_->setEnabled(byExtension_->isChecked()); }

void CDlgFileFilter::accept() {
  // Works on a copy, so a refused text leaves `filter_` untouched.
  FolderFilter f = filter_;
  f.mode = allFiles_->isChecked() ? 1 : 0;
  f.recursive = recursive_->isChecked();
  // With all files chosen the text is not read, and the earlier filter is kept for the next time.
  if (f.mode == 0) {
    std::string stored;
    if (!NormaliseFilterText(combo_->currentText().toStdString(), stored)) {
      MessageBoxResource(MB_OK | MB_ICONEXCLAMATION, ids::tessarine::kInvalidFilter);
      combo_->setFocus();
      // Leaving without QDialog::accept() keeps the dialog open for a correction.
      return;
    }
    f.filter = stored;
  }
  f.Save();
  filter_ = f;
  QDialog::accept();
}

}  // namespace ob
