#pragma once

#include "converter/ui/CPropertyPageFixed.h"

class QLabel;
class QProgressBar;
class QTreeView;

namespace ob {

// Converts every listed page, one after the other, as soon as it is first shown.
class CPageConvert : public CPropertyPageFixed {
  Q_OBJECT
 public:
  explicit CPageConvert(CSheet* sheet);
  void initializePage() override;
  bool isComplete() const override;
  int nextId() const override;

  // The run (command 4096). Keeps the wizard responsive between pages; Cancel stops it before
  // the next page.
  void OnConvert();
  // Cancel while the run is active: asks, and sets the cancel flag when the user agrees.
  bool AskCancel();

  bool converting() const { return converting_; }
  bool done() const { return done_; }
  QTreeView* list() const { return view_; }
  QProgressBar* progress() const { return progress_; }
  QLabel* doneText() const { return doneText_; }

 private:
  QTreeView* view_;
  QProgressBar* progress_;
  QLabel* doneText_;
  bool started_ = false;
  bool converting_ = false;
  bool cancelled_ = false;
  bool done_ = false;
};

}  // namespace ob
