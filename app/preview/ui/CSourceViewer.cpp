/*
 * Reads a whole file into a text window once, at construction, so later changes to the file do not
 * show.
 */
#include "app/preview/ui/CSourceViewer.h"

#include "controls/FormatText.h"
#include "platform/StringTable.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ob {

namespace {
constexpr unsigned kCaption = 701003;
}

CSourceViewer::CSourceViewer(const QString& path, QWidget* parent) : QDialog(parent) {
  setObjectName("sourceViewer");
  // Instances must therefore be created with new, and pointers to them are not valid after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(FormatText(LoadString(kCaption), QFileInfo(path).fileName().toStdString())));
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QFile file(path);
  // When the file cannot be opened the dialog still appears, with empty text. Bytes that are not
  // valid UTF-8 show as replacement characters.
  if (file.open(QIODevice::ReadOnly)) text_->setPlainText(QString::fromUtf8(file.readAll()));
  layout->addWidget(text_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
  resize(640, 480);
}

}  // namespace ob
