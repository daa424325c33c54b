#pragma once

#include <QWizardPage>

namespace ob {

class CSheet;

// The base of the wizard's pages: the page's header title from the string table (no subtitle).
class CPropertyPageFixed : public QWizardPage {
  Q_OBJECT
 public:
  CPropertyPageFixed(CSheet* sheet, unsigned titleId);

 protected:
  CSheet* sheet() const { return sheet_; }

 private:
  CSheet* sheet_;
};

}  // namespace ob
