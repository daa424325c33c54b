#pragma once

// Helpers the settings pages build their controls with.

#include <QString>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace ob {

class CNumberEdit;
class CUpDown;

// Fills a combo box with the ';'-separated entries of a string (an empty last entry is dropped).
void FillComboFromResource(QComboBox* combo, unsigned stringId);

// A number edit with its range and default, named for the binding table.
CNumberEdit* MakeNumberEdit(QWidget* parent, const char* name, int minimum, int maximum, int defaultValue,
                            bool emptyAllowed = false);
// Up-down arrows for a number edit, with their own range.
CUpDown* MakeUpDown(QWidget* parent, QLineEdit* buddy, int minimum, int maximum);
// A drop-down list filled from a string, named for the binding table.
QComboBox* MakeDropList(QWidget* parent, const char* name, unsigned stringId);
// A label whose mnemonic moves the focus to the control.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy = nullptr);

}  // namespace ob
