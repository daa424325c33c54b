#pragma once

#include "settings/EffectPreviewScript.h"

#include <QComboBox>

#include <functional>

namespace ob {

// A drop-down list of effects (or shadow types) that plays the entry under the mouse on the
// page's sample while the list is open.
class CEffectComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit CEffectComboBox(QWidget* parent = nullptr);

  // The ';'-separated entries of the string; entry 0 selected.
  void FillFromResource(unsigned stringId);
  // The sample and the kind of list (0 showing, 1 hiding, 2 shadow; -1 previews nothing), and the
  // values the sample plays with (the first selected popup's, or the defaults).
  void SetPreview(IEffectScriptRunner* runner, int kind, std::function<EffectPreviewValues()> values);

  // The preview of an entry; true when a script ran.
  bool PreviewEntry(int index);

 private:
  IEffectScriptRunner* runner_ = nullptr;
  int kind_ = -1;
  std::function<EffectPreviewValues()> values_;
};

}  // namespace ob
