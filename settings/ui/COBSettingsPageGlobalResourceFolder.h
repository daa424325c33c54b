#pragma once

#include "settings/ui/COBSettingsPage.h"

#include <functional>

namespace ob {

class CHistoryComboBox2;

// Global - Resource Folder: where the menu's script and image files live on the web site: folders
// below the local site root, or (Advanced) web paths typed directly.
class COBSettingsPageGlobalResourceFolder : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalResourceFolder(QWidget* parent = nullptr);
  ~COBSettingsPageGlobalResourceFolder() override;
  static BindingTable Table();
  void RefreshFromSelection() override;

  // The user committed a site root (Enter, a history pick, leaving the box, Browse).
  void CommitSiteRoot(const QString& text);
  // Select Sub Folder for JavaScript (script true) or Images, with the chosen folder.
  void ChooseSubFolder(bool script, const std::string& chosen);
  // The Advanced toggle.
  void ToggleWebPath();
  // Turns item links into the local site root into root-relative links when the option asks for
  // it; also called by the main frame after the option dialogs. The number of links changed.
  int ApplySiteRoot();

  // The notice asked before settings are cleared (CDialogSiteRootNull); tests replace it.
  static std::function<bool(QWidget* parent, int mode)>& ConfirmNotice();
  CHistoryComboBox2* siteRootCombo() const { return siteRoot_; }

 protected:
  void OnInitDialog() override;
  bool BeforeWrite(const BindingRow& row, std::string& value) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ModeLayout();
  bool WebPathMode() const;
  void ShowSubFoldersNatively();

  CHistoryComboBox2* siteRoot_ = nullptr;
  std::string shownRoot_;
};

COBSettingsPageGlobalResourceFolder* GetSettingsPageGlobalResourceFolder();
// The page when it has been made; null otherwise (the main frame calls ApplySiteRoot through it).
COBSettingsPageGlobalResourceFolder* FindSettingsPageGlobalResourceFolder();

}  // namespace ob
