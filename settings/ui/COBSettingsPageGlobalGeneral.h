#pragma once

#include "controls/NotifierChannels.h"
#include "settings/ui/COBSettingsPage.h"

namespace ob {

// Global - General: how the menu is placed (by menu type), how sub-menus open and close, the page
// encoding and the icon/arrow exchange. The Tab-menu variant shows the alignment, width, sub-item
// height, selecting method, encoding and exchange only.
class COBSettingsPageGlobalGeneral : public COBSettingsPage, public ChangeListener {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalGeneral(bool tabMenu = false, QWidget* parent = nullptr);
  static BindingTable Table(bool tabMenu);
  void RefreshFromSelection() override;
  // The encoding channel: the combo follows the document's encoding.
  void OnChange(ChangeArg value) override;
  bool tabMenu() const { return tab_; }

 protected:
  void OnInitDialog() override;
  bool BeforeWrite(const BindingRow& row, std::string& value) override;
  void AfterWrite(const BindingRow& row) override;

 private:
  void BuildGeneral();
  void BuildTab();
  void ShowEncoding();
  void UpdateEnabling();
  void NameLeft();
  bool tab_;
};

COBSettingsPageGlobalGeneral* GetSettingsPageGlobalGeneral();
COBSettingsPageGlobalGeneral* GetSettingsPageGlobalGeneralTab();

// The combo lists the preview's page encodings (PageEncodings) in their order. The row of a charset
// keyword (exact comparison); -1 when none.
int EncodingChoiceOf(std::string_view charset);

}  // namespace ob
