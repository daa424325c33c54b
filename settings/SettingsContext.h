#pragma once

#include <vector>

namespace ob {

class GlobalSettings;
class MenuModel;
class MenuNode;
class MenuPagelet;

// The selection collections of the task panel a settings page can work on.
enum class Collection : unsigned char {
  Items,             // every selected item
  TextItems,         // selected items of content type text or HTML
  ImageItems,        // selected items of content type image
  Separators,
  PopupOwners,       // nodes whose popup is edited (the root stands for the top-level popup)
  SubPopupOwners,    // popup owners below the top level
  ArrowOwners,       // the same nodes, whose item keeps the arrow picture
  GlobalSettings,    // the open menu's settings (at most one entry)
  ScrollGeneral,
  HorizontalScroll,  // the settings when the horizontal scroll bar is on
  VerticalScroll,
};

// One record of a collection: a node (its item, separator or popup record) or the menu's settings.
struct RecordRef {
  MenuNode* node = nullptr;
  GlobalSettings* global = nullptr;
};

// What a settings page reads and changes: the current selection and the open menu. The task panel
// provides it in the designer; tests provide their own.
class SettingsContext {
 public:
  virtual ~SettingsContext() = default;
  // The nodes of a node collection in their first-entry order; empty for the global collections.
  virtual std::vector<MenuNode*> Nodes(Collection collection) const = 0;
  // The settings of a global collection (at most one); empty for the node collections.
  virtual std::vector<GlobalSettings*> Globals(Collection collection) const = 0;
  // 0 nothing, 1 the item text, 2 the item image should take the keyboard focus.
  virtual int EditContentHint() const { return 0; }
  // The open menu; null when there is none.
  virtual MenuPagelet* Menu() const = 0;
  // Announces a finished change of the records under the string id of its undo label.
  virtual void Announce(int labelId);
  // The same for a change the person gave as one command (a button): it is an undo step of its
  // own, never merged with the typing before or after it under the same label.
  virtual void AnnounceCommand(int labelId) { Announce(labelId); }

  MenuModel* Model() const;
  GlobalSettings* Settings() const;
  bool IsTabMenu() const;
  std::vector<RecordRef> Records(Collection collection) const;
};

// The context the pages of this run use; null outside a run.
SettingsContext* GetSettingsContext();
void SetSettingsContext(SettingsContext* context);

}  // namespace ob
