#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Menu Item - Font: face, size with its unit, colour and the five style switches of the text items,
// for both mouse states side by side.
class COBSettingsPageMenuItemFont : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemFont(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void UpdateUnitEnabled(int state);
};

COBSettingsPageMenuItemFont* GetSettingsPageMenuItemFont();

// The spin range of a state's size over the selected items: the range of the first item's unit, or
// with differing units the largest minimum and the smallest maximum.
void FontSpinRange(const std::vector<MenuNode*>& items, int state, int& minimum, int& maximum);

}  // namespace ob
