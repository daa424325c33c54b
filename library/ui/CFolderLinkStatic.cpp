/*
 * Keeps the full path as the label's text: SetFolder() stores it, painting shortens only what it
 * draws, and the click handler reads the text back as the folder to open.
 */
#include "library/ui/CFolderLinkStatic.h"

#include "controls/DesktopServices.h"

#include <QPainter>

#include <filesystem>
#include <system_error>

namespace ob {

CFolderLinkStatic::CFolderLinkStatic(QWidget* parent) : CHyperlinkStatic({}, parent) {
  // Ignored makes layouts disregard the width hint, so the label takes whatever width is left.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  connect(this, &CHyperlinkStatic::clicked, this, [this] {
    const std::string folder = text().toStdString();
    // With an error code, is_directory() returns false for a folder it cannot query instead of
    // throwing out of the slot.
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec) && CurrentDesktopServices())
      CurrentDesktopServices()->OpenUrl("file://" + folder);
  });
}

void CFolderLinkStatic::SetFolder(const std::string& folder) {
  setText(QString::fromStdString(folder));
  setToolTip(text());
  update();
}

QSize CFolderLinkStatic::sizeHint() const { return {80, CHyperlinkStatic::sizeHint().height()}; }

QSize CFolderLinkStatic::minimumSizeHint() const { return {20, CHyperlinkStatic::minimumSizeHint().height()}; }

void CFolderLinkStatic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(hot() ? QColor(0, 0, 255) : QColor(0, 0, 192));
  const QRect area = contentsRect();
  p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
}

}  // namespace ob
