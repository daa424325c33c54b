#pragma once

#include "site/PublishFolders.h"

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace ob {

class MenuPagelet;
class ResourceGroup;

// View/Copy Code: the include header and the menu code for users who put the menu into their
// pages by hand; it can copy the menu's files.
class CDialogPublishViewCode : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogPublishViewCode(MenuPagelet& menu, QWidget* parent = nullptr);
  bool okFlag() const { return ok_; }
  void OnOk();

  QPlainTextEdit* headBox() const { return headBox_; }
  QPlainTextEdit* bodyBox() const { return bodyBox_; }
  ResourceGroup* resources() const { return resources_; }
  QPushButton* okButton() const { return okButton_; }

 protected:
  void done(int result) override;

 private:
  MenuPagelet& menu_;
  bool ok_ = true;
  std::string siteRoot_, jsWeb_, imageWeb_;
  FolderMode mode_ = FolderMode::ResourceFolder;
  QPlainTextEdit* headBox_ = nullptr;
  QPlainTextEdit* bodyBox_ = nullptr;
  ResourceGroup* resources_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

}  // namespace ob
