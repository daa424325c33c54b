#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace ob {

class CBrowserList;

// Configure External Browsers: the well-known browsers found on this system and the user's own,
// which are added, edited and deleted here (the list reaches the profile at the end of the run).
class CDlgConfigBrowsers : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgConfigBrowsers(CBrowserList& list, QWidget* parent = nullptr);
  QListWidget* knownList() const { return known_; }
  QListWidget* customList() const { return custom_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* editButton() const { return edit_; }

  void OnAdd();
  void OnDelete();
  void OnEdit();

 private:
  void UpdateButtons();
  CBrowserList& list_;
  QListWidget* known_;
  QListWidget* custom_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* edit_;
};

}  // namespace ob
