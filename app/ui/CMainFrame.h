#pragma once

#include "app/COrbaluneApp.h"
#include "app/CommandTable.h"
#include "app/DocumentViews.h"
#include "platform/LockKeys.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QEventLoop;
class QLabel;
class QMenu;
class QTimer;

namespace ob {

class CCustomToolBar;
class CDlgUndo;
class CMenuTreeCtrl;
class COBSlidingPanel;
class CMruFileManager;
class COBSizingControlBar;
class COrbaluneDoc;

// Numbers of the frame's commands.
namespace cmd {
inline constexpr int kFileNew = 57600, kFileOpen = 57601, kFileSave = 57603, kFileSaveAs = 57604, kAppExit = 57665;
inline constexpr int kNewVertical = 33047, kFromTemplates = 165;
inline constexpr int kUndo = 57643, kRedo = 57644;
inline constexpr int kViewToolbar = 59392, kViewStatusBar = 59393;
inline constexpr int kViewMenuTree = 154, kViewTasks = 32928, kViewSettings = 32916, kViewTreeToolbar = 32925;
inline constexpr int kResetPanels = 32923, kSaveAndClose = 32781, kCancelAndClose = 32782;
inline constexpr int kHelpTopics = 167, kHowTo = 269, kHelp = 57670;
inline constexpr int kRecentFirst = 65500, kRecentLast = 65509;
inline constexpr int kStatusPane = 198;
inline constexpr int kSaveAsJavaScript = 32927, kPreviewDefaultBrowser = 147, kCustomize = 32773;
}  // namespace cmd

// The designer's main window: toolbars, status bar, the Menu, Tasks and Properties docking bars
// around the preview, and the command table every menu, button, accelerator and test goes through.
// It runs in a nested event loop over the window that was active when the run began.
class CMainFrame : public QMainWindow, public DesignerFrame, public DocumentViews {
  Q_OBJECT
 public:
  CMainFrame(COrbaluneApp& app, COrbaluneDoc& document, QWidget* owner);
  ~CMainFrame() override;

  // The frame of the running designer; null outside a run.
  static CMainFrame* Current();

  int RunModal() override;
  void EndModal(int result);
  // The run's loop is going: the start (files, start dialog) is over.
  bool inModalLoop() const { return loop_ != nullptr; }

  CommandTable& commands() { return commands_; }
  // By name as well, so a program that loaded the library drives the window the same way.
  Q_INVOKABLE bool runCommand(int id);
  Q_INVOKABLE bool isCommandEnabled(int id);
  Q_INVOKABLE bool isCommandChecked(int id);
  Q_INVOKABLE QStringList undoHistory() const;
  Q_INVOKABLE int undoCurrentIndex() const;
  Q_INVOKABLE bool isDocumentModified() const;
  // Runs the update handlers of every command on the bars now (the idle pass).
  Q_INVOKABLE void updateCommandStates();

  COBSizingControlBar* menuTreeBar() const { return menuTreeBar_; }
  COBSizingControlBar* slidingBar() const { return slidingBar_; }
  COBSizingControlBar* settingsBar() const { return settingsBar_; }
  CCustomToolBar* mainToolBar() const { return mainToolBar_; }
  CCustomToolBar* treeToolBar() const { return treeToolBar_; }
  CMenuTreeCtrl* menuTree() const { return tree_; }
  COBSlidingPanel* taskPanel() const { return tasks_; }
  QAction* action(int id) const;
  // A command's action (made on first call) for menus and toolbars of other areas.
  QAction* AddCommandAction(QMenu* menu, int id, const QString& text, const QKeySequence& key = {}) {
    return AddCommand(menu, id, text, key);
  }
  CMruFileManager& recentFiles() { return *recent_; }
  COrbaluneDoc& document() { return document_; }
  // Puts a window in the preview's place (the preview view plugs in here); `calls` takes the
  // document's preview calls (none: the frame only counts refreshes).
  void setPreviewView(QWidget* view, DocumentViews* calls = nullptr);
  int refreshCount() const { return refreshCount_; }
  // The Caps Lock, Num Lock and Scroll Lock panes of the status bar (0, 1, 2) and where they read
  // the keys' state (the keyboard lights unless a test says otherwise).
  QLabel* lockPane(int index) const { return lockPanes_[index]; }
  void setLockKeyReader(std::function<LockKeyState()> reader);

  bool RestoreBarState(const std::string& section);
  void SaveBarState(const std::string& section);

  // DocumentViews.
  void EndLabelEdit(bool commit) override;
  void TreeClear(bool quiet) override;
  void TreeFill(MenuNode* root) override;
  void TreeRestoreState(ReloadSelection selection) override;
  void TreeEndBatch() override;
  void SaveTreeState() override;
  bool SetAutoRefresh(bool on) override;
  void ScheduleRefresh() override;
  void RefreshPreview() override;
  bool PreviewLoaded() const override { return preview_ && preview_->PreviewLoaded(); }
  void SendSelectionToCanvas() override {
    if (preview_) preview_->SendSelectionToCanvas();
  }
  bool InEditMode() const override { return preview_ && preview_->InEditMode(); }
  void SetEditModeAvailable(bool available) override {
    if (preview_) preview_->SetEditModeAvailable(available);
  }
  void ToggleEditMode() override {
    if (preview_) preview_->ToggleEditMode();
  }
  void UpdateFrameTitle() override;
  std::string AskSaveFileName(const std::string& proposed, bool replace) override;
  void AddToRecentFiles(const std::string& path) override;
  void UndoLabelsChanged() override { UpdateUndoTooltips(); }
  void ShowOldVersionNotice() override;
  void ShowFirstNodeTask() override;

 signals:
  // The options sheet was closed with OK: windows that show option values follow.
  void optionsApplied();
  // The preview should be generated again from the model.
  void previewRefreshRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddCommand(QMenu* menu, int id, const QString& text, const QKeySequence& key = {});
  void CreateCommands();
  void CreateMenus();
  void CreateToolBars();
  void CreateBars();
  void FillRecentMenu(QMenu* menu);
  void OnClose();
  bool SaveModified();
  void UpdateUndoTooltips();
  void UpdateLockPanes();
  void ShowHelp();
  void SaveAsJavaScript();
  // Writes a stand-alone preview page and opens it in the default browser.
  void PreviewInBrowser();
  int LayoutChoice() const;
  // The bars where the workspace layout puts them, in their first sizes (also Reset Panel Locations).
  void ApplyBuiltInLayout();
  void FitBars();

  COrbaluneApp& app_;
  COrbaluneDoc& document_;
  QPointer<QWidget> owner_;
  bool ownerWasEnabled_ = false;
  CommandTable commands_;
  std::map<int, QAction*> actions_;
  std::unique_ptr<CMruFileManager> recent_;
  CCustomToolBar* mainToolBar_ = nullptr;
  CCustomToolBar* treeToolBar_ = nullptr;
  COBSizingControlBar* menuTreeBar_ = nullptr;
  COBSizingControlBar* slidingBar_ = nullptr;
  COBSizingControlBar* settingsBar_ = nullptr;
  CMenuTreeCtrl* tree_ = nullptr;
  COBSlidingPanel* tasks_ = nullptr;
  QLabel* statusPane_ = nullptr;
  QLabel* lockPanes_[3] = {};
  std::function<LockKeyState()> lockKeys_;
  CDlgUndo* undoList_ = nullptr;
  CDlgUndo* redoList_ = nullptr;
  QTimer* refreshTimer_ = nullptr;
  QTimer* idleTimer_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool closeAsked_ = false;
  int result_ = 0;
  bool filling_ = false;
  // The reload under way announces no selection while the tree is refilled.
  bool quietReload_ = false;
  int layout_ = 1;
  // The bars stand as the user left them (a saved layout of this workspace layout was restored).
  bool userLayout_ = false;
  bool autoRefresh_ = true;
  int refreshCount_ = 0;
  std::string lastExternalPreview_;
  DocumentViews* preview_ = nullptr;
};

}  // namespace ob
