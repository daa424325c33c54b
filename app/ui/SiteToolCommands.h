#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace ob {

class CommandTable;
class COrbaluneDoc;

namespace cmd {
inline constexpr int kSiteNavigation = 163, kSiteMap = 267, kSearchEngineCode = 32993, kXmlSitemap = 33000;
}  // namespace cmd

// The document commands of the site tools, run on the designer's open document. `saveModified`
// offers to save the open menu (false when the user cancelled).
void AddSiteToolCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified);

}  // namespace ob
