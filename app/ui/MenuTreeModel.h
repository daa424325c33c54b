#pragma once

#include "model/MenuModel.h"

#include <QAbstractItemModel>

#include <functional>
#include <unordered_map>

namespace ob {

class MenuNode;

// The menu as a Qt item model for the menu tree: one row per node, the invisible root shown as the
// single top row. It reads the nodes where they are and follows the menu's change notices, so a
// change of one item touches one row, whatever the menu's size.
class MenuTreeModel : public QAbstractItemModel, public MenuModelListener {
 public:
  // Role holding the row's picture number (0..23).
  static constexpr int kImageRole = Qt::UserRole + 1;

  explicit MenuTreeModel(QObject* parent = nullptr);
  ~MenuTreeModel() override;

  // Follows that menu (null: shows nothing). The view is reset.
  void SetMenu(MenuModel* menu);
  MenuModel* menu() const { return menu_; }

  // Nodes about to leave the tree (the view's selection forgets them) and a tree put in place whole.
  std::function<void(const MenuNode*)> onRemoving;
  std::function<void()> onReset;
  // Whether a menu model the tree followed still lives: the document deletes a menu it replaces
  // before it clears the tree, and a dead model must not be asked to drop its listener.
  std::function<bool(const MenuModel*)> isAlive;

  static MenuNode* NodeOf(const QModelIndex& index) { return static_cast<MenuNode*>(index.internalPointer()); }
  QModelIndex IndexOf(const MenuNode* node) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override { return 1; }
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void MenuAboutToChange(const MenuChange& change) override;
  void MenuChanged(const MenuChange& change) override;

 private:
  int RowOf(const MenuNode* node) const;
  void RowChanged(const MenuNode* node);

  MenuModel* menu_ = nullptr;
  // Rows of nodes in their popups, checked before use (a popup's index lookup is a scan).
  mutable std::unordered_map<const MenuNode*, int> rows_;
  bool moving_ = false;
  void Detach();
};

// The 24 row pictures (16 x 16): root, popup owner, leaf, separator, image popup owner, image leaf;
// each plain and with condition code, then all of them crossed out.
const QIcon& MenuTreeIcon(int image);

}  // namespace ob
