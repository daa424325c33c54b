// The main window as it opens: bars wide enough to read in both workspace layouts and at small and
// large window sizes, also after a wide settings page was opened; the toolbars, menus and keys the
// designer offers.

#include "app/preview/ui/CBrowserView.h"
#include "app/ui/CCustomToolBar.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSizingControlBar.h"
#include "app/ui/COBSlidingPanel.h"
#include "app/ui/DocumentCommands.h"
#include "app/ui/LibraryCommands.h"
#include "app/ui/PublishCommands.h"
#include "app/ui/WorkspaceCommands.h"
#include "app/MenuTreeCommands.h"
#include "model/MenuNode.h"
#include "platform/Profile.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/TestPaths.h"

#include <QFontMetrics>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace ob::test::designer {
namespace {

// Every task item and group caption the panel shows is drawn whole, not cut short with "...".
void ExpectTaskCaptionsWhole(COBSlidingPanel& panel, const std::string& when) {
  panel.repaint();
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics plain(QApplication::font()), heading(bold);
  const auto& groups = panel.groups();
  ASSERT_FALSE(groups.empty()) << when;
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    const QString caption = QString::fromStdString(groups[g]->caption());
    // The caption's text starts 7 px in and keeps 24 px for the chevron.
    EXPECT_LE(heading.horizontalAdvance(caption), panel.CaptionRect(g).width() - 31) << when << ": " << caption.toStdString();
    for (CXPSmartPanelItem* item : groups[g]->items()) {
      const QString text = QString::fromStdString(item->text());
      EXPECT_GE(item->textRect().width() + 1, plain.horizontalAdvance(text)) << when << ": task \"" << text.toStdString()
                                                                             << "\" is cut short";
    }
  }
}

// The menu tree shows its root row and the top-level rows whole.
void ExpectTreeRowsWhole(CMainFrame& frame, const std::string& when) {
  CMenuTreeCtrl* tree = frame.menuTree();
  const QModelIndex root = tree->model()->index(0, 0);
  std::vector<QModelIndex> rows{root};
  for (int i = 0; i < tree->model()->rowCount(root); ++i) rows.push_back(tree->model()->index(i, 0, root));
  for (const QModelIndex& row : rows) {
    EXPECT_LE(tree->visualRect(row).left() + tree->sizeHintForIndex(row).width(), tree->viewport()->width())
        << when << ": row \"" << row.data().toString().toStdString() << "\" is cut short";
  }
}

// The bars stand where the layout puts them: layout 1 gives the side bars the full height with the
// Properties bar between them, layout 2 gives the Properties bar the full width below them.
void ExpectLayout(CMainFrame& frame, int layout, const std::string& when) {
  const QRect tree = frame.menuTreeBar()->geometry(), tasks = frame.slidingBar()->geometry(),
              settings = frame.settingsBar()->geometry();
  if (layout == 1) {
    EXPECT_GE(tree.bottom(), settings.bottom()) << when;
    EXPECT_GE(tasks.bottom(), settings.bottom()) << when;
    EXPECT_GE(settings.left(), tree.right()) << when;
    EXPECT_LE(settings.right(), tasks.left()) << when;
  } else {
    EXPECT_LT(tree.bottom(), settings.top()) << when;
    EXPECT_LT(tasks.bottom(), settings.top()) << when;
    EXPECT_LE(settings.left(), tree.left()) << when;
    EXPECT_GE(settings.right(), tasks.right()) << when;
  }
}

// Bars that can be read: the menu tree's rows and every task caption whole, the preview keeping
// room of its own.
void ExpectReadable(CMainFrame& frame, const std::string& when) {
  ExpectTreeRowsWhole(frame, when);
  ExpectTaskCaptionsWhole(*frame.taskPanel(), when);
  EXPECT_GE(frame.centralWidget()->width(), 300) << when << ": the preview is squeezed";
}

// One start per layout and window size; each start finds the bar layout the run before saved,
// made under the other workspace layout, and must follow the layout chosen now.
TEST(Workspace, BarsAreReadableInBothLayoutsAtEveryWindowSizeAndAfterWidePages) {
  const std::string menu = FreshMenuFile("pgt/menu.pgt", "workspace");
  struct Case {
    int layout;
    QSize size;
  };
  for (const Case c : {Case{1, {1024, 768}}, Case{2, {1024, 768}}, Case{2, {1920, 1080}}, Case{1, {1920, 1080}}}) {
    const std::string name = "layout" + std::to_string(c.layout) + "-" + std::to_string(c.size.width());
    RunOnce({c.layout, c.size, menu}, [&](CMainFrame& frame) {
      ASSERT_TRUE(WaitPreview(frame));
      EXPECT_EQ(frame.size(), c.size) << name;
      ExpectLayout(frame, c.layout, name);
      ExpectReadable(frame, name + " at start");
      Shot(frame, name);

      // Wide pages (the Properties bar scrolls them) neither grow the window nor squeeze the bars.
      ASSERT_TRUE(ClickTask(frame, "Global", "Cross-Frame"));
      EXPECT_EQ(ShownPage(frame), "Global - Cross-Frame");
      ASSERT_TRUE(ClickTask(frame, "Auto Scrolling", "Background"));
      EXPECT_TRUE(ShownPage(frame).contains("Background")) << ShownPage(frame).toStdString();
      EXPECT_EQ(frame.size(), c.size) << name << ": a page grew the window";
      ExpectLayout(frame, c.layout, name);
      ExpectReadable(frame, name + " after the wide pages");
      Shot(frame, name + "-wide-page");
      CloseDiscarding(frame);
    });
  }
}

// The scroll area of the Properties bar, in which a page larger than the bar scrolls.
QScrollArea* PageScroller(CMainFrame& frame) { return frame.settingsBar()->findChild<QScrollArea*>(); }

// The first start (no placement saved) takes most of the screen, so the pages beside the tree
// and the task panel need no sideways scrolling; a page shown after a scrolled one starts at its
// left edge.
TEST(Workspace, TheFirstStartTakesMostOfTheScreenAndEveryPageStartsAtItsLeft) {
  const std::string menu = FreshMenuFile("pgt/menu.pgt", "first-start");
  RunOnce({1, QSize(), menu}, [&](CMainFrame& frame) {
    ASSERT_TRUE(WaitPreview(frame));
    const QRect screen = frame.screen()->availableGeometry();
    EXPECT_GE(frame.width(), screen.width() * 85 / 100) << frame.width();
    EXPECT_GE(frame.height(), screen.height() * 85 / 100) << frame.height();
    ExpectReadable(frame, "first start");
    Shot(frame, "first-start");
    // The Surround page is a popup's: the item that owns one is chosen first.
    for (const auto& [group, task] : {std::pair{"Global", "Cross-Frame"}, {"Auto Scrolling", "Background"},
                                      {"Popup Menu", "Surround"}}) {
      if (std::string(group) == "Popup Menu") ASSERT_TRUE(ClickRow(frame, TopLevel(frame, 1)));
      ASSERT_TRUE(ClickTask(frame, group, task));
      EXPECT_EQ(PageScroller(frame)->horizontalScrollBar()->maximum(), 0) << task << " needs scrolling sideways";
    }
    // The person drags the task panel's edge far to the right: its tasks stay whole.
    const QRect tasks = frame.slidingBar()->geometry();
    ASSERT_TRUE(x::Drag(frame, QPoint(tasks.left() - 2, tasks.center().y()), frame,
                        QPoint(tasks.left() + tasks.width() / 2, tasks.center().y())));
    ExpectTaskCaptionsWhole(*frame.taskPanel(), "after a drag of the task panel's edge");
    CloseDiscarding(frame);
  });
  RunOnce({1, {1024, 768}, menu}, [&](CMainFrame& frame) {
    ASSERT_TRUE(ClickTask(frame, "Global", "Cross-Frame"));
    QScrollBar* sideways = PageScroller(frame)->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the page fits: nothing to scroll";
    // The person scrolls the page to its right end with a click into the bar's right part.
    ASSERT_TRUE(x::Click(*sideways, QPoint(sideways->width() - 30, sideways->height() / 2), 1, 3));
    ASSERT_GT(sideways->value(), 0);
    ASSERT_TRUE(ClickTask(frame, "Auto Scrolling", "Background"));
    EXPECT_EQ(sideways->value(), 0) << "the new page starts scrolled";
    CloseDiscarding(frame);
  });
}

// The command ids a menu or toolbar button stands for.
int IdOf(const QAction* a) { return a->data().isValid() ? a->data().toInt() : 0; }

// Every entry of the menu (and of its sub-menus) is reached by a letter of its own; with `every`,
// each entry has one.
void ExpectMnemonicsUnique(QMenu* menu, const std::string& path, bool every) {
  std::map<QChar, QString> seen;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const QString text = a->text();
    const int amp = text.indexOf(QRegularExpression("&[^&]"));
    const std::string where = path + " > " + QString(text).remove('&').section('\t', 0, 0).toStdString();
    if (amp < 0) {
      if (every) ADD_FAILURE() << where << " has no mnemonic";
    } else {
      const QChar key = text.at(amp + 1).toLower();
      EXPECT_FALSE(seen.count(key)) << where << " shares '" << QString(key).toStdString() << "' with "
                                    << seen[key].toStdString();
      seen[key] = text;
    }
    // The browser list and the recent files are numbered entries of the user's: their own menus.
    if (a->menu() && a->menu()->objectName() != "browserListMenu" && a->menu()->objectName() != "recentFilesMenu")
      ExpectMnemonicsUnique(a->menu(), where, every);
  }
}

TEST(Workspace, ToolbarsMenusAndKeysOfTheFrame) {
  RunOnce({1, {1024, 768}, FreshMenuFile("pgt/menu.pgt", "frame-commands")}, [&](CMainFrame& frame) {
    ASSERT_TRUE(WaitPreview(frame));
    // The tree toolbar is a narrow column of pictures.
    CCustomToolBar* treeBar = frame.treeToolBar();
    EXPECT_LE(treeBar->width(), 30);
    int buttons = 0;
    for (QAction* a : treeBar->actions()) {
      if (a->isSeparator()) continue;
      QToolButton* button = treeBar->ButtonOf(a);
      ASSERT_NE(button, nullptr);
      EXPECT_FALSE(a->icon().isNull()) << IdOf(a);
      EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << IdOf(a);
      EXPECT_LE(button->width(), 28) << IdOf(a);
      ++buttons;
    }
    EXPECT_GE(buttons, 8);
    // Preview with its browsers, Edit Mode and Publish (its whole button opens the publishing
    // commands) on the main toolbar, the last two with their labels.
    CCustomToolBar* mainBar = frame.mainToolBar();
    std::set<int> onBar;
    for (QAction* a : mainBar->actions()) onBar.insert(IdOf(a));
    for (int id : {cmd::kPreviewDefaultBrowser, cmd::kEditMode, cmd::kPublish}) {
      ASSERT_TRUE(onBar.count(id)) << id;
      EXPECT_FALSE(frame.action(id)->icon().isNull()) << id;
    }
    EXPECT_EQ(mainBar->ButtonOf(frame.action(cmd::kEditMode))->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QToolButton* publish = mainBar->ButtonOf(frame.action(cmd::kPublish));
    EXPECT_EQ(publish->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(publish->popupMode(), QToolButton::InstantPopup);
    ASSERT_NE(publish->menu(), nullptr);
    std::vector<int> publishing;
    for (QAction* a : publish->menu()->actions()) publishing.push_back(IdOf(a));
    EXPECT_EQ(publishing, (std::vector<int>{cmd::kPublish, cmd::kPublishJs, cmd::kFastPublishJs, cmd::kViewCopyCode,
                                            cmd::kViewCopyResource}));
    EXPECT_NE(mainBar->ButtonOf(frame.action(cmd::kPreviewDefaultBrowser))->menu(), nullptr);

    // Edit Mode's button is the command: a click switches the preview into edit mode.
    auto* view = frame.findChild<CBrowserView*>();
    ASSERT_TRUE(x::Click(*mainBar->ButtonOf(frame.action(cmd::kEditMode))));
    EXPECT_TRUE(view->InEditMode());
    EXPECT_TRUE(frame.action(cmd::kEditMode)->isChecked());
    // ... and so is its key, pressed anywhere in the window.
    ASSERT_TRUE(x::Click(*frame.menuTree()->viewport(), QPoint(5, frame.menuTree()->viewport()->height() - 5)));
    ASSERT_TRUE(x::Keys("ctrl+e"));
    EXPECT_FALSE(view->InEditMode());
    Shot(frame, "frame-toolbars");

    // The View menu marks the bars shown with check marks, not with their pictures.
    QMenu* viewMenu = nullptr;
    for (QAction* a : frame.menuBar()->actions())
      if (a->text() == "&View") viewMenu = a->menu();
    ASSERT_NE(viewMenu, nullptr);
    for (QAction* a : viewMenu->actions()) {
      if (!a->isCheckable()) continue;
      EXPECT_TRUE(a->isChecked()) << a->text().toStdString();
      EXPECT_TRUE(a->icon().isNull() || !a->isIconVisibleInMenu()) << a->text().toStdString() << " shows a picture";
    }
    ASSERT_TRUE(x::Click(*frame.menuBar(), frame.menuBar()->actionGeometry(viewMenu->menuAction()).center()));
    EXPECT_TRUE(WaitFor([&] { return viewMenu->isVisible(); }, 5000));
    Shot(*viewMenu, "frame-view-menu");
    ASSERT_TRUE(x::Keys("Escape"));

    // The Help menu opens the maker's web pages.
    QMenu* help = nullptr;
    for (QAction* a : frame.menuBar()->actions())
      if (a->text() == "&Help") help = a->menu();
    ASSERT_NE(help, nullptr);
    std::set<int> inHelp;
    for (QAction* a : help->actions()) inHelp.insert(IdOf(a));
    for (const HelpWebLink& link : HelpWebLinks()) {
      EXPECT_TRUE(inHelp.count(link.id)) << link.text;
      EXPECT_EQ(HelpWebAddress(link).rfind("https://", 0), 0u) << link.text;
    }

    // No two entries of a menu share a letter (a shared letter only moves between them); the
    // Preview and Publish menus give every entry one.
    for (QAction* a : frame.menuBar()->actions()) {
      const QString name = a->text().remove('&');
      ExpectMnemonicsUnique(a->menu(), name.toStdString(), name == "Preview" || name == "Publish");
    }

    // The keys the commands carry.
    const std::vector<std::pair<int, QKeySequence>> keys = {
        {cmd::kStartPage, QKeySequence("Ctrl+N")},          {cmd::kNewVertical, QKeySequence("Ctrl+Shift+V")},
        {cmd::kFileOpen, QKeySequence("Ctrl+O")},           {cmd::kFileSave, QKeySequence("Ctrl+S")},
        {cmd::kImportArbor, QKeySequence("Ctrl+Shift+T")},  {cmd::kSaveAsJavaScript, QKeySequence("Ctrl+Shift+S")},
        {cmd::kApplyTemplate, QKeySequence("Ctrl+Shift+A")}, {cmd::kUndo, QKeySequence("Ctrl+Z")},
        {cmd::kRedo, QKeySequence("Ctrl+Y")},               {cmd::kPublish, QKeySequence("Ctrl+H")},
        {cmd::kPublishJs, QKeySequence("Ctrl+B")},          {cmd::kViewCopyCode, QKeySequence("Ctrl+D")},
        {cmd::kViewCopyResource, QKeySequence("Ctrl+U")},   {cmd::kFastPublishJs, QKeySequence("Ctrl+J")},
        {cmd::kPreviewDefaultBrowser, QKeySequence("F12")}, {cmd::kPreviewRefresh, QKeySequence("F5")},
        {cmd::kEditMode, QKeySequence("Ctrl+E")},           {cmd::kRuler, QKeySequence("Ctrl+R")},
        {cmd::kTreeCut, QKeySequence("Ctrl+X")},            {cmd::kTreeCopy, QKeySequence("Ctrl+C")},
        {cmd::kTreePaste, QKeySequence("Ctrl+V")},          {cmd::kTreeDelete, QKeySequence("Del")},
        {cmd::kAppendSubItem, QKeySequence("Ctrl+I")},      {cmd::kAppendMultiSubItems, QKeySequence("Ctrl+L")},
        {cmd::kInsertItemBefore, QKeySequence("Ctrl+T")},   {cmd::kInsertItemAfter, QKeySequence("Ctrl+M")},
        {cmd::kInsertSeparatorBefore, QKeySequence("Ctrl+P")}, {cmd::kInsertSeparatorAfter, QKeySequence("Ctrl+Q")},
        {cmd::kSelectAllItems, QKeySequence("Ctrl+A")},
    };
    for (const auto& [id, key] : keys) {
      ASSERT_NE(frame.action(id), nullptr) << id;
      EXPECT_EQ(frame.action(id)->shortcut(), key) << id;
    }
    EXPECT_TRUE(frame.action(cmd::kFileNew)->shortcut().isEmpty()) << "Ctrl+N is From Templates'";
    CloseDiscarding(frame);
  });
}

}  // namespace
}  // namespace ob::test::designer
