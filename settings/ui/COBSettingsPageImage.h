#pragma once

#include "settings/ui/COBSettingsPage.h"

#include <vector>

namespace ob {

// One page layout for the three image blocks of an item: its content image, its icon and the
// arrow of an item that opens a popup. Each block holds a picture per mouse state and a size and
// border shared by both.
class COBSettingsPageImage : public COBSettingsPage {
  Q_OBJECT
 public:
  struct Variant {
    int dialogId;
    const char* caption;
    Collection collection;
    int librarySection;
    unsigned copyGroup;  // MenuNode::CopyItemState group of the block
    int label;
    bool focusOnImageHint;  // the edit-content hint 2 puts the focus into the mouse-out path
    BindingTable rows;
    // The block of an item.
    ImageSettings& (*block)(ItemSettings&);
    // The size came with the picture and goes with it: a block whose last picture is taken away
    // takes its picture's own size (-1) again, so no empty box of the old size is kept.
    bool sizeGoesWithPicture = false;
  };

  COBSettingsPageImage(const Variant& variant, QWidget* parent = nullptr);
  const Variant& variant() const { return variant_; }
  void RefreshFromSelection() override;
  // Reset Image Size of a state: every record whose picture of that state exists takes its size.
  void ResetImageSize(int state);

 protected:
  void OnInitDialog() override;
  bool BeforeWrite(const BindingRow& row, std::string& value) override;
  void AfterWrite(const BindingRow& row) override;

 private:
  bool IsPathRow(const BindingRow& row) const;

  const Variant& variant_;
  // The records whose block held a picture before the path being written.
  std::vector<MenuNode*> withPicture_;
};

class COBSettingsPageMenuItemImage : public COBSettingsPageImage {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemImage(QWidget* parent = nullptr);
  static BindingTable Table();
};

class COBSettingsPageMenuItemIcon : public COBSettingsPageImage {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemIcon(QWidget* parent = nullptr);
  static BindingTable Table();
};

class COBSettingsPagePopupMenuArrow : public COBSettingsPageImage {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuArrow(QWidget* parent = nullptr);
  static BindingTable Table();
};

COBSettingsPageMenuItemImage* GetSettingsPageMenuItemImage();
COBSettingsPageMenuItemIcon* GetSettingsPageMenuItemIcon();
COBSettingsPagePopupMenuArrow* GetSettingsPagePopupMenuArrow();

}  // namespace ob
