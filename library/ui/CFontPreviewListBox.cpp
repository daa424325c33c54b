#include "library/ui/CFontPreviewListBox.h"

#include "controls/ui/InstalledFonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ob {
namespace {

// A face at 12 points, as the row shows it; a symbol face shows its name in the list's own font,
// where it can be read.
QFont FaceFont(const QString& face, const QFont& listFont) {
  QFont font = IsSymbolFontFamily(face) ? listFont : QFont(face);
  font.setPointSize(12);
  return font;
}

class FacePreviewDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // As wide as the name in its own face, so the list scrolls to its end; 20 pixels high unless the
  // face needs more.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString face = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(FaceFont(face, option.font));
    return {metrics.horizontalAdvance(face) + 8, std::max(20, metrics.height())};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;
    const QPalette& pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
    painter->setPen(!enabled ? pal.color(QPalette::Disabled, QPalette::Text)
                    : selected ? pal.highlightedText().color()
                               : pal.text().color());
    const QString face = index.data(Qt::DisplayRole).toString();
    painter->setFont(FaceFont(face, option.font));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, face);
    painter->restore();
  }
};

}  // namespace

CFontPreviewListBox::CFontPreviewListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new FacePreviewDelegate(this));
  // Every face has its own width and height.
  setUniformItemSizes(false);
}

void CFontPreviewListBox::FillFontFamilies() {
  clear();
  addItems(InstalledFontFamilies());
}

int CFontPreviewListBox::FindFace(const QString& face) const {
  for (int i = 0; i < count(); ++i)
    if (item(i)->text().compare(face, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QStringList CFontPreviewListBox::faces() const {
  QStringList list;
  for (int i = 0; i < count(); ++i) list << item(i)->text();
  return list;
}

}  // namespace ob
