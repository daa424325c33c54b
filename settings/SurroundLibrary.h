#pragma once

#include "model/ColorValue.h"

#include <memory>
#include <string>
#include <vector>

// The surround library as the Surround page lists and changes it: the item files of its folders,
// most used first, new items made from tinted copies, and deleting items.
namespace ob {

class Image;
class LibraryItem;

// The ".ini" files of the folders that exist, in folder order, then ordered by use when sortByUse.
std::vector<std::string> CollectSurroundFiles(const std::vector<std::string>& folders, bool sortByUse);
// The library items of the files whose view picture exists.
std::vector<std::unique_ptr<LibraryItem>> LoadSurroundItems(const std::vector<std::string>& files);

// Deletes the item after asking (213); its use count is forgotten only once the file is gone.
bool DeleteLibraryItem(LibraryItem& item);

// The tint of a new library copy.
struct TintSettings {
  ColorRef color = 0;
  int brightness = 0;
  int percent = 0;
};

// Writes a new surround item "<folder>/<name>.ini" from a tinted copy of source: its eight pictures
// tinted into the work folder, the view picture saved there as PNG, then handed to the new item,
// which keeps its own copies. Refuses a name that is not a plain file title or that is taken. The
// files left in the work folder are removed. Returns the new item, or null (nothing left behind).
std::unique_ptr<LibraryItem> AddTintedSurround(LibraryItem& source, const TintSettings& tint, const Image& view,
                                               const std::string& folder, const std::string& name,
                                               const std::string& workFolder);

}  // namespace ob
