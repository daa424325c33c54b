#pragma once

#include "site/NGMenuBuilder.h"

#include <QWizardPage>

#include <memory>
#include <thread>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ob {

class CNGSheet;

// Check tree of the found links: unticking a line unticks everything below it, ticking a line
// ticks its parents.
class CNGCheckTreeCtrl;

// The last page: runs the scan on a worker thread as soon as the page is shown, lists each link
// as it is found, and on Finish removes the unticked items from the built menu.
class CNGAnalyseStep : public QWizardPage {
  Q_OBJECT
 public:
  explicit CNGAnalyseStep(CNGSheet* sheet);
  ~CNGAnalyseStep() override;

  void initializePage() override;
  bool isComplete() const override;
  bool validatePage() override;
  // Cancel pressed: while the scan runs, asks whether to stop it and keeps the wizard open; true
  // when the wizard may close.
  bool QueryCancel();

  bool running() const { return running_; }
  // The scan waits for the answer to the stop question.
  bool scanHeld() const { return builder_.held(); }
  bool stoppedByUser() const { return stoppedByUser_; }
  int itemsCreated() const { return builder_.itemsCreated(); }
  QTreeWidget* tree() const;
  QLineEdit* linkEdit() const { return link_; }
  QProgressBar* progressBar() const { return progress_; }
  // The tree line of a link (level from 1); null when there is none.
  QTreeWidgetItem* Line(int level, int index) const;

 signals:
  void scanFinished();

 private:
  class Listener;
  void StartScan();
  void OnItemAdded(const NGLink& record, const QString& text);
  void OnPageScanned(int level, int index);
  void OnProgress(int scanned, int queued);
  void OnScanEnded();
  void StopWorker();

  CNGSheet* sheet_;
  NGMenuBuilder builder_;
  std::unique_ptr<Listener> listener_;
  std::thread worker_;
  CNGCheckTreeCtrl* tree_;
  QLabel* count_;
  QLineEdit* link_;
  QProgressBar* progress_;
  std::vector<std::vector<QTreeWidgetItem*>> lines_;
  int shown_ = 0;
  bool started_ = false;
  bool running_ = false;
  bool finished_ = false;
  bool stoppedByUser_ = false;
};

}  // namespace ob
