#pragma once

#include "settings/EffectPreviewScript.h"
#include "settings/ui/COBSettingsPage.h"

#include <array>

class QTimer;

namespace ob {

class CEffectComboBox;
class CEffectPreviewView;

// Popup Menu - Effect: the shadow of whole popups and the effects with which they show and hide,
// tried on a sample popup in a small browser.
class COBSettingsPagePopupMenuEffects : public COBSettingsPage {
  Q_OBJECT
 public:
  explicit COBSettingsPagePopupMenuEffects(QWidget* parent = nullptr);
  static BindingTable Table();

  void RefreshFromSelection() override;
  // Plays the whole sample with these values (PlayPreview).
  void PlayPreview(const EffectPreviewValues& values);
  // The first selected popup's values, or the defaults.
  EffectPreviewValues PreviewValues() const;
  // The sample browser; null where the process cannot run the browser engine.
  CEffectPreviewView* previewView() const { return view_; }
  // The script runner the lists and the page play through (the browser; a test may set its own).
  void SetScriptRunner(IEffectScriptRunner* runner);
  // Fires a pending delayed preview at once (tests).
  void FlushPreviews();

 protected:
  void OnInitDialog() override;
  void AfterWrite(const BindingRow& row) override;

 private:
  // Delayed previews 1..7: restarted on every change, so a preview runs once changes rest.
  void Restart(int id);
  void RunPreview(int id);
  void EnableShadowControls(bool on);

  CEffectPreviewView* view_ = nullptr;
  IEffectScriptRunner* runner_ = nullptr;
  CEffectComboBox* shadowList_ = nullptr;
  CEffectComboBox* showList_ = nullptr;
  CEffectComboBox* hideList_ = nullptr;
  std::array<QTimer*, 8> timers_{};
};

COBSettingsPagePopupMenuEffects* GetSettingsPagePopupMenuEffects();

}  // namespace ob
