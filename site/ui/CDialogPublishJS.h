#pragma once

#include "site/PublishFolders.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ob {

class CHistoryComboBox2;
class MenuPagelet;
class ResourceGroup;

// Publish JS: saves the menu's whole script as a .js file and shows the code a page needs to load
// it; can copy the menu's files; remembers the file for the fast publishing command.
class CDialogPublishJS : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogPublishJS(MenuPagelet& menu, QWidget* parent = nullptr);
  bool okFlag() const { return ok_; }

  // The text in the file combo, picked, typed or browsed: it becomes the file when it is a valid
  // path, and the body code follows.
  void ChooseFile(const std::string& path, bool remember);
  void BuildBodyCode();
  void OnOk();

  CHistoryComboBox2* fileCombo() const { return fileCombo_; }
  QComboBox* encoding() const { return encoding_; }
  QCheckBox* attachFolder() const { return attach_; }
  QLabel* warning() const { return warning_; }
  QPlainTextEdit* headBox() const { return headBox_; }
  QPlainTextEdit* bodyBox() const { return bodyBox_; }
  ResourceGroup* resources() const { return resources_; }
  QPushButton* okButton() const { return okButton_; }
  const std::string& jsFile() const { return jsFile_; }

 protected:
  void done(int result) override;

 private:
  MenuPagelet& menu_;
  bool ok_ = true;
  bool advanced_ = false;
  std::string siteRoot_, jsWeb_, imageWeb_, head_, script_, jsFile_;
  FolderMode mode_ = FolderMode::ResourceFolder;

  CHistoryComboBox2* fileCombo_ = nullptr;
  QComboBox* encoding_ = nullptr;
  QCheckBox* attach_ = nullptr;
  QLabel* warning_ = nullptr;
  QPlainTextEdit* headBox_ = nullptr;
  QPlainTextEdit* bodyBox_ = nullptr;
  ResourceGroup* resources_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

}  // namespace ob
