#pragma once

#include <string>
#include <string_view>

namespace ob {

class GlobalSettings;
class MenuNode;

// Link and label rules shared by the site map page, the search-engine link block and the XML
// sitemap.

// The page address of an item: the menu's link prefix (folder form) before a relative link, drive
// paths as file addresses, ready for an attribute value (FixLinkForHtml).
std::string MakeItemHref(const MenuNode& node, const GlobalSettings& settings);
// A link taken as it stands, without the link prefix: a drive path, or one beginning with a scheme
// of the list, "/", "#" or "?".
bool IsAbsoluteLink(std::string_view link);
// "C:..." becomes "file:///C|..." (backslashes stay); then the text is made safe for a double-quoted
// attribute value (& < > and double quotes as entities).
void FixLinkForHtml(std::string& text);
// "C:..." becomes "file:///C|...".
std::string DrivePathToFileUrl(std::string_view path);
// The label of an item for markup: unless the content type is HTML (1), & < > become entities and
// each CR LF the line-break tag; an empty result is "Unspecified".
std::string EscapeItemText(std::string_view text, int contentType, std::string_view lineBreakTag);
// The item's label before escaping: its text, or for an image item the two image file names.
std::string ItemLabelText(const MenuNode& node);
// 1 when some item below the node (separators skipped, hidden ones included) has no link, either
// directly or further down; 0 when the node has no visible children.
int HasLinklessItemBelow(const MenuNode* node);

}  // namespace ob
