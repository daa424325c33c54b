#include "site/ui/SiteFileDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include <string>
#include <vector>

namespace ob {

QString QtFileFilter(std::string_view filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < filter.size()) {
    std::size_t end = filter.find('|', start);
    if (end == std::string_view::npos) end = filter.size();
    parts.emplace_back(filter.substr(start, end - start));
    start = end + 1;
  }
  QStringList out;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    QString display = QString::fromStdString(parts[i]);
    const int paren = display.indexOf('(');
    if (paren > 0) display = display.left(paren).trimmed();
    QString patterns = QString::fromStdString(parts[i + 1]).replace(';', ' ');
    if (patterns == "*.*") patterns = "*";
    out << display + " (" + patterns + ")";
  }
  return out.join(";;");
}

SiteFileDialogHooks& SiteFileDialogTestHooks() {
  static SiteFileDialogHooks hooks;
  return hooks;
}

SaveChoice ChooseSaveFile(QWidget* parent, const QString& title, std::string_view filter, const QString& suffix,
                          const QString& initialName, int presetEncoding) {
  if (SiteFileDialogTestHooks().save) return SiteFileDialogTestHooks().save(initialName, presetEncoding);
  QFileDialog dialog(parent, title, initialName, QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix.startsWith('.') ? suffix.mid(1) : suffix);
  // The encoding choice lives in the dialog itself, so only Qt's own dialog can carry it.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* encoding = new QComboBox(&dialog);
  encoding->addItems({QObject::tr("Default"), QObject::tr("UTF-8")});
  encoding->setCurrentIndex(presetEncoding == 1 ? 1 : 0);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QObject::tr("Encoding Type:"), &dialog), row, 0);
    grid->addWidget(encoding, row, 1);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), encoding->currentIndex()};
}

QString ChooseOpenFile(QWidget* parent, const QString& title, std::string_view filter, const QString& initial) {
  if (SiteFileDialogTestHooks().open) return SiteFileDialogTestHooks().open();
  return QFileDialog::getOpenFileName(parent, title, initial, QtFileFilter(filter));
}

}  // namespace ob
