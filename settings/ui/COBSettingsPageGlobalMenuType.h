#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Global - Menu Type: static, float, custom, context or Tab menu.
class COBSettingsPageGlobalMenuType : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalMenuType(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
  bool BeforeWrite(const BindingRow& row, std::string& value) override;
  void AfterWrite(const BindingRow& row) override;
};

// Global - Highlight: how the menu marks the item that links to the page being viewed.
class COBSettingsPageGlobalHighlight : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalHighlight(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void EnableLevels();
};

// Global - Advanced: encoding of special characters and the windowed elements hidden under popups.
class COBSettingsPageGlobalAdvanced : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalAdvanced(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
};

// Global - Link Prefix: a prefix put in front of every relative item link.
class COBSettingsPageGlobalLinkPrefix : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalLinkPrefix(QWidget* parent = nullptr);
  static BindingTable Table();

 protected:
  void OnInitDialog() override;
};

COBSettingsPageGlobalMenuType* GetSettingsPageGlobalMenuType();
COBSettingsPageGlobalHighlight* GetSettingsPageGlobalHighlight();
COBSettingsPageGlobalAdvanced* GetSettingsPageGlobalAdvanced();
COBSettingsPageGlobalLinkPrefix* GetSettingsPageGlobalLinkPrefix();

}  // namespace ob
