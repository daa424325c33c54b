/*
 * Builds the main window around one document and runs it in an event loop of its own that ends
 * with a result. Handlers are registered by id in commands_, and AddCommand keeps one QAction per
 * id, so menus, toolbars and shortcuts share it; a trigger goes through runCommand to the handler,
 * after which the states of the actions are refreshed. The document drives the tree, the preview
 * and the title through the view methods here. When its mode is 2, the file commands give way to
 * Save and Close and Cancel and Close, and the layout is kept in separate profile sections.
 */
#include "app/ui/CMainFrame.h"
#include "app/ui/PublishCommands.h"
#include "app/ui/SiteToolCommands.h"
#include "app/ui/LibraryCommands.h"
#include "app/ui/DocumentCommands.h"
#include "app/ui/WorkspaceCommands.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/preview/ui/PreviewCommands.h"
#include "app/ui/TreeCommandsUi.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"

#include "app/CMruFileManager.h"
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/Options.h"
#include "app/ProductInfoInstance.h"
#include "app/ui/CDlgOldVersionMsg.h"
#include "app/ui/ToolbarIcons.h"
#include "app/ui/UpdateCheckWindows.h"
#include "app/SaveAndClose.h"
#include "app/ui/CCustomToolBar.h"
#include "app/ui/CDlgUndo.h"
#include "app/ui/COBSizingControlBar.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/MagnetRegistry.h"
#include "controls/DesktopServices.h"
#include "controls/FileFunctions.h"
#include "controls/HelpTopics.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/CDontShowAgainDlg.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/IniFile.h"
#include "platform/LockKeys.h"
#include "platform/Profile.h"
#include "script/PreviewPage.h"
#include "script/ScriptGenerator.h"
#include "site/SiteFiles.h"
#include "settings/ui/COBSettingsBar.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <QWidgetAction>

#include <algorithm>
#include <filesystem>

namespace ob {

namespace {
CMainFrame* g_frame = nullptr;
// kDiscardChanges is the question OnClose asks in mode 2; kAskToSave is the one SaveModified asks
// before a changed document is left.
constexpr unsigned kDiscardChanges = 111, kAskToSave = 61698;
constexpr int kMenuTreeBarId = 59433, kSlidingBarId = 59434, kSettingsBarId = 59435;

constexpr const char* kMenuFilter = "Velmora Orbalune Files (*.pgt)|*.pgt||";
// The notice before an external preview, and where its "do not show again" is kept.
constexpr unsigned kBlockedContentNotice = 139, kDontShowAgain = 140;
constexpr const char* kBlockedNoticeSection = "PreviewIE6SP2";
constexpr const char* kBlockedNoticeKey = "NotShowMessage";

QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }
// The part of a command's string after the line break: its tooltip.
QString TipOf(unsigned id) {
  const QString text = Text(id);
  const int br = text.indexOf('\n');
  return br < 0 ? QString() : text.mid(br + 1);
}
// The part before the line break. "Saves the menu\nSave" gives "Saves the menu" here and "Save"
// from TipOf; a string without a line break is all prompt and has no tooltip.
QString PromptOf(unsigned id) {
  const QString text = Text(id);
  const int br = text.indexOf('\n');
  return br < 0 ? text : text.left(br);
}
// Mode 2 has a section of its own, so the two kinds of run do not overwrite each other's bar
// layout.
std::string BarSection(int mode) { return mode == 2 ? "ToolBars-Addin\\DockBar8" : "ToolBars\\DockBar8"; }
// The workspace layout a saved bar layout was made under.
constexpr const char* kLayoutKey = "Layout";
// The bars' first sizes: the menu tree and the Properties bar; the Tasks bar is as wide as the
// task panel's captions need (the panel's own least width).
constexpr int kMenuTreeWidth = 210, kBarHeight = 320;
constexpr QSize kSettingsSize(548, 155);
// The control of the shown settings page that carries the letter: a box gets the focus from its
// label, a button is pressed. False when the page has no such letter.
bool UsePageMnemonic(QWidget& bar, const QKeySequence& key) {
  for (QWidget* w : bar.findChildren<QWidget*>()) {
    // A control on a page that is not shown counts as invisible, so its letter cannot act unseen.
    // Of the controls left, the first match in the order of findChildren wins.
    if (!w->isVisible() || !w->isEnabled()) continue;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && QKeySequence::mnemonic(label->text()) == key) {
      label->buddy()->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && QKeySequence::mnemonic(button->text()) == key) {
      button->setFocus(Qt::ShortcutFocusReason);
      // Goes through the button's own click, so whatever is connected to it runs just as for the
      // mouse.
      button->animateClick();
      return true;
    }
  }
  return false;
}
}  // namespace

// Null until a frame is built and again once the current one is destroyed. A frame built later
// takes the place of an earlier one.
CMainFrame* CMainFrame::Current() { return g_frame; }

CMainFrame::CMainFrame(COrbaluneApp& app, COrbaluneDoc& document, QWidget* owner)
    : QMainWindow(nullptr), app_(app), document_(document), owner_(owner) {
  g_frame = this;
  setObjectName("VelmoraFrameWnd");
  // RunModal still reads members after the window has closed, so closing must not delete the
  // object.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setGeometry(20, 20, 760, 560);
  setDockNestingEnabled(true);
  // False comes back when the user cancels the save question or the file does not open;
  // SaveModified runs first, so the old document is not replaced before its changes are dealt
  // with.
  recent_ = std::make_unique<CMruFileManager>([this](const std::string& path) {
    return SaveModified() && document_.OnOpenDocument(path);
  });
  // The list has to exist before CreateMenus, which fills the Recent Files menu at once.
  recent_->AddList(cmd::kRecentFirst, "Recent Files", "File%d", {}, 10, false);

  // Holds the middle of the window until setPreviewView puts the preview there; setCentralWidget
  // then deletes this label.
  auto* central = new PlainLabel(this);
  central->setObjectName("previewArea");
  central->setAlignment(Qt::AlignCenter);
  central->setAutoFillBackground(true);
  central->setStyleSheet("background: white; color: rgb(128,128,128);");
  setCentralWidget(central);

  // Used while no preview view is attached. Each ScheduleRefresh starts the 500 ms anew, so a
  // burst of changes ends in one refresh half a second after the last of them.
  refreshTimer_ = new QTimer(this);
  refreshTimer_->setSingleShot(true);
  refreshTimer_->setInterval(500);
  connect(refreshTimer_, &QTimer::timeout, this, &CMainFrame::RefreshPreview);
  // Command states and lock keys can change without a command being run, so they are polled four
  // times a second. RunModal starts and stops this timer.
  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(250);
  connect(idleTimer_, &QTimer::timeout, this, [this] {
    if (isVisible()) updateCommandStates();
  });

  // The order matters. CreateBars hands commands_ to the tree, and CreateToolBars needs the
  // handlers' ids only but makes many actions with their texts and shortcuts; CreateMenus then
  // names those ids with an empty text. With the menus built first, such entries would be blank
  // and without keys.
  CreateCommands();
  CreateBars();
  CreateToolBars();
  CreateMenus();
  statusPane_ = new PlainLabel(this);
  statusPane_->setObjectName("statusPane198");
  statusPane_->setFixedWidth(100);
  statusBar()->addPermanentWidget(statusPane_);
  const char* lockNames[] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    lockPanes_[i] = new PlainLabel(this);
    lockPanes_[i]->setObjectName(QStringLiteral("statusLock%1").arg(lockNames[i]));
    lockPanes_[i]->setAlignment(Qt::AlignCenter);
    // All three panes are at least as wide as the longest name plus 10 pixels, so the status bar
    // does not shift when a pane is emptied.
    lockPanes_[i]->setMinimumWidth(lockPanes_[i]->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
    statusBar()->addPermanentWidget(lockPanes_[i]);
  }
  lockKeys_ = [] { return ReadLockKeyLights(); };
  statusBar()->showMessage(QStringLiteral("Ready"));

  layout_ = LayoutChoice();
  // Applied first in any case: when the saved state is missing or refused, the bars already stand
  // in their built-in places.
  ApplyBuiltInLayout();
  // A layout saved under the other workspace layout would bring that one's corners back: the
  // layout chosen in Options wins, with the built-in places of the bars.
  const std::string section = BarSection(document_.mode());
  // The layout numbers are compared before anything is restored: with layout_ 1 and a saved 2,
  // restoreState is not tried. userLayout_ stays false then, and RunModal fits the bars to their
  // size hints after showing the window.
  userLayout_ = GetProfileInt(section, kLayoutKey, 0) == layout_ && RestoreBarState(section);
  SetMagnetSnapDistance(6);
  // The document may call the tree, the task panel and the title through this pointer, so it is
  // given only after all of them exist.
  document_.SetViews(this);
  AttachPreviewView(*this);
  // A menu shows a command that can be on or off with its check mark, not its picture.
  for (QAction* a : QWidget::actions())
    if (a->isCheckable()) a->setIconVisibleInMenu(false);
  UpdateFrameTitle();
  UpdateUndoTooltips();
}

// Removes the last page written for an external browser and cuts the document's link to this
// window. The document is only referenced here and can outlive the frame, so without
// SetViews(nullptr) it would keep a dangling pointer.
CMainFrame::~CMainFrame() {
  if (!lastExternalPreview_.empty()) {
    // With an error code the removal does not throw when the file is gone or still held by the
    // browser; an exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove(lastExternalPreview_, ec);
  }
  document_.SetViews(nullptr);
  // A newer frame may have taken the pointer over; it is then left alone.
  if (g_frame == this) g_frame = nullptr;
}

// A layout of 0 in the options means that the width of the primary screen decides; without a
// screen a width of 1024 is assumed.
int CMainFrame::LayoutChoice() const {
  const int layout = GetOptionsWorkspace().layout;
  if (layout != 0) return layout;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return LayoutForScreen(screen ? screen->geometry().width() : 1024);
}

// Null when AddCommand has not yet made an action for the id. The lookups in CreateToolBars that
// use the result unchecked therefore have to follow the AddCommand call for the same id.
QAction* CMainFrame::action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// The first call for an id makes the action; later calls only put the same action into another
// menu, and their text and key are ignored. Undo, for example, gets its text and Ctrl+Z in
// CreateToolBars and is added to the Edit menu with an empty text. The first call must therefore
// carry the real text and shortcut. A null menu makes the action without placing it.
QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, const QKeySequence& key) {
  QAction* a = action(id);
  if (!a) {
    a = new QAction(text, this);
    a->setData(id);
    a->setStatusTip(PromptOf(id));
    // A command whose string has no tooltip part shows its menu text without the ampersand.
    a->setToolTip(TipOf(id).isEmpty() ? QString(text).remove('&') : TipOf(id));
    a->setIconText(TipOf(id));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    actions_[id] = a;
    addAction(a);  // accelerators work wherever the focus is in the frame
  }
  if (menu) menu->addAction(a);
  return a;
}

// Registers what each command does and how its state is found. This runs before the bars and
// toolbars are built, so the handlers reach them through the frame at the time of the call and
// must not copy their pointers here.
void CMainFrame::CreateCommands() {
  const bool standalone = document_.mode() != 2;
  // Recent files come first in the routing.
  commands_.Add(cmd::kRecentFirst, cmd::kRecentLast, kRouteRecentFiles,
                [this](int id) { return recent_->FindList(id) && (recent_->OnCommand(id), true); },
                [this](int id, CommandState& s) {
                  RecentFileList* list = recent_->FindList(id);
                  if (!list) return false;
                  // The id range is fixed while the list grows and shrinks: with three files,
                  // offsets 0 to 2 from the first id have an entry and offset 3 and above are
                  // disabled.
                  s.enabled = list->size() > 0 && id - list->firstId() < static_cast<int>(list->entries().size());
                  return true;
                });
  AddSiteToolCommands(commands_, this, document_, [this] { return SaveModified(); });
  AddPublishCommands(commands_, this, document_);
  AddTemplateCommands(commands_, this, document_, [this] { return SaveModified(); });
  AddLibraryItemCommands(commands_, this);
  AddDocumentCommands(commands_, this, document_, [this] { return SaveModified(); });
  AddWorkspaceCommands(*this);
  // The undo manager is asked for at each call instead of being held by the handler.
  commands_.Add(cmd::kUndo, kRouteUndo, [] { GetUndoManager()->Undo(1); },
                [](CommandState& s) { s.enabled = GetUndoManager()->CanUndo(); });
  commands_.Add(cmd::kRedo, kRouteUndo, [] { GetUndoManager()->Redo(1); },
                [](CommandState& s) { s.enabled = GetUndoManager()->CanRedo(); });
  if (standalone) {
    commands_.Add(cmd::kFileNew, kRouteDocument, [this] {
      if (SaveModified()) document_.NewMenu(true);
    });
    commands_.Add(cmd::kFileOpen, kRouteDocument, [this] {
      // The question about unsaved changes comes before the file dialog. Cancelling either one
      // leaves the present document open.
      if (!SaveModified()) return;
      FileDialogRequest request;
      request.save = false;
      request.filter = kMenuFilter;
      const std::string path = AskFile(this, request).path;
      if (!path.empty()) document_.OnOpenDocument(path);
    });
    commands_.Add(cmd::kFileSave, kRouteDocument, [this] { document_.DoSave(document_.pathName(), true); });
    commands_.Add(cmd::kFileSaveAs, kRouteDocument, [this] { document_.DoSave({}, true); });
    commands_.Add(cmd::kAppExit, kRouteApp, [this] { OnClose(); });
  } else {
    commands_.Add(cmd::kSaveAndClose, kRouteFrame, [this] {
      // The menu is dereferenced on the next line, so the model has to be there first.
      document_.EnsureModel();
      // When the preparation returns false the window stays open. The result 1 tells the caller of
      // RunModal that the menu was saved, as against the 0 of OnClose.
      if (PrepareSaveAndClose(*document_.menu())) EndModal(1);
    });
    commands_.Add(cmd::kCancelAndClose, kRouteFrame, [this] { OnClose(); });
  }
  // Takes a function instead of a widget because the bars are still unset when the commands are
  // registered. The same function serves the state, so the check mark follows the real visibility,
  // even when a bar is closed by its own button.
  auto toggle = [this](int id, auto getWidget) {
    commands_.Add(id, kRouteFrame, [getWidget] {
      QWidget* w = getWidget();
      w->setVisible(!w->isVisible());
    }, [getWidget](CommandState& s) { s.checked = getWidget()->isVisible() ? 1 : 0; });
  };
  toggle(cmd::kViewMenuTree, [this] { return static_cast<QWidget*>(menuTreeBar_); });
  toggle(cmd::kViewTasks, [this] { return static_cast<QWidget*>(slidingBar_); });
  toggle(cmd::kViewSettings, [this] { return static_cast<QWidget*>(settingsBar_); });
  toggle(cmd::kViewTreeToolbar, [this] { return static_cast<QWidget*>(treeToolBar_); });
  toggle(cmd::kViewToolbar, [this] { return static_cast<QWidget*>(mainToolBar_); });
  toggle(cmd::kViewStatusBar, [this] { return static_cast<QWidget*>(statusBar()); });
  commands_.Add(cmd::kResetPanels, kRouteFrame, [this] { ApplyBuiltInLayout(); });
  commands_.Add(cmd::kCustomize, kRouteFrame, [this] { mainToolBar_->Customize(); });
  commands_.Add(cmd::kSaveAsJavaScript, kRouteFrame, [this] { SaveAsJavaScript(); });
  commands_.Add(cmd::kPreviewDefaultBrowser, kRouteFrame, [this] { PreviewInBrowser(); });
  commands_.Add(cmd::kHelpTopics, kRouteFrame, [] { ShowHelpTopic(HelpPageForId(0)); });
  commands_.Add(cmd::kHowTo, kRouteFrame, [] { ShowHelpTopic("howto/index.htm"); });
  commands_.Add(cmd::kHelp, kRouteApp, [this] { ShowHelp(); });
  // There is nothing to run for this id; it only reports itself enabled.
  commands_.Add(cmd::kStatusPane, kRouteFrame, {}, [](CommandState& s) { s.enabled = true; });
}

// Makes the three dock bars and puts their contents in. The tree comes before the task panel,
// which is given a pointer to it, and the bars come before both, as they are the parents of their
// contents.
void CMainFrame::CreateBars() {
  menuTreeBar_ = new COBSizingControlBar(Text(129), kMenuTreeBarId, this);
  slidingBar_ = new COBSizingControlBar(Text(188), kSlidingBarId, this);
  settingsBar_ = new COBSizingControlBar(Text(190), kSettingsBarId, this);
  tree_ = CreateMenuTree(*this, document_, commands_, menuTreeBar_);
  menuTreeBar_->setBody(tree_);
  tasks_ = CreateTaskPanel(document_, tree_, [this] { settingsBar_->show(); }, slidingBar_);
  slidingBar_->setBody(tasks_);
  menuTreeBar_->setDefaultSize(QSize(kMenuTreeWidth, kBarHeight));
  settingsBar_->setDefaultSize(kSettingsSize);
  settingsBar_->setBody(CreateSettingsBar(settingsBar_));
  // These two bars are watched for the mouse entering them; eventFilter then hides the guide lines
  // of the preview.
  slidingBar_->installEventFilter(this);
  settingsBar_->installEventFilter(this);
}

// Fills both toolbars and, in doing so, makes most of the shared actions with their texts,
// shortcuts and icons. Each drop-down is tied to a button by its action, so the button's command
// has to be added before SetDropDownMenu is called for it.
void CMainFrame::CreateToolBars() {
  const bool standalone = document_.mode() != 2;
  mainToolBar_ = new CCustomToolBar(QStringLiteral("Standard"), this);
  // Qt matches toolbars in a saved state by object name. Another name here would make an existing
  // layout lose the place of this bar.
  mainToolBar_->setObjectName(QStringLiteral("Toolbar%1").arg(cmd::kViewToolbar));
  addToolBar(Qt::TopToolBarArea, mainToolBar_);
  if (standalone) {
    // Ctrl+N belongs to From Templates, as the start dialog is the way to a new menu.
    mainToolBar_->addAction(AddCommand(nullptr, cmd::kFileNew, tr("&New")));
    action(cmd::kFileNew)->setIcon(ToolbarIcon(cmd::kFileNew));
    mainToolBar_->addAction(AddCommand(nullptr, cmd::kFileOpen, tr("&Open...\tCtrl+O"), QKeySequence::Open));
    action(cmd::kFileOpen)->setIcon(ToolbarIcon(cmd::kFileOpen));
    mainToolBar_->addAction(AddCommand(nullptr, cmd::kFileSave, tr("&Save\tCtrl+S"), QKeySequence::Save));
    action(cmd::kFileSave)->setIcon(ToolbarIcon(cmd::kFileSave));
    auto* newMenu = new QMenu(this);
    // The action was made a few lines above, so the empty text is not used.
    AddCommand(newMenu, cmd::kFileNew, {});
    AddCommand(newMenu, cmd::kNewVertical, tr("&Vertical Menu"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    AddCommand(newMenu, cmd::kStartPage, tr("From Tem&plates..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(newMenu, cmd::kSiteNavigation, tr("Site &Navigation Structure Generator..."));
    mainToolBar_->SetDropDownMenu(action(cmd::kFileNew), newMenu);
    auto* openMenu = new QMenu(this);
    // Filled at each opening, since files may have been opened or saved since the last one.
    connect(openMenu, &QMenu::aboutToShow, this, [this, openMenu] { FillRecentMenu(openMenu); });
    mainToolBar_->SetDropDownMenu(action(cmd::kFileOpen), openMenu);
  } else {
    mainToolBar_->addAction(AddCommand(nullptr, cmd::kSaveAndClose, tr("&Save and Close")));
    action(cmd::kSaveAndClose)->setIcon(ToolbarIcon(cmd::kSaveAndClose));
    mainToolBar_->ShowButtonText(action(cmd::kSaveAndClose));
  }
  mainToolBar_->addSeparator();
  mainToolBar_->addAction(AddCommand(nullptr, cmd::kUndo, tr("&Undo\tCtrl+Z"), QKeySequence(Qt::CTRL | Qt::Key_Z)));
  action(cmd::kUndo)->setIcon(ToolbarIcon(cmd::kUndo));
  mainToolBar_->addAction(AddCommand(nullptr, cmd::kRedo, tr("&Redo\tCtrl+Y"), QKeySequence(Qt::CTRL | Qt::Key_Y)));
  action(cmd::kRedo)->setIcon(ToolbarIcon(cmd::kRedo));
  // One pass builds the list for Undo and one the list for Redo; they differ only in the mode
  // given to Prepare and in the button they hang on.
  for (bool undo : {true, false}) {
    auto* menu = new QMenu(this);
    auto* list = new CDlgUndo(menu);
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(list);
    menu->addAction(holder);
    // The steps change with every edit, so the rows are rebuilt just before the menu is shown.
    connect(menu, &QMenu::aboutToShow, this, [list, undo] { list->Prepare(undo, *GetUndoManager()); });
    connect(list, &CDlgUndo::accepted, this, [menu](bool isUndo, int steps) {
      // The popup is closed first, so the document changes with no menu open above it.
      menu->close();
      if (isUndo) GetUndoManager()->Undo(steps);
      else GetUndoManager()->Redo(steps);
    });
    (undo ? undoList_ : redoList_) = list;
    mainToolBar_->SetDropDownMenu(action(undo ? cmd::kUndo : cmd::kRedo), menu);
  }
  // The preview's buttons (the preview view adds the browsers to the Preview button's menu) and
  // Publish, whose whole button opens the publishing commands.
  mainToolBar_->addSeparator();
  mainToolBar_->addAction(AddCommand(nullptr, cmd::kPreviewDefaultBrowser, tr("&Default Browser"), QKeySequence(Qt::Key_F12)));
  mainToolBar_->addAction(AddCommand(nullptr, cmd::kEditMode, tr("Edit M&ode"), QKeySequence(Qt::CTRL | Qt::Key_E)));
  // updateCommandStates passes on a check mark only to checkable actions; without this the button
  // would not show whether the mode is on.
  action(cmd::kEditMode)->setCheckable(true);
  mainToolBar_->ShowButtonText(action(cmd::kEditMode));
  mainToolBar_->addAction(AddCommand(nullptr, cmd::kPublish, tr("&Publish..."), QKeySequence(Qt::CTRL | Qt::Key_H)));
  if (standalone) mainToolBar_->ShowButtonText(action(cmd::kPublish));
  auto* publishMenu = new QMenu(this);
  AddCommand(publishMenu, cmd::kPublish, {});
  AddCommand(publishMenu, cmd::kPublishJs, tr("Publish &JS..."), QKeySequence(Qt::CTRL | Qt::Key_B));
  AddCommand(publishMenu, cmd::kFastPublishJs, tr("&Fast Publish JS"), QKeySequence(Qt::CTRL | Qt::Key_J));
  AddCommand(publishMenu, cmd::kViewCopyCode, tr("View/Copy &Code..."), QKeySequence(Qt::CTRL | Qt::Key_D));
  AddCommand(publishMenu, cmd::kViewCopyResource, tr("View/Copy &Resource..."), QKeySequence(Qt::CTRL | Qt::Key_U));
  mainToolBar_->SetDropDownMenu(action(cmd::kPublish), publishMenu, true);
  for (int id : {cmd::kPreviewDefaultBrowser, cmd::kEditMode, cmd::kPublish}) action(id)->setIcon(ToolbarIcon(id));

  treeToolBar_ = new CCustomToolBar(QStringLiteral("Menu Tree"), this);
  treeToolBar_->setObjectName(QStringLiteral("Toolbar%1").arg(cmd::kViewTreeToolbar));
  treeToolBar_->setOrientation(Qt::Vertical);
  // A narrow column of pictures beside the tree: no handle, no margins around the buttons.
  treeToolBar_->setMovable(false);
  treeToolBar_->layout()->setContentsMargins(0, 0, 0, 0);
  addToolBar(Qt::LeftToolBarArea, treeToolBar_);
  treeToolBar_->addAction(AddCommand(nullptr, cmd::kViewMenuTree, tr("&Menu Tree")));
  action(cmd::kViewMenuTree)->setCheckable(true);
  action(cmd::kViewMenuTree)->setIcon(ToolbarIcon(cmd::kViewMenuTree));
  AddTreeToolbarButtons(*this, treeToolBar_);

  // Button choices are kept per mode, because the main toolbar holds other buttons in mode 2.
  const std::string customize = standalone ? "ToolBars\\Customize" : "ToolBars-Addin\\Customize";
  mainToolBar_->SetCustomizeKey(customize, "Standard", {});
  // Insert Before and Insert Separator Before start outside the first layout of the tree toolbar.
  treeToolBar_->SetCustomizeKey(customize, "Menu Tree", {192, 32788});
}

// Builds the menu bar from the shared actions. An empty text means that CreateToolBars has already
// made the action; a command met here for the first time brings its own text and, where it has
// one, its shortcut.
void CMainFrame::CreateMenus() {
  const bool standalone = document_.mode() != 2;
  QMenu* file = menuBar()->addMenu(tr("&File"));
  if (standalone) {
    AddCommand(file, cmd::kFileNew, {});
    AddCommand(file, cmd::kNewVertical, {});
    AddCommand(file, cmd::kStartPage, {});
    AddCommand(file, cmd::kFileOpen, {});
    AddCommand(file, cmd::kImportArbor, tr("&Import Arbor File..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    AddCommand(file, cmd::kFileSave, {});
    AddCommand(file, cmd::kFileSaveAs, tr("Save &As..."));
    AddCommand(file, cmd::kSaveAsJavaScript, tr("Save as &JavaScript Include File"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    AddCommand(file, cmd::kSaveAsTemplate, tr("Save as &Template..."));
    AddCommand(file, cmd::kManageTemplates, tr("&Manage Templates..."));
    AddCommand(file, cmd::kApplyTemplate, tr("Appl&y Template to Menu..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    file->addSeparator();
    QMenu* recent = file->addMenu(tr("Recent &Files"));
    recent->setObjectName("recentFilesMenu");
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentMenu(recent); });
    // Filled once now so that the submenu is not empty before its first opening, when it is filled
    // again.
    FillRecentMenu(recent);
    file->addSeparator();
    AddCommand(file, cmd::kAppExit, tr("E&xit"));
  } else {
    AddCommand(file, cmd::kSaveAndClose, {});
    AddCommand(file, cmd::kCancelAndClose, tr("&Cancel and Close"));
    AddCommand(file, cmd::kSaveAsTemplate, tr("Save as &Template..."));
    AddCommand(file, cmd::kApplyTemplate, tr("Appl&y Template to Menu..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    AddCommand(file, cmd::kSaveAsJavaScript, tr("Save as &JavaScript Include File"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  }
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  AddCommand(edit, cmd::kUndo, {});
  AddCommand(edit, cmd::kRedo, {});
  AddTreeMenuEntries(*this, edit);
  QMenu* view = menuBar()->addMenu(tr("&View"));
  for (auto [id, text] : {std::pair{cmd::kViewToolbar, tr("&Toolbar")}, {cmd::kViewTreeToolbar, tr("T&ree Toolbar")},
                          {cmd::kViewStatusBar, tr("&Status Bar")}, {cmd::kViewMenuTree, tr("&Menu Tree")},
                          {cmd::kViewTasks, tr("Tasks &Panel")}, {cmd::kViewSettings, tr("Men&u Settings")}}) {
    // The check mark comes from the toggle handlers of CreateCommands. Two of these ids also have
    // buttons or bars elsewhere, and as the action is shared, the state is the same in each place.
    AddCommand(view, id, text)->setCheckable(true);
  }
  view->addSeparator();
  AddCommand(view, cmd::kResetPanels, tr("Reset Panel &Locations"));
  QMenu* preview = menuBar()->addMenu(tr("&Preview"));
  AddCommand(preview, cmd::kPreviewDefaultBrowser, {});
  preview->addSeparator();
  AddCommand(preview, cmd::kPreviewSetup, tr("Preview &Setup..."));
  QMenu* publish = menuBar()->addMenu(tr("P&ublish"));
  for (int id : {cmd::kPublish, cmd::kPublishJs, cmd::kViewCopyCode, cmd::kViewCopyResource}) AddCommand(publish, id, {});
  QMenu* tools = menuBar()->addMenu(tr("&Advanced"));
  AddCommand(tools, cmd::kFastPublishJs, {});
  AddCommand(tools, cmd::kReport, tr("Repo&rt..."));
  tools->addSeparator();
  if (standalone) AddCommand(tools, cmd::kSiteNavigation, tr("Site &Navigation Structure Generator..."));
  AddCommand(tools, cmd::kSiteMap, tr("Generate &Site Map..."));
  AddCommand(tools, cmd::kSearchEngineCode, tr("Generate Search &Engine Friendly Code..."));
  AddCommand(tools, cmd::kXmlSitemap, tr("Generate Google &XML Sitemap..."));
  tools->addSeparator();
  for (QMenu* libraries = tools->addMenu(tr("&Libraries")); const auto& [id, text] : LibraryMenuEntries())
    AddCommand(libraries, id, QString::fromStdString(text));
  AddCommand(tools, cmd::kOptions, tr("&Options..."));
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  // F1 is the context help's (WindowHelpKey); the entry shows it as the key of the topics.
  AddCommand(help, cmd::kHelpTopics, tr("&Help Topics\tF1"));
  AddCommand(help, cmd::kHowTo, tr("Ho&w to..."));
  help->addSeparator();
  for (const HelpWebLink& link : HelpWebLinks()) AddCommand(help, link.id, tr(link.text));
  help->addSeparator();
  AddCommand(help, cmd::kCheckForUpdates, tr("Check for &Updates..."));
  AddCommand(help, cmd::kUpdateSettings, tr("Automatic Update Setting..."));
  help->addSeparator();
  AddCommand(help, cmd::kAbout, tr("&About Velmora Orbalune..."));
  // F1 is caught for every window of the run (WindowHelpKey), dialogs included.
  AddCommand(nullptr, cmd::kHelp, {});
  // The idle timer may lag by a quarter of a second and does not run outside RunModal, so the
  // states are brought up to date just before a menu is seen.
  for (QMenu* menu : {file, edit, view, preview, publish, tools, help})
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
}

// Rebuilds the entries from the list. They are made anew each time and are not entered in
// actions_, so updateCommandStates does not touch them; clear() deletes the former ones, which
// belong to the menu.
void CMainFrame::FillRecentMenu(QMenu* menu) {
  menu->clear();
  RecentFileList* list = recent_->FindList(cmd::kRecentFirst);
  if (!list || list->entries().empty()) {
    // An empty list shows one greyed entry, so the menu still opens.
    menu->addAction(Text(cmd::kRecentFirst))->setEnabled(false);
    return;
  }
  for (int i = 0; i < static_cast<int>(list->entries().size()); ++i) {
    // The ids follow the list's order: the third file has the first id plus 2, and the handler of
    // the recent range finds it by that number. A menu filled before the list changed would run
    // the wrong file, hence the refill at each opening.
    const int id = list->firstId() + i;
    QAction* a = menu->addAction(QString::fromStdString(list->MenuText(i)));
    a->setData(id);
    a->setStatusTip(QString::fromStdString(list->entries()[i]));
    connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
  }
}

// The way taken by the actions of AddCommand and by the recent files. Returns whether commands_
// ran the command, and refreshes the states at once instead of waiting for the timer.
bool CMainFrame::runCommand(int id) {
  // Text typed into the tree's rename box is the user's last change: every command takes it first
  // (Save writes it, Undo takes it back as one step). Help leaves the box open.
  if (id != cmd::kHelp) EndLabelEdit(true);
  const bool done = commands_.Run(id);
  updateCommandStates();
  return done;
}

// Asks the command's handler anew; the state last shown by the action may be older.
bool CMainFrame::isCommandEnabled(int id) { return commands_.Update(id).enabled; }
bool CMainFrame::isCommandChecked(int id) { return commands_.Update(id).checked == 1; }

// Copies the state of each command to its action. A state without a text leaves the text as it is,
// so only commands that set one change their caption.
void CMainFrame::updateCommandStates() {
  for (auto& [id, a] : actions_) {
    const CommandState state = commands_.Update(id);
    a->setEnabled(state.enabled);
    // setChecked raises toggled but not triggered, so showing a state does not run the command.
    if (a->isCheckable()) a->setChecked(state.checked == 1);
    if (state.text) a->setText(QString::fromStdString(*state.text));
  }
  UpdateUndoTooltips();
  UpdateLockPanes();
}

// Does nothing without a reader, leaving the panes as they were.
void CMainFrame::UpdateLockPanes() {
  if (!lockKeys_) return;
  const LockKeyState state = lockKeys_();
  // The order here, in the names below and in lockPanes_ has to be the same, as the index alone
  // links them.
  const bool on[] = {state.caps, state.num, state.scroll};
  const char* names[] = {"CAP", "NUM", "SCRL"};
  // As the indicators always did: the name while the key is on, an empty pane while it is off.
  for (int i = 0; i < 3; ++i) lockPanes_[i]->setText(on[i] ? QString::fromLatin1(names[i]) : QString());
}

// Puts another source in place of the real keyboard lights and shows its state at once.
void CMainFrame::setLockKeyReader(std::function<LockKeyState()> reader) {
  lockKeys_ = std::move(reader);
  UpdateLockPanes();
}

// The manager's text for the next step wins; when it is empty, the fixed tooltip of the command
// comes back, so a description of a step already undone does not linger.
void CMainFrame::UpdateUndoTooltips() {
  CUndoManager* manager = GetUndoManager();
  for (int id : {cmd::kUndo, cmd::kRedo}) {
    if (QAction* a = action(id)) {
      const std::string tip = manager->TooltipText(id);
      a->setToolTip(tip.empty() ? TipOf(id) : QString::fromStdString(tip));
    }
  }
}

QStringList CMainFrame::undoHistory() const {
  QStringList labels;
  CUndoManager* manager = GetUndoManager();
  for (int i = 0; i < manager->StepCount(); ++i) labels << QString::fromStdString(manager->GetStepLabel(i, true, false));
  return labels;
}

int CMainFrame::undoCurrentIndex() const { return GetUndoManager()->CurrentIndex(); }
bool CMainFrame::isDocumentModified() const { return document_.IsModified(); }

// Puts the real preview into the middle of the window. From here on refreshes and the auto-refresh
// setting go to calls instead of the frame's own timer and flag. A null view changes nothing.
void CMainFrame::setPreviewView(QWidget* view, DocumentViews* calls) {
  if (!view) return;
  // The window taken out of the preview's place is deleted with its calls.
  preview_ = calls;
  setCentralWidget(view);
}

bool CMainFrame::RestoreBarState(const std::string& section) {
  const std::string state = GetProfileString(section, "State");
  if (state.empty()) return false;
  // A layout of other bars is refused by Qt as a whole and the present layout stays.
  return restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)), 8);
}

// The state is binary and is stored as base64 text. The 8 is the version that restoreState
// compares: it must be the same in RestoreBarState, or each saved layout is refused. The layout
// number goes beside it for the check in the constructor.
void CMainFrame::SaveBarState(const std::string& section) {
  WriteProfileString(section, "State", saveState(8).toBase64().toStdString());
  WriteProfileInt(section, kLayoutKey, layout_);
}

// Puts the bars back where a first start has them, both at construction and for the Reset Panel
// Locations command. Floating bars are docked first, and panels the user had hidden are shown
// again.
void CMainFrame::ApplyBuiltInLayout() {
  // Layout 1: the side bars take the full height; layout 2: the Properties bar the full width.
  const Qt::DockWidgetArea side = layout_ == 2 ? Qt::BottomDockWidgetArea : Qt::LeftDockWidgetArea;
  // A corner belongs to one of the two areas that meet there. In layout 2 both lower corners go to
  // the bottom area, so the Properties bar runs under the side bars.
  setCorner(Qt::BottomLeftCorner, side);
  setCorner(Qt::BottomRightCorner, layout_ == 2 ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea);
  for (COBSizingControlBar* bar : {menuTreeBar_, slidingBar_, settingsBar_}) bar->setFloating(false);
  addDockWidget(Qt::LeftDockWidgetArea, menuTreeBar_);
  addDockWidget(Qt::RightDockWidgetArea, slidingBar_);
  addDockWidget(Qt::BottomDockWidgetArea, settingsBar_);
  addToolBar(Qt::TopToolBarArea, mainToolBar_);
  addToolBar(Qt::LeftToolBarArea, treeToolBar_);
  for (QWidget* bar : std::initializer_list<QWidget*>{menuTreeBar_, slidingBar_, settingsBar_, treeToolBar_}) bar->show();
  FitBars();
}

// Gives the docks the sizes of their hints: the two side bars share out the width, the Properties
// bar gets its height. The settings pages may then correct the dock to the page shown, so that
// call comes last.
void CMainFrame::FitBars() {
  // Sizes given before the window has its own are lost when it gets it: called again once shown.
  resizeDocks({menuTreeBar_, slidingBar_}, {menuTreeBar_->sizeHint().width(), slidingBar_->sizeHint().width()},
              Qt::Horizontal);
  resizeDocks({settingsBar_}, {settingsBar_->sizeHint().height()}, Qt::Vertical);
  if (COBSettingsBar* pages = GetSettingsBar()) pages->FitDockToPage();
}

// Shows the window and stays in an event loop until EndModal is called, then stores the layout and
// returns the result. What is taken before the loop is given back after it: the owner's enabled
// state, the application's event filter, the timers and the magnets. Code added with an early
// return in between would leave the owner disabled.
int CMainFrame::RunModal() {
  if (owner_) {
    // Remembered so that an owner which was already disabled for another reason is not enabled at
    // the end.
    ownerWasEnabled_ = owner_->isEnabled();
    if (ownerWasEnabled_) owner_->setEnabled(false);
  }
  // Done before show(), because changing a window flag hides a window that is already visible.
  if (document_.mode() == 2) setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  const QScreen* screen = QGuiApplication::primaryScreen();
  WindowRect defaultRect;
  const WindowRect* useDefault = nullptr;
  // On a screen 979 pixels wide or less no default is made, and RestoreWindowPlacement gets a null
  // pointer.
  if (screen && screen->availableGeometry().width() > 979) {
    // The first start takes most of the screen (never less than 980 x 600): the pages beside the
    // tree and the task panel then fit without scrolling sideways.
    const QRect area = screen->availableGeometry();
    // Nine tenths of the area, but at least 980 wide and never wider than the area. An area of
    // 1920 x 1040 gives 1728 x 936, placed at 96, 52 from its corner; one 1000 wide gives 980,
    // since 900 is below the minimum. A height of 580 stays 580, as the outer min wins over the
    // 600.
    const int width = std::min(area.width(), std::max(980, area.width() * 9 / 10));
    const int height = std::min(area.height(), std::max(600, area.height() * 9 / 10));
    defaultRect.left = area.left() + (area.width() - width) / 2;
    defaultRect.top = area.top() + (area.height() - height) / 2;
    defaultRect.right = defaultRect.left + width;
    defaultRect.bottom = defaultRect.top + height;
    useDefault = &defaultRect;
  }
  // The same name is used when the placement is saved, below and in changeEvent.
  RestoreWindowPlacement(useDefault, this, "Main 8");
  show();
  // A restored layout brings its own sizes, which fitting would overwrite.
  if (!userLayout_) FitBars();
  const int magnet = AttachMagnet(this, 0, true);
  // A negative handle marks that there was nothing to attach, and the end of the run then skips
  // the detaching.
  const int previewMagnet = centralWidget() ? AttachMagnet(centralWidget(), -2, true) : -1;
  if (menuTreeBar_->isVisible()) tree_->setFocus();

  // The filter sits on the application, not on the window, because eventFilter has to see dialogs
  // closing and shortcuts arriving at other widgets. It is in place before the start file and the
  // start dialog, which may already open windows.
  qApp->installEventFilter(this);
  bool startDialog = false;
  const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  // Shift is read now, while a key held during the start is still down. The call returns the file
  // to open, if there is one, and sets startDialog when the start dialog is wanted.
  const std::string start = app_.TakeStartFile(shift, startDialog);
  if (!start.empty()) document_.OnOpenDocument(start);
  if (startDialog) commands_.Run(cmd::kFromTemplates);
  // The work begins in the tree, unless something of the window took the focus meanwhile.
  if (!focusWidget() && menuTreeBar_->isVisible()) tree_->setFocus();
  updateCommandStates();
  // Static, so the check starts once per process even when several frames are run one after
  // another.
  static bool updateCheckStarted = false;
  if (!updateCheckStarted) {
    updateCheckStarted = true;
    StartUpdateCheck(GetProductInfo(), true);
  }
  idleTimer_->start();

  QEventLoop loop;
  // Points to a local and is set only around exec(). closeEvent and EndModal take a non-null
  // pointer as the sign that the run can be ended.
  loop_ = &loop;
  result_ = 0;
  // A close asked for while the run was still starting (the window shown, a menu still opening) is
  // answered as soon as the run can end.
  if (closeAsked_) QTimer::singleShot(0, this, [this] { OnClose(); });
  loop.exec(QEventLoop::DialogExec);
  // Cleared at once: the loop dies with this function, and a late EndModal would otherwise call
  // into it.
  loop_ = nullptr;
  qApp->removeEventFilter(this);
  idleTimer_->stop();
  // A refresh still pending would otherwise fire for a window that is already hidden.
  refreshTimer_->stop();

  hide();
  if (owner_) {
    // Enabled before it is activated, since a disabled window cannot take the user's input.
    if (ownerWasEnabled_) owner_->setEnabled(true);
    owner_->activateWindow();
  }
  SaveBarState(BarSection(document_.mode()));
  SaveWindowPlacement(this, "Main 8");
  recent_->Save();
  if (previewMagnet >= 0) DetachMagnet(previewMagnet);
  DetachMagnet(magnet);
  return result_;
}

// Asks the loop to end; RunModal goes on after the current event is done. Outside the loop only
// the number is stored, and RunModal sets it back to 0 before its loop starts, so an early call
// does not end a later run.
void CMainFrame::EndModal(int result) {
  result_ = result;
  if (loop_) loop_->exit(result);
}

// True means that the caller may drop the document: it has no changes, they were saved, or the
// user chose not to keep them. Cancel, or a save that returns false, gives false, and the caller
// must then stop. Callers have to ask before they replace anything.
bool CMainFrame::SaveModified() {
  if (!document_.IsModified()) return true;
  const std::string name = document_.pathName().empty() ? document_.title() : document_.pathName();
  switch (MessageBoxResource(MB_YESNOCANCEL | MB_ICONEXCLAMATION, kAskToSave, name)) {
    case IDYES: return document_.DoSave(document_.pathName(), true);
    case IDNO: return true;
    default: return false;
  }
}

void CMainFrame::OnClose() {
  // Text still in the rename box becomes part of the document first; otherwise IsModified would
  // miss it and the window could close without a question.
  EndLabelEdit(true);
  if (document_.mode() != 2) {
    if (SaveModified()) EndModal(0);
    return;
  }
  // In mode 2 closing means discarding, so there is no offer to save. An unchanged document closes
  // without a question, and for a changed one the default button is No.
  if (!document_.IsModified() ||
      MessageBoxResource(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, kDiscardChanges) == IDYES)
    EndModal(0);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The window is destroyed by the end of the run, never by its close button.
  event->ignore();
  // With a loop running the close button acts like the close command, questions included. Before
  // that there is nothing to end yet, so the wish is only noted and RunModal takes it up when its
  // loop starts.
  if (loop_) OnClose();
  else closeAsked_ = isVisible();
}

// Sees the events of the whole application during a run. It watches closing dialogs and the mouse
// without holding their events back; only a shortcut given to another target is swallowed.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A dialog that closes hands the focus back to the window below it, the dialog it was asked
  // from or else the main window, when no other window of the run takes it, whatever the window
  // manager does (or when there is none).
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (window != this && window->isWindow() && window->isModal()) {
      // Put off until the present events are done: while the dialog is hiding, the system may not
      // yet have chosen the next active window. If one is active by then, nothing is changed.
      QTimer::singleShot(0, this, [this] {
        if (!isVisible() || QApplication::activeWindow()) return;
        QWidget* below = QApplication::activeModalWidget();
        (below && below->isVisible() ? below : this)->activateWindow();
      });
    }
  }
  // A settings page's letters work while the focus is in the Properties bar; elsewhere the menu
  // bar's letter wins (Alt+E opens the Edit menu, never a page's box unseen). Qt hands a letter
  // both use to one of them, taking turns.
  if (event->type() == QEvent::Shortcut && watched->isWidgetType()) {
    QWidget* owner = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    const bool inBar = focus && settingsBar_->isAncestorOf(focus);
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    // Qt has offered the letter to a control of the settings page although the focus is elsewhere.
    // The menu with the same letter is opened instead and the event ends here; when no menu has
    // the letter, the control keeps it.
    if (!inBar && owner != menuBar() && settingsBar_->isAncestorOf(owner)) {
      for (QAction* a : menuBar()->actions()) {
        if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key) {
          menuBar()->setActiveAction(a);
          return true;
        }
      }
    }
    // The opposite case: the focus is in the bar, but Qt offered the letter to the menu bar. A
    // matching control of the page takes it; when there is none, the menu opens as usual.
    if (inBar && owner == menuBar() && UsePageMnemonic(*settingsBar_, key)) return true;
  }
  // Guide lines left by a mouse that went from the preview onto the task panel or the Properties
  // bar would otherwise stay until it comes back to the preview. Entering any control of a bar
  // from outside enters the bar itself too, so watching the two bars is enough.
  if ((event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) && preview_ &&
      (watched == slidingBar_ || watched == settingsBar_))
    preview_->HideRulerTrackingIfShown();
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::changeEvent(QEvent* event) {
  // Stored at the moment of minimizing as well as at the end of the run, under the same name.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) SaveWindowPlacement(this, "Main 8");
  QMainWindow::changeEvent(event);
}

void CMainFrame::ShowHelp() { ShowFocusHelp(); }

// Menu tree: the document builds and rebuilds it through these.
void CMainFrame::EndLabelEdit(bool commit) {
  if (commit) tree_->CommitLabelEdit();
  else tree_->EndLabelEdit(false, nullptr);
}

// The quiet flag lasts until TreeEndBatch. TreeRestoreState hands its opposite to the tree, so it
// has to be called between the two; after TreeEndBatch the reload would count as a normal one.
void CMainFrame::TreeClear(bool quiet) {
  quietReload_ = quiet;
  tree_->Clear();
}
// The node is not used: the tree fills itself from the document it was created with.
void CMainFrame::TreeFill(MenuNode*) { tree_->Fill(); }
void CMainFrame::TreeRestoreState(ReloadSelection selection) {
  tree_->RestoreTreeState(selection != ReloadSelection::None, !quietReload_);
}
void CMainFrame::TreeEndBatch() { quietReload_ = false; }
void CMainFrame::SaveTreeState() { tree_->SaveTreeState(); }
void CMainFrame::ShowFirstNodeTask() { tasks_->ShowFirstNodeTask(); }

// Returns the former setting, so a caller can switch it off for a while and put it back. Without a
// preview the frame keeps the flag itself.
bool CMainFrame::SetAutoRefresh(bool on) {
  if (preview_) return preview_->SetAutoRefresh(on);
  const bool old = autoRefresh_;
  autoRefresh_ = on;
  return old;
}

void CMainFrame::ScheduleRefresh() {
  if (preview_) preview_->ScheduleRefresh();
  else refreshTimer_->start();
}

void CMainFrame::RefreshPreview() {
  // A direct call takes the place of a scheduled one, so the same change is not refreshed twice.
  // The count and the signal follow with or without a preview.
  refreshTimer_->stop();
  ++refreshCount_;
  if (preview_) preview_->RefreshPreview();
  emit previewRefreshRequested();
}

void CMainFrame::UpdateFrameTitle() { setWindowTitle(QString::fromStdString(document_.FrameTitle())); }

// Returns an empty path when no file was chosen. The second argument has no effect here.
std::string CMainFrame::AskSaveFileName(const std::string& proposed, bool) {
  FileDialogRequest request;
  request.proposed = proposed;
  request.filter = kMenuFilter;
  request.defaultSuffix = "pgt";
  return AskFile(this, request).path;
}

// Writes the menu's script to a file the user picks, proposing the path used last. Cancelling, or
// a write that fails, leaves the settings as they were.
void CMainFrame::SaveAsJavaScript() {
  document_.EnsureModel();
  MenuPagelet& menu = *document_.menu();
  GlobalSettings* settings = menu.GetGlobalSettings();
  if (!settings) return;
  FileDialogRequest request;
  request.proposed = settings->js_path_name;
  request.filter = "JavaScript Files (*.js)|*.js|PHP Files (*.php)|*.php|ASP Files (*.asp)|*.asp|All Files (*.*)|*.*||";
  request.defaultSuffix = "js";
  request.encodingChoice = true;
  const FileDialogAnswer answer = AskFile(this, request);
  if (answer.path.empty()) return;
  std::string error;
  if (!WriteScriptFile(answer.path, answer.encoding, GenerateScript(menu, kPublishedPage), &error)) {
    // When the writer gives no reason, the path alone is shown. The text goes through "%s", so a
    // percent sign in a path is not read as a format.
    MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", error.empty() ? answer.path : error);
    return;
  }
  // Remembered only after the file was written, then announced, so listeners of the model read the
  // new path.
  settings->js_path_name = answer.path;
  menu.model().NotifyChanged(MenuChange::kSettingsChanged, nullptr);
}

void CMainFrame::PreviewInBrowser() {
  // A browser may hold back the menu's script in a page opened from the disk: the user is told once
  // (until the box is ticked).
  int noNotice = GetProfileInt(kBlockedNoticeSection, kBlockedNoticeKey, 0);
  if (noNotice == 0) {
    DontShowAgainMessageBox(kBlockedContentNotice, kDontShowAgain, noNotice, MB_OK | MB_ICONINFORMATION);
    WriteProfileInt(kBlockedNoticeSection, kBlockedNoticeKey, noNotice);
  }
  // The page of the last preview is removed before a new one is made, so this window leaves at
  // most one behind, which the destructor takes away. It cannot be deleted right after opening,
  // because the browser reads it later.
  if (!lastExternalPreview_.empty()) {
    std::error_code ec;
    std::filesystem::remove(lastExternalPreview_, ec);
    lastExternalPreview_.clear();
  }
  document_.EnsureModel();
  MenuPagelet& menu = *document_.menu();
  // The user's own page is used only when the option is on and a path is set; in all other cases a
  // page is made without one.
  const bool userPage = menu.showHtmlInExternalPreview != 0 && !menu.previewPagePath.empty();
  const std::string page = userPage ? CreatePreviewFile(menu, GetPathFolderNoSlash(menu.previewPagePath), false)
                                    : CreatePreviewFile(menu, {}, true);
  // Nothing is opened when no page could be made, and as the old name is already cleared, there is
  // nothing left to remove later.
  if (page.empty()) return;
  lastExternalPreview_ = page;
  // Without desktop services the page is written but not opened; its name is already stored, so it
  // is still removed later.
  if (DesktopServices* desktop = CurrentDesktopServices())
    desktop->OpenUrl(QUrl::fromLocalFile(QString::fromStdString(page)).toString().toStdString());
}

void CMainFrame::ShowOldVersionNotice() {
  CDlgOldVersionMsg notice(document_, this);
  notice.exec();
}

void CMainFrame::AddToRecentFiles(const std::string& path) { recent_->AddFile(path); }

}  // namespace ob
