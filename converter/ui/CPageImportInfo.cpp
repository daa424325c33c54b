/*
 * Shows a read-only notice and holds the user on the page until the box below it is ticked.
 */
#include "converter/ui/CPageImportInfo.h"

#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ob {

CPageImportInfo::CPageImportInfo(CSheet* sheet) : CPropertyPageFixed(sheet, 110) {
  setObjectName("CPageImportInfo");
  auto* note = new QPlainTextEdit(Tsr(111).replace("\r\n", "\n"), this);
  note->setObjectName("edit1045");
  note->setReadOnly(true);
  check_ = new QCheckBox(Tsr(DialogTextId(115, 1044)), this);
  check_->setObjectName("check1044");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(check_);
  // The wizard asks isComplete again when completeChanged is emitted; without this link, Next
  // would not follow the box.
  connect(check_, &QCheckBox::toggled, this, &QWizardPage::completeChanged);
}

bool CPageImportInfo::isComplete() const { return check_->isChecked(); }

}  // namespace ob
