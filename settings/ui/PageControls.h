#pragma once

// Small controls the settings pages are made of besides the shared ones.

#include "controls/ui/CSmartEdit.h"
#include "controls/ui/CUpDown.h"

#include <QCheckBox>
#include <QWidget>

class QComboBox;

namespace ob {

// Watches an editable combo box (an event filter on the combo) for the moment the user leaves it
// after typing: the focus goes elsewhere, not to the combo's own list. True once per such leave;
// the typed-into mark of its edit is cleared. The combo's edit never sees the focus go itself.
bool LeftAfterTyping(QComboBox* combo, QObject* watched, QEvent* event);

// A three-state check box with the designer's click rule: unchecked -> checked -> unchecked, and a
// mixed (partly checked) box becomes unchecked. The mixed state is only ever set by a page.
class CTriStateCheck : public QCheckBox {
  Q_OBJECT
 public:
  explicit CTriStateCheck(const QString& text, QWidget* parent = nullptr);

 protected:
  void nextCheckState() override;
};

}  // namespace ob
