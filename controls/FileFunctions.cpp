/*
 * Checks, splits, builds and compares path text, and creates, copies, compares and deletes the
 * files and folders behind it. Paths come in two families, native ones and the drive or network
 * paths of another system; much of the text handling takes both, but folders are created only for
 * native absolute paths. A copy is written to a temporary file beside its destination and moved
 * into place at the end, so a failed copy leaves the old content whole. The companion functions
 * pair a file with a folder beside it that bears the file's name without extension.
 */
#include "controls/FileFunctions.h"

#include "controls/DesktopServices.h"
#include "controls/MessageBoxResource.h"
#include "platform/AppContext.h"
#include "platform/Encoding.h"
#include "platform/PathUtil.h"
#include "resources/OrbaluneStringIds.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ob {

namespace {

// Looks at the entry itself and not through a link, so a symbolic link whose target is gone still
// counts as a taken name.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsForbiddenInPath(char c) {
  return static_cast<unsigned char>(c) < 32 || std::strchr(":*?\"<>|", c) != nullptr;
}

// The root is the part two paths must share before one can be written relative to the other;
// windowsForm later decides the separator and whether letter case matters.
struct SplitPath {
  std::string root;
  std::vector<std::string> parts;
  bool windowsForm = false;
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    // Empty pieces are dropped, so doubled, leading and trailing separators add nothing: "/a//b/"
    // gives a and b.
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<SplitPath> Split(std::string_view path) {
  SplitPath s;
  if (IsDrivePath(path)) {
    s.root = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])))) + ":";
    s.windowsForm = true;
    s.parts = Components(path.substr(2));
  } else if (IsUncPath(path)) {
    // Server and share together form the root, so a network path with fewer than two components
    // cannot be split; what follows them becomes the parts.
    std::vector<std::string> parts = Components(path.substr(2));
    if (parts.size() < 2) return std::nullopt;
    s.root = "\\\\" + parts[0] + "\\" + parts[1];
    s.windowsForm = true;
    s.parts.assign(parts.begin() + 2, parts.end());
  } else if (IsNativeAbsolutePath(path)) {
    s.root = "/";
    s.parts = Components(path);
  } else {
    return std::nullopt;
  }
  return s;
}

// One copy attempt; errno says why it failed.
bool CopyOnce(const std::string& destination, const std::string& source, bool failIfExists) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    // The reason is saved before close, which may change errno, and put back afterwards. The same
    // pattern returns at the later exits.
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    errno = err;
    return false;
  }
  struct stat dst {};
  if (::stat(destination.c_str(), &dst) == 0) {
    int err = 0;
    // Device and inode together identify a file, so this also catches a second name or a link that
    // leads to the source.
    if (dst.st_dev == st.st_dev && dst.st_ino == st.st_ino) {
      err = EINVAL;  // the same file: writing it would destroy what is read
    } else if (failIfExists) {
      err = EEXIST;
    } else if (!(dst.st_mode & S_IWUSR) || S_ISDIR(dst.st_mode) || ::access(destination.c_str(), W_OK) != 0) {
      // Renaming over it only needs the folder to be writable; the file itself must allow it.
      err = S_ISDIR(dst.st_mode) ? EISDIR : EACCES;
    }
    if (err) {
      ::close(in);
      errno = err;
      return false;
    }
  }
  // A short fixed name: the destination's own name may already use up the name length.
  std::string temp = GetPathFolder(destination);
  // The temporary file goes into the destination's own folder because link and rename cannot cross
  // file systems.
  temp = JoinPath(temp.empty() ? "." : temp, ".obcopy.XXXXXX");
  // mkstemp writes the chosen name back into its argument, so it needs a writable buffer that ends
  // in a NUL.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int out = ::mkstemp(name.data());
  if (out < 0) {
    const int err = errno;
    ::close(in);
    errno = err;
    return false;
  }
  bool ok = true;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may take fewer bytes than asked for; the loop sends the remainder and repeats a call
    // that a signal interrupted.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  // Taken before the calls below can replace the reason of a failed read or write.
  int err = ok ? 0 : errno;
  if (ok) {
    // mkstemp makes a file only its owner can use, so the source's permissions are carried over
    // with its times; the set-user and set-group bits are left out.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
    ::fchmod(out, st.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID));
  }
  // Some file systems report a failed write only on close, so a failure here also makes the copy
  // fail.
  if (::close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  ::close(in);
  if (ok) {
    if (failIfExists) {
      // link() refuses an existing name, so a file made meanwhile is not replaced either.
      ok = ::link(name.data(), destination.c_str()) == 0;
      if (!ok) err = errno;
      ::unlink(name.data());
    } else {
      // rename swaps the name in one step: whoever opens the destination finds either the old file
      // or the complete new one.
      ok = ::rename(name.data(), destination.c_str()) == 0;
      if (!ok) err = errno;
    }
  }
  if (!ok) {
    ::unlink(name.data());
    errno = err;
  }
  return ok;
}

}  // namespace

bool IsValidFolderPath(std::string_view path) {
  if (path.size() < 2) return false;
  // This system's file names may hold any character but NUL; the rules below are those of the
  // system that writes paths of the other forms.
  if (IsNativeAbsolutePath(path)) return path.find('\0') == std::string_view::npos;
  // The scan skips the drive colon or the two leading separators, since the tests in the loop
  // would refuse them.
  std::size_t from = 2;
  if (IsDrivePath(path)) {
  } else if (IsUncPath(path)) {
    if (path.size() <= 4) return false;
  } else if (path[0] == '/') {
    from = 1;
  } else {
    return false;
  }
  for (std::size_t i = from; i < path.size(); ++i) {
    if (IsForbiddenInPath(path[i])) return false;
    if (i + 1 < path.size() && IsPathSeparator(path[i]) && IsPathSeparator(path[i + 1])) return false;
  }
  return true;
}

bool IsValidFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}

// Makes the levels from the top down: for "/a/b" the separator at index 2 creates "/a", and the
// call after the loop creates the full path. Levels made before a failure stay, and errno tells
// why it stopped.
bool CreateFolderTree(const std::string& rawPath) {
  if (!IsValidFolderPath(rawPath) || !IsNativeAbsolutePath(rawPath)) {
    errno = EINVAL;
    return false;
  }
  const std::string path = ToForwardSlashes(rawPath);
  auto makeLevel = [](const std::string& level) {
    if (IsDirectory(level)) return true;
    if (::mkdir(level.c_str(), 0777) == 0) return true;
    const int err = errno;
    // Another process may create the level between the check and mkdir, which is as good as having
    // made it here.
    if (err == EEXIST && IsDirectory(level)) return true;
    // Something that is no folder holds the name; ENOTDIR says that more clearly than "already
    // exists" would.
    errno = err == EEXIST ? ENOTDIR : err;
    return false;
  };
  for (std::size_t i = 2; i < path.size(); ++i) {
    if (path[i] == '/' && !makeLevel(path.substr(0, i))) return false;
  }
  return makeLevel(path);
}

bool EnsureFolderExists(const std::string& folder, bool prompt) {
  // A drive or network path from another system names no folder here: it is reported as invalid
  // rather than offered for creation.
  if (!IsValidFolderPath(folder) || !IsNativeAbsolutePath(folder)) {
    if (prompt) MessageBoxResource(MB_OK | MB_ICONERROR, ids::kInvalidDirectoryName, folder);
    return false;
  }
  if (IsDirectory(folder)) return true;
  // Without prompting, a missing folder is created unasked, and a failure shows only in the return
  // value.
  if (prompt && MessageBoxResource(MB_YESNO | MB_ICONQUESTION, ids::kCreateDirectoryAsk, folder) != IDYES) return false;
  if (CreateFolderTree(folder)) return true;
  if (prompt) MessageBoxResourceLastError(ids::kCreateDirectoryFailed);
  return false;
}

std::string GetPathFileName(std::string_view path) {
  // The component starts after the last separator (or the drive colon) that is followed by more
  // than another separator.
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const bool mark = IsPathSeparator(path[i]) || (i == 1 && IsDrivePath(path));
    if (mark && !IsPathSeparator(path[i + 1])) start = i + 1;
  }
  return std::string(path.substr(start));
}

// GetPathFileName keeps a trailing separator, "/a/b/" giving "b/", so it is stripped here before
// the cut at the last dot. "x.tar.gz" gives "x.tar", and ".profile" gives an empty title, which
// the companion functions check for.
std::string GetPathFileTitle(std::string_view path) {
  const std::string full = GetPathFileName(path);
  std::string_view name = full;
  while (!name.empty() && IsPathSeparator(name.back())) name.remove_suffix(1);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The base is taken as a file, so its last component is dropped first. From base "/a/d/e.txt" to
// target "/a/b/c.txt" the common part is "a", one ".." leaves "d", and the result is "../b/c.txt".
// An empty result means no relative path exists, for example between different drives.
std::string MakeRelativePath(std::string_view target, std::string_view base) {
  const auto t = Split(target);
  const auto b = Split(base);
  if (!t || !b || t->windowsForm != b->windowsForm || t->parts.empty()) return {};
  const bool win = t->windowsForm;
  auto same = [win](std::string_view x, std::string_view y) { return win ? EqualNoCase(x, y) : x == y; };
  if (!same(t->root, b->root)) return {};
  std::vector<std::string> baseFolder = b->parts;
  if (!baseFolder.empty()) baseFolder.pop_back();
  std::size_t common = 0;
  // The bound keeps the target's last component out of the common part, so the result always names
  // the target: "/a/b" seen from "/a/b/c.txt" is "../b".
  while (common < baseFolder.size() && common + 1 < t->parts.size() &&
         same(baseFolder[common], t->parts[common])) {
    ++common;
  }
  const char sep = win ? '\\' : '/';
  std::string out;
  for (std::size_t i = common; i < baseFolder.size(); ++i) {
    out += "..";
    out.push_back(sep);
  }
  for (std::size_t i = common; i < t->parts.size(); ++i) {
    if (i > common) out.push_back(sep);
    out += t->parts[i];
  }
  return out;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  std::error_code ec;
  // Compares the files themselves and not their names, so two links to one file match; when the
  // check fails, the answer is "not the same".
  const bool same = fs::equivalent(first, second, ec);
  return !ec && same;
}

// CopyOnce refuses a destination without owner write permission, so clearReadOnly grants it
// beforehand; the permission stays granted even if the copy then fails. Any failure is tried
// again, up to three attempts in all, and errno is that of the last one.
bool CopyFileRetry(bool clearReadOnly, const std::string& destination, const std::string& source,
                   bool failIfExists) {
  if (clearReadOnly) {
    struct stat st {};
    if (::stat(destination.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
      ::chmod(destination.c_str(), st.st_mode | S_IWUSR);
    }
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (CopyOnce(destination, source, failIfExists)) return true;
  }
  return false;
}

// Undoes the numbering of MakeUniqueFileName: "/a/pic[12].png" splits into "/a/pic[12]" and
// ".png", the brackets hold digits only, and the result is "/a/pic.png". A path without such a
// suffix comes back unchanged.
std::string RemoveUniqueSuffix(std::string_view path) {
  const std::size_t nameStart = path.size() - PathFileNamePart(path).size();
  const std::size_t dot = path.rfind('.');
  // A dot before the file name belongs to a folder: "/a.b/pic[1]" has no extension.
  const std::size_t extStart = dot != std::string_view::npos && dot >= nameStart ? dot : path.size();
  const std::string_view rest = path.substr(0, extStart);
  if (rest.size() > 4 && rest.back() == ']') {
    const std::size_t open = rest.rfind('[', rest.size() - 2);
    // At least one character must stand between the brackets, so "[]" is not taken for a number.
    if (open != std::string_view::npos && open > 0 && open + 2 < rest.size()) {
      const std::string_view digits = rest.substr(open + 1, rest.size() - open - 2);
      if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
        return std::string(rest.substr(0, open)) + std::string(path.substr(extStart));
      }
    }
  }
  return std::string(path);
}

// Tries [1], [2] and so on before the extension: with "pic.png" and "pic[1].png" present it
// returns "pic[2].png" and sets the counter to 2. When the path itself is free and not forced, the
// counter is left untouched. The name is only looked up, not reserved.
std::string MakeUniqueFileName(const std::string& path, int* counter, bool force) {
  if (!force && !Exists(path)) return path;
  const std::size_t nameStart = path.size() - PathFileNamePart(path).size();
  const std::size_t dot = path.rfind('.');
  const std::size_t extStart = dot != std::string::npos && dot >= nameStart ? dot : path.size();
  const std::string stem = path.substr(0, extStart);
  const std::string ext = path.substr(extStart);
  for (int n = 1;; ++n) {
    std::string candidate = stem + "[" + std::to_string(n) + "]" + ext;
    if (!Exists(candidate)) {
      if (counter) *counter = n;
      return candidate;
    }
  }
}

std::string GetModuleFolder() { return App().GetInstallFolder(); }

bool FilesDiffer(const std::string& first, const std::string& second) {
  std::error_code ec1, ec2;
  const auto size1 = fs::file_size(first, ec1);
  const auto size2 = fs::file_size(second, ec2);
  // A file that cannot be measured or opened counts as different, so false means that both were
  // read in full and match.
  if (ec1 || ec2) return true;
  std::ifstream a(first, std::ios::binary);
  std::ifstream b(second, std::ios::binary);
  if (!a || !b) return true;
  if (size1 != size2) return true;
  if (size1 == 0) return false;
  std::vector<char> bufA(1 << 16), bufB(1 << 16);
  std::uintmax_t left = size1;
  while (left > 0) {
    const auto n = static_cast<std::streamsize>(std::min<std::uintmax_t>(left, bufA.size()));
    // A read that comes up short, as when a file shrinks meanwhile, also counts as a difference.
    if (!a.read(bufA.data(), n) || !b.read(bufB.data(), n)) return true;
    if (std::memcmp(bufA.data(), bufB.data(), static_cast<std::size_t>(n)) != 0) return true;
    left -= static_cast<std::uintmax_t>(n);
  }
  return false;
}

bool PercentDecode(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two hexadecimal digits after it stays as it is: "a%2" is copied
    // unchanged.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      const char hex[3] = {text[i + 1], text[i + 2], 0};
      const char c = static_cast<char>(std::strtol(hex, nullptr, 16));
      // A NUL would end the path early in the system calls, so the whole text is refused; out then
      // holds only the part before it.
      if (c == '\0') return false;
      out.push_back(c);
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return true;
}

std::string FileUrlToPath(std::string_view text) {
  if (text.size() < 5 || !EqualNoCase(text.substr(0, 5), "file:")) return {};
  std::string_view rest = text.substr(5);
  const std::size_t cut = rest.find_first_of("?#");
  if (cut != std::string_view::npos) rest = rest.substr(0, cut);
  std::string_view encoded;
  if (rest.substr(0, 2) == "//") {
    const std::string_view after = rest.substr(2);
    const std::size_t slash = after.find('/');
    const std::string_view host = after.substr(0, slash);
    if (host.empty() || EqualNoCase(host, "localhost")) {
      encoded = slash == std::string_view::npos ? std::string_view{} : after.substr(slash);
    } else if (host.size() == 2 && std::isalpha(static_cast<unsigned char>(host[0])) &&
               (host[1] == ':' || host[1] == '|')) {
      encoded = rest.substr(1);  // "file://C:/x": the drive stands where the host would
    } else {
      return {};  // a file on another machine is no local path
    }
  } else {
    encoded = rest;
  }
  if (encoded.empty()) return {};
  std::string decoded;
  if (!PercentDecode(encoded, decoded)) return {};
  // Converted after decoding, because only then are the bytes of the name complete.
  decoded = LegacyToUtf8(decoded);
  // "/C:/x" or "/C|/x" (also without the leading slash): a drive path of the system that wrote it.
  std::string_view d = decoded;
  if (d.size() >= 3 && d[0] == '/' && std::isalpha(static_cast<unsigned char>(d[1])) && (d[2] == ':' || d[2] == '|')) {
    d.remove_prefix(1);
  }
  if (d.size() >= 2 && std::isalpha(static_cast<unsigned char>(d[0])) && (d[1] == ':' || d[1] == '|')) {
    std::string win(d);
    win[1] = ':';
    std::replace(win.begin(), win.end(), '/', '\\');
    return win;
  }
  // What is left must be absolute; a relative path has no folder to start from.
  if (d.empty() || d[0] != '/') return {};
  return std::string(d);
}

std::string GetCompanionFolder(const std::string& file) {
  if (!Exists(file)) return {};
  const std::string title = GetPathFileTitle(file);
  // A title made of dots would lead to the file's own folder or its parent: "...txt" has the title
  // "..".
  if (title.empty() || IsDotsOnlyName(title)) return {};
  const std::string folder = JoinPath(GetPathFolder(file), title);
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return folder;
  // This also covers a file without an extension, whose title equals its own name.
  if (Exists(folder)) return {};  // a file of that name is in the way
  if (::mkdir(folder.c_str(), 0777) != 0 && !IsDirectory(folder)) return {};
  return folder;
}

std::string MakeCompanionFilePath(const std::string& file, std::string_view imagePath) {
  if (imagePath.empty()) return {};
  const std::string_view name = PathFileNamePart(imagePath);
  // Checked before GetCompanionFolder is called, because that call creates the folder when it is
  // absent.
  if (name.empty() || IsDotsOnlyName(name)) return {};
  const std::string folder = GetCompanionFolder(file);
  if (folder.empty()) return {};
  return JoinPath(folder, name);
}

// Clears the folder first and deletes the file last, so a failure on the way keeps the file and
// the call can be repeated. Subfolders are not entered; one that remains makes rmdir fail, and the
// result is false although the plain files beside it are gone.
bool DeleteCompanionFolder(const std::string& file) {
  // Without the file there is no companion to speak of: nothing is touched.
  if (!Exists(file)) return true;
  const std::string title = GetPathFileTitle(file);
  if (!title.empty() && !IsDotsOnlyName(title)) {
    const std::string folder = JoinPath(GetPathFolder(file), title);
    std::error_code ec;
    // Examined without following links: a companion that is a symbolic link loses only the link,
    // and the folder behind it stays.
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (fs::is_symlink(status)) {
      if (::unlink(folder.c_str()) != 0) return false;
    } else if (fs::is_directory(status)) {
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_directory(ec2) && !it->is_symlink(ec2)) continue;
        const std::string entry = it->path().string();
        struct stat st {};
        // lstat describes the entry itself, so for a link the mode of its target is not changed.
        if (::lstat(entry.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
          ::chmod(entry.c_str(), st.st_mode | S_IWUSR);
        }
        if (::unlink(entry.c_str()) != 0) return false;
      }
      if (ec) return false;
      if (::rmdir(folder.c_str()) != 0) return false;
    }
  }
  // A file that is already gone counts as deleted.
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return false;
  return !Exists(file);
}

// Only the last five characters are searched for the dot, just enough for ".jpeg": "photo.PNG"
// becomes "o.png" and gives "png". A path with no dot there, or with an unknown extension, counts
// as JPEG.
int ImageFormatFromPath(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view window =
      lower.size() < 6 ? std::string_view(lower) : std::string_view(lower).substr(lower.size() - 5);
  const std::size_t dot = window.find('.');
  if (dot == std::string_view::npos) return kImageFormatJpeg;
  const std::string_view ext = window.substr(dot + 1, 4);
  if (ext == "ico") return kImageFormatIco;
  if (ext == "jpg" || ext == "jpeg") return kImageFormatJpeg;
  if (ext == "bmp") return kImageFormatBmp;
  if (ext == "gif") return kImageFormatGif;
  if (ext == "png") return kImageFormatPng;
  return kImageFormatJpeg;
}

std::string BrowseForFolder(const std::string& root, const std::string& title, const std::string& initial) {
  DesktopServices* services = CurrentDesktopServices();
  // Without installed services the answer is empty, just as when the user cancels.
  return services ? services->BrowseForFolder(root, title, initial) : std::string();
}

std::string WideToText(std::u16string_view wide) {
  if (wide.empty()) return {};
  bool lost = false;
  std::string text = Utf16ToUtf8(wide, &lost);
  // A text that the conversion marks as lossy is dropped whole, so an empty result can mean empty
  // input or a loss.
  return lost ? std::string() : text;
}

}  // namespace ob
