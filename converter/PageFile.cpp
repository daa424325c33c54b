/*
 * Reads and writes whole pages through POSIX calls, reporting failure as false plus a text of path
 * and system message. Write builds the new page in a temporary file beside the old one and renames
 * it into place last, so an earlier failure leaves the page untouched. WriteCopy creates a new
 * file with the mode and times of another; the converter uses it for the backup before it calls
 * Write.
 */
#include "converter/PageFile.h"

#include "controls/MessageBoxResource.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ob {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  // One write may take only part of the bytes: if 6 of 10 are accepted, the next round sends the
  // remaining 4.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string Fail(int code, const std::string& path) { return path + ": " + GetErrorText(code); }

}  // namespace

bool PageFile::Read(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Fail(errno, path);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Opening a folder for reading succeeds, so it is only caught here. The code is taken before
    // close, which may change errno.
    const int code = S_ISDIR(st.st_mode) ? EISDIR : errno ? errno : EINVAL;
    ::close(fd);
    error = Fail(code, path);
    return false;
  }
  // The size is only a hint for the allocation; the loop reads until end of file.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      ::close(fd);
      error = Fail(code, path);
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool PageFile::Write(const std::string& path, std::string_view bytes, bool keepFileTime, std::string& error) {
  std::string target = path;
  struct stat st {};
  // Renaming onto a symbolic link would replace the link itself, so the file it leads to becomes
  // the target.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  if (::stat(target.c_str(), &st) != 0) {
    error = Fail(errno, path);
    return false;
  }
  // The temporary file must share the page's folder because rename cannot cross file systems. For
  // "/a.htm" the folder is empty and the name starts at the root.
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  // A short name of its own: the page's name may already use up the length a name can have.
  std::string temp = folder + "/.tsrpage.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Fail(errno, path);
    return false;
  }
  auto abandon = [&](int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = Fail(code, path);
    return false;
  };
  if (!WriteAll(fd, bytes)) return abandon(errno);
  // The temporary file starts out private to its owner, so the page's permissions are put back;
  // the mask drops the file type, turning 0100644 into 0644.
  if (::fchmod(fd, st.st_mode & 07777) != 0) return abandon(errno);
  if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
    [[maybe_unused]] const int owned = ::fchown(fd, st.st_uid, st.st_gid);  // only root may give files away
  }
  // Set after the last write, which would otherwise move the modification time again.
  if (keepFileTime) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(fd, times) != 0) return abandon(errno);
  }
  // Close can still report a failed write, so it is checked before the rename; the descriptor is
  // not closed a second time.
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    error = Fail(code, path);
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    error = Fail(code, path);
    return false;
  }
  return true;
}

bool PageFile::WriteCopy(const std::string& path, std::string_view bytes, const std::string& of, std::string& error) {
  struct stat st {};
  if (::stat(of.c_str(), &st) != 0) {
    error = Fail(errno, of);
    return false;
  }
  // O_EXCL refuses a name that has come into existence since the caller chose it, so no existing
  // file is overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Fail(errno, path);
    return false;
  }
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  // Evaluation stops at the first failure, so errno belongs to that step.
  if (!WriteAll(fd, bytes) || ::fchmod(fd, st.st_mode & 07777) != 0 || ::futimens(fd, times) != 0) {
    const int code = errno;
    ::close(fd);
    ::unlink(path.c_str());
    error = Fail(code, path);
    return false;
  }
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(path.c_str());
    error = Fail(code, path);
    return false;
  }
  return true;
}

}  // namespace ob
