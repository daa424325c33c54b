#pragma once

#include "library/ui/CFlexListCtrl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace ob {

class CDlgItemLibrarySettings;
class ItemStyle;
class MenuNode;

// The command ids of the item style library (its context menu and the designer's command table).
namespace cmd {
inline constexpr int kApplyItemStyle = 32806, kSaveItemStyle = 32795, kReplaceItemStyle = 257,
                     kRenameItemStyle = 32797, kDeleteItemStyle = 32796, kItemStyleSettings = 32869;
}  // namespace cmd

// The selected menu items of the designer (the task panel's selection, in selection order), used by
// panels that were given no source of their own; the designer installs it.
void SetSelectedMenuItemsSource(std::function<std::vector<MenuNode*>()> source);

// The panel the designer's item style commands go to: the last one shown that still exists.
class CItemStylePanel;
CItemStylePanel* ActiveItemStylePanel();

// The process's library settings object (the cell size), made on first use; the panel's
// destructor deletes it, which stores the size in the profile.
CDlgItemLibrarySettings* GetItemStyleLibrarySettings();

// The item style library: one cell per style file of the "Item Styles" folders, each drawn as a
// small menu item. Its context menu saves the selected menu item's look as a style, applies a style
// to the selected menu items (also by double-clicking a cell), replaces, renames and deletes styles
// and sets the cell size.
class CItemStylePanel : public CFlexListCtrl {
  Q_OBJECT
 public:
  explicit CItemStylePanel(QWidget* parent = nullptr);
  ~CItemStylePanel() override;

  // Where the selected menu items come from (the task panel's selection, in selection order).
  void SetSelectionSource(std::function<std::vector<MenuNode*>()> source) { selection_ = std::move(source); }

  // Rebuilds the panel from the library folders, most used first when sorting by use is on.
  void LoadStyles();
  bool AddStyle(std::unique_ptr<ItemStyle> style);
  bool AddStyleFromFile(const std::string& path);
  ItemStyle* style(int index) const;

  void OnApplyStyle();
  void OnSaveStyle();
  void OnReplaceStyle();
  void OnRenameStyle();
  void OnDeleteStyle();
  void OnStyleLibrarySettings();
  // Whether a command applies now (exactly one cell selected, or always).
  bool IsCommandEnabled(int id) const;
  // Runs a command by id; false for an id that is not the panel's.
  bool RunCommand(int id);

  // The context menu as it opens at the point (in the panel's coordinates), enable states applied.
  QMenu* BuildContextMenu();

 protected:
  void DrawItem(QPainter& p, int index, const QRect& cell) override;
  void DeleteItemData(int index) override;
  bool GetTipText(int index, QString& text) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool ApplyStyle();
  std::vector<MenuNode*> SelectedItems() const;
  void ApplyCellSize();

  std::function<std::vector<MenuNode*>()> selection_;
};

}  // namespace ob
