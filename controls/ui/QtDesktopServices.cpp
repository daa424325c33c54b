#include "controls/ui/QtDesktopServices.h"

#include "controls/ui/FileDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace ob {

namespace {

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A path inside `root` (or `root` itself); an empty root allows everything.
bool IsWithin(const QString& path, const QString& root) {
  if (root.isEmpty()) return true;
  const QString r = QDir::cleanPath(QDir(root).absolutePath());
  const QString p = QDir::cleanPath(QDir(path).absolutePath());
  return p == r || p.startsWith(r.endsWith('/') ? r : r + '/');
}

}  // namespace

bool QtDesktopServices::OpenUrl(const std::string& url) {
  const QString text = FromUtf8(url);
  // A local page is handed over as a file address; anything else as the address it is.
  const QUrl target = QDir::isAbsolutePath(text) ? QUrl::fromLocalFile(text) : QUrl(text);
  return target.isValid() && QDesktopServices::openUrl(target);
}

std::string QtDesktopServices::BrowseForFolder(const std::string& root, const std::string& title,
                                               const std::string& initial) {
  const QString qroot = FromUtf8(root);
  QString start = FromUtf8(initial);
  if (start.isEmpty() || !IsWithin(start, qroot)) start = qroot;
  // The dialog cannot be fenced in, so a choice outside the root counts as no choice.
  QFileDialog dialog(QApplication::activeWindow(), FromUtf8(title));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  PrepareFileDialog(dialog);
  dialog.setDirectory(start);
  const QString chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
  if (chosen.isEmpty() || !IsWithin(chosen, qroot)) return {};
  return QDir::toNativeSeparators(chosen).toStdString();
}

}  // namespace ob
