#include "app/WorkFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ob {

namespace {

constexpr std::string_view kPrefix = "Orbalune-";
constexpr std::size_t kRandomLength = 6;  // mkdtemp's XXXXXX
constexpr const char* kLockName = ".owner";

bool IsWorkFolderName(std::string_view name) {
  return name.size() == kPrefix.size() + kRandomLength && name.substr(0, kPrefix.size()) == kPrefix;
}

}  // namespace

WorkFolder::~WorkFolder() { Remove(); }

bool WorkFolder::Create(const std::string& tempRoot) {
  Remove();
  std::string pattern = tempRoot + "/" + std::string(kPrefix) + "XXXXXX";
  if (!::mkdtemp(pattern.data())) return false;
  path_ = pattern;
  // The lock file is locked before it takes its name, so a clean-up in another process finds either
  // no lock file (and leaves the folder alone) or a locked one.
  const std::string unnamed = path_ + "/.owner-new";
  lock_ = ::open(unnamed.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock_ >= 0 && (::flock(lock_, LOCK_EX | LOCK_NB) != 0 ||
                     ::rename(unnamed.c_str(), (path_ + "/" + kLockName).c_str()) != 0)) {
    ::close(lock_);
    lock_ = -1;
  }
  return true;
}

void WorkFolder::Remove() {
  if (!path_.empty()) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
  }
  if (lock_ >= 0) {
    ::close(lock_);
    lock_ = -1;
  }
}

int RemoveAbandonedWorkFolders(const std::string& tempRoot) {
  int removed = 0;
  DIR* dir = ::opendir(tempRoot.c_str());
  if (!dir) return 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsWorkFolderName(entry->d_name)) continue;
    const std::string folder = tempRoot + "/" + entry->d_name;
    struct stat st {};
    // A real folder of ours: never a link, never another user's.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    const int fd = ::open((folder + "/" + kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat lockStat {};
    // Its owner is gone when nobody holds the lock; it stays taken while the folder goes.
    if (::fstat(fd, &lockStat) == 0 && S_ISREG(lockStat.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::error_code ec;
      fs::remove_all(folder, ec);
      if (!ec) ++removed;
    }
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace ob
