#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Popup Menu - Background: colour, transparent switch, picture and tiling of whole popups; in a Tab
// menu the popups below the top level keep theirs once, in the menu's settings.
class COBSettingsPagePopupMenuBackground : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuBackground(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
};

COBSettingsPagePopupMenuBackground* GetSettingsPagePopupMenuBackground();

}  // namespace ob
