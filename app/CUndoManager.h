#pragma once

#include "app/MenuSnapshot.h"

#include <memory>
#include <string>
#include <vector>

namespace ob {

class MenuPagelet;

// What the undo history needs of the document and the windows showing it.
class UndoHost {
 public:
  virtual ~UndoHost() = default;
  // The menu whose model is recorded and restored.
  virtual MenuPagelet* UndoMenu() = 0;
  // Builds the model when it is missing; false (after reporting) when it cannot be built.
  virtual bool EnsureUndoModel() = 0;
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified, bool refreshPreview) = 0;
  virtual void ScheduleRefresh() {}
  // Before a step is recorded: the tree writes its selected and expanded states into the nodes.
  virtual void SaveTreeState() {}
  // Before a step is restored: an open label editor is committed.
  virtual void CommitLabelEdit() {}
  // After a step was put in place: the tree is rebuilt from the model and the selection announced.
  virtual void ModelRestored() {}
  // The Undo and Redo tooltips may have changed.
  virtual void UndoLabelsChanged() {}
};

// Snapshot undo of the whole menu. Step k holds the menu after change k; steps after the current
// index form the redo tail.
class CUndoManager {
 public:
  explicit CUndoManager(UndoHost* host);
  ~CUndoManager();
  CUndoManager(const CUndoManager&) = delete;
  CUndoManager& operator=(const CUndoManager&) = delete;

  // Records the current menu under the label's string id (0: a new or loaded menu, no label).
  void RecordStep(int actionId);
  // The same when "Enable Undo/Redo" is on.
  void RecordStepIfEnabled(int actionId);
  bool Undo(int n = 1);
  bool Redo(int n = 1);

  bool CanUndo() const { return !steps_.empty() && current_ > 0; }
  bool CanRedo() const { return !steps_.empty() && current_ < static_cast<int>(steps_.size()) - 1; }

  // "Undo"/"Redo" (with prefix) followed by the step's label; without prefix only the label.
  std::string GetStepLabel(int index, bool undo, bool withPrefix) const;
  // The toolbar tooltip of Undo (57643) or Redo (57644); empty when the command's own tip applies.
  std::string TooltipText(int commandId) const;

  // Marks the current step as the one the saved file holds.
  void MarkSaved() { saved_ = current_; }

  int StepCount() const { return static_cast<int>(steps_.size()); }
  int CurrentIndex() const { return current_; }
  int SavedIndex() const { return saved_; }
  bool MergeFlag() const { return merge_; }
  void ClearMergeFlag() { merge_ = false; }
  int ActionId(int index) const;
  const MenuSnapshot* Snapshot(int index) const;

 private:
  struct Step {
    int actionId = 0;
    MenuSnapshot snapshot;
  };
  bool Restore(int target);

  UndoHost* host_;
  std::vector<std::unique_ptr<Step>> steps_;
  int current_ = -1;
  int saved_ = -1;
  bool merge_ = false;
};

// The rows of the Undo and Redo drop-down list: in undo mode the steps current..1 (newest first),
// in redo mode current+1..last; each row the step's label without prefix.
std::vector<std::string> UndoListRows(const CUndoManager& manager, bool undo);
// The label under the list for the selected row: "Undo 1 Action", "Undo %d Actions" with row + 1.
std::string UndoListActionLabel(bool undo, int row);

// The option "Enable Undo/Redo" (profile "Options", "Enable Undo/Redo", default on).
bool IsUndoEnabled();

// The singleton of the current run: made on first use for the current document, deleted by the
// document's close and by the end of the run.
CUndoManager* GetUndoManager();
void DeleteUndoManager();
// The host the singleton is made for (the current document); null clears it.
void SetUndoHost(UndoHost* host);

}  // namespace ob
