#pragma once

#include "converter/ui/CPropertyPageFixed.h"

class QProgressBar;
class QRadioButton;
class QTreeWidget;

namespace ob {

class CLinkLabel;

// Copies the current runtime files into every folder the converted pages load their runtime from.
class CPageCopySupportFiles : public CPropertyPageFixed {
  Q_OBJECT
 public:
  explicit CPageCopySupportFiles(CSheet* sheet);
  ~CPageCopySupportFiles() override;
  void initializePage() override;
  bool validatePage() override;
  int nextId() const override;

  QRadioButton* copyNow() const { return now_; }
  QRadioButton* copyLater() const { return later_; }
  QTreeWidget* folders() const { return folders_; }
  QProgressBar* progress() const { return progress_; }
  CLinkLabel* filesLink() const { return link_; }

 private:
  int choice_;
  QRadioButton* now_;
  QRadioButton* later_;
  QTreeWidget* folders_;
  QProgressBar* progress_;
  CLinkLabel* link_;
};

}  // namespace ob
