#pragma once

// Pieces the publishing dialogs share: the site-root check, the code boxes, the folder rows and the
// resource group that follows the folder mode.

#include "site/PublishFolders.h"

#include <QGroupBox>
#include <QString>

#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ob {

class CHistoryComboBox;
class CStaticTip;
class MenuPagelet;

// A site root that does not exist is dropped when the user goes on anyway (string 247); false when
// the user declined, and the dialog is then not shown.
bool CheckSiteRootBeforeOpening(std::string& siteRoot);

// A read-only box for generated code.
QPlainTextEdit* MakeCodeBox(const QString& objectName, const std::string& code);
// Puts the box's text on the clipboard with CR LF line ends, as it goes into a page.
void CopyAllToClipboard(QPlainTextEdit* box);

// F1 opens the dialog's help page.
void InstallHelpPage(QWidget* dialog, const char* page);

// std::string <-> QString for the program's UTF-8 texts.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

// A folder combo with its history and a browse button.
class FolderRow : public QWidget {
  Q_OBJECT
 public:
  FolderRow(const QString& objectName, const QString& label, const std::string& historySection, QWidget* parent = nullptr);
  CHistoryComboBox* combo() const { return combo_; }
  QPushButton* browseButton() const { return browse_; }
  QLabel* label() const { return label_; }
  std::string text() const;
  // Puts a folder into the combo and at the top of its history.
  void SetFolder(const std::string& folder);
  void Remember();
  void SaveHistory();
  // The folder picker: string 238 as title, starting in the combo's folder.
  void Browse();

 signals:
  void folderChosen();

 private:
  QLabel* label_;
  CHistoryComboBox* combo_;
  QPushButton* browse_;
};

// The tip on the web paths (strings 191, 184, 185).
QString WebPathTip(const std::string& jsWebPath, const std::string& imageWebPath);

// The "Resource" group of Publish, Publish JS and View/Copy Code, laid out for the folder mode.
class ResourceGroup : public QGroupBox {
  Q_OBJECT
 public:
  // `resourceCombo`: in resource-folder mode the user chooses the folder (Publish JS, View/Copy
  // Code); otherwise a label shows the page's folder (Publish).
  ResourceGroup(FolderMode mode, bool resourceCombo, const std::string& siteRoot, const std::string& jsWebPath,
                const std::string& imageWebPath, QWidget* parent = nullptr);

  FolderMode mode() const { return mode_; }
  QCheckBox* copyBox() const { return copy_; }
  QPushButton* listButton() const { return list_; }
  QLabel* jsLabel() const { return jsLabel_; }
  QLabel* imageLabel() const { return imageLabel_; }
  FolderRow* jsRow() const { return js_; }
  FolderRow* imageRow() const { return image_; }
  FolderRow* resourceRow() const { return resource_; }

  // Checks the folders the user typed as the copy box asks it (strings 376 and 50000); false after
  // the message.
  bool CheckTypedFolders() const;
  // The two folders of a copy run; empty texts when the user's input is missing (string 376
  // shown unless `quiet`). `base` is the folder of the page in resource-folder mode of the Publish
  // dialog.
  bool TargetFolders(const std::string& base, std::string& js, std::string& image, bool quiet = false) const;
  void SaveHistories();

 private:
  FolderMode mode_;
  std::string siteRoot_, jsWeb_, imageWeb_;
  QCheckBox* copy_;
  QPushButton* list_;
  QLabel* jsLabel_ = nullptr;
  QLabel* imageLabel_ = nullptr;
  FolderRow* js_ = nullptr;
  FolderRow* image_ = nullptr;
  FolderRow* resource_ = nullptr;
};

// Prepares both folders and copies the menu's files into them; false when a folder was not ready
// (the dialog stays open). `completed` is false when the run was stopped.
bool PrepareAndCopy(MenuPagelet& menu, std::string js, std::string image, bool* completed);

}  // namespace ob
