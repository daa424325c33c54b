/*
 * Runs each site tool as a modal window that lives on the stack, so it is gone when the command
 * returns.
 */
#include "site/ui/SiteCommands.h"

#include "model/GlobalSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "site/SiteDocument.h"
#include "site/ui/CDlgSearchEngine.h"
#include "site/ui/CDlgSiteMap.h"
#include "site/ui/CDlgXMLSitemap.h"
#include "site/ui/CNGSheet.h"

#include <memory>

namespace ob {

bool RunSiteNavigationWizard(QWidget* parent, SiteDocument& document) {
  // The menu is built apart from the open one, which stays untouched unless the wizard finishes.
  MenuModel built;
  bool finished = false;
  {
    // The sheet works on a pointer to built, so this block ends its life before the menu is
    // released below.
    CNGSheet sheet(&built, parent);
    finished = sheet.exec() == QDialog::Accepted;
  }
  // After Cancel, && skips both calls and the half-built menu dies with built.
  return finished && AdoptSiteNavigationMenu(document, built.Release().first);
}

void RunSiteMapDialog(QWidget* parent, SiteDocument& document) {
  CDlgSiteMap dialog(document, parent);
  dialog.exec();
}

void RunSearchEngineDialog(QWidget* parent, SiteDocument& document) {
  CDlgSearchEngine dialog(document, parent);
  dialog.exec();
}

void RunXmlSitemapDialog(QWidget* parent, SiteDocument& document) {
  CDlgXMLSitemap dialog(document, parent);
  dialog.exec();
}

}  // namespace ob
