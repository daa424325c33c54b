#include "converter/ui/CPageWelcome.h"

#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"
#include "controls/ui/PlainLabel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ob {

CPageWelcome::CPageWelcome(CSheet* sheet) : CPropertyPageFixed(sheet, 0) {
  setObjectName("CPageWelcome");
  auto* title = new PlainLabel(Tsr(DialogTextId(107, 1008)).replace("\r\n", "\n"), this);
  title->setObjectName("title1008");
  QFont f = title->font();
  f.setPointSize(14);
  f.setBold(true);
  title->setFont(f);
  auto* text = new PlainLabel(Tsr(DialogTextId(107, 1001)), this);
  text->setWordWrap(true);
  auto* next = new PlainLabel(Tsr(DialogTextId(107, 1002)), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addSpacing(12);
  layout->addWidget(text);
  layout->addStretch(1);
  layout->addWidget(next);
  // nothing before this page is left to go back to once the user has read the notice
  setCommitPage(true);
}

}  // namespace ob
