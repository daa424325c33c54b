/*
 * Scans a site for links on a worker thread while the wizard page shows each one as a ticked tree
 * line. The builder reports to Listener, which queues every event to the page's thread, so only
 * that thread touches widgets and lines_. lines_ finds a tree line by level and index, the pair
 * that ties it to the builder's records. When the scan has ended the page joins the thread, and
 * leaving the page removes what the user unticked from the builder's result.
 */
#include "site/ui/CNGAnalyseStep.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/PlainLabel.h"
#include "platform/StringTable.h"
#include "site/ui/CNGSheet.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <condition_variable>
#include <mutex>

namespace ob {

// Keeps one rule among the ticks: a ticked line has only ticked ancestors, so below an unticked
// line nothing is ticked.
class CNGCheckTreeCtrl : public QTreeWidget {
 public:
  explicit CNGCheckTreeCtrl(QWidget* parent = nullptr) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setObjectName("links");
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { OnCheckChanged(item); });
  }
  // Called after the ticks settled; the page decides about its Finish button.
  std::function<void()> checksChanged;

  // Looking at the roots is enough, since an unticked root has nothing ticked below it. An empty
  // tree answers true.
  bool AllRootsUnticked() const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
      if (topLevelItem(i)->checkState(0) != Qt::Unchecked) return false;
    }
    return true;
  }

 private:
  // Ticking goes up to the root and leaves siblings and children alone; unticking clears the whole
  // branch below. The flag is needed because each setCheckState emits itemChanged and would enter
  // here again.
  void OnCheckChanged(QTreeWidgetItem* item) {
    if (propagating_) return;
    propagating_ = true;
    if (item->checkState(0) == Qt::Checked) {
      for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setCheckState(0, Qt::Checked);
    } else {
      std::vector<QTreeWidgetItem*> below{item};
      while (!below.empty()) {
        QTreeWidgetItem* i = below.back();
        below.pop_back();
        for (int c = 0; c < i->childCount(); ++c) {
          i->child(c)->setCheckState(0, Qt::Unchecked);
          below.push_back(i->child(c));
        }
      }
    }
    propagating_ = false;
    // Called after the flag is cleared, once for a whole branch.
    if (checksChanged) checksChanged();
  }
  bool propagating_ = false;
};

// Runs on the worker: hands every event to the page's thread. The scan keeps only a few links
// ahead of what the page shows, as when it ran on the page's own thread: what the user sees is
// where the scan is, and a stop ends it there.
class CNGAnalyseStep::Listener : public NGBuildListener {
 public:
  explicit Listener(CNGAnalyseStep* page) : page_(page) {}
  void ItemAdded(const NGLink& record, const std::string& text) override {
    NGLink copy = record;
    // The page's thread gets no pointer into what the worker is still building.
    copy.Node = nullptr;
    {
      // Counted before the event is queued, so the matching decrement cannot come first.
      const std::lock_guard lock(mutex_);
      ++unshown_;
    }
    QMetaObject::invokeMethod(
        page_,
        [this, copy, t = QString::fromStdString(text)] {
          page_->OnItemAdded(copy, t);
          const std::lock_guard lock(mutex_);
          --unshown_;
          shown_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    // Up to 16 links may be waiting to be shown; with a 17th the worker sleeps until the page has
    // handled one, or until Release.
    shown_.wait(lock, [this] { return unshown_ <= kAhead || released_; });
  }
  void PageScanned(int level, int index) override {
    QMetaObject::invokeMethod(page_, [p = page_, level, index] { p->OnPageScanned(level, index); }, Qt::QueuedConnection);
  }
  void Progress(const NGScanProgress& progress) override {
    // Copied out because the reference may no longer be valid when the queued call runs.
    const int scanned = progress.pagesScanned, queued = progress.pagesQueued;
    QMetaObject::invokeMethod(page_, [p = page_, scanned, queued] { p->OnProgress(scanned, queued); },
                              Qt::QueuedConnection);
  }
  // The scan no longer waits for the page (which is going away).
  void Release() {
    // Set under the mutex, so the worker cannot miss the wake-up between testing the condition and
    // going to sleep.
    const std::lock_guard lock(mutex_);
    released_ = true;
    shown_.notify_all();
  }

 private:
  static constexpr int kAhead = 16;
  CNGAnalyseStep* page_;
  std::mutex mutex_;
  std::condition_variable shown_;
  int unshown_ = 0;
  bool released_ = false;
};

CNGAnalyseStep::CNGAnalyseStep(CNGSheet* sheet) : sheet_(sheet), listener_(std::make_unique<Listener>(this)) {
  setTitle(QString::fromStdString(LoadString(1017)));
  tree_ = new CNGCheckTreeCtrl;
  count_ = new PlainLabel("0");
  count_->setObjectName("count");
  link_ = new QLineEdit;
  link_->setObjectName("link");
  link_->setReadOnly(true);
  progress_ = new QProgressBar;
  progress_->setObjectName("progress");
  // A range of 0 to 0 would make Qt show a busy indicator instead of an empty bar.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  auto* grid = new QGridLayout(this);
  grid->addWidget(tree_, 0, 0, 1, 2);
  grid->addWidget(new PlainLabel(tr("Total menu items created:")), 1, 0);
  grid->addWidget(count_, 1, 1);
  grid->addWidget(new PlainLabel(tr("Link:")), 2, 0);
  grid->addWidget(link_, 2, 1);
  grid->addWidget(progress_, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  tree_->checksChanged = [this] {
    if (finished_ && !stoppedByUser_) emit completeChanged();
  };
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // During the scan the box shows the newest link, so selecting a line must not overwrite it.
    if (!running_ && item) link_->setText(item->data(0, Qt::UserRole).toString());
  });
}

CNGAnalyseStep::~CNGAnalyseStep() { StopWorker(); }

QTreeWidget* CNGAnalyseStep::tree() const { return tree_; }

// The order prevents a deadlock: the worker may be waiting for this thread to show links, which it
// cannot do while blocked in join. Release ends that wait first. A scan that never started has
// nothing to join.
void CNGAnalyseStep::StopWorker() {
  builder_.Stop();
  listener_->Release();
  if (worker_.joinable()) worker_.join();
}

void CNGAnalyseStep::initializePage() {
  // Going back and forward again keeps the first scan and its ticks.
  if (started_) return;
  started_ = true;
  // Start once the page is on screen.
  QMetaObject::invokeMethod(this, [this] { StartScan(); }, Qt::QueuedConnection);
}

void CNGAnalyseStep::StartScan() {
  // Prepared here before the thread exists; the start file is then copied into the worker's
  // lambda.
  builder_.Prepare(sheet_->parameters(), sheet_->filters(), sheet_->model(), listener_.get());
  running_ = true;
  sheet_->setButtonText(QWizard::CancelButton, tr("Stop"));
  const std::string start = sheet_->parameters().StartFile;
  worker_ = std::thread([this, start] {
    builder_.Run(start);
    // Queued last by the worker, so it arrives after the events of all links.
    QMetaObject::invokeMethod(this, [this] { OnScanEnded(); }, Qt::QueuedConnection);
  });
}

// Levels count from 1 and indexes from 0. Unknown positions give null.
QTreeWidgetItem* CNGAnalyseStep::Line(int level, int index) const {
  if (level < 1 || level >= static_cast<int>(lines_.size())) return nullptr;
  const auto& l = lines_[static_cast<std::size_t>(level)];
  return index >= 0 && index < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(index)] : nullptr;
}

void CNGAnalyseStep::OnItemAdded(const NGLink& record, const QString& text) {
  // A parent level of 0 means a root; a parent that is not found also puts the line at the top.
  QTreeWidgetItem* parent = record.ParentLevel == 0 ? nullptr : Line(record.ParentLevel, record.ParentIndex);
  auto* line = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  const QString webPath = QString::fromStdString(record.WebPath);
  {
    // Filling in the line would otherwise emit itemChanged and be taken for a tick by the user.
    const QSignalBlocker block(tree_);
    line->setText(0, text);
    line->setData(0, Qt::UserRole, webPath);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    line->setCheckState(0, Qt::Checked);
  }
  // Grows to fit, with null in the gaps: a first link at level 2, index 3 makes three levels and
  // four slots in the last.
  if (lines_.size() <= static_cast<std::size_t>(record.Level)) lines_.resize(static_cast<std::size_t>(record.Level) + 1);
  auto& level = lines_[static_cast<std::size_t>(record.Level)];
  if (level.size() <= static_cast<std::size_t>(record.Index)) level.resize(static_cast<std::size_t>(record.Index) + 1);
  level[static_cast<std::size_t>(record.Index)] = line;
  link_->setText(webPath);
  count_->setText(QString::number(++shown_));
}

void CNGAnalyseStep::OnPageScanned(int level, int index) {
  if (QTreeWidgetItem* line = Line(level, index)) line->setExpanded(true);
}

void CNGAnalyseStep::OnProgress(int scanned, int queued) {
  // The maximum is at least 1 and the value never passes it: 5 scanned of 3 queued shows 3.
  progress_->setRange(0, std::max(queued, 1));
  progress_->setValue(std::min(scanned, std::max(queued, 1)));
}

void CNGAnalyseStep::OnScanEnded() {
  if (worker_.joinable()) worker_.join();
  running_ = false;
  finished_ = true;
  sheet_->setButtonText(QWizard::CancelButton, tr("Cancel"));
  // A stopped scan shows how far it came.
  if (!stoppedByUser_) {
    progress_->setRange(0, 1);
    progress_->setValue(1);
  }
  count_->setText(QString::number(builder_.itemsCreated()));
  if (builder_.itemsCreated() == 0) MessageBoxResource(MB_OK | MB_ICONWARNING, 1009);
  emit completeChanged();
  emit scanFinished();
}

bool CNGAnalyseStep::isComplete() const {
  // finished_ is tested first, so the builder's count is not read while the worker may be changing
  // it.
  return finished_ && !stoppedByUser_ && builder_.itemsCreated() > 0 && !tree_->AllRootsUnticked();
}

// True lets the wizard close. During a scan the button only offers to stop it, so the answer is
// false even after yes.
bool CNGAnalyseStep::QueryCancel() {
  if (!running_) return true;
  // The scan waits while the question is open: what the user stops is what the page shows.
  builder_.Pause();
  // running_ is tested again because the open question lets events through, and the scan may have
  // ended meanwhile. Resume follows in either case, so a paused worker can go on to its end.
  if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, 1004) == IDYES && running_) {
    stoppedByUser_ = true;
    builder_.Stop();
  }
  builder_.Resume();
  return false;
}

bool CNGAnalyseStep::validatePage() {
  if (!isComplete()) return false;
  // The callback says which records to keep; one without a tree line is dropped.
  builder_.PruneUnticked([this](int level, int index) {
    QTreeWidgetItem* line = Line(level, index);
    return line && line->checkState(0) != Qt::Unchecked;
  });
  return true;
}

}  // namespace ob
