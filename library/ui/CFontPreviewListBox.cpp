#include "library/ui/CFontPreviewListBox.h"

#include "library/FontList.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ob {
namespace {

class FacePreviewDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 20};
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
    QFont font(face);
    font.setPointSize(12);
    painter->setFont(font);
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, face);
    painter->restore();
  }
};

}  // namespace

CFontPreviewListBox::CFontPreviewListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new FacePreviewDelegate(this));
  setUniformItemSizes(true);
}

void CFontPreviewListBox::FillFontFamilies() {
  clear();
  std::vector<std::string> faces;
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  AddFontFamilies(faces, families);
  for (const std::string& face : faces) addItem(QString::fromStdString(face));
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
