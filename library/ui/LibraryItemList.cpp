/*
 * Turns the library files of a set of folders into thumbnail entries, appended in the order the
 * file collection returns them; nothing is sorted here.
 */
#include "library/ui/LibraryItemList.h"

#include "app/COrbaluneDoc.h"
#include "library/LibraryFolders.h"
#include "library/LibraryItem.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "model/MenuPagelet.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

namespace ob {

bool LibrarySortByUse() {
  // An open menu decides even when its value is 0; the profile is asked only without one.
  if (COrbaluneDoc* doc = CurrentDocument(); doc && doc->menu()) return doc->menu()->wittySort != 0;
  return GetProfileInt("Options", "WittySort", 1) != 0;
}

int FillLibraryItemList(CThumbnailListCtrl& list, const std::vector<std::string>& folders) {
  std::string pattern = LoadString(292);
  if (pattern.empty()) pattern = "*.ini";
  int added = 0;
  for (const std::string& path : CollectLibraryFiles(folders, {pattern}, LibrarySortByUse())) {
    std::unique_ptr<LibraryItem> item = CreateLibraryItem(path, ReadLibraryItemType(path));
    if (!item) continue;
    const std::string view = item->GetViewImage();
    if (view.empty() || !FileExists(view)) continue;
    // Read before the call below, which gives the item away: arguments have no fixed order of
    // evaluation.
    const std::string title = item->GetTitle();
    list.AppendThumbnail(view, title, std::move(item));
    ++added;
  }
  return added;
}

}  // namespace ob
