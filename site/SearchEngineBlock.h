#pragma once

#include <string>

namespace ob {

class GlobalSettings;
class MenuNode;

// The <noscript> block that lists a menu's items with their links for search engines.
std::string BuildNoscriptBlock(const MenuNode* root, const GlobalSettings& settings);
// Appends the lines of a node and its subtree (indented 8 blanks per ancestor).
void BuildNoscriptList(const MenuNode* node, const GlobalSettings& settings, std::string& out);

}  // namespace ob
