#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace ob {

// Lists paths (the pages of one result class, or the runtime files) and opens or shows them.
class CDlgFileList : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgFileList(const std::vector<std::string>& paths, QWidget* parent = nullptr);
  ~CDlgFileList() override;

  QTreeWidget* list() const { return list_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* exploreButton() const { return explore_; }

  // How a file or folder is opened; tests replace it. False when nothing could open it.
  static std::function<bool(const std::string& path)>& Opener();

 private:
  void UpdateButtons();
  void OnOpen();
  void OnExplore();
  QString Selected() const;

  QTreeWidget* list_;
  QPushButton* open_;
  QPushButton* explore_;
};

}  // namespace ob
