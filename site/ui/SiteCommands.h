#pragma once

class QWidget;

namespace ob {

class SiteDocument;

// The document commands of the site tools. Each runs its window modally on the open document.

// "Site Navigation Structure Generator...": on Finish the built menu replaces the open one (after
// the offer to save it); on Cancel nothing changes. True when the menu was replaced.
bool RunSiteNavigationWizard(QWidget* parent, SiteDocument& document);
// "Generate Site Map..."
void RunSiteMapDialog(QWidget* parent, SiteDocument& document);
// "Generate Search Engine Friendly Code..."
void RunSearchEngineDialog(QWidget* parent, SiteDocument& document);
// "Generate XML Sitemap..."
void RunXmlSitemapDialog(QWidget* parent, SiteDocument& document);

}  // namespace ob
