/*
 * Asks for a file to save or open, through a hook when one is set and through a real dialog
 * otherwise. Both choosers look at their hook anew on each call.
 */
#include "site/ui/SiteFileDialogs.h"

#include "controls/ui/FileDialogs.h"

#include <string>

namespace ob {

QString QtFileFilter(std::string_view filter) { return FilterListFromText(std::string(filter)).join(";;"); }

// One shared object for the whole process: a hook stays in force until it is cleared.
SiteFileDialogHooks& SiteFileDialogTestHooks() {
  static SiteFileDialogHooks hooks;
  return hooks;
}

SaveChoice ChooseSaveFile(QWidget* parent, const QString& title, std::string_view filter, const QString& suffix,
                          const QString& initialName, int presetEncoding) {
  if (SiteFileDialogTestHooks().save) return SiteFileDialogTestHooks().save(initialName, presetEncoding);
  // Any preset other than 1 selects index 0.
  CFileDialogEx dialog(parent, FilterListFromText(std::string(filter)), false, suffix, initialName,
                       presetEncoding == 1 ? 1 : 0);
  dialog.setWindowTitle(title);
  // The empty result has no path and encoding 0.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), dialog.encodingIndex()};
}

QString ChooseOpenFile(QWidget* parent, const QString& title, std::string_view filter, const QString& initial) {
  if (SiteFileDialogTestHooks().open) return SiteFileDialogTestHooks().open();
  return QFileDialog::getOpenFileName(parent, title, initial, QtFileFilter(filter));
}

}  // namespace ob
