/*
 * Fills the sheet's page list from single files or from a scanned folder, and removes rows from
 * it. The view shows the sheet's own model, so the changes go through the sheet. Each Add command
 * first asks its chooser callbacks, where an empty result or false means the user cancelled, and
 * then passes the paths to AddPagePath one at a time. Adding a folder also keeps the window alive
 * from inside the scan, through the callback that ScanFolder asks between entries.
 */
#include "converter/ui/CPageAddFiles.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/FileDialogs.h"
#include "converter/PageList.h"
#include "converter/ui/CDlgFileFilter.h"
#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"
#include "resources/TessarineStringIds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace ob {

CPageAddFiles::CPageAddFiles(CSheet* sheet) : CPropertyPageFixed(sheet, 104) {
  setObjectName("CPageAddFiles");
  view_ = new QTreeView(this);
  view_->setObjectName("list1000");
  view_->setModel(sheet->fileList());
  view_->setRootIsDecorated(false);
  view_->setTextElideMode(Qt::ElideMiddle);  // a long path keeps its file name
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setColumnWidth(0, LoadColumnWidth(kMainListSection, 0, 310, 50));
  view_->setColumnWidth(1, LoadColumnWidth(kMainListSection, 1, 118, 50));
  add_ = new QPushButton(Tsr(DialogTextId(108, 1003)), this);
  remove_ = new QPushButton(Tsr(DialogTextId(108, 1004)), this);
  add_->setObjectName("add1003");
  remove_->setObjectName("remove1004");
  menu_ = new QMenu(this);
  menu_->setObjectName("menu132");
  QAction* files = menu_->addAction(Tsr(DialogTextId(132, 133)));
  QAction* folder = menu_->addAction(Tsr(DialogTextId(132, 134)));
  files->setObjectName("command133");
  folder->setObjectName("command134");

  auto* grid = new QGridLayout(this);
  grid->addWidget(view_, 0, 0, 3, 1);
  grid->addWidget(add_, 0, 1);
  grid->addWidget(remove_, 1, 1);
  grid->setRowStretch(2, 1);

  connect(add_, &QPushButton::clicked, this, [this] { menu_->popup(add_->mapToGlobal(QPoint(0, add_->height()))); });
  connect(files, &QAction::triggered, this, &CPageAddFiles::OnAddFiles);
  connect(folder, &QAction::triggered, this, &CPageAddFiles::OnAddFolder);
  connect(remove_, &QPushButton::clicked, this, &CPageAddFiles::OnRemove);
  // The selection model comes into being with setModel(), so this connection has to follow it.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CPageAddFiles::UpdateButtons);
  UpdateButtons();

  // The default choosers open real dialogs. They are public members, so they can be exchanged
  // after construction, before a command runs.
  chooseFiles = [this] {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({"All HTML Files (*.htm *.html *.asp *.php *.jsp)", "HTML Files (*.htm *.html)",
                           "All Files (*)"});
    PrepareFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
  };
  chooseFolder = [this] {
    CFolderPicker picker({}, this);
    return picker.DoModal() == 1 ? QString::fromStdString(picker.GetFolder()) : QString();
  };
  chooseFilter = [this](FolderFilter& filter) {
    CDlgFileFilter dialog(this);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Written only after OK; on Cancel the caller's filter keeps its values and the false result
    // ends the command.
    filter = dialog.filter();
    return true;
  };
}

CPageAddFiles::~CPageAddFiles() {
  // Stored under the same section and columns the constructor reads, while the view still exists.
  SaveColumnWidth(kMainListSection, 0, view_->columnWidth(0));
  SaveColumnWidth(kMainListSection, 1, view_->columnWidth(1));
}

void CPageAddFiles::UpdateButtons() { remove_->setEnabled(view_->selectionModel()->hasSelection()); }

void CPageAddFiles::AddPaths(const QStringList& paths) {
  std::vector<std::string> duplicates;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const QString& p : paths) {
    // A false result is taken to mean the page is already listed. Such paths are collected so that
    // many duplicates give one message, shown after the wait cursor is gone.
    if (!sheet()->AddPagePath(p.toStdString())) duplicates.push_back(p.toStdString());
  }
  QApplication::restoreOverrideCursor();
  if (!duplicates.empty()) MessageBoxResource(MB_OK | MB_ICONEXCLAMATION, ids::tessarine::kFilesAlreadyListed, DuplicateListText(duplicates));
}

void CPageAddFiles::OnAddFiles() {
  const QStringList paths = chooseFiles();
  if (!paths.isEmpty()) AddPaths(paths);
}

void CPageAddFiles::OnAddFolder() {
  const QString folder = chooseFolder();
  if (folder.isEmpty()) return;
  FolderFilter filter;
  if (!chooseFilter(filter)) return;
  // An empty set makes MatchesExtension accept everything, which is how the all-files mode reaches
  // the scan.
  const std::set<std::string> extensions = filter.mode == 0 ? ParseExtensionSet(filter.filter) : std::set<std::string>{};
  // A big folder takes a while: after a moment a progress window shows how many pages were added
  // and lets the user stop. It is modal, so clicks on the wizard meanwhile are not kept to act later.
  std::unique_ptr<QProgressDialog> progress;
  int added = 0;
  QElapsedTimer clock, sinceEvents;
  clock.start();
  sinceEvents.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ScanFolder(
      folder.toStdString(), extensions, filter.recursive,
      [&](const std::string& path) {
        // Duplicates are passed over without a message here, unlike in AddPaths, and do not count
        // in the number shown.
        if (!sheet()->AddPagePath(path)) return;
        ++added;
        view_->viewport()->update();
      },
      [&] {
        // Asked before every folder entry, so the costly event handling is limited to once in 50
        // ms. With a delay of 400 the limit is min(50, 400) = 50; with a delay of 0 it is 0 and
        // every call goes through.
        if (sinceEvents.elapsed() < std::min(50, progressDelayMs)) return false;
        sinceEvents.restart();
        if (!progress && clock.elapsed() >= progressDelayMs) {
          // The progress window needs a normal pointer, so the wait cursor ends here. The check
          // after the scan restores it only when no window was made, so it is taken off exactly
          // once.
          QApplication::restoreOverrideCursor();
          // Minimum and maximum both 0 make a busy indicator, as the number of files is unknown
          // before the scan ends.
          progress = std::make_unique<QProgressDialog>(Tsr(122), Tsr(DialogTextId(100, 4)), 0, 0, this);
          progress->setWindowModality(Qt::WindowModal);
          progress->show();
        }
        if (!progress) {
          // No modal window covers the wizard yet, so input is held back; otherwise a click could
          // start Remove or a second Add in the middle of this scan.
          QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // the list repaints
          return false;
        }
        progress->setLabelText(Tsr(122) + "  " + QString::number(added));
        QApplication::processEvents();
        return progress->wasCanceled();
      });
  if (!progress) QApplication::restoreOverrideCursor();
}

void CPageAddFiles::OnRemove() {
  std::vector<int> rows;
  // Row numbers are copied out before the removal, because model indexes become invalid once rows
  // are removed.
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(index.row());
  view_->setUpdatesEnabled(false);
  sheet()->RemoveRows(rows);
  view_->setUpdatesEnabled(true);
  UpdateButtons();
}

bool CPageAddFiles::validatePage() {
  // Returning false keeps the wizard on this page, so the later pages can count on at least one
  // entry.
  if (sheet()->pages().empty()) {
    MessageBoxResource(MB_OK | MB_ICONEXCLAMATION, ids::tessarine::kNoFilesChosen);
    return false;
  }
  return true;
}

}  // namespace ob
