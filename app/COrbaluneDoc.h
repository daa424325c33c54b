#pragma once

#include "app/CUndoManager.h"
#include "app/DocumentViews.h"
#include "app/TaskPanelSelection.h"
#include "controls/NotifierChannels.h"
#include "model/MenuModel.h"

#include <memory>
#include <string>

namespace ob {

class MenuPagelet;

// The ways a whole menu is put in place of the one being edited; each differs in a few steps of the
// shared reload sequence.
enum class ReloadPath { OpenStandalone, OpenPagelet, New, TemplateStandalone, TemplatePagelet, ApplyTemplate, Navigation };

// The document of one designer run: the menu being edited (owned stand-alone, borrowed from the
// automation object otherwise), its modified state, and the one listener of the model-changed
// channel, which turns every change into the modified state, a preview refresh and an undo step.
class COrbaluneDoc : public ChangeListener, public MenuModelListener, public UndoHost {
 public:
  // mode 1 stand-alone (a menu of its own), 2 pagelet (borrows `handedOver`).
  COrbaluneDoc(int mode, MenuPagelet* handedOver);
  ~COrbaluneDoc() override;
  COrbaluneDoc(const COrbaluneDoc&) = delete;
  COrbaluneDoc& operator=(const COrbaluneDoc&) = delete;

  void SetViews(DocumentViews* views) { views_ = views ? views : &noViews_; }
  DocumentViews& views() const { return *views_; }

  MenuPagelet* menu() const { return menu_; }
  // The current selection the settings pages show and edit (refilled by the task panel on every
  // selection change).
  TaskPanelSelection& selection() { return selection_; }
  int mode() const { return mode_; }

  bool OnNewDocument() { return NewMenu(true); }
  bool NewMenu(bool horizontal);
  bool OnOpenDocument(const std::string& path);
  bool OnSaveDocument(const std::string& path);
  // Save (replace, with the document's path), Save As (replace, empty path) and Save a Copy.
  bool DoSave(const std::string& path, bool replace);
  void OnCloseDocument();

  void SetModified(bool modified, bool refreshPreview) override;
  bool IsModified() const override { return modified_; }
  void OnChange(ChangeArg id) override { OnModelChanged(id); }
  void OnModelChanged(ChangeArg id);
  // A change made through the model's edit API: the menu differs from its file, the preview is due
  // and the resources are collected again. Undo steps come with the labelled notices above.
  void MenuChanged(const MenuChange& change) override;
  // Nodes leaving the menu leave the selection at once, before the selection change that follows.
  void MenuAboutToChange(const MenuChange& change) override;

  // The menu always holds a model (an older file's is built when it is read); false only without
  // a menu.
  bool EnsureModel();
  void SyncEditModeWithMenuType();
  // Puts a whole menu in place (menu tree, task panel, preview, modified state, undo history).
  // `replacement` is taken over on the stand-alone paths that replace the menu object.
  void ReloadMenu(ReloadPath path, std::unique_ptr<MenuPagelet> replacement = nullptr);
  // Clears the undo history and records the current menu as step 0 when undo is on.
  void ResetUndo();

  const std::string& pathName() const { return pathName_; }
  const std::string& title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  void SetPathName(const std::string& path);
  // The main window's caption.
  std::string FrameTitle() const;

  int canvasEcho = 1;
  int noShowNotice = 0;
  int noShowAlways = 0;
  int showSelectBorder = 1;
  int noShowTime = 5000;

  // UndoHost.
  MenuPagelet* UndoMenu() override { return menu_; }
  bool EnsureUndoModel() override { return EnsureModel(); }
  void ScheduleRefresh() override { views_->ScheduleRefresh(); }
  void SaveTreeState() override { views_->SaveTreeState(); }
  void CommitLabelEdit() override { views_->EndLabelEdit(true); }
  void ModelRestored() override;
  void UndoLabelsChanged() override { views_->UndoLabelsChanged(); }

 private:
  // Follows the model of the menu in place.
  void Watch(MenuPagelet* menu);

  int mode_;
  MenuPagelet* menu_ = nullptr;
  std::unique_ptr<MenuPagelet> owned_;
  bool modified_ = false;
  std::string pathName_;
  std::string title_;
  TaskPanelSelection selection_;
  DocumentViews noViews_;
  DocumentViews* views_ = &noViews_;
};

// The open document of the process; null outside a run.
COrbaluneDoc* CurrentDocument();
// The open document's selection; null outside a run.
TaskPanelSelection* CurrentSelection();

// The application's frame title text.
inline constexpr const char* kFrameTitle = "Velmora Orbalune";
inline constexpr const char* kUntitled = "Untitled";

}  // namespace ob
