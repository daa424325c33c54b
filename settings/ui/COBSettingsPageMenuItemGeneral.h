#pragma once

#include "controls/NotifierChannels.h"
#include "settings/ui/COBSettingsPage.h"

#include <string>

namespace ob {

// Menu Item - General: what an item shows (text, HTML or an image), its text, alignment and size,
// its link with the target frame, its tip and status-bar texts.
class COBSettingsPageMenuItemGeneral : public COBSettingsPage, public ChangeListener {
  Q_OBJECT
 public:
  explicit COBSettingsPageMenuItemGeneral(QWidget* parent = nullptr);
  ~COBSettingsPageMenuItemGeneral() override;
  static BindingTable Table();
  void RefreshFromSelection() override;

  // The item-text channel: a text edited in the menu tree (1) is shown here.
  void OnChange(ChangeArg value) override;
  // The file the link dialog starts from when the link is empty; emptied when a site root is set.
  void SetLastLinkFile(const std::string& path) { lastLinkFile_ = path; }
  const std::string& lastLinkFile() const { return lastLinkFile_; }
  // Browse for the link: the dialog's choice (empty when cancelled) is made a link and written.
  void BrowseLink();
  // The file dialog the Browse button runs; tests replace it. Arguments: the start folder; result:
  // the chosen file, empty when cancelled.
  std::function<std::string(const std::string&)> chooseLinkFile;

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void UpdateTextEnabled();
  std::string lastLinkFile_;
};

COBSettingsPageMenuItemGeneral* GetSettingsPageMenuItemGeneral();

}  // namespace ob
