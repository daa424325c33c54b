/*
 * Creates the controls that the settings pages put into their grids. The object name set here is
 * what binding rows and findChild later look for, and the given parent owns the control.
 */
#include "settings/ui/PageLayout.h"

#include "controls/ui/CSmartEdit.h"
#include "controls/ui/HoverButtons.h"
#include "platform/StringTable.h"
#include "settings/ui/PageControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace ob {

void FillComboFromResource(QComboBox* combo, unsigned stringId) {
  const QStringList entries = QString::fromStdString(LoadString(stringId)).split(QLatin1Char(';'));
  for (int i = 0; i < entries.size(); ++i) {
    // Only an empty entry at the end is dropped: "a;b;" gives two entries, while "a;;b" keeps its
    // blank middle one, so positions in the list still match the string. An empty string adds
    // nothing.
    if (i == entries.size() - 1 && entries[i].isEmpty()) break;
    combo->addItem(entries[i]);
  }
}

CNumberEdit* MakeNumberEdit(QWidget* parent, const char* name, int minimum, int maximum, int defaultValue,
                            bool emptyAllowed) {
  auto* edit = new CNumberEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetRange(minimum, maximum, defaultValue, emptyAllowed);
  edit->setMaximumWidth(70);
  return edit;
}

CFourFocusButton* MakeSidesButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new CFourFocusButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setWindowTitle(caption);
  button->setFixedSize(24, 24);
  return button;
}

QComboBox* MakeDropList(QWidget* parent, const char* name, unsigned stringId) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  // A stringId of 0 leaves the list empty for the caller to fill.
  if (stringId) FillComboFromResource(combo, stringId);
  return combo;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
  // A label without a buddy has no mnemonic to show.
  auto* label = new QLabel(buddy ? text : QString(text).remove(QLatin1Char('&')), parent);
  if (buddy) label->setBuddy(buddy);
  return label;
}

}  // namespace ob
