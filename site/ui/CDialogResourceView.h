#pragma once

#include <QDialog>

class QTreeWidget;

namespace ob {

class MenuPagelet;

// The list of the files a published menu needs: name and folder, one row per file.
class CDialogResourceView : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogResourceView(MenuPagelet& menu, QWidget* parent = nullptr);
  QTreeWidget* list() const { return list_; }

 protected:
  void done(int result) override;

 private:
  QTreeWidget* list_;
};

// Fills a list with the menu's resource rows (ResourceListRows); columns Name and Path.
void FillResourceList(QTreeWidget* list, MenuPagelet& menu, int nameWidth, int pathWidth);

}  // namespace ob
