#pragma once

#include <QString>

namespace ob {

class QtPrompt;

// Ids of the converter's dialog texts in its string table: dialog id * 10000 + control id.
constexpr unsigned DialogTextId(unsigned dialog, unsigned control) { return dialog * 10000 + control; }

// A text of the converter's string table.
QString Tsr(unsigned id);

// The text of a standard button by the result it gives (IDOK ... IDNO), in the wizard's language.
QString ButtonText(int result);
// Gives the message boxes of `prompt` the wizard's button texts.
void UseWizardButtonTexts(QtPrompt& prompt);

}  // namespace ob
