#pragma once

// Helpers the settings pages build their controls with.

#include "controls/ui/CUpDown.h"

#include <QString>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace ob {

class CFourFocusButton;
class CNumberEdit;

// Fills a combo box with the ';'-separated entries of a string (an empty last entry is dropped).
void FillComboFromResource(QComboBox* combo, unsigned stringId);

// A number edit with its range and default, named for the binding table.
CNumberEdit* MakeNumberEdit(QWidget* parent, const char* name, int minimum, int maximum, int defaultValue,
                            bool emptyAllowed = false);
// The button of the four border sides, its caption (the tooltip) and its size the same on every page.
CFourFocusButton* MakeSidesButton(QWidget* parent, const char* name, const QString& caption);
// A drop-down list filled from a string, named for the binding table.
QComboBox* MakeDropList(QWidget* parent, const char* name, unsigned stringId);
// A label whose mnemonic moves the focus to the control.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy = nullptr);

}  // namespace ob
