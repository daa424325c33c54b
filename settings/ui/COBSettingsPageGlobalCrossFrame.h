#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

class CHistoryComboBox;

// Global - Cross-Frame: a menu whose top level lives in one frame and whose popups open in another.
class COBSettingsPageGlobalCrossFrame : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPageGlobalCrossFrame(QWidget* parent = nullptr);
  ~COBSettingsPageGlobalCrossFrame() override;
  static BindingTable Table();
  void RefreshFromSelection() override;

  // Checks the text of a frame combo (1157 content, 1158 navigation) and writes it when accepted;
  // a refused name is reported (3001, or the Reserved Keywords dialog) and nothing is written.
  bool CommitFrameName(CHistoryComboBox* combo);
  CHistoryComboBox* contentCombo() const { return content_; }
  CHistoryComboBox* navigationCombo() const { return navigation_; }

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnablingRule();
  std::string StoredName(const CHistoryComboBox* combo) const;
  void ShowStoredName(CHistoryComboBox* combo);
  void WriteFrameName(CHistoryComboBox* combo, const std::string& name);

  CHistoryComboBox* content_ = nullptr;
  CHistoryComboBox* navigation_ = nullptr;
};

COBSettingsPageGlobalCrossFrame* GetSettingsPageGlobalCrossFrame();

}  // namespace ob
