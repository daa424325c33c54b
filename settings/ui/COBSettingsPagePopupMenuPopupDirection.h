#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Popup Menu - Popup Direction: the side a sub-menu opens to and the offset of its corner.
class COBSettingsPagePopupMenuPopupDirection : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuPopupDirection(QWidget* parent = nullptr);
  static BindingTable Table();

 protected:
  void OnInitDialog() override;
};

COBSettingsPagePopupMenuPopupDirection* GetSettingsPagePopupMenuPopupDirection();

}  // namespace ob
