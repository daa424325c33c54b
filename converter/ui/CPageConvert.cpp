/*
 * Converts the listed pages one after another on the user interface thread and shows the progress.
 * Entering the page resets the results and queues OnConvert, which handles events between pages so
 * that the window repaints and Cancel can be pressed. AskCancel only sets a flag that the loop
 * reads before its next page. The page counts as complete once the whole run has ended, which is
 * when the wizard may go on.
 */
#include "converter/ui/CPageConvert.h"

#include "controls/MessageBoxResource.h"
#include "converter/ConversionRun.h"
#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"
#include "controls/ui/PlainLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace ob {

CPageConvert::CPageConvert(CSheet* sheet) : CPropertyPageFixed(sheet, 106) {
  setObjectName("CPageConvert");
  view_ = new QTreeView(this);
  view_->setObjectName("list1000");
  view_->setModel(sheet->fileList());
  view_->setRootIsDecorated(false);
  view_->setTextElideMode(Qt::ElideMiddle);  // a long path keeps its file name
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setColumnWidth(0, LoadColumnWidth(kMainListSection, 0, 310, 50));
  progress_ = new QProgressBar(this);
  progress_->setObjectName("progress1032");
  doneText_ = new PlainLabel(Tsr(DialogTextId(110, 1042)), this);
  doneText_->setObjectName("text1042");
  doneText_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addWidget(progress_);
  layout->addWidget(doneText_);
}

void CPageConvert::initializePage() {
  // The wizard may enter the page again; the run is started only the first time.
  if (started_) return;
  started_ = true;
  CSheet* s = sheet();
  s->total = static_cast<int>(s->pages().size());
  for (int row = 0; row < s->total; ++row) {
    s->pages()[static_cast<std::size_t>(row)].code = 0;
    s->fileList()->setData(s->fileList()->index(row, CSheet::kFileColumn), 0, CSheet::kCodeRole);
    s->fileList()->setData(s->fileList()->index(row, CSheet::kStatusColumn), QString());
  }
  progress_->setRange(0, s->total);
  progress_->setValue(0);
  // A zero timer fires from the event loop, so this function returns and the wizard can show the
  // page before the long loop begins.
  QTimer::singleShot(0, this, &CPageConvert::OnConvert);
}

bool CPageConvert::isComplete() const { return done_; }

int CPageConvert::nextId() const {
  // The copy page comes next only when the run has collected folders; without a run or folders the
  // wizard goes straight to the finish.
  const ConversionRun* run = sheet()->run();
  return run && !run->folders().empty() ? CSheet::kCopySupportFiles : CSheet::kFinished;
}

bool CPageConvert::AskCancel() {
  // Asks only while pages are being converted. When reached from processEvents() in OnConvert, the
  // loop waits there until the question is answered.
  if (converting_ && MessageBoxResource(MB_YESNO | MB_ICONQUESTION, tsr::kAskCancelRun) != IDYES) return false;
  cancelled_ = true;
  return true;
}

void CPageConvert::OnConvert() {
  CSheet* s = sheet();
  ConversionRun& run = s->StartRun();
  converting_ = true;
  for (int row = 0; row < s->total; ++row) {
    // Handled before each page, so a cancel takes effect between pages and leaves no page half
    // done by this loop.
    QApplication::processEvents();
    if (cancelled_) break;
    const QModelIndex index = s->fileList()->index(row, 0);
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The callback marks the row with 0 and repaints at once, since no events are handled until
    // the next round; the real code replaces it afterwards.
    const int code = run.ConvertPage(s->pages(), static_cast<std::size_t>(row), [&] {
      s->SetRowResult(row, 0);
      view_->scrollTo(index);
      view_->viewport()->repaint();
    });
    s->SetRowResult(row, code);
    view_->viewport()->repaint();
    progress_->setValue(row + 1);
  }
  converting_ = false;
  // A cancelled run leaves `done_` false, so the page never becomes complete.
  if (cancelled_) return;
  repaint();
  QThread::msleep(100);
  progress_->hide();
  repaint();
  QThread::msleep(100);
  doneText_->show();
  // Pages whose runtime no copy can reach are named now, before the copy page lists only the others.
  run.ReportUnplacedPages();
  done_ = true;
  // Makes the wizard ask isComplete() again, so `done_` has to be set before it.
  emit completeChanged();
}

}  // namespace ob
