/*
 * Fills a drop-down list from a string resource and runs a preview script for each entry
 * highlighted. SetPreview must supply a runner first; until then PreviewEntry returns false.
 */
#include "settings/ui/CEffectComboBox.h"

#include "platform/StringTable.h"

namespace ob {

CEffectComboBox::CEffectComboBox(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(20);
  // The highlight moves through the open list: each entry plays as it is reached.
  connect(this, &QComboBox::highlighted, this, [this](int index) { PreviewEntry(index); });
}

void CEffectComboBox::FillFromResource(unsigned stringId) {
  clear();
  int position = 0;
  for (const std::string& piece : SplitListText(LoadString(stringId))) addItem(QString::fromStdString(piece), position++);
  setCurrentIndex(0);
}

void CEffectComboBox::SetPreview(IEffectScriptRunner* runner, int kind, std::function<EffectPreviewValues()> values) {
  runner_ = runner;
  kind_ = kind;
  values_ = std::move(values);
}

bool CEffectComboBox::PreviewEntry(int index) {
  if (!runner_ || index < 0 || index >= count()) return false;
  // The values are fetched for each preview, so a changed selection is picked up without calling
  // SetPreview again.
  const EffectPreviewValues v = values_ ? values_() : EffectPreviewValues{};
  return RunPreviewScript(runner_, BuildListPreviewScript(kind_, index, v));
}

}  // namespace ob
