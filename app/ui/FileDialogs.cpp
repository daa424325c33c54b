#include "app/ui/FileDialogs.h"

#include "controls/ui/FileDialogs.h"

#include <QFileDialog>

namespace ob {

namespace {
std::function<FileDialogAnswer(const FileDialogRequest&)>& Responder() {
  static std::function<FileDialogAnswer(const FileDialogRequest&)> responder;
  return responder;
}
}  // namespace

void SetFileDialogResponder(std::function<FileDialogAnswer(const FileDialogRequest&)> responder) {
  Responder() = std::move(responder);
}

FileDialogAnswer AskFile(QWidget* parent, const FileDialogRequest& request) {
  if (Responder()) return Responder()(request);
  const QStringList filters = FilterListFromText(request.filter);
  const QString suffix = QString::fromStdString(request.defaultSuffix);
  const QString proposed = QString::fromStdString(request.proposed);
  if (request.encodingChoice) {
    CFileDialogEx dialog(parent, filters, !request.save, suffix, proposed, 0);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {dialog.selectedFiles().first().toStdString(), dialog.encodingIndex()};
  }
  QFileDialog dialog(parent);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first().toStdString(), 0};
}

}  // namespace ob
