/*
 * Assembles the six wizard pages around one set of scan parameters and file type filters. Pages 2
 * to 5 hold a pointer to the sheet and write their choices into its parameters on Next. A request
 * to cancel goes to the scan page first, which decides whether the wizard may close.
 */
#include "site/ui/CNGSheet.h"

#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "platform/StringTable.h"
#include "site/ui/CNGAnalyseStep.h"
#include "site/ui/CNGAnalyseTypeStep.h"
#include "site/ui/CNGBaseParameterStep.h"
#include "site/ui/CNGBeginPathStep.h"
#include "site/ui/CNGWhereGetMenuTextStep.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace ob {

CNGWelcomeStep::CNGWelcomeStep(QWidget* parent) : QWizardPage(parent) {
  auto* title = new PlainLabel(QStringLiteral("Welcome to the\nSite Navigation Structure Generator"));
  title->setObjectName("title");
  QFont font = title->font();
  font.setBold(true);
  font.setPointSize(14);
  title->setFont(font);
  auto* text = new PlainLabel(QStringLiteral(
      "This wizard reads the pages of a web site kept on this computer, follows their links level by "
      "level and builds a menu whose items lead to the pages it finds.\n\nClick Next to choose the page "
      "to start from."));
  text->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addSpacing(12);
  layout->addWidget(text);
  layout->addStretch();
}

CNGSheet::CNGSheet(MenuModel* model, QWidget* parent) : QWizard(parent), model_(model) {
  setWindowTitle(QString::fromStdString(LoadString(1002)));
  setWizardStyle(QWizard::ModernStyle);
  // Page titles are system texts, shown as they stand like every label.
  setTitleFormat(Qt::PlainText);
  setSubTitleFormat(Qt::PlainText);
  setOption(QWizard::NoBackButtonOnStartPage, true);
  setOption(QWizard::NoBackButtonOnLastPage, true);
  // The file type page is a commit page, so it shows the Commit button; with this caption the user
  // still sees Next.
  setButtonText(QWizard::CommitButton, buttonText(QWizard::NextButton));
  // The ids also set the page order, since no page overrides nextId and QWizard then goes to the
  // next higher id. Some page constructors already use parameters() and filters(), so they must
  // run here, after those members exist.
  setPage(kWelcome, new CNGWelcomeStep);
  setPage(kBeginPath, new CNGBeginPathStep(this));
  setPage(kBaseParameter, new CNGBaseParameterStep(this));
  setPage(kMenuText, new CNGWhereGetMenuTextStep(this));
  setPage(kFileType, new CNGAnalyseTypeStep(this));
  analyse_ = new CNGAnalyseStep(this);
  setPage(kAnalyse, analyse_);
  setStartId(kWelcome);
  // F1 opens the help of the page in front: the pages are windows 129 to 134, in page order.
  SetWindowHelpId(this, 129 + kWelcome);
  connect(this, &QWizard::currentIdChanged, this, [this](int id) {
    // The id is -1 while no page is current. kWelcome is 0 and gives 129, kAnalyse is 5 and gives
    // 134.
    if (id >= 0) SetWindowHelpId(this, 129 + id);
  });
  resize(640, 480);
}

CNGSheet::~CNGSheet() = default;

// Escape and closing the window arrive here too, not just the Cancel button.
void CNGSheet::reject() {
  if (analyse_ && !analyse_->QueryCancel()) return;
  QWizard::reject();
}

}  // namespace ob
