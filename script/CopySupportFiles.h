#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ob {

class PathValue;

// The files that were not copied because a different file of the same name is already in the
// destination folder, each with the menu's paths that name it. The Copy Support Files dialog shows
// them, lets the user give the copies new names and then copies them (CopyAll); without a dialog
// the question goes through the prompt interface.
class CopySupportFiles {
 public:
  struct Conflict {
    std::string source;                  // full path of the file in the menu
    std::string targetName;              // name the copy gets; at first the source's file name
    std::vector<PathValue*> references;  // the menu's paths naming the source (not owned)
    std::string folder;                  // where it goes: the destination when it was recorded
    // A runtime script: pages load it by its name, so a copy under another name would leave them
    // with the stale one. It can only replace its namesake (or stay uncopied), never be renamed.
    bool keepsName = false;
  };

  explicit CopySupportFiles(std::string destination = {});

  // The folder the files are copied into; a separator is added when it has none.
  void SetDestination(const std::string& folder);
  const std::string& destination() const { return destination_; }

  // Records a path of the menu whose file was not copied; returns the number of recorded paths.
  int AddConflict(PathValue* path);
  // Records a file of the installation (a runtime script) that was not copied over its read-only
  // namesake in the destination; returns the number of recorded paths.
  int AddConflict(const std::string& source);
  int count() const { return count_; }
  std::vector<Conflict>& conflicts() { return conflicts_; }
  const std::vector<Conflict>& conflicts() const { return conflicts_; }

  // What OK does: copies every listed file over (or, when renamed, beside) its namesake; a copy
  // under a new name makes the menu's paths point to it. A failed copy is reported (message 50003)
  // and the others still go. False when any copy failed.
  bool CopyAll();

  // Shows the dialog: the installed presenter, or else a question through the prompt interface
  // (OK copies every file over its namesake, Cancel copies nothing). Returns IDOK or IDCANCEL.
  int DoModal();

  using Presenter = std::function<int(CopySupportFiles&)>;
  // The designer installs its dialog here; an empty presenter removes it.
  static void SetPresenter(Presenter presenter);

 private:
  std::string destination_;
  std::vector<Conflict> conflicts_;
  int count_ = 0;
};

}  // namespace ob
