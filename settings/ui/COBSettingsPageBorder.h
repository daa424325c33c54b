#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

class CFourFocusButton;

// Menu Item - Border: one style and width for both mouse states, and per state the colour of each
// side with a switch that keeps all four sides in one colour.
class COBSettingsPageMenuItemBorder : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemBorder(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;
  // A colour was picked on a state's four-side button.
  void SidePicked(int state);

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;
};

// Popup Menu - Border: style, width and side colours of the border around whole popups; in a Tab
// menu the popups below the top level keep theirs once, in the menu's settings.
class COBSettingsPagePopupMenuBorder : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuBorder(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;
  void SidePicked();

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;
};

COBSettingsPageMenuItemBorder* GetSettingsPageMenuItemBorder();
COBSettingsPagePopupMenuBorder* GetSettingsPagePopupMenuBorder();

// The four side colours of the button, top, bottom, left, right.
void ButtonSides(const CFourFocusButton& button, long sides[4]);

}  // namespace ob
