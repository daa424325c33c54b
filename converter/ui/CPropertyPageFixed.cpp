#include "converter/ui/CPropertyPageFixed.h"

#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"

namespace ob {

CPropertyPageFixed::CPropertyPageFixed(CSheet* sheet, unsigned titleId) : QWizardPage(sheet), sheet_(sheet) {
  if (titleId) {
    setTitle(Tsr(titleId));
    // a header band (with the header picture) is drawn only for a page that has a subtitle
    setSubTitle(" ");
  }
}

}  // namespace ob
