/*
 * Keeps the task panel in step with the document's selection and tells the settings side which
 * page to show. Four listeners bring in selection, content type, scrolling and menu reset changes;
 * the handlers refill the document's selection where needed, refill groups from a fixed set of
 * items, and redraw. A choice, whether made by a click or by the rules, moves the page to the
 * front of the history, records it as shown and then announces the item's address. Groups and
 * items are created once and live as long as the panel; only their arrangement changes.
 */
#include "app/ui/COBSlidingPanel.h"

#include "app/COrbaluneDoc.h"
#include "app/TaskPanelSelection.h"
#include "controls/ui/WindowHelp.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "settings/ui/COBSettingsPage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

namespace ob {

namespace {
constexpr unsigned kGroupIds[] = {4000, 4009, 4013, 4020, 4026};
// Indexed by TaskPage, so the order must follow that enum. The assertion below catches a wrong
// count but not a wrong order. 4021 stands twice: two pages share one text.
constexpr unsigned kItemIds[] = {
    4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 274,    // Menu Item
    4010, 4011, 4012, 277,                                  // Separator
    4014, 4015, 4016, 4017, 4018, 4019, 206, 4038,          // Popup Menu
    4021, 4021, 4022, 4035, 4024, 4034, 4025, 4036, 4037,   // Global
    4027, 4028, 4029, 4030};                                // Auto Scrolling
static_assert(std::size(kItemIds) == static_cast<std::size_t>(TaskPage::Count));
// Each number is both a slot in listeners_ and the kind stored in that slot.
constexpr int kListenSelection = 0, kListenContentType = 1, kListenScrolling = 2, kListenReset = 3;
constexpr int kResetScroll = 300;
// What an item's text and a group caption lose to their cell: the cell's frame and the text's
// indent, and the caption's indent and chevron.
constexpr int kItemTextInset = 5, kCaptionTextInset = 31;
}  // namespace

CTaskGroup::CTaskGroup(TaskGroup group, unsigned stringId) : CXPSmartPanelGroup(stringId), kind_(group) {
  // A group with no stored state starts expanded, because the default is 1.
  setExpanded(GetProfileInt("Tasks", caption(), 1) != 0);
}

CTaskGroup::~CTaskGroup() { WriteProfileInt("Tasks", caption(), expanded() ? 1 : 0); }

COBSlidingPanel::COBSlidingPanel(COrbaluneDoc& document, std::function<std::vector<MenuNode*>()> treeSelection,
                                 std::function<void()> showPropertiesBar, QWidget* parent)
    : CXPSmartPanel(parent), document_(document), treeSelection_(std::move(treeSelection)),
      showPropertiesBar_(std::move(showPropertiesBar)) {
  setObjectName("taskPanel");
  // Panel and kind are filled in before registering, since a callback relies on both.
  for (int i = 0; i < 4; ++i) {
    listeners_[i].panel = this;
    listeners_[i].kind = i;
  }
  GetSelectionChangedSubject()->Register(&listeners_[kListenSelection]);
  GetItemContentTypeSubject()->Register(&listeners_[kListenContentType]);
  GetScrollingChangedSubject()->Register(&listeners_[kListenScrolling]);
  GetMenuResetSubject()->Register(&listeners_[kListenReset]);
  for (int g = 0; g < static_cast<int>(TaskGroup::Count); ++g)
    groups_[static_cast<std::size_t>(g)] = std::make_unique<CTaskGroup>(static_cast<TaskGroup>(g), kGroupIds[g]);
  for (int p = 0; p < static_cast<int>(TaskPage::Count); ++p) {
    auto& item = items_[static_cast<std::size_t>(p)];
    item = std::make_unique<CTaskItem>(static_cast<TaskPage>(p), kItemIds[p]);
    // The item's address is the key to its page, and the same address is sent when the page is to
    // be shown.
    SetTaskItemPage(reinterpret_cast<ChangeArg>(item.get()), static_cast<TaskPage>(p));
  }
  LoadDefaultSkin();
}

COBSlidingPanel::~COBSlidingPanel() {
  // The listeners leave their channels with them; the page objects go with the panel.
  ClearGroups();
  // Done while the items still exist, so no key remains for an address that is about to be freed.
  for (auto& item : items_) ForgetTaskItem(reinterpret_cast<ChangeArg>(item.get()));
  ReleaseTaskPages();
}

// Selection and content type changes carry a value and arrive here; scrolling and reset carry none
// and arrive in OnSignal().
void COBSlidingPanel::Listener::OnChange(ChangeArg value) {
  if (kind == kListenSelection) panel->OnSelectionChanged(value);
  else panel->OnItemContentTypeChanged(value);
}

void COBSlidingPanel::Listener::OnSignal() {
  if (kind == kListenScrolling) panel->OnScrollingChanged();
  else panel->OnMenuReset();
}

bool COBSlidingPanel::IsTab() const { return document_.menu() && document_.menu()->model().IsTabMenu(); }

void COBSlidingPanel::Repaint() { viewport()->update(); }

void COBSlidingPanel::RebuildGroupItems(TaskGroup kind, const std::vector<TaskPage>& pages) {
  CTaskGroup* g = group(kind);
  // The items belong to items_; a group only refers to them, so they can be taken out and added
  // again freely.
  g->ClearItems();
  for (TaskPage page : pages) g->AddItem(item(page));
}

void COBSlidingPanel::OnItemClick(CXPSmartPanelGroup* group, CXPSmartPanelItem* item) {
  CXPSmartPanel::OnItemClick(group, item);
  ShowTask(static_cast<CTaskItem*>(item));
}

// A null task leaves the history as it is, sets the shown page to None and announces 0. The
// notification comes last, so a receiver asking for shownPage() gets the new page.
void COBSlidingPanel::ShowTask(CTaskItem* task) {
  if (task) MoveToFront(history_, task->page());
  SetShown(task ? task->page() : TaskPage::None);
  GetShowSettingsPageSubject()->Notify(reinterpret_cast<ChangeArg>(task));
}

void COBSlidingPanel::SetShown(TaskPage page) {
  shown_ = page;
  // F1 in the panel is the help of the page its chosen task shows.
  COBSettingsPage* shown = page == TaskPage::None ? nullptr : GetTaskPage(page);
  // Help id 0 is set both for None and when no page object is found.
  SetWindowHelpId(this, shown ? shown->dialogId() : 0);
}

void COBSlidingPanel::OnSelectionChanged(ChangeArg argument) {
  // Fresh groups and items: nothing stays lit under the mouse.
  if (history_.empty()) history_ = DefaultTaskHistory(IsTab());
  TaskPanelSelection& selection = document_.selection();
  // The refill must come first: Regroup() and ChooseTaskPage() below both read the selection it
  // fills.
  selection.Refill(treeSelection_ ? treeSelection_() : std::vector<MenuNode*>{}, document_.menu());
  const bool tab = IsTab();
  const std::vector<TaskGroupShown> shown = Regroup(selection, tab);
  ClearGroups();
  // All groups are emptied, not just those about to be shown, so a hidden group keeps no items
  // from the previous selection.
  for (auto& g : groups_) g->ClearItems();
  for (const TaskGroupShown& s : shown) {
    RebuildGroupItems(s.group, s.items);
    AddGroup(group(s.group));
  }
  UpdateScrollBar();
  // The choice is made from the history as it was before this change; the chosen page moves to the
  // front only afterwards.
  const TaskPageChoice choice = ChooseTaskPage(static_cast<long>(argument), selection, history_, shown);
  if (choice.showPropertiesBar && showPropertiesBar_) showPropertiesBar_();
  // Set before the page is announced, so the hint is already in place when receivers react.
  selection.SetEditContentHint(choice.editContentHint);
  CTaskItem* chosen = choice.page == TaskPage::None ? nullptr : item(choice.page);
  SetFocusItem(chosen ? group(GroupOfPage(choice.page)) : nullptr, chosen, false);
  if (chosen) MoveToFront(history_, choice.page);
  SetShown(choice.page);
  GetShowSettingsPageSubject()->Notify(reinterpret_cast<ChangeArg>(chosen));
  Repaint();
}

// Only the Menu Item group is refilled. The shown page, the history and the other groups stay as
// they are.
void COBSlidingPanel::OnItemContentTypeChanged(ChangeArg type) {
  document_.selection().RefillContentType(static_cast<int>(type));
  RebuildGroupItems(TaskGroup::MenuItem, ItemsOfGroup(TaskGroup::MenuItem, document_.selection(), IsTab()));
  UpdateScrollBar();
  Repaint();
}

void COBSlidingPanel::OnScrollingChanged() {
  document_.selection().RefillScrolling(document_.menu());
  RebuildGroupItems(TaskGroup::AutoScrolling, ItemsOfGroup(TaskGroup::AutoScrolling, document_.selection(), IsTab()));
  UpdateScrollBar();
  Repaint();
}

void COBSlidingPanel::OnMenuReset() {
  CTaskItem* folder = item(TaskPage::GlobalResourceFolder);
  SetFocusItem(group(TaskGroup::Global), folder, false);
  ShowTask(folder);
  // Brings the scroll range up to date before the position is changed, as setValue() limits the
  // value to that range.
  UpdateScrollBar();
  QScrollBar* bar = verticalScrollBar();
  // A position of 120 becomes 420, or the maximum if that is less; one of 300 or more stays put.
  if (bar->value() < kResetScroll) bar->setValue(bar->value() + kResetScroll);
  Repaint();
}

void COBSlidingPanel::ShowFirstNodeTask() {
  const TaskPanelSelection& selection = document_.selection();
  TaskPage page = TaskPage::None;
  // Items win over separators when both are selected. With neither, the shown page is kept.
  if (!selection.SelectedItems().empty()) page = TaskPage::MenuItemGeneral;
  else if (!selection.SelectedSeparators().empty()) page = TaskPage::SeparatorGeneral;
  if (page != TaskPage::None) {
    SetFocusItem(group(GroupOfPage(page)), item(page), false);
    ShowTask(item(page));
  }
  Repaint();
}

QSize COBSlidingPanel::sizeHint() const {
  // Every item may be shown, in either column: the widest text of all sets the width.
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics plain(QApplication::font()), caption(bold);
  int widestItem = 0, widestCaption = 0;
  for (const auto& item : items_) widestItem = std::max(widestItem, plain.horizontalAdvance(QString::fromStdString(item->text())));
  for (const auto& group : groups_)
    widestCaption = std::max(widestCaption, caption.horizontalAdvance(QString::fromStdString(group->caption())));
  // A sample of one group with two items, one for each column, is enough to measure both cell
  // widths and the caption.
  const std::vector<TaskPaneGroupShape> shape{{26, 16, true, {20, 20}}};
  const int edge = skinBitmap(ItemsRightEdge).width();
  int width = 100;
  // Tries widths one pixel at a time until the narrower column and the caption both fit, so the
  // layout's own arithmetic is not repeated here. With a widest item of 120 and a widest caption
  // of 150, the cells must reach 125 and the caption 181. If nothing fits, the width ends at 2000.
  for (; width < 2000; ++width) {
    const IntRect client{0, 0, width, 200};
    const int left = layout().CellRect(shape, 0, 0, client, 0, edge).width();
    const int right = layout().CellRect(shape, 0, 1, client, 0, edge).width();
    const int captionRoom = layout().CaptionRect(shape, 0, client, 0).width() - kCaptionTextInset;
    if (std::min(left, right) - kItemTextInset >= widestItem && captionRoom >= widestCaption) break;
  }
  // The scroll bar comes and goes with the groups shown: room for it is always kept.
  width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2 * frameWidth();
  return {width, CXPSmartPanel::sizeHint().height()};
}

QSize COBSlidingPanel::minimumSizeHint() const {
  // Never narrower than its texts: a bar state saved at another window size, or a drag of the
  // bar's edge, cuts no task short.
  return {sizeHint().width(), CXPSmartPanel::minimumSizeHint().height()};
}

}  // namespace ob
