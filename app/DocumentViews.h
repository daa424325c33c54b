#pragma once

#include <string>

namespace ob {

class MenuNode;

// How the menu tree picks a selection after a reload when no node carries a selected mark.
enum class ReloadSelection { None, First, Remembered };

// What the document asks of the windows that show it (menu tree, task panel, preview, frame).
// Every call has a do-nothing default, so a window that is not there yet is simply skipped.
class DocumentViews {
 public:
  virtual ~DocumentViews() = default;

  // Menu tree.
  virtual void EndLabelEdit(bool commit) {}
  virtual void TreeClear(bool quiet) {}
  virtual void TreeFill(MenuNode* root) {}
  virtual void TreeRestoreState(ReloadSelection selection) {}
  virtual void TreeEndBatch() {}
  virtual void SaveTreeState() {}
  // Task panel: show the task of the first selected node.
  virtual void ShowFirstNodeTask() {}
  // Preview.
  virtual bool SetAutoRefresh(bool on) { return on; }  // returns the previous value
  virtual void ScheduleRefresh() {}
  virtual void RefreshPreview() {}
  virtual bool PreviewLoaded() const { return false; }
  virtual void SendSelectionToCanvas() {}
  virtual bool InEditMode() const { return false; }
  virtual void SetEditModeAvailable(bool available) {}
  virtual void ToggleEditMode() {}
  // The mouse is over a docked bar: the ruler guide lines and position text go, if shown.
  virtual void HideRulerTrackingIfShown() {}
  // Frame.
  virtual void UpdateFrameTitle() {}
  virtual void ShowOldVersionNotice() {}
  // The save dialog; "" when the user cancels.
  virtual std::string AskSaveFileName(const std::string& proposed, bool replace) { return {}; }
  virtual void AddToRecentFiles(const std::string& path) {}
  // The undo history changed: the Undo and Redo tooltips follow.
  virtual void UndoLabelsChanged() {}
};

}  // namespace ob
