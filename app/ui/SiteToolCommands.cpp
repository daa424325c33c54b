/*
 * Registers the site tools as document commands and lets them work on the designer's open document
 * through the SiteDocument interface. The registered closures share one adapter object, which
 * forwards reads to the document and carries out the replacement of its menu.
 */
#include "app/ui/SiteToolCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/CommandTable.h"
#include "model/MenuPagelet.h"
#include "site/SiteDocument.h"
#include "site/ui/SiteCommands.h"

#include <QWidget>

namespace ob {
namespace {

// The designer's document as the site tools see it.
class FrameSiteDocument : public SiteDocument {
 public:
  FrameSiteDocument(COrbaluneDoc& document, std::function<bool()> saveModified)
      : document_(document), saveModified_(std::move(saveModified)) {}
  MenuPagelet* currentMenu() override { return document_.menu(); }
  std::string documentTitle() override { return document_.title(); }
  // Without a callback there is nothing to ask, and the replacement goes ahead.
  bool saveModifiedBeforeReplace() override { return !saveModified_ || saveModified_(); }
  void replaceMenu(std::unique_ptr<MenuPagelet> menu) override {
    // The label edit ends first, while the menu it belongs to is still in place.
    document_.views().EndLabelEdit(true);
    document_.SetPathName({});
    document_.SetTitle(kUntitled);
    document_.ReloadMenu(ReloadPath::Navigation, std::move(menu));
    document_.views().UpdateFrameTitle();
  }
  // The reload has just begun the new history with the generated menu as its first step.
  void recordUndoStep(const std::string&) override {}

 private:
  COrbaluneDoc& document_;
  std::function<bool()> saveModified_;
};

}  // namespace

void AddSiteToolCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified) {
  // Shared, because the closures outlive this call and keep the adapter alive. The adapter holds
  // only a reference, so the document must outlive the commands.
  auto site = std::make_shared<FrameSiteDocument>(document, std::move(saveModified));
  // In mode 2 the navigation wizard gets no command; the other three are added in either case.
  const bool standalone = document.mode() != 2;
  if (standalone) {
    commands.Add(cmd::kSiteNavigation, kRouteDocument, [frame, site] { RunSiteNavigationWizard(frame, *site); });
  }
  commands.Add(cmd::kSiteMap, kRouteDocument, [frame, site] { RunSiteMapDialog(frame, *site); });
  commands.Add(cmd::kSearchEngineCode, kRouteDocument, [frame, site, &document] {
    document.views().EndLabelEdit(true);
    RunSearchEngineDialog(frame, *site);
  });
  commands.Add(cmd::kXmlSitemap, kRouteDocument, [frame, site, &document] {
    document.views().EndLabelEdit(true);
    RunXmlSitemapDialog(frame, *site);
  });
}

}  // namespace ob
