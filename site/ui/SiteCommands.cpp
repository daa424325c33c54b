#include "site/ui/SiteCommands.h"

#include "model/MenuNode.h"
#include "site/SiteDocument.h"
#include "site/ui/CDlgSearchEngine.h"
#include "site/ui/CDlgSiteMap.h"
#include "site/ui/CDlgXMLSitemap.h"
#include "site/ui/CNGSheet.h"

#include <memory>

namespace ob {

bool RunSiteNavigationWizard(QWidget* parent, SiteDocument& document) {
  auto root = std::make_unique<MenuNode>();
  bool finished = false;
  {
    CNGSheet sheet(root.get(), parent);
    finished = sheet.exec() == QDialog::Accepted;
  }
  return finished && AdoptSiteNavigationMenu(document, std::move(root));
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
