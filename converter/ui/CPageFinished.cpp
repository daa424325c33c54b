/*
 * Builds a row of caption, number and link for each entry of a table, fills in the numbers when
 * the page is initialized, and opens a file list when a link is clicked. The numbers come from the
 * sheet and the run's counters, while the lists come from the result codes in the sheet's page
 * list, filtered by the mask of the clicked row. Both depend on the table: its order places the
 * numbers, and its link ids lead back to the masks.
 */
#include "converter/ui/CPageFinished.h"

#include "converter/PageConverter.h"
#include "converter/ui/CDlgFileList.h"
#include "converter/ui/CLinkLabel.h"
#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"
#include "controls/ui/PlainLabel.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

namespace ob {
namespace {

struct Line {
  int countId;  // the number
  int linkId;   // its link
  int mask;     // the results it lists
};
constexpr Line kLines[] = {
    {1022, 1018, 0x7F},                                 // every processed page
    {1023, 1020, kPageConverted},
    {1026, 1027, kPageBelowV4},
    {1019, 1024, kPageError | kPageReadOnly},
    {1021, 1025, kPageNoNeed},
    {1029, 1028, kPageBroken},
};

}  // namespace

CPageFinished::CPageFinished(CSheet* sheet) : CPropertyPageFixed(sheet, 107) {
  setObjectName("CPageFinished");
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const Line& line : kLines) {
    auto* caption = new PlainLabel(Tsr(DialogTextId(111, static_cast<unsigned>(line.countId))), this);
    auto* number = new PlainLabel("0", this);
    number->setObjectName(QString("count%1").arg(line.countId));
    auto* link = new CLinkLabel(line.linkId, Tsr(DialogTextId(111, 1018)), this);
    link->setObjectName(QString("link%1").arg(line.linkId));
    grid->addWidget(caption, row, 0);
    grid->addWidget(number, row, 1, Qt::AlignRight);
    grid->addWidget(link, row, 2);
    connect(link, &CLinkLabel::clicked, this, &CPageFinished::OnLink);
    links_ << link;
    counts_ << number;
    ++row;
  }
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(row, 1);
}

void CPageFinished::initializePage() {
  const CSheet* s = sheet();
  // A sheet that never started a run shows the defaults of Counters.
  const ConversionRun::Counters c = s->run() ? s->run()->counters() : ConversionRun::Counters{};
  // The order must match kLines, because the labels were appended row by row and are filled by
  // index. A new row there needs a value here, or the loop reads past the end of the array.
  const int values[] = {s->total, c.converted, c.belowV4, c.failed, c.noNeed, c.broken};
  for (int i = 0; i < counts_.size(); ++i) counts_[i]->setText(QString::number(values[i]));
  // the run cannot be undone: the wizard ends with Finish only. The text is this page's own, since
  // the wizard sets every button's text again after a page is shown.
  setButtonText(QWizard::CancelButton, Tsr(DialogTextId(112, 1029)));
  if (QAbstractButton* cancel = wizard()->button(QWizard::CancelButton)) cancel->setEnabled(false);
}

std::vector<std::string> CPageFinished::PagesOf(int mask) const {
  std::vector<std::string> out;
  const PageList& pages = static_cast<const CSheet*>(sheet())->pages();
  // Stops at the number of pages the run started with. A page whose code is still 0 shares no bit
  // with a mask, so even 0x7F leaves it out.
  for (std::size_t i = 0; i < pages.size() && static_cast<int>(i) < sheet()->total; ++i) {
    if (pages[i].code & mask) out.push_back(pages[i].path);
  }
  return out;
}

// Searches by the id given to the link in the constructor; null when no row has it.
CLinkLabel* CPageFinished::link(int id) const {
  for (CLinkLabel* l : links_) {
    if (l->id() == id) return l;
  }
  return nullptr;
}

// Finds the label by the object name set in the constructor, so 1022 looks for "count1022"; null
// for an unknown id.
QLabel* CPageFinished::count(int id) const { return findChild<QLabel*>(QString("count%1").arg(id)); }

void CPageFinished::OnLink(int id) {
  for (const Line& line : kLines) {
    if (line.linkId != id) continue;
    CDlgFileList dialog(PagesOf(line.mask), this);
    dialog.exec();
  }
}

}  // namespace ob
