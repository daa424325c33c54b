/*
 * Shows a menu's node tree to Qt views without copying it: each index carries the node's pointer,
 * and labels and pictures are worked out when a view asks. The menu announces each change twice,
 * so MenuAboutToChange opens the matching Qt begin call and MenuChanged closes it, with the node
 * tree edited in between. Row numbers are cached in rows_ and checked against the tree before use.
 * The 24 pictures are drawn in code and shared by the whole process.
 */
#include "app/ui/MenuTreeModel.h"

#include "app/MenuTreeCommands.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace ob {

MenuTreeModel::MenuTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

MenuTreeModel::~MenuTreeModel() { Detach(); }

void MenuTreeModel::Detach() {
  // Without an isAlive callback the menu is taken to be alive; with one, a menu it reports as gone
  // is forgotten without being touched.
  if (menu_ && (!isAlive || isAlive(menu_))) menu_->RemoveListener(this);
  menu_ = nullptr;
}

void MenuTreeModel::SetMenu(MenuModel* menu) {
  beginResetModel();
  Detach();
  menu_ = menu;
  if (menu_) menu_->AddListener(this);
  rows_.clear();
  // Called before endResetModel, so the owner can let go of old nodes before the views read the
  // new rows.
  if (onReset) onReset();
  endResetModel();
}

int MenuTreeModel::RowOf(const MenuNode* node) const {
  const MenuNode* parent = node->parent;
  if (!parent) return 0;
  auto it = rows_.find(node);
  // A cached row counts only if the parent still holds this node there. If node A was noted at row
  // 3 and a sibling is inserted at row 1, row 3 now holds another node, so the scan below runs
  // again.
  if (it != rows_.end() && it->second < parent->GetChildCount() && parent->GetChild(it->second) == node) return it->second;
  const int row = parent->IndexOfChild(node);
  // Siblings are usually asked for together: one scan notes them all.
  if (parent->popup && parent->GetChildCount() > 8) {
    int i = 0;
    for (const MenuNode* sibling : parent->popup->nodes) rows_[sibling] = i++;
  } else {
    rows_[node] = row;
  }
  return row;
}

QModelIndex MenuTreeModel::IndexOf(const MenuNode* node) const {
  // Contains is asked before anything reads the node, so a node outside this menu gives an invalid
  // index.
  if (!node || !menu_ || !menu_->Contains(node)) return {};
  return createIndex(RowOf(node), 0, const_cast<MenuNode*>(node));
}

QModelIndex MenuTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (!menu_ || column != 0 || row < 0) return {};
  // The root is the only top-level row; any other top-level row is invalid.
  if (!parent.isValid()) return row == 0 ? createIndex(0, 0, menu_->root()) : QModelIndex();
  const MenuNode* owner = NodeOf(parent);
  if (row >= owner->GetChildCount()) return {};
  return createIndex(row, 0, owner->GetChild(row));
}

QModelIndex MenuTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const MenuNode* node = NodeOf(child);
  if (!node->parent) return {};
  return createIndex(RowOf(node->parent), 0, node->parent);
}

int MenuTreeModel::rowCount(const QModelIndex& parent) const {
  if (!menu_) return 0;
  if (!parent.isValid()) return 1;
  return NodeOf(parent)->GetChildCount();
}

bool MenuTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant MenuTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const MenuNode* node = NodeOf(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(MenuTreeLabel(node));
    case Qt::DecorationRole: return MenuTreeIcon(MenuTreeImage(node));
    case kImageRole: return MenuTreeImage(node);
    default: return {};
  }
}

Qt::ItemFlags MenuTreeModel::flags(const QModelIndex& index) const {
  // Rows are enabled but not selectable, so Qt's own selection model does not select them.
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void MenuTreeModel::MenuAboutToChange(const MenuChange& change) {
  switch (change.kind) {
    case MenuChange::kInserted:
      beginInsertRows(IndexOf(change.parent), change.index, change.index);
      break;
    case MenuChange::kRemoved:
      // Runs while the node is still in the tree, so the callback can still walk from it to its
      // parent or children.
      if (onRemoving) onRemoving(change.node);
      beginRemoveRows(IndexOf(change.parent), change.index, change.index);
      break;
    case MenuChange::kMoved: {
      // Qt counts the destination in the popup as it is before the move.
      int destination = change.index;
      // Moving row 1 to row 3 in the same popup passes 4, since the row still sits above its
      // target; moving row 3 to row 1 passes 1 unchanged.
      if (change.parent == change.oldParent && change.index > change.oldIndex) ++destination;
      // Qt returns false for a move that changes nothing, such as row 2 to row 2. The result is
      // kept because endMoveRows may only follow a begin that succeeded.
      moving_ = beginMoveRows(IndexOf(change.oldParent), change.oldIndex, change.oldIndex, IndexOf(change.parent), destination);
      break;
    }
    case MenuChange::kReplaced:
      beginResetModel();
      rows_.clear();
      if (onReset) onReset();
      break;
    default:
      break;
  }
}

void MenuTreeModel::MenuChanged(const MenuChange& change) {
  switch (change.kind) {
    case MenuChange::kInserted:
      endInsertRows();
      RowChanged(change.parent);  // a leaf may have become a popup owner
      break;
    case MenuChange::kRemoved:
      // Drops the removed node's entry, so its address does not stay behind as a key.
      rows_.erase(change.node);
      endRemoveRows();
      RowChanged(change.parent);
      break;
    case MenuChange::kMoved:
      if (moving_) endMoveRows();
      moving_ = false;
      RowChanged(change.parent);
      // The old owner is refreshed too, as losing its last child can change its picture.
      RowChanged(change.oldParent);
      break;
    case MenuChange::kReplaced:
      endResetModel();
      break;
    case MenuChange::kTextChanged:
    case MenuChange::kContentChanged:
    case MenuChange::kStateChanged:
      RowChanged(change.node);
      break;
    default:
      break;
  }
}

void MenuTreeModel::RowChanged(const MenuNode* node) {
  const QModelIndex at = IndexOf(node);
  // An invalid index, as for a null node, sends no signal.
  if (at.isValid()) emit dataChanged(at, at);
}

namespace {
// One picture: a folder-like owner, a page-like leaf, a rule for the separator; image content drawn
// as a small landscape; condition code marked by a dot; disabled crossed out.
QPixmap DrawTreeIcon(int image) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The number packs three facts. For 17, base is 5, shape is 5 / 2 = 2 (leaf), the odd base sets
  // the condition dot, and 17 >= 12 crosses it out.
  const int base = image % 12;
  const int shape = base / 2;  // 0 root, 1 owner, 2 leaf, 3 separator, 4 image owner, 5 image leaf
  const bool condition = base % 2 == 1;
  const bool disabled = image >= 12;
  const QColor ink = disabled ? QColor(150, 150, 150) : QColor(40, 70, 140);
  switch (shape) {
    case 0:
      p.fillRect(2, 3, 12, 10, disabled ? QColor(220, 220, 220) : QColor(250, 220, 120));
      p.setPen(ink);
      // A one-pixel outline covers one pixel more than the size given, so 11 x 9 exactly frames
      // the 12 x 10 fill.
      p.drawRect(2, 3, 11, 9);
      p.drawLine(4, 6, 11, 6);
      break;
    case 1:
    case 4:
      p.fillRect(2, 4, 12, 9, shape == 4 ? QColor(180, 220, 180) : QColor(250, 220, 120));
      p.setPen(ink);
      p.drawRect(2, 4, 11, 8);
      p.drawLine(2, 3, 7, 3);
      if (shape == 4) p.drawLine(4, 11, 8, 7), p.drawLine(8, 7, 11, 11);
      break;
    case 2:
    case 5:
      p.fillRect(4, 2, 8, 12, shape == 5 ? QColor(200, 235, 200) : QColor(255, 255, 255));
      p.setPen(ink);
      p.drawRect(4, 2, 7, 11);
      if (shape == 5) p.drawLine(5, 11, 7, 8), p.drawLine(7, 8, 10, 12);
      else p.drawLine(6, 5, 9, 5), p.drawLine(6, 8, 9, 8);
      break;
    case 3:
      p.setPen(ink);
      p.drawLine(1, 7, 14, 7);
      p.drawLine(1, 8, 14, 8);
      break;
  }
  if (condition) {
    p.setBrush(QColor(200, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(10, 10, 5, 5);
  }
  if (disabled) {
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawLine(2, 2, 14, 14);
    p.drawLine(14, 2, 2, 14);
  }
  return pixmap;
}
}  // namespace

const QIcon& MenuTreeIcon(int image) {
  static std::array<QIcon, 24> icons;
  static bool drawn = false;
  // Drawn on the first request rather than at static initialisation, because a QPixmap needs a
  // running QGuiApplication.
  if (!drawn) {
    for (int i = 0; i < 24; ++i) icons[i] = QIcon(DrawTreeIcon(i));
    drawn = true;
  }
  // A number outside 0..23 falls back to the plain root picture.
  return icons[static_cast<std::size_t>(image < 0 || image > 23 ? 0 : image)];
}

}  // namespace ob
