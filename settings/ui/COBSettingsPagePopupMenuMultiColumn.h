#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Popup Menu - Multi-Column: items in several columns (or rows), their number and order, and the
// line drawn between the columns or rows.
class COBSettingsPagePopupMenuMultiColumn : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuMultiColumn(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void Relabel(int display);
  void EnableRule();
};

COBSettingsPagePopupMenuMultiColumn* GetSettingsPagePopupMenuMultiColumn();

}  // namespace ob
