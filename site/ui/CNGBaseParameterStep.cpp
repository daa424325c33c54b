/*
 * Asks for the link depth and the case sensitivity of file names. The fields start from the stored
 * settings, and Next copies them to the sheet's parameters and stores them again.
 */
#include "site/ui/CNGBaseParameterStep.h"

#include "platform/StringTable.h"
#include "site/NGWizardSettings.h"
#include "site/ui/CNGSheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>

namespace ob {

CNGBaseParameterStep::CNGBaseParameterStep(CNGSheet* sheet) : sheet_(sheet) {
  setTitle(QString::fromStdString(LoadString(1014)));
  level_ = new QSpinBox;
  level_->setObjectName("level");
  // The range also bounds the stored value set below: 0 would show as 1, and 150 as 99.
  level_->setRange(1, 99);
  case_ = new QCheckBox(tr("File name is case sensitive.\nPlease select this option if your Web server is "
                           "UNIX/LINUX/MAC system."));
  case_->setObjectName("caseSensitive");
  auto* form = new QFormLayout(this);
  form->addRow(tr("Maximum link level to analyse:"), level_);
  form->addRow(case_);
  // A local copy receives the stored values, so the sheet's parameters change only in
  // validatePage.
  NGParameters stored;
  NGWizardSettings::LoadBase(stored);
  level_->setValue(stored.MaxLevel);
  case_->setChecked(stored.CaseSensitive != 0);
}

bool CNGBaseParameterStep::validatePage() {
  NGParameters& p = sheet_->parameters();
  p.MaxLevel = level_->value();
  p.CaseSensitive = case_->isChecked() ? 1 : 0;
  NGWizardSettings::SaveBase(p);
  return true;
}

}  // namespace ob
