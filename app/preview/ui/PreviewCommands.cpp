#include "app/preview/ui/PreviewCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/Options.h"
#include "app/preview/CBrowserList.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/preview/ui/CDlgConfigBrowsers.h"
#include "app/MenuTreeCommands.h"
#include "app/ui/CCustomToolBar.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"
#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/NotifierChannels.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "script/PreviewPage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include <filesystem>

namespace ob {

namespace {
constexpr unsigned kStartFailed = 701004;

// The canvas over the frame's menu tree: a selection made on the canvas is the tree's selection,
// announced as the tree announces its own.
class FrameTreeCanvas : public CanvasTree {
 public:
  FrameTreeCanvas(CMenuTreeCtrl* tree, COBSlidingPanel* panel) : tree_(tree), panel_(panel) {}
  void ClearSelection(bool quiet) override {
    // The tree announces every change of its selection itself. A quiet clear, which a new
    // selection follows at once, announces nothing: the task panel never passes through an empty
    // selection, which would show another page and put it first in the panel's history.
    if (quiet) {
      SelectionBatch batch(tree_->selection());
      tree_->selection().Clear();
    } else {
      tree_->selection().Clear();
    }
    tree_->viewport()->update();
  }
  bool AddToSelection(MenuNode* node) override {
    if (!tree_->IndexOf(node).isValid()) return false;
    for (MenuNode* up = node->parent; up && up->parent; up = up->parent) tree_->SetExpanded(up, true);
    tree_->SetFocusNode(node);
    tree_->selection().Select(node);
    tree_->ScrollTo(node);
    tree_->viewport()->update();
    return true;
  }
  void ShowItemGeneralPage(bool focus) override {
    if (!panel_) return;
    CTaskItem* general = panel_->item(TaskPage::MenuItemGeneral);
    if (focus) panel_->SetFocusItem(panel_->group(TaskGroup::MenuItem), general, false);
    panel_->ShowTask(general);
    panel_->viewport()->update();
  }
  // The tree follows the model's text notices by itself.
  void Relabel(MenuNode*) override { tree_->viewport()->update(); }
  bool HasSelection() const override { return !tree_->selection().empty(); }

 private:
  CMenuTreeCtrl* tree_;
  QPointer<COBSlidingPanel> panel_;
};

// Opens the preview page in another browser: a page of its own, deleted at the next one.
class ExternalPreview {
 public:
  ~ExternalPreview() { Forget(); }
  void Open(COrbaluneDoc& document, const std::string& program) {
    Forget();
    if (!document.EnsureModel()) return;
    MenuPagelet& menu = *document.menu();
    const bool userPage = GetOptionsPreviewSetup().showHtmlInExternalPreview != 0 && !menu.previewPagePath.empty();
    const std::string page = userPage ? CreatePreviewFile(menu, GetPathFolderNoSlash(menu.previewPagePath), false)
                                      : CreatePreviewFile(menu, {}, true);
    if (page.empty()) return;
    last_ = page;
    // The page is the program's one argument: no shell ever reads it.
    if (!QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(page)}))
      MessageBoxResource(MB_OK | MB_ICONERROR, kStartFailed, program);
  }

 private:
  void Forget() {
    if (last_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(last_, ec);
    last_.clear();
  }
  std::string last_;
};

QMenu* PreviewMenuOf(CMainFrame& frame) {
  for (QAction* a : frame.menuBar()->actions())
    if (a->menu() && a->text() == QStringLiteral("&Preview")) return a->menu();
  return frame.menuBar()->addMenu(QStringLiteral("&Preview"));
}

// The browser list's entries: well-known first, then the user's.
std::string BrowserProgram(int id) {
  CBrowserList* list = GetBrowserList();
  const int index = id - cmd::kBrowserFirst;
  return index < list->KnownCount() ? list->GetKnownPath(index) : list->GetCustomPath(index - list->KnownCount());
}

// The browser list's entries, then Edit Browser List; `clear` empties the menu first.
void FillBrowserMenu(QMenu& menu, CMainFrame& frame, bool clear = true) {
  if (clear) menu.clear();
  CBrowserList* list = GetBrowserList();
  int id = cmd::kBrowserFirst;
  auto entry = [&](const std::string& name) {
    QAction* a = menu.addAction(QString::fromStdString(name));
    a->setData(id);
    QObject::connect(a, &QAction::triggered, &frame, [&frame, id] { frame.runCommand(id); });
    ++id;
  };
  for (int i = 0; i < list->KnownCount() && id <= cmd::kBrowserLast; ++i) entry(list->GetKnownName(i));
  for (int i = 0; i < list->CustomCount() && id <= cmd::kBrowserLast; ++i) entry(list->GetCustomName(i));
  if (id != cmd::kBrowserFirst) menu.addSeparator();
  QAction* edit = menu.addAction(QObject::tr("&Edit Browser List..."));
  edit->setData(cmd::kEditBrowserList);
  QObject::connect(edit, &QAction::triggered, &frame, [&frame] { frame.runCommand(cmd::kEditBrowserList); });
}

}  // namespace

CBrowserView* AttachPreviewView(CMainFrame& frame) {
  COrbaluneDoc& document = frame.document();
  auto tree = std::make_shared<FrameTreeCanvas>(frame.menuTree(), frame.taskPanel());
  auto* status = frame.findChild<QLabel*>(QStringLiteral("statusPane198"));
  CBrowserView::Hooks hooks;
  hooks.tree = tree.get();
  hooks.statusText = [status](const QString& text) {
    if (status) status->setText(text);
  };
  QPointer<CMenuTreeCtrl> menuTree(frame.menuTree());
  // The canvas offers the tree's menu without the tree's own Expand All and Collapse All.
  hooks.treeContextMenu = [menuTree](const QPoint& at) {
    if (!menuTree) return false;
    QMenu* menu = menuTree->BuildContextMenu(false);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
    return true;
  };
  // Keys the tree takes while it has the focus (Delete, Ctrl+C, Ctrl+M...) act on it from the canvas too.
  hooks.treeKey = [menuTree, &frame](const QKeyEvent& key) {
    if (!menuTree) return false;
    frame.updateCommandStates();
    const QKeySequence pressed(key.keyCombination());
    for (QAction* a : menuTree->actions()) {
      if (a->shortcut() != pressed) continue;
      a->trigger();
      return true;
    }
    return false;
  };
  hooks.runCommand = [&frame](int id) { return frame.runCommand(id); };
  hooks.commandState = [&frame](int id, bool& checked) {
    const CommandState s = frame.commands().Update(id);
    checked = s.checked == 1;
    return s.enabled;
  };
  auto* view = new CBrowserView(document, hooks, &frame);
  frame.setPreviewView(view, view);
  // The adapter lives as long as the view.
  QObject::connect(view, &QObject::destroyed, [tree] {});
  QObject::connect(&frame, &CMainFrame::optionsApplied, view, &CBrowserView::RefreshPreview);
  auto external = std::make_shared<ExternalPreview>();
  // A view taken out of a frame that stays takes its commands with it.
  QObject::connect(view, &QObject::destroyed, [external, &frame]() mutable {
    if (CMainFrame::Current() == &frame) frame.commands().RemoveRoute(kRouteView);
    external.reset();
    DeleteBrowserList();
  });

  CommandTable& commands = frame.commands();
  const int route = kRouteView;
  commands.Add(cmd::kPreviewRefresh, route, [view] { view->RefreshPreview(); });
  commands.Add(cmd::kAutoRefresh, route, [view] {
    COptionsPreviewSetup& options = GetOptionsPreviewSetup();
    options.autoRefresh = options.autoRefresh ? 0 : 1;
    if (options.autoRefresh) view->RefreshPreview();
  }, [](CommandState& s) { s.checked = GetOptionsPreviewSetup().autoRefresh ? 1 : 0; });
  commands.Add(cmd::kEditMode, route, [view] { view->ToggleEditMode(); }, [view](CommandState& s) {
    s.checked = view->InEditMode() ? 1 : 0;
    s.enabled = view->editModeAvailable();
  });
  commands.Add(cmd::kBrowserBack, route, [view] { view->GoBack(); }, [view](CommandState& s) { s.enabled = view->CanGoBack(); });
  commands.Add(cmd::kBrowserForward, route, [view] { view->GoForward(); },
               [view](CommandState& s) { s.enabled = view->CanGoForward(); });
  commands.Add(cmd::kViewSource, route, [view] { view->ViewSource(); });
  commands.Add(cmd::kRuler, route, [view] { view->ToggleRulers(); },
               [view](CommandState& s) { s.checked = view->rulersShown() ? 1 : 0; });
  for (int unit = 0; unit < 3; ++unit) {
    commands.Add(cmd::kRulerPixel + unit, route, [view, unit] { view->SetRulerUnit(unit); },
                 [view, unit](CommandState& s) { s.checked = view->rulerUnit() == unit ? 1 : 0; });
  }
  commands.Add(cmd::kRulerReset, route, [view] { view->ResetRulerOrigin(); });
  commands.Add(cmd::kEncodingFirst, cmd::kEncodingLast, route,
               [view](int id) {
                 view->SetPageEncoding(id - cmd::kEncodingFirst);
                 return true;
               },
               [view](int id, CommandState& s) {
                 s.checked = view->CheckedEncodingRow() == id - cmd::kEncodingFirst ? 1 : 0;
                 return true;
               });
  commands.Add(cmd::kEditBrowserList, kRouteFrame, [&frame] {
    CDlgConfigBrowsers dialog(*GetBrowserList(), &frame);
    dialog.exec();
  });
  commands.Add(cmd::kBrowserFirst, cmd::kBrowserLast, kRouteFrame,
               [&document, external](int id) {
                 const std::string program = BrowserProgram(id);
                 if (program.empty()) return false;
                 external->Open(document, program);
                 return true;
               },
               [](int id, CommandState& s) {
                 s.enabled = !BrowserProgram(id).empty();
                 return true;
               });

  // The Preview menu and the accelerators.
  QMenu* menu = PreviewMenuOf(frame);
  QAction* setup = menu->actions().isEmpty() ? nullptr : menu->actions().last();
  // The frame's own actions: a command the toolbar shows too (Edit Mode) is one action, one key.
  auto add = [&](QMenu* into, int id, const QString& text, const QKeySequence& key = {}, bool checkable = false) {
    QAction* a = frame.AddCommandAction(nullptr, id, text, key);
    a->setCheckable(checkable);
    if (into) into->insertAction(into == menu ? setup : nullptr, a);
    return a;
  };
  auto separator = [&] { menu->insertSeparator(setup); };
  QMenu* browsers = new QMenu(QObject::tr("Preview &in Browser"), menu);
  browsers->setObjectName("browserListMenu");
  menu->insertMenu(setup, browsers);
  separator();
  add(menu, cmd::kPreviewRefresh, QObject::tr("&Refresh"), QKeySequence(Qt::Key_F5));
  add(menu, cmd::kAutoRefresh, QObject::tr("Enable &Auto-Refresh"), {}, true);
  add(menu, cmd::kEditMode, QObject::tr("Edit M&ode"), QKeySequence(Qt::CTRL | Qt::Key_E), true);
  separator();
  add(menu, cmd::kBrowserBack, QObject::tr("&Back"));
  add(menu, cmd::kBrowserForward, QObject::tr("&Forward"));
  add(menu, cmd::kViewSource, QObject::tr("&View Source"));
  separator();
  add(menu, cmd::kRuler, QObject::tr("Ru&ler"), QKeySequence(Qt::CTRL | Qt::Key_R), true);
  QMenu* units = new QMenu(QObject::tr("Ruler &Units"), menu);
  menu->insertMenu(setup, units);
  add(units, cmd::kRulerPixel, QObject::tr("&Pixel"), {}, true);
  add(units, cmd::kRulerCm, QObject::tr("&CM"), {}, true);
  add(units, cmd::kRulerInch, QObject::tr("&Inch"), {}, true);
  units->addSeparator();
  add(units, cmd::kRulerReset, QObject::tr("&Reset"));
  separator();

  // The browser entries are made afresh each time the sub-menu or the Preview button's menu opens.
  QObject::connect(browsers, &QMenu::aboutToShow, browsers, [browsers, &frame] { FillBrowserMenu(*browsers, frame); });
  if (CCustomToolBar* bar = frame.mainToolBar(); bar && frame.action(cmd::kPreviewDefaultBrowser)) {
    auto* dropDown = new QMenu(&frame);
    dropDown->setObjectName("previewButtonMenu");
    QObject::connect(dropDown, &QMenu::aboutToShow, dropDown, [dropDown, &frame] {
      dropDown->clear();
      dropDown->addAction(frame.action(cmd::kPreviewDefaultBrowser));
      dropDown->addSeparator();
      FillBrowserMenu(*dropDown, frame, false);
    });
    bar->SetDropDownMenu(frame.action(cmd::kPreviewDefaultBrowser), dropDown);
  }
  QObject::connect(units, &QMenu::aboutToShow, &frame, &CMainFrame::updateCommandStates);
  frame.updateCommandStates();
  return view;
}

}  // namespace ob
