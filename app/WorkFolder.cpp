#include "app/WorkFolder.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// The folder removed when a signal ends the process: its path kept where a signal handler can read
// it without taking a lock or allocating.
char g_signalFolder[PATH_MAX];
std::atomic<bool> g_signalFolderSet{false};

constexpr int kEndSignals[] = {SIGTERM, SIGINT};
struct sigaction g_previousActions[std::size(kEndSignals)];

struct linux_dirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

// Removes `name` in the folder `parentFd` with everything in it, using only calls that are safe in
// a signal handler. The work folder is shallow; deeper trees are left as they are.
void RemoveTreeAt(int parentFd, const char* name, int depth) {
  if (::unlinkat(parentFd, name, 0) == 0 || (errno != EISDIR && errno != EPERM)) return;
  if (depth > 8) return;
  const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  alignas(linux_dirent64) char buffer[2048];
  // Entries removed while the folder is read can hide others: read it again until nothing goes.
  for (bool removedSome = true; removedSome;) {
    removedSome = false;
    ::lseek(fd, 0, SEEK_SET);
    long got;
    while ((got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0) {
      for (long at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const linux_dirent64*>(buffer + at);
        at += entry->d_reclen;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        RemoveTreeAt(fd, entry->d_name, depth + 1);
        removedSome = true;
      }
    }
    if (got < 0) break;
  }
  ::close(fd);
  ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

// A signal that ends the process by default (the terminal's interrupt, the session's or a process
// manager's termination) takes the work folder with it, then ends the process as it would have.
// A handler the program had before is left to decide: the process may live on, and its folder
// goes by the usual clean-up when it ends.
void OnEndSignal(int sig, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  std::size_t slot = 0;
  while (slot + 1 < std::size(kEndSignals) && kEndSignals[slot] != sig) ++slot;
  const struct sigaction& previous = g_previousActions[slot];
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction) previous.sa_sigaction(sig, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
  } else {
    if (g_signalFolderSet.load()) RemoveTreeAt(AT_FDCWD, g_signalFolder, 0);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(sig, &fallback, nullptr);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
  }
  errno = savedErrno;
}

void WatchEndSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    struct sigaction current {};
    ::sigaction(kEndSignals[i], nullptr, &current);
    g_previousActions[i] = current;
    // A signal the program ignores (started in the background, say) stays ignored.
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
    struct sigaction ours {};
    ours.sa_sigaction = OnEndSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    ::sigemptyset(&ours.sa_mask);
    ::sigaction(kEndSignals[i], &ours, nullptr);
  }
}

void RemoveOnEndSignal(const std::string& path) {
  if (path.size() >= sizeof g_signalFolder) return;
  g_signalFolderSet = false;
  std::memcpy(g_signalFolder, path.c_str(), path.size() + 1);
  g_signalFolderSet = true;
  WatchEndSignals();
}

void KeepOnEndSignal(const std::string& path) {
  if (g_signalFolderSet && path == g_signalFolder) g_signalFolderSet = false;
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
  RemoveOnEndSignal(path_);
  return true;
}

void WorkFolder::Remove() {
  if (!path_.empty()) {
    KeepOnEndSignal(path_);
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
