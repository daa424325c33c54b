/*
 * Keeps a linear history of whole-menu snapshots and moves one index, current_, along it. A change
 * goes through RecordStep, which cuts off the redo tail and appends; Undo and Redo check their
 * range, then Restore puts a snapshot back into the menu. saved_ marks the step that matches the
 * file, so arriving there clears the modified mark. The host has to be set before GetUndoManager
 * first runs, because the singleton takes it then and keeps it.
 */
#include "app/CUndoManager.h"

#include "app/Options.h"

#include "controls/FormatText.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

namespace ob {

namespace {
constexpr unsigned kUndoPrefix = 60005, kRedoPrefix = 60006;
constexpr unsigned kUndoOne = 60001, kRedoOne = 60002, kUndoMany = 60003, kRedoMany = 60004;

CUndoManager* g_manager = nullptr;
UndoHost* g_host = nullptr;
}  // namespace

CUndoManager::CUndoManager(UndoHost* host) : host_(host) {}
CUndoManager::~CUndoManager() = default;

void CUndoManager::RecordStep(int actionId) {
  if (!host_) return;
  // The tree's marks go into the nodes first, because the snapshot taken below includes them.
  host_->SaveTreeState();
  MenuPagelet* menu = host_->UndoMenu();
  if (!menu) return;
  // A model that cannot be built has been reported; the step then records what exists, so undo
  // still brings back the last good state.
  host_->EnsureUndoModel();
  auto step = std::make_unique<Step>();
  step->actionId = actionId;
  step->snapshot = TakeMenuSnapshot(*menu);

  // With steps 0..4, current_ 2 and saved_ 4, this drops 4 and 3; saved_ becomes -1, as no step
  // matches the file any more, and the new step lands at index 3.
  while (!steps_.empty() && current_ < static_cast<int>(steps_.size()) - 1) {
    if (saved_ == static_cast<int>(steps_.size()) - 1) saved_ = -1;
    steps_.pop_back();
  }
  if (merge_ && !steps_.empty() && steps_.back()->actionId == actionId) {
    // The merged step no longer holds the state it held when saved.
    if (saved_ == static_cast<int>(steps_.size()) - 1) saved_ = -1;
    steps_.pop_back();
    --current_;
  }
  steps_.push_back(std::move(step));
  ++current_;
  merge_ = true;
  // An unmodified menu recorded under id 0 is its own saved state; a modified one has none until
  // MarkSaved.
  if (actionId == 0) saved_ = host_->IsModified() ? -1 : current_;
  host_->UndoLabelsChanged();
}

void CUndoManager::RecordStepIfEnabled(int actionId) {
  if (IsUndoEnabled()) RecordStep(actionId);
}

bool CUndoManager::Undo(int n) {
  // Step 0 is the starting state, so with current_ 2 the largest n is 2; an empty history has
  // current_ -1 and fails too.
  if (n < 1 || current_ - n < 0) return false;
  return Restore(current_ - n);
}

bool CUndoManager::Redo(int n) {
  if (n < 1 || current_ + n >= static_cast<int>(steps_.size())) return false;
  return Restore(current_ + n);
}

bool CUndoManager::Restore(int target) {
  if (!host_ || !host_->UndoMenu()) return false;
  host_->CommitLabelEdit();
  RestoreMenuSnapshot(*host_->UndoMenu(), steps_[target]->snapshot);
  host_->ModelRestored();
  // After a jump the next change must not replace the restored step, even if its action id is the
  // same.
  merge_ = false;
  current_ = target;
  if (current_ == saved_) {
    host_->SetModified(false, false);
    host_->ScheduleRefresh();
  } else {
    host_->SetModified(true, true);
  }
  host_->UndoLabelsChanged();
  return true;
}

int CUndoManager::ActionId(int index) const {
  return index >= 0 && index < static_cast<int>(steps_.size()) ? steps_[index]->actionId : 0;
}

const MenuSnapshot* CUndoManager::Snapshot(int index) const {
  return index >= 0 && index < static_cast<int>(steps_.size()) ? &steps_[index]->snapshot : nullptr;
}

std::string CUndoManager::GetStepLabel(int index, bool undo, bool withPrefix) const {
  std::string text;
  if (withPrefix) text = LoadString(undo ? kUndoPrefix : kRedoPrefix);
  const int id = ActionId(index);
  if (id != 0) {
    if (withPrefix) text += ' ';
    text += LoadString(static_cast<unsigned>(id));
  }
  return text;
}

std::string CUndoManager::TooltipText(int commandId) const {
  if (commandId == 57643 && CanUndo()) return GetStepLabel(current_, true, true);
  if (commandId == 57644 && CanRedo()) return GetStepLabel(current_ + 1, false, true);
  return {};
}

std::vector<std::string> UndoListRows(const CUndoManager& manager, bool undo) {
  std::vector<std::string> rows;
  const int current = manager.CurrentIndex();
  if (undo) {
    // Row r stands for undoing r + 1 steps: with current 3 the rows are steps 3, 2 and 1.
    for (int i = current; i >= 1; --i) rows.push_back(manager.GetStepLabel(i, true, false));
  } else {
    for (int i = current + 1; i < manager.StepCount(); ++i) rows.push_back(manager.GetStepLabel(i, false, false));
  }
  return rows;
}

std::string UndoListActionLabel(bool undo, int row) {
  if (row <= 0) return LoadString(undo ? kUndoOne : kRedoOne);
  return FormatText(LoadString(undo ? kUndoMany : kRedoMany), row + 1);
}

bool IsUndoEnabled() { return GetOptionsGeneral().enableUndo != 0; }

CUndoManager* GetUndoManager() {
  if (!g_manager) g_manager = new CUndoManager(g_host);
  return g_manager;
}

void DeleteUndoManager() {
  delete g_manager;
  g_manager = nullptr;
}

void SetUndoHost(UndoHost* host) { g_host = host; }

}  // namespace ob
