/*
 * Shows a file dialog described by a request and returns the chosen path, or an empty answer on
 * cancel. An installed responder replaces the dialog completely.
 */
#include "app/ui/FileDialogs.h"

#include "controls/ui/FileDialogs.h"

#include <QFileDialog>

#include <memory>

namespace ob {

namespace {
// The static is created at first use, and the returned reference lets the setter replace it.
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
  // A folder goes to setDirectory further down; a file name is preselected instead.
  const bool folder = proposed.endsWith('/');
  std::unique_ptr<QFileDialog> dialog;
  CFileDialogEx* encoding = nullptr;
  // The encoding choice comes before pictures, so a request with both flags gets the encoding
  // dialog.
  if (request.encodingChoice) {
    dialog = std::make_unique<CFileDialogEx>(parent, filters, !request.save, suffix, folder ? QString() : proposed, 0);
    // The cast is valid because the object was created as this type just above. The pointer stays
    // null for the other dialogs, which then report encoding 0.
    encoding = static_cast<CFileDialogEx*>(dialog.get());
  } else if (request.pictures) {
    dialog = std::make_unique<CCustomDialog>(!request.save, suffix, folder ? QString() : proposed, filters, parent);
  } else {
    dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    if (!suffix.isEmpty()) dialog->setDefaultSuffix(suffix);
    PrepareFileDialog(*dialog);
    if (!proposed.isEmpty() && !folder) dialog->selectFile(proposed);
  }
  if (folder) dialog->setDirectory(proposed);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return {dialog->selectedFiles().first().toStdString(), encoding ? encoding->encodingIndex() : 0};
}

}  // namespace ob
