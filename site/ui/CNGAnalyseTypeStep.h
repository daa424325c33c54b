#pragma once

#include <QWizardPage>

#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace ob {

class CNGSheet;

// Page 5: the file type whose filters decide which links are followed, and the editing of types
// and filters (every change is stored at once).
class CNGAnalyseTypeStep : public QWizardPage {
  Q_OBJECT
 public:
  explicit CNGAnalyseTypeStep(CNGSheet* sheet);
  bool validatePage() override;

  void AddType();
  void DeleteType();
  void AddFilter(bool include);
  void RemoveFilter(bool include);
  void RefreshLists();

  QComboBox* typeCombo() const { return types_; }
  QListWidget* includeList() const { return include_; }
  QListWidget* excludeList() const { return exclude_; }
  QPushButton* button(const char* name) const;

 private:
  void LoadTypes();

  CNGSheet* sheet_;
  QComboBox* types_;
  QListWidget* include_;
  QListWidget* exclude_;
};

}  // namespace ob
