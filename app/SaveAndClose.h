#pragma once

#include <string>

namespace ob {

class MenuPagelet;

// True when a folder from the menu (script or image folder) may be made below the site root: a
// relative path without ".." segments.
bool IsSafeSiteSubfolder(const std::string& path);

// The site check of Save and Close: with a site root that does not exist the user is asked (247);
// No keeps the designer open (false). Yes makes the site root and its script and image folders
// (only below the root) and, when all three exist, clears the menu's preview path so the code
// uses site paths.
bool PrepareSaveAndClose(MenuPagelet& menu);

}  // namespace ob
