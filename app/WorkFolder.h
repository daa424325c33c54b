#pragma once

#include <string>

namespace ob {

// A process's private work folder in the temporary folder ("Orbalune-XXXXXX"), holding a lock file
// that stays locked as long as the process lives. The lock is what lets a later process tell the
// folder of a run that was killed (nobody holds its lock) from one still in use, without trusting
// process ids, which the system reuses. While it exists, an interrupt or termination signal that
// ends the process removes the folder made last on its way out.
class WorkFolder {
 public:
  WorkFolder() = default;
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  // Removes the folder if it is still there.
  ~WorkFolder();

  // Makes a fresh folder under `tempRoot`; false when none can be made there.
  bool Create(const std::string& tempRoot);
  // Removes the folder with everything in it and lets its lock go.
  void Remove();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int lock_ = -1;
};

// Removes the work folders under `tempRoot` that runs killed before their clean-up left behind:
// folders named as ours, owned by this user, holding our lock file that no process holds. Anything
// else there is never touched. Returns how many were removed.
int RemoveAbandonedWorkFolders(const std::string& tempRoot);

}  // namespace ob
