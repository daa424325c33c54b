#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Popup Menu - General: the direction the popup's items run in, its transparency, the spacing
// between items and the padding inside them. In a Tab menu the popups below the top level keep
// the last three once, in the menu's settings.
class COBSettingsPagePopupMenuGeneral : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuGeneral(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;
};

COBSettingsPagePopupMenuGeneral* GetSettingsPagePopupMenuGeneral();

// After a popup's direction changed: the items of a vertical popup share the widest width, those of
// a horizontal popup the tallest height, unless the popup has columns.
void EqualizeAfterDisplayChange(MenuNode* owner);

}  // namespace ob
