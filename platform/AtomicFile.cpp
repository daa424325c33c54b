/*
 * Replaces a file in one step, so that the target holds either its old content or the complete new
 * one. Open creates a locked temporary file beside the target, Write fills it, and Commit syncs,
 * closes and renames it over the target. A write error is kept in writeError_ and makes Commit
 * fail. fd_ and temp_ record what Discard still has to clean up, so an object destroyed without a
 * Commit leaves the target's content alone.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ob {

namespace {

constexpr std::string_view kTempMark = ".~tmp";
constexpr std::size_t kTempRandomChars = 6;  // what mkostemp puts in place of XXXXXX

bool SetError(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  return false;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// For a target "menu.xml" the rest of "menu.xml.~tmpAb12Cd" passes, while that of "menu.xml.~tmp1"
// is too short.
bool IsTempSuffix(std::string_view rest) {
  if (rest.size() != kTempMark.size() + kTempRandomChars || rest.substr(0, kTempMark.size()) != kTempMark)
    return false;
  for (char c : rest.substr(kTempMark.size())) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

// A link is followed, so that the file it names is replaced and the link itself stays.
std::string ResolveTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved = real;
      std::free(real);
      return resolved;
    }
  }
  return path;
}

// Syncing the folder makes the rename itself durable. Failures are ignored because the target has
// already been replaced by then.
void SyncFolder(const std::string& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace

int RemoveStaleTempFiles(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  if (name.empty()) return 0;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  const int dirFd = ::dirfd(dir);
  while (dirent* entry = ::readdir(dir)) {
    std::string_view entryName = entry->d_name;
    if (entryName.size() <= name.size() || entryName.substr(0, name.size()) != name) continue;
    if (!IsTempSuffix(entryName.substr(name.size()))) continue;
    // Only plain files of ours; a link of that name is never followed.
    int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // O_NONBLOCK keeps the open from waiting on a FIFO that happens to have such a name.
    if (fd < 0) continue;
    struct stat st {};
    // A save still running holds its file locked; only files nobody holds are left over.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
    }
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

AtomicFile::~AtomicFile() { Discard(); }

// Resetting both members makes a second call do nothing, so the destructor can follow any earlier
// Discard.
void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

bool AtomicFile::Open(const std::string& path, std::string* error) {
  Discard();
  writeError_ = 0;
  if (path.empty()) return SetError(error, "no file name", ENOENT);
  target_ = ResolveTarget(path);

  mode_t mode;
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return SetError(error, "cannot replace " + target_, EISDIR);
    // The super-user may write anything; a file without any write bit is still not to be replaced.
    if (::access(target_.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      return SetError(error, "cannot replace " + target_, EACCES);
    mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so the second call puts it back. With a mask of 022
    // a new file gets mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  RemoveStaleTempFiles(target_);
  // The temporary file shares the target's folder because rename cannot move a file across file
  // systems.
  std::string tmpl = target_ + std::string(kTempMark) + "XXXXXX";
  fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd_ < 0) return SetError(error, "cannot create a file beside " + target_, errno);
  temp_ = tmpl;
  ::flock(fd_, LOCK_EX | LOCK_NB);
  ::fchmod(fd_, mode);
  // Best effort: a file of another owner that we may write keeps its owner where the system lets us.
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    // A change of owner can clear the set-user-ID and set-group-ID bits, so the mode is set again
    // below.
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) { /* the new file stays ours */ }
    ::fchmod(fd_, mode);
  }
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) {
    writeError_ = writeError_ ? writeError_ : EBADF;
    return false;
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  // A write may take fewer bytes than asked: if 4 of 10 are written, the loop goes on with the
  // remaining 6. Once an error is recorded, later calls write nothing and return false.
  while (left > 0 && writeError_ == 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A result of zero counts as an I/O error, so the loop cannot spin without progress.
    if (n <= 0) {
      writeError_ = n < 0 ? errno : EIO;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return writeError_ == 0;
}

bool AtomicFile::Commit(std::string* error) {
  if (fd_ < 0) return SetError(error, "cannot write " + target_, writeError_ ? writeError_ : EBADF);
  if (writeError_) {
    const int err = writeError_;
    Discard();
    return SetError(error, "cannot write " + target_, err);
  }
  int err = 0;
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete content.
  if (::fsync(fd_) != 0) err = errno;
  // Closed even when the sync failed, keeping the first error. fd_ is then reset so that Discard
  // does not close a descriptor number that may have been reused.
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  if (err) {
    Discard();
    return SetError(error, "cannot write " + target_, err);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    // Saved before Discard, whose unlink may change errno.
    err = errno;
    Discard();
    return SetError(error, "cannot replace " + target_, err);
  }
  // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
  // unlink.
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

}  // namespace ob
