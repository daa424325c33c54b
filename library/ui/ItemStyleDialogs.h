#pragma once

#include "library/ItemStyleLibrarySize.h"

#include <QDialog>

class QLineEdit;

namespace ob {

// "Save Style": the name and description of a new item style.
class CDlgItemLibraryItemSave : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgItemLibraryItemSave(QWidget* parent = nullptr);
  // Set before exec(), read after OK.
  QString name;
  QString description;
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* descriptionEdit() const { return description_; }
  // Trims the name and refuses one that is too long or invalid.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* name_;
  QLineEdit* description_;
};

// The same form captioned "Rename", for an existing style.
class CDlgItemLibraryItemRename : public CDlgItemLibraryItemSave {
  Q_OBJECT
 public:
  explicit CDlgItemLibraryItemRename(QWidget* parent = nullptr);
};

// "Settings": the cell size of the item style library. Made reads the profile; destroyed writes
// the size back.
class CDlgItemLibrarySettings : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgItemLibrarySettings(QWidget* parent = nullptr);
  ~CDlgItemLibrarySettings() override;
  ItemStyleLibrarySize size;
  QLineEdit* widthEdit() const { return width_; }
  QLineEdit* heightEdit() const { return height_; }
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* width_;
  QLineEdit* height_;
};

}  // namespace ob
