#include "app/ui/FileDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace ob {

namespace {
std::function<FileDialogAnswer(const FileDialogRequest&)>& Responder() {
  static std::function<FileDialogAnswer(const FileDialogRequest&)> responder;
  return responder;
}

// "Name (*.x)|*.x|Other (*.*)|*.*||" -> "Name (*.x);;Other (*.*)".
QStringList QtFilters(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].trimmed().isEmpty()) filters << parts[i];
  return filters;
}
}  // namespace

void SetFileDialogResponder(std::function<FileDialogAnswer(const FileDialogRequest&)> responder) {
  Responder() = std::move(responder);
}

FileDialogAnswer AskFile(QWidget* parent, const FileDialogRequest& request) {
  if (Responder()) return Responder()(request);
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog, request.encodingChoice);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(QtFilters(request.filter));
  if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
  if (!request.proposed.empty()) dialog.selectFile(QString::fromStdString(request.proposed));
  QComboBox* encoding = nullptr;
  if (request.encodingChoice) {
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      encoding = new QComboBox(&dialog);
      encoding->addItems({QObject::tr("Default"), QObject::tr("UTF-8")});
      const int row = grid->rowCount();
      grid->addWidget(new QLabel(QObject::tr("&Encoding:"), &dialog), row, 0);
      grid->addWidget(encoding, row, 1);
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first().toStdString(), encoding ? encoding->currentIndex() : 0};
}

}  // namespace ob
