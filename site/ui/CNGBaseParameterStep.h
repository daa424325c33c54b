#pragma once

#include <QWizardPage>

class QCheckBox;
class QSpinBox;

namespace ob {

class CNGSheet;

// Page 3: how many link levels to follow, and whether file names are case sensitive.
class CNGBaseParameterStep : public QWizardPage {
  Q_OBJECT
 public:
  explicit CNGBaseParameterStep(CNGSheet* sheet);
  bool validatePage() override;
  QSpinBox* levelBox() const { return level_; }
  QCheckBox* caseBox() const { return case_; }

 private:
  CNGSheet* sheet_;
  QSpinBox* level_;
  QCheckBox* case_;
};

}  // namespace ob
