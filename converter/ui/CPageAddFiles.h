#pragma once

#include "converter/ConverterSettings.h"
#include "converter/ui/CPropertyPageFixed.h"

#include <QStringList>

#include <functional>

class QMenu;
class QPushButton;
class QTreeView;

namespace ob {

// The list of pages to convert, filled with single files or whole folders.
class CPageAddFiles : public CPropertyPageFixed {
  Q_OBJECT
 public:
  explicit CPageAddFiles(CSheet* sheet);
  ~CPageAddFiles() override;
  bool validatePage() override;

  // Command 133: add files chosen in the open-file dialog.
  void OnAddFiles();
  // Command 134: add the files of a folder, as the filter dialog says.
  void OnAddFolder();
  // Adds the paths; names the duplicates in one message.
  void AddPaths(const QStringList& paths);

  QTreeView* list() const { return view_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* removeButton() const { return remove_; }
  QMenu* addMenu() const { return menu_; }

  // The choices the user makes in the system dialogs; tests replace them.
  std::function<QStringList()> chooseFiles;
  std::function<QString()> chooseFolder;
  std::function<bool(FolderFilter&)> chooseFilter;
  // How long adding a folder runs before its progress window shows.
  int progressDelayMs = 400;

 private:
  void OnRemove();
  void UpdateButtons();

  QTreeView* view_;
  QPushButton* add_;
  QPushButton* remove_;
  QMenu* menu_;
};

}  // namespace ob
