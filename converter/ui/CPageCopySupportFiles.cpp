/*
 * Lists the folders the run collected and, when the user moves on with the copy-now choice, copies
 * the sheet's support sources into them. The folder list is refilled from the run each time the
 * page is initialized. The radio choice and the column width last longer: the constructor loads
 * them and the destructor stores them. validatePage alone takes over the choice, so a wizard
 * closed from this page stores the value it loaded.
 */
#include "converter/ui/CPageCopySupportFiles.h"

#include "converter/ConversionRun.h"
#include "converter/ConverterSettings.h"
#include "converter/ui/CDlgFileList.h"
#include "converter/ui/CLinkLabel.h"
#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"

#include <QApplication>
#include <QGridLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QThread>
#include <QTreeWidget>

namespace ob {

CPageCopySupportFiles::CPageCopySupportFiles(CSheet* sheet) : CPropertyPageFixed(sheet, 108), choice_(LoadCopyChoice()) {
  setObjectName("CPageCopySupportFiles");
  folders_ = new QTreeWidget(this);
  folders_->setObjectName("list1000");
  folders_->setColumnCount(1);
  folders_->setHeaderLabels({Tsr(209)});
  folders_->setRootIsDecorated(false);
  folders_->setColumnWidth(0, LoadColumnWidth(kFolderListSection, 0, 300, 100));
  now_ = new QRadioButton(Tsr(DialogTextId(113, 1029)), this);
  later_ = new QRadioButton(Tsr(DialogTextId(113, 1030)), this);
  now_->setObjectName("radio1029");
  later_->setObjectName("radio1030");
  (choice_ == 1 ? later_ : now_)->setChecked(true);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("progress1032");
  progress_->hide();
  link_ = new CLinkLabel(1031, Tsr(DialogTextId(113, 1031)), this);
  link_->setObjectName("link1031");

  auto* grid = new QGridLayout(this);
  grid->addWidget(folders_, 0, 0, 1, 2);
  grid->addWidget(now_, 1, 0);
  grid->addWidget(later_, 2, 0);
  // The bar lies over the two rows of the radio buttons and starts hidden; validatePage hides the
  // buttons and shows the bar in their place.
  grid->addWidget(progress_, 1, 0, 2, 1);
  grid->addWidget(link_, 3, 1, Qt::AlignRight);
  connect(link_, &CLinkLabel::clicked, this, [this] {
    CDlgFileList dialog(this->sheet()->supportSources(), this);
    dialog.exec();
  });
}

CPageCopySupportFiles::~CPageCopySupportFiles() {
  SaveCopyChoice(choice_);
  SaveColumnWidth(kFolderListSection, 0, folders_->columnWidth(0));
}

void CPageCopySupportFiles::initializePage() {
  folders_->clear();
  if (const ConversionRun* run = sheet()->run()) {
    for (const std::string& f : run->folders()) new QTreeWidgetItem(folders_, {QString::fromStdString(f)});
  }
}

int CPageCopySupportFiles::nextId() const { return CSheet::kFinished; }

bool CPageCopySupportFiles::validatePage() {
  choice_ = later_->isChecked() ? 1 : 0;
  // Without a run there are no folders to copy to, so the page lets the user pass.
  if (choice_ == 1 || !sheet()->run()) return true;
  const std::vector<std::string>& folders = sheet()->run()->folders();
  const std::vector<std::string>& sources = sheet()->supportSources();
  // One step per source and folder: 3 folders and 4 sources give a bar that ends at 12.
  progress_->setRange(0, static_cast<int>(folders.size() * sources.size()));
  progress_->setValue(0);
  now_->hide();
  later_->hide();
  progress_->show();
  CopySupportFilesTo(folders, sources, [this] {
    progress_->setValue(progress_->value() + 1);
    // Lets the bar repaint while validatePage still blocks. User input stays queued, so a second
    // click on Next cannot enter this method again during the copy.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(1);
  });
  return true;
}

}  // namespace ob
