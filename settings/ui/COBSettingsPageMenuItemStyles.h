#pragma once

#include "settings/ui/COBSettingsPage.h"

class QTimer;

namespace ob {

class CItemStylePanel;

// Menu Item - Style: the item style gallery, filling the page.
class COBSettingsPageMenuItemStyles : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemStyles(QWidget* parent = nullptr);
  static BindingTable Table();
  CItemStylePanel* panel() const { return panel_; }
  // Whether the hint balloon has been shown (once per run).
  bool hintShown() const { return hintShown_; }

 protected:
  void OnInitDialog() override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowHint();

  CItemStylePanel* panel_ = nullptr;
  QTimer* hint_ = nullptr;
  bool hintShown_ = false;
};

COBSettingsPageMenuItemStyles* GetSettingsPageMenuItemStyles();

}  // namespace ob
