#pragma once

#include <string>

namespace ob {

// Names of library items (backgrounds, surrounds) and of item styles. A name becomes a file and
// the companion folder of its pictures, so besides the characters a file name cannot hold, empty
// names and names made only of dots are refused when the name is taken: they would make the
// library folder itself (or its parent) the item's picture folder.

// The check while the user types an item name: 0 when the text may stay, else the string id to
// report (106 for a forbidden character, 704000 when <folder><name>\<name>view.png would reach the
// 260-character limit of the library files). An empty text may stay while typing.
unsigned CheckItemNameTyping(const std::string& folder, const std::string& name);
// The check when the name is taken: 0, 109 for an empty name, 51013 for a name of dots only.
unsigned CheckItemNameFinal(const std::string& name);

// The check of the item style save and rename dialogs. Blanks at both ends are removed from
// `name`; then 0, 704001 (longer than 128 characters) or 51013 (empty, a forbidden character, or
// dots only).
unsigned CheckStyleName(std::string& name);

// <folder><name>.ini, or the first free <name>[n].ini when that exists: the title to propose.
std::string ProposeItemName(const std::string& folder, const std::string& name);

}  // namespace ob
