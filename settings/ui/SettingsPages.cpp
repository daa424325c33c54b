#include "settings/ui/SettingsPages.h"

#include "settings/ui/COBSettingsPageAutoScrolling.h"
#include "settings/ui/COBSettingsPageCondition.h"
#include "settings/ui/COBSettingsPageGlobalCrossFrame.h"
#include "settings/ui/COBSettingsPageGlobalCursor.h"
#include "settings/ui/COBSettingsPageGlobalMenuType.h"
#include "settings/ui/COBSettingsPageGlobalResourceFolder.h"
#include "settings/ui/COBSettingsPageMenuItemStyles.h"
#include "settings/ui/COBSettingsPagePopupMenuDecoration.h"
#include "settings/ui/COBSettingsPagePopupMenuEffects.h"
#include "settings/ui/COBSettingsPagePopupMenuMultiColumn.h"
#include "settings/ui/COBSettingsPageSeparator.h"
#include "settings/ui/COBSettingsPageBorder.h"
#include "settings/ui/COBSettingsPageGlobalGeneral.h"
#include "settings/ui/COBSettingsPageImage.h"
#include "settings/ui/COBSettingsPageMenuItemBackground.h"
#include "settings/ui/COBSettingsPageMenuItemFont.h"
#include "settings/ui/COBSettingsPageMenuItemGeneral.h"
#include "settings/ui/COBSettingsPagePopupMenuBackground.h"
#include "settings/ui/COBSettingsPagePopupMenuGeneral.h"
#include "settings/ui/COBSettingsPagePopupMenuPopupDirection.h"

#include <iterator>

namespace ob {

namespace {
template <class Page, Page* (*Get)()>
COBSettingsPage* Make() {
  return Get();
}

#define OB_PAGE(task, tab, Page) {task, tab, &Make<COB##Page, &Get##Page>}

// Task item string id, Tab-menu variant, page.
const SettingsPageEntry kEntries[] = {
    // Menu Item
    OB_PAGE(4001, false, SettingsPageMenuItemGeneral),
    OB_PAGE(4002, false, SettingsPageMenuItemFont),
    OB_PAGE(4003, false, SettingsPageMenuItemImage),
    OB_PAGE(4004, false, SettingsPageMenuItemIcon),
    OB_PAGE(4005, false, SettingsPageMenuItemBackground),
    OB_PAGE(4006, false, SettingsPageMenuItemBorder),
    // Popup Menu
    OB_PAGE(4014, false, SettingsPagePopupMenuGeneral),
    OB_PAGE(4015, false, SettingsPagePopupMenuPopupDirection),
    OB_PAGE(4016, false, SettingsPagePopupMenuBackground),
    OB_PAGE(4017, false, SettingsPagePopupMenuBorder),
    OB_PAGE(4018, false, SettingsPagePopupMenuArrow),
    // Global
    OB_PAGE(4021, false, SettingsPageGlobalGeneral),
    {4021, true, &Make<COBSettingsPageGlobalGeneral, &GetSettingsPageGlobalGeneralTab>},
    // Menu Item (second set)
    OB_PAGE(4007, false, SettingsPageMenuItemCondition),
    OB_PAGE(4008, false, SettingsPageMenuItemStyles),
    OB_PAGE(274, false, SettingsPageMenuItemAdvanced),
    // Separator
    OB_PAGE(4010, false, SettingsPageSeparatorGeneral),
    OB_PAGE(4011, false, SettingsPageSeparatorImage),
    OB_PAGE(4012, false, SettingsPageSeparatorCondition),
    OB_PAGE(277, false, SettingsPageSeparatorAdvanced),
    // Popup Menu (second set)
    OB_PAGE(4019, false, SettingsPagePopupMenuEffects),
    OB_PAGE(4038, false, SettingsPagePopupMenuMultiColumn),
    OB_PAGE(206, false, SettingsPagePopupMenuDecoration),
    // Global (second set)
    OB_PAGE(4022, false, SettingsPageGlobalMenuType),
    OB_PAGE(4024, false, SettingsPageGlobalHighlight),
    OB_PAGE(4025, false, SettingsPageGlobalAdvanced),
    OB_PAGE(4034, false, SettingsPageGlobalCrossFrame),
    OB_PAGE(4035, false, SettingsPageGlobalCursor),
    OB_PAGE(4036, false, SettingsPageGlobalLinkPrefix),
    OB_PAGE(4037, false, SettingsPageGlobalResourceFolder),
    // Auto Scrolling
    OB_PAGE(4027, false, SettingsPageAutoScrollingGeneral),
    OB_PAGE(4028, false, SettingsPageAutoScrollingArrow),
    OB_PAGE(4029, false, SettingsPageAutoScrollingBackground),
    OB_PAGE(4030, false, SettingsPageAutoScrollingBorder),
};
#undef OB_PAGE
}  // namespace

const SettingsPageEntry* SettingsPageEntries(int& count) {
  count = static_cast<int>(std::size(kEntries));
  return kEntries;
}

COBSettingsPage* SettingsPageForTask(int taskItemId, bool tabMenu) {
  for (const SettingsPageEntry& entry : kEntries)
    if (entry.taskItemId == taskItemId && entry.tabMenu == tabMenu) return entry.get();
  if (tabMenu) return SettingsPageForTask(taskItemId, false);
  return nullptr;
}

}  // namespace ob
