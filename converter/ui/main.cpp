// The converter program: one wizard that brings pages made by older versions of the menu designer
// to the current menu runtime.
#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"
#include "platform/StringTable.h"
#include "platform/ui/QtPrompt.h"
#include "resources/TessarineStringIds.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessarine");
  ob::SelectStringTable(ob::StringTableName::Tessarine);
  ob::QtPrompt prompt(ob::LoadString(ob::ids::tessarine::kWizardTitle));
  ob::UseWizardButtonTexts(prompt);
  ob::SetPrompt(&prompt);
  ob::CSheet::GetInstance()->exec();
  ob::CSheet::DeleteInstance();
  ob::SetPrompt(nullptr);
  return 0;
}
