#pragma once

#include <QWizardPage>

class QLineEdit;

namespace ob {

class CNGSheet;

// Page 2: the page the scan starts from and the site's root folder. Picking a start file fills the
// root with the file's folder until the user types or picks a root of their own.
class CNGBeginPathStep : public QWizardPage {
  Q_OBJECT
 public:
  explicit CNGBeginPathStep(CNGSheet* sheet);
  void initializePage() override;
  bool validatePage() override;
  // What the browse buttons do once a file or folder was chosen.
  void StartFileChosen(const QString& path);
  void RootFolderChosen(const QString& folder);

  QLineEdit* startEdit() const { return start_; }
  QLineEdit* rootEdit() const { return root_; }

 private:
  CNGSheet* sheet_;
  QLineEdit* start_;
  QLineEdit* root_;
  bool rootChosen_ = false;
};

}  // namespace ob
