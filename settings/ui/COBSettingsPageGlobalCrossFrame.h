#pragma once

#include "settings/ui/COBSettingsPage.h"

namespace ob {

class CHistoryComboBox2;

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
  bool CommitFrameName(CHistoryComboBox2* combo);
  CHistoryComboBox2* contentCombo() const { return content_; }
  CHistoryComboBox2* navigationCombo() const { return navigation_; }

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnablingRule();
  // Checks the combo's text once the current event is done.
  void RequestCommit(CHistoryComboBox2* combo);
  std::string StoredName(const CHistoryComboBox2* combo) const;
  // The stored name, or what an empty one shows.
  std::string ShownName(const CHistoryComboBox2* combo) const;
  void ShowStoredName(CHistoryComboBox2* combo);
  void WriteFrameName(CHistoryComboBox2* combo, const std::string& name);

  CHistoryComboBox2* content_ = nullptr;
  CHistoryComboBox2* navigation_ = nullptr;
  bool commitPending_[2] = {false, false};
};

COBSettingsPageGlobalCrossFrame* GetSettingsPageGlobalCrossFrame();

}  // namespace ob
