/*
 * Carries menu data through the desktop clipboard as raw bytes under a named format, looking the
 * clipboard up afresh on each call.
 */
#include "app/ui/QtClipboardBuffer.h"

#include "pgt/MenuFile.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace ob {

bool QtClipboardBuffer::Empty() {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard) return false;
  clipboard->clear();
  return true;
}

bool QtClipboardBuffer::SetData(std::string_view format, std::string bytes) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData();
  // The sizes are passed explicitly because a string_view need not end in a zero and the bytes may
  // contain zeros.
  data->setData(QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size())),
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // The clipboard takes ownership of the object, so it is not deleted here; this also replaces the
  // previous contents in all formats.
  clipboard->setMimeData(data);
  return true;
}

std::optional<std::string> QtClipboardBuffer::GetData(std::string_view format) const {
  QClipboard* clipboard = QApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  const QString type = QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
  // Nullopt means the format is absent; a present but empty payload comes back as an empty string.
  if (!data || !data->hasFormat(type)) return std::nullopt;
  const QByteArray bytes = data->data(type);
  // A foreign program could put anything there: oversized data is not read at all.
  if (static_cast<std::size_t>(bytes.size()) > kClipboardMaxBytes) return std::nullopt;
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

ClipboardBuffer& SystemClipboard() {
  static QtClipboardBuffer clipboard;
  return clipboard;
}

}  // namespace ob
