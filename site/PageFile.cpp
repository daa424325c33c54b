/*
 * Reads pages from disk as text or as raw bytes, writes them back through AtomicFile, and checks
 * whether a path names a readable kind of file. Both readers get their bytes from ReadBytes and
 * then refuse a page that holds a NUL. The functions ending in Reporting wrap the plain ones, show
 * a message box on failure and pass on only success or failure.
 */
#include "site/PageFile.h"

#include "controls/MessageBoxResource.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "resources/OrbaluneStringIds.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace ob {

namespace {

// Reads the file whole at once: pages can be large.
bool ReadBytes(const std::string& path, std::string& bytes, std::string* error) {
  // Opening at the end lets tellg give the size, so the buffer is allocated once. An empty file
  // skips the read and succeeds with no bytes.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  bytes.clear();
  if (in) {
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      in.read(bytes.data(), size);
      bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
  }
  // A read that comes up short sets the stream's fail state, so a file that shrank after it was
  // measured counts as a failure.
  if (!in || in.bad()) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool ReadPageBytes(const std::string& path, PageBytes& page, std::string* error, bool* holdsNul) {
  if (holdsNul) *holdsNul = false;
  // Reading into a local leaves the caller's `page` untouched on every failure.
  PageBytes read;
  if (!ReadBytes(path, read.bytes, error)) return false;
  read.codec = PageCodec::ForBytes(read.bytes);
  // Such a page holds a NUL character exactly where it holds a zero byte; another is decoded once.
  PageContent decoded;
  // A codec that splices bytes needs only a scan for a zero byte. For the others the decoding
  // serves as the test, and its text is dropped.
  const bool nul = read.codec.splicesBytes() ? std::memchr(read.bytes.data(), 0, read.bytes.size()) != nullptr
                                             : !DecodePage(read.bytes, decoded);
  if (nul) {
    if (holdsNul) *holdsNul = true;
    // The empty error together with `holdsNul` tells this refusal from a failed read.
    if (error) error->clear();
    return false;
  }
  page = std::move(read);
  return true;
}

bool WriteSplicedPage(const std::string& path, std::string_view page, const SplicedPage& spliced, std::string* error) {
  AtomicFile file;
  if (!file.Open(path, error)) return false;
  // The pieces refer to the page by offset, so `page` must be the same bytes the splice was
  // planned on. A failed write ends the loop, and Commit gives the result either way.
  for (const SplicedPage::Piece& piece : spliced.pieces)
    if (!file.Write(spliced.PieceBytes(piece, page))) break;
  return file.Commit(error);
}

bool ReadPageFile(const std::string& path, PageContent& page, std::string* error, bool* holdsNul, std::string* bytes) {
  if (holdsNul) *holdsNul = false;
  std::string read;
  if (!ReadBytes(path, read, error)) return false;
  // Without `bytes` the decoder may take over the buffer; with it the buffer must stay intact,
  // because it is handed to the caller afterwards.
  if (!(bytes ? DecodePage(read, page) : DecodePageTakingBytes(std::move(read), page))) {
    if (holdsNul) *holdsNul = true;
    if (error) error->clear();
    return false;
  }
  if (bytes) *bytes = std::move(read);
  return true;
}

bool WritePageFile(const std::string& path, const PageCodec& codec, std::string_view text, std::string* error) {
  AtomicFile file;
  if (!file.Open(path, error)) return false;
  // The encoded page goes to the file piece by piece instead of being gathered here first.
  codec.EncodeInPieces(text, [&file](std::string_view bytes) { return file.Write(bytes); });
  return file.Commit(error);
}

PageFileProblem CheckPageFile(const std::string& path, std::string* linkTarget) {
  struct stat info;
  // stat follows links, so a link to a regular file counts as None.
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) return PageFileProblem::None;
    return S_ISDIR(info.st_mode) ? PageFileProblem::Folder : PageFileProblem::NotAFile;
  }
  // stat has failed, but lstat looks at the link itself, so a link whose target is gone can be
  // told from a path with nothing there. Other stat failures end as Missing.
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (linkTarget) {
      // With an error code read_symlink does not throw; if the link vanishes meanwhile, the target
      // is empty.
      std::error_code ec;
      *linkTarget = std::filesystem::read_symlink(path, ec).string();
    }
    return PageFileProblem::DanglingLink;
  }
  return PageFileProblem::Missing;
}

bool CheckPageFileReporting(const std::string& path) {
  std::string target;
  // Every case but None leaves the switch after its message and returns false.
  switch (CheckPageFile(path, &target)) {
    case PageFileProblem::None:
      return true;
    case PageFileProblem::Missing:
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPageMissing, path);
      break;
    case PageFileProblem::DanglingLink:
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPageDanglingLink, path, target);
      break;
    case PageFileProblem::Folder:
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPageIsFolder, path);
      break;
    case PageFileProblem::NotAFile:
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPageNotAFile, path);
      break;
  }
  return false;
}

bool ReadPageFileReporting(const std::string& path, PageContent& page, std::string* bytes) {
  std::string error;
  bool nul = false;
  if (ReadPageFile(path, page, &error, &nul, bytes)) return true;
  // The NUL case comes first because it leaves no error text to show.
  if (nul) MessageBoxResource(MB_OK | MB_ICONERROR, ids::kPageHoldsNul, path);
  else MessageBoxResource(MB_OK | MB_ICONERROR, ids::kReadFailed, path, error);
  return false;
}

bool WritePageFileReporting(const std::string& path, const PageCodec& codec, std::string_view text) {
  std::string error;
  if (WritePageFile(path, codec, text, &error)) return true;
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kWriteFailed, path, error);
  return false;
}

bool WriteSplicedPageReporting(const std::string& path, std::string_view page, const SplicedPage& spliced) {
  std::string error;
  if (WriteSplicedPage(path, page, spliced, &error)) return true;
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kWriteFailed, path, error);
  return false;
}

}  // namespace ob
