/*
 * Connects the settings pages to the task panel, the open document and the library windows. A
 * static table pairs each task page with its dialog number and a getter, and RegisterSettingsPages
 * turns every entry into a getter and a deleter. Before that it installs two adapters, one that
 * answers the pages' questions about the selection and one that runs the library dialogs. The
 * selection adapter asks for the current selection on each call and stores nothing, so it follows
 * a change of document.
 */
#include "settings/ui/SettingsPages.h"

#include "app/COrbaluneDoc.h"
#include "app/TaskPanelSelection.h"
#include "library/ui/CDlgBackgroundImageLib.h"
#include "library/ui/CDlgBackgroundLibEdit.h"
#include "library/ui/CDlgImageLib.h"
#include "library/ui/CItemStylePanel.h"
#include "settings/LibraryDialogs.h"
#include "settings/SettingsContext.h"
#include "settings/ui/COBSettingsBar.h"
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
// The getters return different page types and cannot share one function pointer type. Each
// instantiation wraps one getter in a plain function that returns the base class pointer, which
// the table can hold.
template <class Page, Page* (*Get)()>
COBSettingsPage* Make() {
  return Get();
}

// The name is pasted into three places: OB_PAGE(MenuItemFont, 4142) needs TaskPage::MenuItemFont,
// COBSettingsPageMenuItemFont and GetSettingsPageMenuItemFont to exist.
#define OB_PAGE(Name, dialog) {TaskPage::Name, dialog, &Make<COBSettingsPage##Name, &GetSettingsPage##Name>}

// The dialog number has to equal the one the page's constructor passes to its base, as with 4149
// and 4150 for the separator pages, because the deleter knows a page by this number alone.
// GlobalGeneralTab is written out since it uses the class of GlobalGeneral with a getter of its
// own, which the macro cannot express.
const SettingsPageEntry kEntries[] = {
    OB_PAGE(MenuItemGeneral, 4141),
    OB_PAGE(MenuItemFont, 4142),
    OB_PAGE(MenuItemImage, 4143),
    OB_PAGE(MenuItemIcon, 4165),
    OB_PAGE(MenuItemBackground, 4145),
    OB_PAGE(MenuItemBorder, 4146),
    OB_PAGE(PopupMenuGeneral, 4168),
    OB_PAGE(PopupMenuPopupDirection, 4169),
    OB_PAGE(PopupMenuBackground, 4154),
    OB_PAGE(PopupMenuBorder, 4155),
    OB_PAGE(PopupMenuArrow, 4166),
    OB_PAGE(GlobalGeneral, 4199),
    {TaskPage::GlobalGeneralTab, 4200, &Make<COBSettingsPageGlobalGeneral, &GetSettingsPageGlobalGeneralTab>},
    OB_PAGE(MenuItemCondition, 4170),
    OB_PAGE(MenuItemStyles, 4147),
    OB_PAGE(MenuItemAdvanced, 4196),
    OB_PAGE(SeparatorGeneral, 4149),
    OB_PAGE(SeparatorImage, 4150),
    OB_PAGE(SeparatorCondition, 4171),
    OB_PAGE(SeparatorAdvanced, 4197),
    OB_PAGE(PopupMenuEffects, 4153),
    OB_PAGE(PopupMenuDecoration, 4182),
    OB_PAGE(PopupMenuMultiColumn, 4188),
    OB_PAGE(GlobalMenuType, 4157),
    OB_PAGE(GlobalCursor, 4176),
    OB_PAGE(GlobalHighlight, 4159),
    OB_PAGE(GlobalCrossFrame, 4177),
    OB_PAGE(GlobalAdvanced, 4160),
    OB_PAGE(GlobalLinkPrefix, 4186),
    OB_PAGE(GlobalResourceFolder, 4187),
    OB_PAGE(AutoScrollingGeneral, 4161),
    OB_PAGE(AutoScrollingArrow, 4162),
    OB_PAGE(AutoScrollingBackground, 4163),
    OB_PAGE(AutoScrollingBorder, 4164),
};
#undef OB_PAGE

// The selection of the open document, as the task panel fills it.
class DocumentSelection : public SettingsContext {
 public:
  // Returns a list of its own, but the nodes in it still belong to the menu. No selection and a
  // collection that holds no nodes both give an empty list, which the pages take as nothing to
  // edit.
  std::vector<MenuNode*> Nodes(Collection c) const override {
    const TaskPanelSelection* s = CurrentSelection();
    if (!s) return {};
    switch (c) {
      case Collection::Items: return s->SelectedItems().entries();
      case Collection::TextItems: return s->SelectedTextItems().entries();
      case Collection::ImageItems: return s->SelectedImageItems().entries();
      case Collection::Separators: return s->SelectedSeparators().entries();
      case Collection::PopupOwners: return s->SelectedPopupOwners().entries();
      case Collection::SubPopupOwners: return s->SelectedSubPopupOwners().entries();
      case Collection::ArrowOwners: return s->SelectedArrowOwners().entries();
      default: return {};
    }
  }
  // Answers for the collections of global records. No collection is handled both here and in
  // Nodes: Separators, for example, gives an empty list here.
  std::vector<GlobalSettings*> Globals(Collection c) const override {
    const TaskPanelSelection* s = CurrentSelection();
    if (!s) return {};
    switch (c) {
      case Collection::GlobalSettings: return s->SelectedGlobalSettings().entries();
      case Collection::ScrollGeneral: return s->SelectedScrollGeneral().entries();
      case Collection::HorizontalScroll: return s->SelectedHorizontalScroll().entries();
      case Collection::VerticalScroll: return s->SelectedVerticalScroll().entries();
      default: return {};
    }
  }
  int EditContentHint() const override {
    const TaskPanelSelection* s = CurrentSelection();
    return s ? s->EditContentHint() : 0;
  }
  // Null while no document is open, so callers have to check.
  MenuPagelet* Menu() const override {
    COrbaluneDoc* document = CurrentDocument();
    return document ? document->menu() : nullptr;
  }
  // The first clear keeps this command from joining the undo step before it, the second keeps the
  // next change from joining this one. Two commands with the same label in a row thus stay two
  // steps.
  void AnnounceCommand(int labelId) override {
    GetUndoManager()->ClearMergeFlag();
    Announce(labelId);
    GetUndoManager()->ClearMergeFlag();
  }
};

// The library windows, modal over the page.
class LibraryWindows : public LibraryDialogs {
 public:
  // `owner` has to be a QWidget pointer at the moment it becomes void*, since the cast back does
  // not adjust the address. `path` is overwritten even when nothing is chosen and is then empty,
  // so callers should go by the result.
  bool ChooseImage(int section, void* owner, std::string& path) override {
    path = ChooseLibraryImage(static_cast<QWidget*>(owner), section);
    return !path.empty();
  }
  bool ChooseBackground(void* owner, BackgroundImages& chosen) override {
    CDlgBackgroundImageLib dialog(static_cast<QWidget*>(owner));
    if (dialog.exec() != QDialog::Accepted) return false;
    // Filled by position: left, middle, right, then the two tiling flags. If the dialog is
    // cancelled, `chosen` keeps its old content.
    chosen = {dialog.leftImage, dialog.backgroundImage, dialog.rightImage, dialog.tileHorizontally != 0,
              dialog.tileVertically != 0};
    return true;
  }
  bool EditBackgroundImages(void* owner, BackgroundImages& images) override {
    CDlgBackgroundLibEdit dialog(static_cast<QWidget*>(owner));
    // The mode and the current images go in before exec, so the dialog opens on what the caller
    // has now. Its tiling fields are numbers, hence the conversion to 1 or 0 here and back to bool
    // after it is accepted.
    dialog.mode = CDlgBackgroundLibEdit::kCustom;
    dialog.leftImage = images.left;
    dialog.middleImage = images.middle;
    dialog.rightImage = images.right;
    dialog.tileHorizontally = images.tileHorizontally ? 1 : 0;
    dialog.tileVertically = images.tileVertically ? 1 : 0;
    if (dialog.exec() != QDialog::Accepted) return false;
    images = {dialog.leftImage, dialog.middleImage, dialog.rightImage, dialog.tileHorizontally != 0,
              dialog.tileVertically != 0};
    return true;
  }
};
}  // namespace

// The table is static, so the pointer stays valid and the caller must not free it.
const SettingsPageEntry* SettingsPageEntries(int& count) {
  count = static_cast<int>(std::size(kEntries));
  return kEntries;
}

void RegisterSettingsPages() {
  // Static because the setters below are given the addresses, which must outlive this function.
  static DocumentSelection selection;
  static LibraryWindows libraries;
  SetSettingsContext(&selection);
  SetLibraryDialogs(&libraries);
  for (const SettingsPageEntry& entry : kEntries) {
    const int dialog = entry.dialogId;
    // The deleter removes the page by its number. A getter such as GetSettingsPageSeparatorImage
    // then finds its QPointer null and builds a new page on the next call.
    RegisterTaskPage(entry.page, {entry.get, [dialog] { DeleteSettingsPage(dialog); }});
  }
  // Goes in two steps, from the changed item to its task page and from there to the page
  // registered in the loop above.
  SetDefaultSettingsPageResolver([](ChangeArg item) { return GetTaskPage(TaskPageOfItem(item)); });
  // Item styles opened from the menus apply to the task panel's selected items as well.
  SetSelectedMenuItemsSource([] {
    // Collected anew on each call, so it reflects the selection of that moment, and is empty when
    // there is none.
    std::vector<MenuNode*> items;
    if (TaskPanelSelection* selection = CurrentSelection())
      for (MenuNode* node : selection->SelectedItems()) items.push_back(node);
    return items;
  });
}

}  // namespace ob
