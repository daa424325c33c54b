/*
 * Edits three run options through check boxes. Entering the page copies the sheet's options into
 * the boxes, and leaving it forwards copies them back, so in between the boxes are a draft that
 * Cancel drops. The stored values are what CSheet::StartRun hands to the run.
 */
#include "converter/ui/CPageSettings.h"

#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"
#include "controls/ui/PlainLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ob {

CPageSettings::CPageSettings(CSheet* sheet) : CPropertyPageFixed(sheet, 105) {
  setObjectName("CPageSettings");
  backup_ = new QCheckBox(Tsr(DialogTextId(109, 1010)), this);
  keepTime_ = new QCheckBox(Tsr(DialogTextId(109, 1017)), this);
  skipReadOnly_ = new QCheckBox(Tsr(DialogTextId(109, 1040)), this);
  backup_->setObjectName("check1010");
  keepTime_->setObjectName("check1017");
  skipReadOnly_->setObjectName("check1040");
  auto* note = new PlainLabel(Tsr(DialogTextId(109, 1001)), this);
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(backup_);
  layout->addWidget(note);
  layout->addWidget(keepTime_);
  layout->addWidget(skipReadOnly_);
  layout->addStretch(1);
  // once the run has begun, the pages before it cannot change it any more
  setCommitPage(true);
}

// Runs each time the page is reached with Next, so ticks left behind by going Back are replaced by
// the stored options.
void CPageSettings::initializePage() {
  backup_->setChecked(sheet()->options().backup);
  keepTime_->setChecked(sheet()->options().keepFileTime);
  skipReadOnly_->setChecked(sheet()->options().skipReadOnly);
}

bool CPageSettings::validatePage() {
  sheet()->options().backup = backup_->isChecked();
  sheet()->options().keepFileTime = keepTime_->isChecked();
  sheet()->options().skipReadOnly = skipReadOnly_->isChecked();
  return true;
}

}  // namespace ob
