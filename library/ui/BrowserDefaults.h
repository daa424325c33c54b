#pragma once

class QWebEngineView;

namespace ob {

// Makes a browser of the designer show a page as the browser a published page is opened in does:
// the page fonts that browser gives the generic families and every family the machine lacks, and a
// page's tips shown as the text they are, never as markup. Call for every browser view made.
void ShowPagesAsPublished(QWebEngineView& view);

}  // namespace ob
