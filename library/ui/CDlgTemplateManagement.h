#pragma once

#include "library/TemplateStyleApplier.h"
#include "library/ui/TemplateTreeUi.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace ob {

class CDlgGCMenuTemplate;
class CDlgTMRename;
class GlobalSettings;
class MenuNode;
class MenuPagelet;
class TemplatePreview;

// The template window of three commands: 1 Save as Template (asks name, description and
// category), 2 Manage Templates (rename and delete), 3 Apply Template to Menu (the apply page
// below the tree). Every mode shows the template tree with a preview of the selected template.
class CDlgTemplateManagement : public QDialog {
  Q_OBJECT
 public:
  enum Mode { kSaveAs = 1, kManage = 2, kApply = 3 };
  // In mode 3 the menu to restyle is read from root and settings.
  CDlgTemplateManagement(int mode, QWidget* parent = nullptr, const MenuNode* root = nullptr,
                         const GlobalSettings* settings = nullptr);
  ~CDlgTemplateManagement() override;

  // After OK in mode 1.
  std::string resultName, resultDescription;
  int resultCategory = kMyTemplatesCategory;
  // After OK in mode 3: the restyled menu.
  TemplateStyleApplier::Result TakeAppliedMenu();

  int mode() const { return mode_; }
  QTreeWidget* tree() const { return tree_; }
  TemplatePreview* preview() const { return preview_; }
  CDlgGCMenuTemplate* page() const { return page_; }
  QCheckBox* previewCheck() const { return previewCheck_; }
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* descriptionEdit() const { return description_; }
  QComboBox* categoryBox() const { return category_; }
  QPushButton* renameButton() const { return rename_; }
  QPushButton* deleteButton() const { return delete_; }
  QLabel* lockedReason() const { return lockedReason_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  QLabel* descriptionText() const { return descriptionText_; }
  const std::string& selectedTemplatePath() const { return selectedPath_; }
  // The rename dialog is shown through this (tests answer it); by default it runs modally.
  std::function<int(CDlgTMRename&)> runRename;

  // The timer's work, callable at once: previews the selected template (or nothing).
  void UpdatePreview();
  void accept() override;
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSelectionChanged();
  void OnRename();
  void OnDelete();
  // Before a template is deleted: asks, and when the open menu uses its pictures (or is its file)
  // copies those pictures beside the menu's own file, saving a menu without one first. False to
  // stop.
  bool KeepOpenMenu(const std::string& templatePath);
  const char* Section() const;
  TemplateEntry* SelectedEntry() const;

  int mode_;
  bool closed_ = false;
  QTreeWidget* tree_;
  TemplatePreview* preview_;
  QCheckBox* previewCheck_;
  QLineEdit* name_;
  QLineEdit* description_;
  QComboBox* category_;
  QLabel* descriptionText_;
  QLabel* lockedReason_;
  QPushButton* rename_;
  QPushButton* delete_;
  QPushButton* ok_;
  QPushButton* cancel_;
  CDlgGCMenuTemplate* page_ = nullptr;
  QTimer* timer_;
  TemplateEntries entries_;
  std::string selectedPath_;
  std::unique_ptr<MenuPagelet> previewDocument_;
  TemplateStyleApplier::Result applied_;
};

}  // namespace ob
