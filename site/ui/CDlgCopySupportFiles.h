#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ob {

class CopySupportFiles;

// Copy Support Files: the menu's images that were not copied because a different file of that
// name is in the destination folder. The user may give the copies new names; OK copies them all.
class CDlgCopySupportFiles : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgCopySupportFiles(CopySupportFiles& files, QWidget* parent = nullptr);

  void OnRename();
  void OnRenameAll();
  void OnOk();
  // A name the user typed for a row; refused (with its message) names leave the row as it was.
  bool RenameRow(int row, const QString& name);

  QTreeWidget* list() const { return list_; }
  QLineEdit* destination() const { return destination_; }

 private:
  void OnItemChanged(QTreeWidgetItem* item, int column);

  CopySupportFiles& files_;
  QLineEdit* destination_;
  QTreeWidget* list_;
  bool filling_ = false;
};

// Makes the copying of a menu's images show this dialog (parented to `owner`).
void InstallCopySupportFilesDialog(QWidget* owner);

}  // namespace ob
