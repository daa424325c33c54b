#pragma once

#include "settings/ui/COBSettingsPage.h"

class QPlainTextEdit;

namespace ob {

class CTriStateCheck;

// Menu Item - Condition and Separator - Condition: condition code put before and after the nodes'
// own code in the generated page, and whether the nodes may be invisible at run time.
class COBSettingsPageCondition : public COBSettingsPage {
  Q_OBJECT
 public:
  COBSettingsPageCondition(int dialogId, const QString& caption, Collection collection, QWidget* parent = nullptr);
  void RefreshFromSelection() override;
  // Clear Condition.
  void ClearCondition();

 protected:
  void OnInitDialog() override;

 private:
  void Typed(bool prefix);
  void InvisibleClicked();
  std::vector<MenuNode*> Nodes() const;

  Collection collection_;
  QPlainTextEdit* prefix_ = nullptr;
  QPlainTextEdit* suffix_ = nullptr;
  CTriStateCheck* invisible_ = nullptr;
  bool updating_ = false;
};

class COBSettingsPageMenuItemCondition : public COBSettingsPageCondition {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemCondition(QWidget* parent = nullptr);
};

class COBSettingsPageSeparatorCondition : public COBSettingsPageCondition {
  Q_OBJECT
 public:
  explicit COBSettingsPageSeparatorCondition(QWidget* parent = nullptr);
};

// Menu Item - Advanced and Separator - Advanced: nodes switched off without being deleted.
class COBSettingsPageAdvancedDisable : public COBSettingsPage {
  Q_OBJECT
 public:
  COBSettingsPageAdvancedDisable(int dialogId, const QString& caption, const QString& text, const QString& check,
                                 Collection collection, QWidget* parent = nullptr);
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;

 private:
  void Clicked();

  Collection collection_;
  QString text_, check_;
  CTriStateCheck* box_ = nullptr;
};

class COBSettingsPageMenuItemAdvanced : public COBSettingsPageAdvancedDisable {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemAdvanced(QWidget* parent = nullptr);
};

class COBSettingsPageSeparatorAdvanced : public COBSettingsPageAdvancedDisable {
  Q_OBJECT
 public:
  explicit COBSettingsPageSeparatorAdvanced(QWidget* parent = nullptr);
};

COBSettingsPageMenuItemCondition* GetSettingsPageMenuItemCondition();
COBSettingsPageSeparatorCondition* GetSettingsPageSeparatorCondition();
COBSettingsPageMenuItemAdvanced* GetSettingsPageMenuItemAdvanced();
COBSettingsPageSeparatorAdvanced* GetSettingsPageSeparatorAdvanced();

}  // namespace ob
