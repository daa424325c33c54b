#pragma once

#include "library/TemplateStyleApplier.h"

#include <QWidget>

#include <memory>
#include <string>

class QPushButton;
class QTreeWidgetItem;

namespace ob {

class CCheckNotifyTreeCtrl;
class GlobalSettings;
class MenuNode;
class MenuPagelet;
class TemplatePreview;

// The page of "Apply Template to Menu": which groups of settings to take from the selected
// template, and a preview of the user's menu restyled after it. The user's menu is only read; the
// restyled copy is handed over by Commit.
class CDlgGCMenuTemplate : public QWidget {
  Q_OBJECT
 public:
  explicit CDlgGCMenuTemplate(QWidget* parent = nullptr);
  ~CDlgGCMenuTemplate() override;

  // The menu to restyle (read at every refresh; both must outlive the page).
  void Setup(const MenuNode* userRoot, const GlobalSettings* userSettings);
  // The template the owner has selected; empty for none.
  void SetTemplatePath(const std::string& path) { templatePath_ = path; }
  const std::string& templatePath() const { return templatePath_; }

  // Restyles a copy of the user's menu after the template and shows it. False (the result dropped)
  // when there is no template or it cannot be read, or when the preview page cannot be made.
  bool RefreshPreview();
  // Drops the result and blanks the browser (the owner shows no template).
  void Clear();
  bool hasResult() const { return result_.root != nullptr; }
  // Hands the restyled menu over; an empty result when there is none.
  TemplateStyleApplier::Result Commit();

  const TemplateStyleFlags& flags() const { return flags_; }
  CCheckNotifyTreeCtrl* groupTree() const { return tree_; }
  TemplatePreview* preview() const { return preview_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  // OK with a result, or Cancel: the owner closes.
  void accepted();
  void rejected();

 private:
  void BuildGroupTree();
  void OnOk();

  CCheckNotifyTreeCtrl* tree_;
  TemplatePreview* preview_;
  QPushButton* ok_;
  QPushButton* cancel_;
  TemplateStyleFlags flags_{};
  std::string templatePath_;
  const MenuNode* userRoot_ = nullptr;
  const GlobalSettings* userSettings_ = nullptr;
  TemplateStyleApplier::Result result_;
  std::unique_ptr<MenuPagelet> previewDocument_;
};

}  // namespace ob
