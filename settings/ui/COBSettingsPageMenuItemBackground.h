#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Menu Item - Background: per mouse state the colour, the transparent switch and the three
// background pictures (left cap, middle, right cap) with a small preview of them.
class COBSettingsPageMenuItemBackground : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemBackground(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

  // The picture actions of a state's column.
  void ClearImages(int state);
  void ChooseFromLibrary(int state);
  void EditCustomImages(int state);
  // The preview a state's column shows (empty when the selected items' pictures differ).
  const QImage& preview(int state) const { return previews_[state]; }

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void UpdateColourEnabled(int state);
  // Gives every selected item a state's pictures and tiling, recomputes the caps' sizes, refreshes
  // and announces.
  void SetImages(int state, const struct BackgroundImages& images);
  QImage previews_[2];
};

COBSettingsPageMenuItemBackground* GetSettingsPageMenuItemBackground();

}  // namespace ob
