#pragma once

#include <string>
#include <vector>

namespace ob {

class CThumbnailListCtrl;

// Whether library lists put the most used entries first: the open menu's "WittySort", else the
// option in the profile.
bool LibrarySortByUse();

// Appends an entry for every library item (.ini with a valid `Type`) in the folders, most used
// first: path = the item's view picture, label = its title, user object = the item. Items whose
// view picture is missing are left out (and deleted at once). Returns the number of entries added.
int FillLibraryItemList(CThumbnailListCtrl& list, const std::vector<std::string>& folders);

}  // namespace ob
