/*
 * Shows the saved item styles as a grid and carries out the commands on them. The grid's void
 * pointers are ItemStyle objects: AddStyle() hands them over and DeleteItemData() frees them. The
 * context menu goes through RunCommand() to the handlers, which combine the one selected cell with
 * the menu items from SelectedItems(). The constructor sets up only the look, and LoadStyles()
 * fills the grid from the library folders. The settings dialog, the fallback source of selected
 * items and the panel last shown are shared by the whole program.
 */
#include "library/ui/CItemStylePanel.h"

#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "library/ItemStyle.h"
#include "library/LibraryFolders.h"
#include "library/UsageNameList.h"
#include "library/ui/ItemStyleDialogs.h"
#include "library/ui/ItemStylePreview.h"
#include "library/ui/LibraryItemList.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace ob {
namespace {

// Created on first use and deleted by the panel's destructor, so a pointer to it must not be kept
// beyond the panel's life.
CDlgItemLibrarySettings* g_settings = nullptr;
std::function<std::vector<MenuNode*>()> g_selectedItems;
CItemStylePanel* g_active = nullptr;

// Groups an applied style copies: alignment and font, background, border and icon. The "image"
// block is left alone: a style file holds no picture of it, and for an item whose content is a
// picture that block is the item's content.
constexpr unsigned kApplyGroups = kItemStyleOfNeighbour | 0x01;

}  // namespace

void SetSelectedMenuItemsSource(std::function<std::vector<MenuNode*>()> source) { g_selectedItems = std::move(source); }

CItemStylePanel* ActiveItemStylePanel() { return g_active; }

CDlgItemLibrarySettings* GetItemStyleLibrarySettings() {
  if (!g_settings) g_settings = new CDlgItemLibrarySettings;
  return g_settings;
}

CItemStylePanel::CItemStylePanel(QWidget* parent) : CFlexListCtrl(parent) {
  setObjectName("itemStylePanel");
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  SetFlags(kHoverTracking | kKeepScrollBar);
  SetMargins(1, 1, 1, 1);
  SetSpacing(5, 5);
  ApplyCellSize();
  // The first press of a double-click has already selected the cell, so ApplyStyle() can take the
  // selection. The index serves only to rule out empty space.
  connect(this, &CFlexListCtrl::itemDoubleClicked, this, [this](int index) {
    if (index >= 0) ApplyStyle();
  });
}

CItemStylePanel::~CItemStylePanel() {
  // Another panel may have been shown since, and its entry has to stay.
  if (g_active == this) g_active = nullptr;
  // This has to happen here: once this destructor is done, DeleteItemData() is the base class's
  // empty version and the styles would leak.
  DeleteAllItems();
  delete g_settings;
  g_settings = nullptr;
}

void CItemStylePanel::ApplyCellSize() {
  // The size is read from the settings dialog object, which this call creates if need be.
  const ItemStyleLibrarySize size = GetItemStyleLibrarySettings()->size;
  SetCellSize(std::max(0, size.width), std::max(0, size.height));
}

ItemStyle* CItemStylePanel::style(int index) const { return static_cast<ItemStyle*>(GetItemData(index)); }

void CItemStylePanel::LoadStyles() {
  // Each added cell asks for a repaint, so updates are held back until the grid is full again.
  // Style pointers taken before this call are invalid after it, and files that fail to load are
  // skipped.
  setUpdatesEnabled(false);
  DeleteAllItems();
  ApplyCellSize();
  for (const std::string& path : CollectLibraryFiles(LibraryFolders("Item Styles"), {"*.ini"}, LibrarySortByUse()))
    AddStyleFromFile(path);
  setUpdatesEnabled(true);
  viewport()->update();
}

bool CItemStylePanel::AddStyle(std::unique_ptr<ItemStyle> style) {
  if (!style) return false;
  // The grid stores a plain pointer, so ownership passes to it here and ends in DeleteItemData().
  InsertItem(GetItemCount(), style.release());
  return true;
}

bool CItemStylePanel::AddStyleFromFile(const std::string& path) {
  auto style = std::make_unique<ItemStyle>();
  if (!style->Load(path)) return false;
  return AddStyle(std::move(style));
}

// style() casts the void pointer back, since delete needs the real type to run the destructor.
void CItemStylePanel::DeleteItemData(int index) { delete style(index); }

void CItemStylePanel::DrawItem(QPainter& p, int index, const QRect& cell) {
  ItemStyle* s = style(index);
  if (!s) return;
  // The inset of 3 leaves room for the two selection lines. In a cell 32 pixels wide at 0 they lie
  // at 0 and 31 and at 1 and 30, while the preview covers 3 to 28. The rectangles are reduced by
  // one more pixel because drawRect() draws its right and bottom lines just outside the given
  // size.
  DrawItemStylePreview(*s, p, cell.adjusted(3, 3, -3, -3), index == hoverIndex() ? 1 : 0);
  if (GetSelectedCount() == 1 && GetSelectedItem() == index) {
    p.setPen(palette().color(QPalette::Highlight));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.drawRect(cell.adjusted(1, 1, -2, -2));
  }
}

bool CItemStylePanel::GetTipText(int index, QString& text) {
  ItemStyle* s = style(index);
  // Without a style the false result makes the grid hide the tooltip.
  if (!s) return false;
  std::string tip = s->description.empty() ? FormatText(LoadString(228), s->name)
                                           : FormatText(LoadString(227), s->description);
  // One left picture, normal or hover, is enough to leave the size lines out of the tip.
  const bool leftPicture = s->settings && (!s->settings->background.out_image_left.GetPath().empty() ||
                                           !s->settings->background.over_image_left.GetPath().empty());
  if (!leftPicture) {
    if (!s->backgroundSizeText[0].empty()) tip += FormatText(LoadString(229), s->backgroundSizeText[0]);
    if (!s->backgroundSizeText[1].empty()) tip += FormatText(LoadString(230), s->backgroundSizeText[1]);
  }
  text = QString::fromStdString(tip);
  return true;
}

std::vector<MenuNode*> CItemStylePanel::SelectedItems() const {
  // The panel's own callback comes first, then the shared one; with neither, the result is empty
  // and the commands report that no item is selected. This selection_ is not the base class's list
  // of cells.
  if (selection_) return selection_();
  return g_selectedItems ? g_selectedItems() : std::vector<MenuNode*>{};
}

void CItemStylePanel::showEvent(QShowEvent* event) {
  // Hiding the panel does not reset this, so the last panel shown stays the active one until it is
  // destroyed.
  g_active = this;
  CFlexListCtrl::showEvent(event);
}

bool CItemStylePanel::IsCommandEnabled(int id) const {
  switch (id) {
    case cmd::kSaveItemStyle:
    // Saving needs a selected menu item rather than a selected cell, and OnSaveStyle() checks for
    // that itself.
    case cmd::kItemStyleSettings:
      return true;
    case cmd::kApplyItemStyle:
    case cmd::kReplaceItemStyle:
    case cmd::kRenameItemStyle:
    case cmd::kDeleteItemStyle:
      return GetSelectedCount() == 1;
    default:
      return false;
  }
}

// True means that the id is known, not that the command succeeded. IsCommandEnabled() is not
// consulted here, so the handlers check the selection again.
bool CItemStylePanel::RunCommand(int id) {
  switch (id) {
    case cmd::kApplyItemStyle: OnApplyStyle(); return true;
    case cmd::kSaveItemStyle: OnSaveStyle(); return true;
    case cmd::kReplaceItemStyle: OnReplaceStyle(); return true;
    case cmd::kRenameItemStyle: OnRenameStyle(); return true;
    case cmd::kDeleteItemStyle: OnDeleteStyle(); return true;
    case cmd::kItemStyleSettings: OnStyleLibrarySettings(); return true;
    default: return false;
  }
}

QMenu* CItemStylePanel::BuildContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName("itemStyleMenu");
  auto add = [&](int id, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setData(id);
    a->setEnabled(IsCommandEnabled(id));
    const std::string prompt = LoadString(static_cast<unsigned>(id));
    // The status tip is the prompt up to its first line break; without one, find() returns npos
    // and substr() takes the whole text.
    if (!prompt.empty()) a->setStatusTip(QString::fromStdString(prompt.substr(0, prompt.find('\n'))));
    connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
  };
  add(cmd::kApplyItemStyle, tr("&Apply the Style to the Selected Item(s)"));
  menu->addSeparator();
  add(cmd::kSaveItemStyle, tr("&Save the Style of the Selected Item"));
  add(cmd::kReplaceItemStyle, tr("Re&place"));
  add(cmd::kRenameItemStyle, tr("&Rename..."));
  add(cmd::kDeleteItemStyle, tr("&Delete"));
  menu->addSeparator();
  add(cmd::kItemStyleSettings, tr("Settings..."));
  return menu;
}

void CItemStylePanel::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = BuildContextMenu();
  // A menu opened by key has no useful mouse position, so it appears at the panel's top left
  // corner.
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos();
  menu->exec(at);
  delete menu;
}

void CItemStylePanel::OnApplyStyle() { ApplyStyle(); }

bool CItemStylePanel::ApplyStyle() {
  const int index = GetSelectedItem();
  ItemStyle* s = GetSelectedCount() == 1 ? style(index) : nullptr;
  if (!s) {
    MessageBoxResource(MB_OK, 1402);
    return false;
  }
  const std::vector<MenuNode*> items = SelectedItems();
  if (items.empty()) {
    MessageBoxResource(MB_OK, 1403);
    return false;
  }
  // Counted once per apply, however many items are selected, and only after both checks have
  // passed.
  CountUsage(s->filePath);
  COrbaluneDoc* doc = CurrentDocument();
  for (MenuNode* node : items) {
    node->MutableItem().CopyStyle(*s->settings, kApplyGroups);
    if (doc && doc->menu()) doc->menu()->model().NotifyChanged(MenuChange::kContentChanged, node);
  }
  if (doc) {
    // Its own undo step, also right after another apply of the same label.
    if (CUndoManager* undo = GetUndoManager()) undo->ClearMergeFlag();
    // Called once after the loop, so restyling several items is reported to the document as one
    // change.
    doc->OnModelChanged(60008);
  }
  return true;
}

void CItemStylePanel::OnSaveStyle() {
  const std::vector<MenuNode*> items = SelectedItems();
  if (items.size() != 1) {
    MessageBoxResource(MB_OK, items.empty() ? 1404 : 1405);
    return;
  }
  auto s = std::make_unique<ItemStyle>();
  s->CaptureItem(*items[0]->item);
  // The padding belongs to the popup that holds the item, not to the item, so it is fetched
  // separately. An item without such a parent leaves the style's padding as it was.
  if (items[0]->parent && items[0]->parent->popup) s->padding = items[0]->parent->popup->padding.Get();
  CDlgItemLibraryItemSave dialog(this);
  // With 4 styles in the grid the proposed name is "Item Style [5]".
  dialog.name = QString("Item Style [%1]").arg(GetItemCount() + 1);
  if (dialog.exec() != QDialog::Accepted) return;
  s->name = dialog.name.toStdString();
  s->description = dialog.description.toStdString();
  const std::string folder = LibraryUserFolder("Item Styles");
  if (!IsValidFolderPath(folder) && !CreateFolderTree(folder)) return;
  const std::string path = MakeUniqueFileName(JoinPath(folder, s->name + ".ini"), nullptr, false);
  // The unique file name can differ from the name typed, so the style takes its name back from the
  // path before it is saved.
  s->name = GetPathFileTitle(path);
  if (!s->SaveToFile(path)) return;
  AddStyle(std::move(s));
}

void CItemStylePanel::OnReplaceStyle() {
  ItemStyle* s = GetSelectedCount() == 1 ? style(GetSelectedItem()) : nullptr;
  // Without a selected style this ends silently; a wrong number of menu items gets a message.
  if (!s) return;
  const std::vector<MenuNode*> items = SelectedItems();
  if (items.size() != 1) {
    MessageBoxResource(MB_OK, items.empty() ? 1404 : 1405);
    return;
  }
  s->CaptureItem(*items[0]->item);
  if (!s->SaveToFile(s->filePath)) return;
  viewport()->update(GetItemRect(GetSelectedItem()));
}

void CItemStylePanel::OnRenameStyle() {
  ItemStyle* s = GetSelectedCount() == 1 ? style(GetSelectedItem()) : nullptr;
  if (!s) return;
  CDlgItemLibraryItemRename dialog(this);
  dialog.name = QString::fromStdString(s->name);
  dialog.description = QString::fromStdString(s->description);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string oldName = s->name, oldDescription = s->description;
  s->name = dialog.name.toStdString();
  s->description = dialog.description.toStdString();
  // The style is written to its old path, so renaming does not rename the file. If writing fails,
  // the old texts return and the tooltip still matches the file.
  if (!s->SaveToFile(s->filePath)) {
    s->name = oldName;
    s->description = oldDescription;
    return;
  }
  viewport()->update(GetItemRect(GetSelectedItem()));
}

void CItemStylePanel::OnDeleteStyle() {
  const int index = GetSelectedItem();
  ItemStyle* s = GetSelectedCount() == 1 ? style(index) : nullptr;
  if (!s) return;
  // If this fails, the cell stays in the grid.
  if (!DeleteCompanionFolder(s->filePath)) {
    MessageBoxLastError();
    return;
  }
  // The path has to be used before DeleteItem(), which frees the style that holds it.
  ForgetUsage(s->filePath);
  DeleteItem(index, true);
  // The deletion leaves nothing selected, so the cell that moved into the gap is chosen, or the
  // new last one: of 5 cells, deleting index 4 selects 3 and deleting 1 selects 1.
  if (GetItemCount() > 0) SelectItem(std::min(index, GetItemCount() - 1), true);
}

void CItemStylePanel::OnStyleLibrarySettings() {
  CDlgItemLibrarySettings* settings = GetItemStyleLibrarySettings();
  if (settings->exec() != QDialog::Accepted) return;
  ApplyCellSize();
  UpdateScrollBar();
  viewport()->update();
}

}  // namespace ob
