#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

class CAutoScrollingTypeListCtrl;

// Auto Scrolling - General: scrolling of horizontal and vertical popups and their largest extent.
class COBSettingsPageAutoScrollingGeneral : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageAutoScrollingGeneral(QWidget* parent = nullptr);
  static BindingTable Table();
  void RefreshFromSelection() override;

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void EnableRule();
};

// The base of the Arrow, Background and Border pages: the list of scrolling types switched on and
// the type whose scroll bar the page shows. Each page keeps one binding table per type.
class COBSettingsPageAutoScrollingStyle : public COBSettingsPage {
  Q_OBJECT
 public:
  COBSettingsPageAutoScrollingStyle(int dialogId, const QString& caption, BindingTable horizontal,
                                    BindingTable vertical, QWidget* parent = nullptr);
  void RefreshFromSelection() override;
  int shownType() const { return shownType_; }
  CAutoScrollingTypeListCtrl* typeList() const { return typeList_; }
  static BindingTable RowsOf(BindingTable horizontal, BindingTable vertical, int type) {
    return type == 0 ? horizontal : vertical;
  }

 protected:
  // The shown type's records and controls.
  virtual void RefreshScrollType();
  void OnScrollTypeChanged(int row);
  Collection ShownCollection() const;
  const BindingRow& Row(const char* control) const;
  // Makes the type list; pages place it.
  CAutoScrollingTypeListCtrl* MakeTypeList();

  int shownType_ = 1;
  BindingTable tables_[2];
  CAutoScrollingTypeListCtrl* typeList_ = nullptr;
};

// Auto Scrolling - Arrow: the pictures of the two scroll arrows.
class COBSettingsPageAutoScrollingArrow : public COBSettingsPageAutoScrollingStyle {
  Q_OBJECT
 public:
  explicit COBSettingsPageAutoScrollingArrow(QWidget* parent = nullptr);
  static BindingTable Table();
  // Reset Image Size of one row: arrow 0 lu, 1 rd; enabled or disabled picture.
  void ResetImageSize(int arrow, bool enabledPicture);

 protected:
  void OnInitDialog() override;
  void RefreshScrollType() override;
};

// Auto Scrolling - Background: the scroll bar's background for mouse out and mouse over.
class COBSettingsPageAutoScrollingBackground : public COBSettingsPageAutoScrollingStyle {
  Q_OBJECT
 public:
  explicit COBSettingsPageAutoScrollingBackground(QWidget* parent = nullptr);
  static BindingTable Table();
  // Apply to Mouse Over (state 1) or Mouse Out (0).
  void ApplyState(int toState);

 protected:
  void OnInitDialog() override;
  void RefreshScrollType() override;
  void AfterWrite(const BindingRow& row) override;
};

// Auto Scrolling - Border: the scroll bar's border style, width and colours.
class COBSettingsPageAutoScrollingBorder : public COBSettingsPageAutoScrollingStyle {
  Q_OBJECT
 public:
  explicit COBSettingsPageAutoScrollingBorder(QWidget* parent = nullptr);
  static BindingTable Table();
  void ApplyState(int toState);

 protected:
  void OnInitDialog() override;
  void RefreshScrollType() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void SidePicked(int state);
};

COBSettingsPageAutoScrollingGeneral* GetSettingsPageAutoScrollingGeneral();
COBSettingsPageAutoScrollingArrow* GetSettingsPageAutoScrollingArrow();
COBSettingsPageAutoScrollingBackground* GetSettingsPageAutoScrollingBackground();
COBSettingsPageAutoScrollingBorder* GetSettingsPageAutoScrollingBorder();

}  // namespace ob
