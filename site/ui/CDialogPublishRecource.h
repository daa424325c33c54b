#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace ob {

class FolderRow;
class MenuPagelet;

// View/Copy Resource Files: lists the menu's files and copies the scripts to one folder and the
// images to another, without touching any page.
class CDialogPublishRecource : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogPublishRecource(MenuPagelet& menu, QWidget* parent = nullptr);
  void OnOk();
  // A click on one of the two boxes, as the user makes it.
  void OnBoxClicked(QCheckBox* box, FolderRow* row);

  QTreeWidget* list() const { return list_; }
  QCheckBox* copyScripts() const { return copyScripts_; }
  QCheckBox* copyImages() const { return copyImages_; }
  FolderRow* jsRow() const { return js_; }
  FolderRow* imageRow() const { return image_; }
  QPushButton* okButton() const { return okButton_; }

 protected:
  void done(int result) override;

 private:
  MenuPagelet& menu_;
  QTreeWidget* list_;
  QCheckBox* copyScripts_;
  QCheckBox* copyImages_;
  FolderRow* js_;
  FolderRow* image_;
  QPushButton* okButton_;
};

}  // namespace ob
