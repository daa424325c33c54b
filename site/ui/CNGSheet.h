#pragma once

#include "site/NGTypes.h"

#include <QWizard>
#include <QWizardPage>

namespace ob {

class CNGAnalyseStep;
class MenuModel;

// The first page: what the wizard does.
class CNGWelcomeStep : public QWizardPage {
  Q_OBJECT
 public:
  explicit CNGWelcomeStep(QWidget* parent = nullptr);
};

// The site navigation generator: six pages that collect the scan's parameters, run the scan and
// build a menu under the root node it is given. The options of pages 3 to 5 carry over to the next
// run through the profile; every run starts from fresh parameters.
class CNGSheet : public QWizard {
  Q_OBJECT
 public:
  enum PageId { kWelcome, kBeginPath, kBaseParameter, kMenuText, kFileType, kAnalyse };

  // model: the menu the items are built into (not owned; it must outlive the sheet).
  explicit CNGSheet(MenuModel* model, QWidget* parent = nullptr);
  ~CNGSheet() override;

  NGParameters& parameters() { return params_; }
  NGTypeFilterMap& filters() { return filters_; }
  MenuModel* model() const { return model_; }
  CNGAnalyseStep* analyseStep() const { return analyse_; }

 public slots:
  // While the scan runs, Cancel is Stop: it asks first and never closes the wizard.
  void reject() override;

 private:
  NGParameters params_;
  NGTypeFilterMap filters_;
  MenuModel* model_;
  CNGAnalyseStep* analyse_ = nullptr;
};

}  // namespace ob
