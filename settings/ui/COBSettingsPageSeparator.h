#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Separator - General: the thickness and colour of the selected separators.
class COBSettingsPageSeparatorGeneral : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageSeparatorGeneral(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void EnableColour();
};

// Separator - Image: the picture that can replace the plain line.
class COBSettingsPageSeparatorImage : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageSeparatorImage(QWidget* parent = nullptr);
  static BindingTable Table();
  // Reset Image Size: the picture's own size for every separator whose picture can be read.
  void ResetImageSize();

 protected:
  void OnInitDialog() override;
};

COBSettingsPageSeparatorGeneral* GetSettingsPageSeparatorGeneral();
COBSettingsPageSeparatorImage* GetSettingsPageSeparatorImage();

}  // namespace ob
