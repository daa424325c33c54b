#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ob {

// The help page of a window (its dialog resource number; -709 for the toolbar); "index.htm" for a
// window that has none.
std::string HelpPageForId(int windowId);

// Every page the help table names, in table order (an anchor, "#general", stays on the page).
std::vector<std::string> HelpPagesInTable();

// The folder of the help pages: "help" in the install folder.
std::string HelpFolder();
// The address that opens a help page ("dialogs/options.htm#general") in a browser.
std::string HelpPageUrl(std::string_view page);

// Opens the help page in the user's browser. True when it was handed to the browser; when the page
// is not installed or no browser starts, string 103 is shown and the result is false. An empty page
// opens nothing and gives false.
bool ShowHelpTopic(std::string_view page);

}  // namespace ob
