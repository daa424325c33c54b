/*
 * Holds the menu being edited in one designer run and keeps the tree, task panel, preview, caption
 * and undo history in step with it. Changes arrive through MenuChanged and OnModelChanged; both
 * end in SetModified, and the latter also records undo steps. Opening, creating and applying
 * templates meet in ReloadMenu, whose steps are switched by a table row per path. The menu is
 * either owned or borrowed from the host, so the two modes replace content differently: a new
 * object stand-alone, the same object refilled in pagelet mode.
 */
#include "app/COrbaluneDoc.h"

#include "controls/MessageBoxResource.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "script/ResourceFiles.h"
#include "platform/Profile.h"
#include "resources/OrbaluneStringIds.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ob {

namespace {
COrbaluneDoc* g_current = nullptr;

// The size check comes first because stepping back further than the start of the text would be
// undefined. The casts keep negative char values out of tolower.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// "a/Main.STM" becomes "a/Main.pgt"; a path with another ending comes back unchanged.
std::string StmToPgt(std::string path) {
  if (EndsWithNoCase(path, ".stm")) path.replace(path.size() - 4, 4, ".pgt");
  return path;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One row of switches per reload path. RowOf fills it by position, so a field added or moved here
// must be added or moved in each row there.
struct ReloadRow {
  bool replacesObject;  // stand-alone: a new menu object takes the old one's place
  bool quiet;
  ReloadSelection selection;
  bool forceAutoRefresh;
  bool modified;
  bool resetUndo;
  bool showFirstTaskAfterTree;
  bool showFirstTaskAtEnd;
  bool resetSignalAfterSelection;
  bool resetSignalFirst;
  bool loadedSignal;
  bool syncAndRefresh;
};

ReloadRow RowOf(ReloadPath path) {
  using S = ReloadSelection;
  switch (path) {
    case ReloadPath::OpenStandalone:     return {true, false, S::First, true, false, true, true, false, false, false, true, true};
    case ReloadPath::OpenPagelet:        return {false, false, S::Remembered, true, false, true, false, false, false, false, true, true};
    case ReloadPath::New:                return {false, true, S::None, false, false, true, false, false, true, false, false, true};
    case ReloadPath::TemplateStandalone: return {true, true, S::First, true, false, true, false, true, false, true, true, true};
    case ReloadPath::TemplatePagelet:    return {false, true, S::Remembered, true, false, true, false, false, false, true, false, true};
    case ReloadPath::ApplyTemplate:      return {false, true, S::Remembered, false, true, false, false, false, false, false, false, false};
    case ReloadPath::Navigation:         return {true, true, S::Remembered, true, true, true, false, false, false, false, false, true};
  }
  // Reached only by a value outside the enumerators; all the flags are then false.
  return {};
}
}  // namespace

COrbaluneDoc* CurrentDocument() { return g_current; }
TaskPanelSelection* CurrentSelection() { return g_current ? &g_current->selection() : nullptr; }

// Mode 2 without a handed-over menu falls back to a menu of its own, so menu_ is set after
// construction in either case.
COrbaluneDoc::COrbaluneDoc(int mode, MenuPagelet* handedOver) : mode_(mode) {
  CreateNotifierChannels(this);
  g_current = this;
  SetUndoHost(this);
  if (mode_ == 2 && handedOver) {
    Watch(handedOver);
  } else {
    owned_ = std::make_unique<MenuPagelet>();
    Watch(owned_.get());
  }
  noShowNotice = GetProfileInt("Windows\\Open file", "No Show Notice", 0);
  noShowAlways = GetProfileInt("Options", "No Show Always", 0);
  showSelectBorder = GetProfileInt("Options", "Show Select Border", 1);
  noShowTime = GetProfileInt("Options", "ShowTime", 5000);
  title_ = kUntitled;
}

// Stops listening first, while the menu still exists: an owned menu is destroyed after this body,
// and a borrowed one lives on and must not keep a pointer to this document.
COrbaluneDoc::~COrbaluneDoc() {
  Watch(nullptr);
  DeleteNotifierChannels(this);
  DeleteUndoManager();
  if (g_current == this) g_current = nullptr;
  SetUndoHost(nullptr);
}

void COrbaluneDoc::SetPathName(const std::string& path) {
  pathName_ = path;
  title_ = path.empty() ? std::string(kUntitled) : FileNameOf(path);
}

// With the path "/m/a.pgt" and unsaved changes, stand-alone gives "Velmora Orbalune -
// [/m/a.pgt]*"; pagelet mode gives "Velmora Orbalune*".
std::string COrbaluneDoc::FrameTitle() const {
  std::string text = kFrameTitle;
  if (mode_ != 2) text += " - [" + (pathName_.empty() ? title_ : pathName_) + "]";
  if (modified_) text += "*";
  return text;
}

// The refresh request and the resource mark are handled on each modified call, but the caption is
// updated only when the state flips. refreshPreview has no effect when modified is false.
void COrbaluneDoc::SetModified(bool modified, bool refreshPreview) {
  if (modified) {
    if (refreshPreview) views_->ScheduleRefresh();
    if (menu_) menu_->resourcesCollected = false;
  } else {
    GetUndoManager()->MarkSaved();
  }
  if (modified != modified_) {
    modified_ = modified;
    views_->UpdateFrameTitle();
  }
}

// A rebuild notice says that the views should catch up, not that the menu changed, so it neither
// marks the document modified nor records a step. Other ids double as the number of the undo step.
void COrbaluneDoc::OnModelChanged(ChangeArg id) {
  if (id == kChangeRebuild) {
    if (views_->PreviewLoaded() && canvasEcho == 1) views_->SendSelectionToCanvas();
    return;
  }
  SetModified(true, true);
  if (IsUndoEnabled()) GetUndoManager()->RecordStep(static_cast<int>(id));
}

// Unregisters from the old menu through menu_, so that menu must still be alive: callers switch
// the watch before they let owned_ destroy it. Passing the menu already watched keeps the
// selection and leaves one registration.
void COrbaluneDoc::Watch(MenuPagelet* menu) {
  if (menu_) menu_->model().RemoveListener(this);
  // The entries point into the menu being left.
  if (menu != menu_) selection_.Clear();
  menu_ = menu;
  if (menu_) menu_->model().AddListener(this);
}

bool COrbaluneDoc::EnsureModel() { return menu_ != nullptr; }

void COrbaluneDoc::MenuChanged(const MenuChange& change) {
  // A whole menu put in place (open, undo) and the tree's own marks are no change of the menu.
  if (change.kind == MenuChange::kReplaced || change.kind == MenuChange::kStateChanged) return;
  SetModified(true, true);
}

void COrbaluneDoc::MenuAboutToChange(const MenuChange& change) {
  if (change.kind == MenuChange::kRemoved) selection_.Forget(change.node);
  else if (change.kind == MenuChange::kReplaced) selection_.Clear();
}

// The new menu must already be in place, since step 0 records whatever the document holds now.
void COrbaluneDoc::ResetUndo() {
  DeleteUndoManager();
  CUndoManager* manager = GetUndoManager();
  if (IsUndoEnabled()) manager->RecordStep(0);
}

// The order matters: the tree is emptied, the menu swapped, the tree refilled, and only then do
// listeners hear of it and the undo history start over. Without a replacement, the menu already in
// place is shown again.
void COrbaluneDoc::ReloadMenu(ReloadPath path, std::unique_ptr<MenuPagelet> replacement) {
  const ReloadRow row = RowOf(path);
  if (row.resetSignalFirst) GetMenuResetSubject()->Notify();
  views_->TreeClear(row.quiet);
  // In mode 2 the menu belongs to the host, so a replacement passed by mistake is not installed
  // and is freed on return.
  if (replacement && row.replacesObject && mode_ != 2) {
    Watch(replacement.get());
    owned_ = std::move(replacement);
  }
  bool autoRefresh = true;
  // SetAutoRefresh hands back the former setting, which is put back once the modified state and
  // undo history are settled.
  if (row.forceAutoRefresh) autoRefresh = views_->SetAutoRefresh(true);
  EnsureModel();
  views_->TreeFill(menu_->GetRootNode());
  views_->TreeRestoreState(row.selection);
  if (row.showFirstTaskAfterTree) views_->ShowFirstNodeTask();
  // Closes the batch that the quiet TreeClear opened; the two must stay paired.
  if (row.quiet) views_->TreeEndBatch();
  GetSelectionChangedSubject()->Notify(kChangeRebuild);
  if (row.resetSignalAfterSelection) GetMenuResetSubject()->Notify();
  // ApplyTemplate is modified without an undo reset, so it adds a step to the existing history.
  // Navigation is modified too but starts a new history.
  if (row.modified) {
    SetModified(true, true);
    if (row.resetUndo) {
      ResetUndo();
    } else {
      GetUndoManager()->ClearMergeFlag();
      if (IsUndoEnabled()) GetUndoManager()->RecordStep(60007);
    }
  } else {
    SetModified(false, false);
    if (row.resetUndo) ResetUndo();
  }
  if (row.forceAutoRefresh) views_->SetAutoRefresh(autoRefresh);
  // The menu type decides whether Edit Mode may stay on, so that is settled before the preview is
  // drawn.
  if (row.syncAndRefresh) {
    SyncEditModeWithMenuType();
    views_->RefreshPreview();
  }
  if (row.showFirstTaskAtEnd) views_->ShowFirstNodeTask();
  if (row.loadedSignal) GetMenuLoadedSubject()->Notify();
}

bool COrbaluneDoc::NewMenu(bool horizontal) {
  views_->EndLabelEdit(true);
  SetPathName({});
  // Set directly, so the SetModified(false) inside ReloadMenu sees no flip and leaves the caption
  // alone; it is updated once at the end.
  modified_ = false;
  if (mode_ != 2) {
    auto fresh = std::make_unique<MenuPagelet>();
    Watch(fresh.get());
    owned_ = std::move(fresh);
    // Only the horizontal case is set here; otherwise the fresh menu keeps its own default
    // display.
    if (horizontal) menu_->GetRootNode()->MutablePopup().display.Set(0);
  } else if (menu_->GetFilePath().empty()) {
    // A menu the host read before Config keeps its content.
    if (MenuNode* root = menu_->GetRootNode()) root->MutablePopup().display.Set(horizontal ? 0 : 1);
  }
  menu_->templateFlag = 0;
  ReloadMenu(ReloadPath::New);
  views_->UpdateFrameTitle();
  return true;
}

bool COrbaluneDoc::OnOpenDocument(const std::string& path) {
  if (mode_ != 2) {
    // Reads into a separate object, so a failed read leaves the current menu, its path and its
    // undo history untouched.
    auto opened = std::make_unique<MenuPagelet>();
    if (!OpenDocument(*opened, path)) return false;
    // atoi reads the leading digits: "5.2" gives 5 and shows the notice, "6.1" gives 6 and does
    // not. Text without a leading number gives 0 and shows it as well.
    if (noShowNotice == 0 && opened->documentKind != 2 && std::atoi(opened->GetVersion().c_str()) < 6)
      views_->ShowOldVersionNotice();
    ReloadMenu(ReloadPath::OpenStandalone, std::move(opened));
    // The path is set after the reload, and a reload updates the caption only on a modified flip,
    // hence the explicit update below.
    SetPathName(path);
    views_->AddToRecentFiles(path);
    views_->UpdateFrameTitle();
    return true;
  }
  menu_->templateFlag = 0;
  // The reader swaps a file in only when it read in full: a failure leaves the host's menu as it was.
  if (!OpenDocument(*menu_, path)) return false;
  ReloadMenu(ReloadPath::OpenPagelet);
  return true;
}

bool COrbaluneDoc::OnSaveDocument(const std::string& path) {
  views_->SaveTreeState();
  EnsureModel();
  // Both stamps go into the menu before writing so that the file carries them; they stay in the
  // menu even when the save fails.
  menu_->SetProgID("PageletServer.ZadezarUvid");
  menu_->StampVersion();
  MenuFileError error;
  if (!SaveXml(*menu_, path, menu_->noSavePgtResource == 0 ? &SaveResources : nullptr, &error)) {
    // The message is shown only if the writer has not already told the user about the failure.
    if (!error.reported) MessageBoxResource(MB_OK | MB_ICONERROR, ids::kSaveFailed, path, error.Reason());
    return false;
  }
  SetModified(false, true);
  GetSelectionChangedSubject()->Notify(kChangeRebuild);
  // This comes back to OnModelChanged as a rebuild notice, which returns early, so saving does not
  // mark the document modified again.
  if (views_->InEditMode()) GetModelChangedSubject()->Notify(kChangeRebuild);
  return true;
}

// A given path is written without asking unless it ends in ".stm", in which case a ".pgt" name is
// proposed. An empty path always asks. An empty answer cancels and returns false with nothing
// written.
bool COrbaluneDoc::DoSave(const std::string& path, bool replace) {
  std::string name = path;
  if (!name.empty()) {
    if (EndsWithNoCase(name, ".stm")) {
      name = views_->AskSaveFileName(StmToPgt(name), replace);
      if (name.empty()) return false;
    }
  } else {
    std::string proposed = StmToPgt(pathName_);
    if (proposed.empty() && replace) {
      // The title is cut at the first colon or slash, as these cannot stand in a file name: "Main:
      // old" proposes "Main.pgt", and "Untitled" proposes "Untitled.pgt".
      proposed = title_.substr(0, title_.find_first_of(":/\\"));
      proposed += ".pgt";
    }
    name = views_->AskSaveFileName(proposed, replace);
    if (name.empty()) return false;
  }
  // The writer replaces a file only once the new one is complete, so a failed save leaves any
  // existing file as it was: nothing to clean up here.
  if (!OnSaveDocument(name)) return false;
  // A copy leaves the document on its former path and out of the recent files.
  if (replace) {
    SetPathName(name);
    views_->AddToRecentFiles(name);
    views_->UpdateFrameTitle();
  }
  return true;
}

void COrbaluneDoc::OnCloseDocument() { DeleteUndoManager(); }

void COrbaluneDoc::SyncEditModeWithMenuType() {
  if (!menu_) return;
  EnsureModel();
  const bool tab = menu_->GetGlobalSettings()->type.Get() == 4;
  views_->SetEditModeAvailable(!tab);
  // Toggled only while Edit Mode is on, so this can switch it off but never on.
  if (tab && views_->InEditMode()) views_->ToggleEditMode();
}

// Follows the quiet reload steps but leaves the modified state and the undo history alone, because
// the history is what brought this menu back.
void COrbaluneDoc::ModelRestored() {
  views_->TreeClear(true);
  views_->TreeFill(menu_->GetRootNode());
  views_->TreeRestoreState(ReloadSelection::None);
  views_->TreeEndBatch();
  // The restored menu may be of another type: Edit Mode follows it as after any change of the type.
  SyncEditModeWithMenuType();
  GetSelectionChangedSubject()->Notify(kChangeRebuild);
  if (views_->InEditMode()) GetModelChangedSubject()->Notify(kChangeRebuild);
}

}  // namespace ob
