/*
 * Fetches the wizard's texts by numeric id from its own string table and passes the standard
 * button texts on to the message boxes.
 */
#include "converter/ui/TessarineText.h"

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/ui/QtPrompt.h"

namespace ob {

QString Tsr(unsigned id) {
  return QString::fromStdString(GetStringTable(StringTableName::Tessarine).Get(id));
}

// The result serves as the control number within dialog 101, so a result of 1 reads text 1010001.
QString ButtonText(int result) { return Tsr(DialogTextId(101, static_cast<unsigned>(result))); }

void UseWizardButtonTexts(QtPrompt& prompt) {
  for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
    prompt.SetButtonText(id, ButtonText(id).toStdString());
}

}  // namespace ob
