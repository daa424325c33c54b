#pragma once

#include "controls/NotifierChannels.h"
#include "platform/Image.h"
#include "settings/SurroundEditing.h"
#include "settings/ui/COBSettingsPage.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTimer;

namespace ob {

class CColorDropButton;
class CDlgAddBorder;
class CNumberEdit;
class CThumbnailListCtrl;
class LibraryItem;

// Popup Menu - Surround: the eight pictures around popups. Library mode lists the surround library,
// tints a surround and applies it; advanced mode edits the positions one by one.
class COBSettingsPagePopupMenuDecoration : public COBSettingsPage, public SignalListener {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuDecoration(QWidget* parent = nullptr);
  ~COBSettingsPagePopupMenuDecoration() override;
  static BindingTable Table();
  void RefreshFromSelection() override;
  void OnSignal() override;  // a menu was loaded

  // 0 library, 1 advanced.
  int mode() const { return mode_; }
  void ToggleMode();
  int position() const { return position_; }
  void ChoosePosition(int position);
  bool synchronize() const;
  unsigned pressedPositions() const;

  // Library mode.
  CThumbnailListCtrl* library() const { return list_; }
  LibraryItem* CurrentItem() const;
  void ReloadLibrary();
  // Apply the Selected Surround (tinted with the tint controls' values when `tinted`).
  bool ApplySelected(bool tinted);
  // Add to List: a tinted copy of the selected surround under a name the user gives.
  bool AddTintedCopy();
  // Add: a new surround made of pictures the user picks (the Add Surround dialog).
  bool AddSurround();
  // Runs the Add Surround dialog; true on OK. Tests replace it.
  static std::function<bool(CDlgAddBorder& dialog)>& RunAddDialog();
  // Delete: the selected item, after asking.
  bool DeleteSelected();
  int tintPercent() const;
  int brightness() const;
  const Image& tintedPreview() const { return shown_; }
  // Re-tints a pending preview at once (tests).
  void FlushTint();

  // The name asked for a new library item (proposed name in, chosen name out; empty: cancelled).
  static std::function<std::string(QWidget* parent, const std::string& proposed)>& AskItemName();
  // The question before a library surround replaces settings made by hand; tests replace it.
  static std::function<bool(QWidget* parent)>& ConfirmReplace();

 protected:
  void OnInitDialog() override;

 private:
  std::vector<MenuNode*> Owners() const;
  void BuildAdvanced();
  void BuildLibrary();
  void ShowModeControls();
  void RefreshAdvanced();
  void RefreshLibrary();
  void UpdateTintButtons();
  void LoadTintPreview();
  void Retint();
  void BrightnessTyped();
  void EdgeEdited(const char* control);
  void CornerEdited(int corner);
  bool PickImage(QLineEdit* edit);
  bool ConfirmReplaceCustomSurround(const SurroundPictures& item);
  void Changed(int label);
  void SelectAfterReload(const std::string& path);

  int mode_ = 0;
  int position_ = 0;
  bool updating_ = false;
  bool oldFile_ = false;
  bool resetTint_ = true;
  bool noNotice_ = false;
  CThumbnailListCtrl* list_ = nullptr;
  Image pristine_;
  Image shown_;
  QLabel* preview_ = nullptr;
  QTimer* retint_ = nullptr;
  CColorDropButton* tint_ = nullptr;
  CNumberEdit* percent_ = nullptr;
  CNumberEdit* brightness_ = nullptr;
};

COBSettingsPagePopupMenuDecoration* GetSettingsPagePopupMenuDecoration();

}  // namespace ob
