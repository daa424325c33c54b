#include "site/NGSiteScanner.h"

#include "controls/FileFunctions.h"
#include "model/ValueText.h"
#include "platform/Encoding.h"
#include "platform/HtmlEntities.h"
#include "platform/PathUtil.h"
#include "site/NGAnchorTokenizer.h"
#include "site/PathSpec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ob {
namespace {


// Every span from `open` to the nearest following `close` taken out, left to right: what a lazy
// "(open.*?close)" pattern matching across lines and ignoring case removes, without its cost.
// Done in place: most pages hold few such spans, and a page without one is not copied at all.
void RemoveSpansInPlace(std::string& text, std::string_view open, std::string_view close, std::size_t closeFrom) {
  const std::string_view view(text);
  std::size_t pos = 0;
  std::size_t write = 0;
  bool removed = false;
  while (true) {
    const std::size_t start = FindNoCase(view, open, pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = FindNoCase(view, close, start + closeFrom);
    if (end == std::string_view::npos) break;
    if (removed && start > pos) std::memmove(text.data() + write, text.data() + pos, start - pos);
    write += start - pos;
    removed = true;
    pos = end + close.size();
  }
  if (!removed) return;
  if (pos < text.size()) std::memmove(text.data() + write, text.data() + pos, text.size() - pos);
  text.resize(write + (text.size() - pos));
}

// The bytes between the first "<title>" and the "</title>" after it; empty when there are none.
std::string_view TitleBytes(std::string_view text) {
  const std::size_t open = FindNoCase(text, "<title>", 0);
  if (open == std::string_view::npos) return {};
  const std::size_t close = FindNoCase(text, "</title>", open + 7);
  if (close == std::string_view::npos) return {};
  return text.substr(open + 7, close - open - 7);
}

std::string RemoveSpans(std::string_view text, std::string_view open, std::string_view close, std::size_t closeFrom) {
  std::string out(text);
  RemoveSpansInPlace(out, open, close, closeFrom);
  return out;
}

std::string StripSeparators(std::string text) {
  while (text.size() > 1 && IsPathSeparator(text.back())) text.pop_back();
  return text;
}

// A piece of a page (title, link text, link target) as the program's UTF-8 text. Every encoding a
// page may come in (once a UTF-16 page is made UTF-8) reads ASCII bytes as themselves.
std::string PieceText(std::string_view bytes, const PageCodec* codec) {
  if (!codec || IsAscii(bytes)) return std::string(bytes);
  return WithoutKeptBytes(codec->DecodePiece(bytes));
}

// A text of the page as it shows: references decoded, blanks collapsed.
std::string ShownText(std::string_view bytes, const PageCodec* codec) {
  return NGSiteScanner::CollapseBlanks(DecodeHtmlEntities(PieceText(bytes, codec)));
}

bool IsUrlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Whether a link target must be decoded before use: references, bytes beyond ASCII, or the blanks
// a browser strips from its ends.
bool NeedsDecoding(std::string_view href) {
  if (!href.empty() && (IsUrlBlank(href.front()) || IsUrlBlank(href.back()))) return true;
  for (char c : href) {
    if (c == '&' || static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// A link target as the browser takes it from the attribute.
std::string HrefText(std::string_view bytes, const PageCodec* codec) {
  std::string text = DecodeHtmlEntities(PieceText(bytes, codec), true);
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsUrlBlank(text[begin])) ++begin;
  while (end > begin && IsUrlBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A decoded path as a link: the characters that would end or escape its path ('%', '#', '?') and
// bytes that are no UTF-8 written as escapes, everything else as it is.
std::string PathAsLink(std::string_view path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (std::size_t pos = 0; pos < path.size();) {
    const auto c = static_cast<unsigned char>(path[pos]);
    std::size_t length = 1;
    if (c >= 0x80) {
      // A well-formed sequence stays; NextCodePoint takes any other byte alone.
      char32_t cp = 0;
      length = NextCodePoint(path, pos, cp);
      if (!IsValidUtf8(path.substr(pos, length))) length = 0;
    } else if (c != '%' && c != '#' && c != '?') {
      out.push_back(static_cast<char>(c));
      ++pos;
      continue;
    } else {
      length = 0;
    }
    if (length > 0) {
      out.append(path, pos, length);
      pos += length;
      continue;
    }
    out.push_back('%');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
    ++pos;
  }
  return out;
}

// An address in its shortest form; anything but a native absolute path as it is.
std::string NormalPath(std::string_view path) {
  return IsNativeAbsolutePath(path) ? NormalizePathSegments(path) : std::string(path);
}

// True when the bytes hold a zero byte or one beyond ASCII; sixteen at a time where the processor
// allows.
bool HasZeroOrHighByte(std::string_view bytes) {
  const char* d = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    if (_mm_movemask_epi8(_mm_or_si128(block, _mm_cmpeq_epi8(block, zero))) != 0) return true;
  }
#endif
  for (; i < n; ++i) {
    if (d[i] == '\0' || static_cast<unsigned char>(d[i]) >= 0x80) return true;
  }
  return false;
}

// Reads what is left of an open file and closes it.
void ReadToEnd(int fd, std::string& text) {
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
}

// Reads the whole file; false when it cannot be opened.
bool ReadFileBytes(const std::string& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ReadToEnd(fd, text);
  return true;
}

bool HasPrefixPath(std::string_view path, std::string_view root, bool caseless) {
  if (root.empty() || path.size() < root.size()) return false;
  const std::string_view head = path.substr(0, root.size());
  if (caseless ? !EqualNoCaseAscii(head, root) : head != root) return false;
  return path.size() == root.size() || IsPathSeparator(path[root.size()]) || IsPathSeparator(root.back());
}

}  // namespace

NGSiteScanner::NGSiteScanner() = default;
NGSiteScanner::~NGSiteScanner() { CloseFolders(); }

int NGSiteScanner::OpenPage(std::string_view realFile) {
  if (realFile.empty()) return -1;
  // Opened from its folder: the rest of the path is not walked again for every page.
  const std::size_t slash = realFile.find_last_of('/');
  const std::string_view folder = slash == 0 ? std::string_view("/") : realFile.substr(0, slash);
  auto known = folderFds_.find(folder);
  if (known == folderFds_.end()) {
    const int fd = ::open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ::open(std::string(realFile).c_str(), O_RDONLY | O_CLOEXEC);
    if (folderFds_.size() >= kOpenFolderMax) {
      // The folder used longest ago gives its place.
      auto oldest = folderFds_.find(folderUse_.back());
      ::close(oldest->second.fd);
      folderFds_.erase(oldest);
      folderUse_.pop_back();
    }
    folderUse_.emplace_front(folder);
    known = folderFds_.emplace(folderUse_.front(), OpenFolder{fd, folderUse_.begin()}).first;
  } else if (known->second.use != folderUse_.begin()) {
    folderUse_.splice(folderUse_.begin(), folderUse_, known->second.use);
  }
  return ::openat(known->second.fd, std::string(realFile.substr(slash + 1)).c_str(), O_RDONLY | O_CLOEXEC);
}

void NGSiteScanner::CloseFolders() {
  for (const auto& [folder, open] : folderFds_) ::close(open.fd);
  folderFds_.clear();
  folderUse_.clear();
}

void NGSiteScanner::SetParameters(const NGParameters& params, const NGTypeFilterMap& filters) {
  Params = params;
  const auto it = filters.find(params.FileType);
  haveFilter_ = it != filters.end();
  filter_ = haveFilter_ ? it->second : NGTypeFilter{};
  rootText_ = StripSeparators(ToForwardSlashes(params.SiteRoot));
  std::error_code ec;
  const fs::path real = rootText_.empty() ? fs::path() : fs::canonical(rootText_, ec);
  realRoot_ = ec || rootText_.empty() ? std::string() : StripSeparators(real.string());
  folders_.clear();
  realFolders_.clear();
  tables_ = std::make_unique<RunTables>();
  visited_.clear();
  titleAnchors_ = {};
  currentLevel_.clear();
  nextLevel_.clear();
  currentAnchors_.clear();
  nextAnchors_.clear();
}

bool NGSiteScanner::PumpMessages() {
  if (paused_.load()) {
    std::unique_lock lock(pauseMutex_);
    held_ = true;
    pauseChanged_.wait(lock, [this] { return !paused_.load() || Running.load() == 0; });
    held_ = false;
  }
  return Running.load() != 0;
}

void NGSiteScanner::Stop() {
  const std::lock_guard lock(pauseMutex_);
  Running.store(0);
  pauseChanged_.notify_all();
}

void NGSiteScanner::Pause() {
  const std::lock_guard lock(pauseMutex_);
  paused_ = true;
}

void NGSiteScanner::Resume() {
  const std::lock_guard lock(pauseMutex_);
  paused_ = false;
  pauseChanged_.notify_all();
}

void NGSiteScanner::Run(const std::string& startFile) {
  std::string folder, name;
  NGLink start;
  SplitPath(startFile, folder, name);
  start.FileName = name;
  start.Path = IsNativeAbsolutePath(startFile) ? NormalizePathSegments(startFile) : startFile;
  // The page the user picked is read wherever it lies; the pages it leads to must be in the site.
  std::error_code ec;
  startPath_ = fs::is_regular_file(start.Path, ec) ? start.Path : std::string();
  BeginLevel(start);
  InsertLink(start);
  std::fill(visited_.begin(), visited_.end(), 0);
  for (auto& [real, folder] : folders_) folder.owned = false;
  if (PassesTypeFilter(start.Path)) {
    const int id = PageId(start.Path);
    if (id != kNoPage) visited_[static_cast<std::size_t>(id)] = 1;
  }
  const std::string startAddress = CaseRuled(start.Path);
  ClaimFolder(PageAt(startAddress), startAddress);
  AdoptStartPage(start);

  std::vector<NGLink> current{start};
  std::vector<NGLink> next;
  currentAnchors_.assign(1, PageAnchors{});
  nextAnchors_.clear();
  runNext_ = &next;
  progress_ = {};
  progress_.pagesQueued = 1;
  while (!current.empty()) {
    BeginLevel(current.front());
    progress_.level = CurrentLevel;
    for (std::size_t i = 0; i < current.size(); ++i) {
      NGLink& record = current[i];
      const bool goOn = PumpMessages();
      if (!goOn) break;
      progress_.page = record.Path;
      ProgressChanged(progress_);
      pending_ = &currentAnchors_[i];
      ScanPage(record, next);
      pending_ = nullptr;
      ++progress_.pagesScanned;
      PageScanned(std::move(record));  // the record is not looked at again
      if (!running()) break;
    }
    if (!running()) break;
    current.swap(next);
    next.clear();
    currentAnchors_.swap(nextAnchors_);
    nextAnchors_.clear();
    std::swap(currentLevel_, nextLevel_);
    nextLevel_.clear();
    progress_.pagesQueued = progress_.pagesScanned + static_cast<int>(current.size());
  }
  runNext_ = nullptr;
  titleAnchors_ = {};
  currentLevel_.clear();
  nextLevel_.clear();
  currentAnchors_.clear();
  nextAnchors_.clear();
  CloseFolders();
}

int NGSiteScanner::ScanPage(NGLink& page, std::vector<NGLink>& next) {
  // A page of a folder first met under another address is not scanned: its links are those of
  // the pages already scanned there.
  if (pending_ && !pending_->descend) {
    ++ParentIndex;
    return 0;
  }
  // The anchors kept when the page's title was read, else the page read now.
  bool fromCache = false;
  bool read = false;
  const PageCodec* codec = nullptr;
  if (pending_ && pending_->kept && page.Path != startPath_) {
    codec = pending_->codec;
    read = fromCache = true;
  } else if (!page.Path.empty()) {
    const int fd = page.Path == startPath_ ? ::open(startPath_.c_str(), O_RDONLY | O_CLOEXEC)
                                           : OpenPage(PageAt(page.Path).file);
    read = fd >= 0;
    if (read) {
      page_.clear();
      ReadToEnd(fd, page_);
      codec = ReadAsText(page_);
      read = !page_.empty();
    }
  }
  if (!read) {
    ++ParentIndex;
    return 0;
  }
  std::string folder;
  SplitPath(page.Path, folder, page.FileName);
  if (CurrentLevel > Params.MaxLevel) return -1;
  if (!fromCache) pageTokens_.Tokenize(page_);
  const std::string_view text = fromCache ? std::string_view(currentLevel_.bytes) : std::string_view(page_);
  const std::span<const NGAnchorSpan> spans =
      fromCache ? std::span<const NGAnchorSpan>(currentLevel_.spans)
                      .subspan(pending_->spansBegin, pending_->spansEnd - pending_->spansBegin)
                : std::span<const NGAnchorSpan>(pageTokens_.anchors());

  std::string decodedHref;
  for (const NGAnchorSpan& span : spans) {
    if (!PumpMessages()) return -1;
    std::string_view anchor = text.substr(span.begin, span.end - span.begin);
    std::string_view href = text.substr(span.hrefBegin, span.hrefEnd - span.hrefBegin);
    // The target as the page means it; most are plain ASCII paths and are not copied.
    if (NeedsDecoding(href)) {
      decodedHref = HrefText(href, codec);
      href = decodedHref;
    }
    // Resolved on the spot, into buffers kept from link to link: most of a site's anchors lead to
    // pages met before, and each then costs one look-up of the page's short key.
    if (!ResolveTarget(href, folder, target_) || !PassesTypeFilter(target_.path)) continue;
    PageEntry* page = nullptr;
    const int id = PageId(target_.path, &page);
    if (id == kNoPage || visited_[static_cast<std::size_t>(id)]) continue;
    visited_[static_cast<std::size_t>(id)] = 1;
    const Target& target = target_;
    NGLink link;
    // Escaped blanks and backslashes of the anchor read as such in its text too.
    std::string_view shown = anchor;
    std::string escaped;
    if (anchor.find('%') != std::string_view::npos) {
      escaped = ReplaceAll(ReplaceAll(anchor, "%20", " "), "%5C", "\\");
      shown = escaped;
    }
    link.LinkText = ShownText(RemoveSpans(shown, "<", ">", 1), codec);
    link.WebPath = target.fromPage ? PathAsLink(WebPathOf(target.path.substr(0, target.pathEnd))) + std::string(target.suffix)
                                   : std::string(href);
    link.Path = CaseRuled(target.path);
    const bool descend = ClaimFolder(*page, link.Path);
    ReadTitleOf(link, page->file);
    if (!descend) DropTitleAnchors();
    titleAnchors_.descend = descend;
    InsertLink(link);
    LinkAdded(link);
    next.push_back(std::move(link));
    if (&next == runNext_) nextAnchors_.push_back(titleAnchors_);
    else DropTitleAnchors();  // no scan of this queue will take them
    titleAnchors_ = {};
    ++progress_.linksFound;
    ++progress_.pagesQueued;
  }
  ++ParentIndex;
  return 1;
}

bool NGSiteScanner::ResolveTarget(std::string_view href, const std::string& folder, Target& out) {
  out.suffix = {};
  out.fromPage = false;
  if (PathIsUrl(href)) {
    joined_ = FileUrlToPath(href);
  } else {
    // A query or fragment is no part of the file's name; the path's escapes are.
    const std::size_t cut = std::min(href.find_first_of("?#"), href.size());
    out.suffix = href.substr(cut);
    std::string_view path = href.substr(0, cut);
    if (path.find('%') != std::string_view::npos) {
      if (!PercentDecode(path, decoded_)) return false;  // a zero byte names no file
      path = decoded_;
    }
    if (PathIsRelativeLink(path)) {
      JoinPath(folder, path, joined_);
      out.fromPage = true;
    } else if (!path.empty() && IsPathSeparator(path[0]) && !IsUncPath(path)) {
      // A rooted link names a page from the top of the site.
      JoinPath(rootText_, path, joined_);
      out.fromPage = true;
    } else {
      joined_.assign(path);
    }
  }
  if (IsNativeAbsolutePath(joined_)) NormalizePathSegments(joined_, out.path);
  else out.path = joined_;
  if (!out.suffix.empty()) out.path += out.suffix;
  out.pathEnd = out.path.size() - out.suffix.size();
  return true;
}

bool NGSiteScanner::PassesTypeFilter(std::string_view path) const {
  if (!haveFilter_) return false;
  const std::string_view name = PathFileNamePart(path);
  bool included = false;
  for (auto it = filter_.Include.rbegin(); it != filter_.Include.rend() && !included; ++it) {
    included = PathMatchSpec(name, *it);
  }
  if (!included) return false;
  for (auto it = filter_.Exclude.rbegin(); it != filter_.Exclude.rend(); ++it) {
    if (PathMatchSpec(name, *it)) return false;
  }
  return true;
}

bool NGSiteScanner::ReadWholeFile(const std::string& path, std::string& text) {
  if (!ReadFileBytes(path, text)) return false;
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return !text.empty();
}

std::string NGSiteScanner::StripComments(std::string_view text) { return RemoveSpans(text, "<!--", "-->", 4); }
std::string NGSiteScanner::StripScripts(std::string_view text) { return RemoveSpans(text, "<script", "script>", 7); }
std::string NGSiteScanner::StripTags(std::string_view text) { return CollapseBlanks(RemoveSpans(text, "<", ">", 1)); }

std::string NGSiteScanner::CollapseBlanks(std::string_view text) {
  // Read as a browser shows a text: a line break or a tab is a blank like any other, and a run of
  // blanks shows as one.
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

std::string NGSiteScanner::ExtractTitle(std::string_view text) { return CollapseBlanks(TitleBytes(text)); }

void NGSiteScanner::SplitPath(std::string_view path, std::string& folder, std::string& fileName) {
  const std::size_t cut = path.find_last_of("\\/");
  folder = cut == std::string_view::npos || cut == 0 ? std::string() : std::string(path.substr(0, cut));
  fileName = std::string(PathFileNamePart(path));
}

void NGSiteScanner::ResolveParentRefs(std::string& folder, std::string& href) {
  while (href.compare(0, 3, "../") == 0) {
    const std::size_t cut = folder.find_last_of("\\/");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut);
    href.erase(0, 3);
  }
}

std::string NGSiteScanner::JoinPath(std::string_view folder, std::string_view href) {
  std::string out;
  JoinPath(folder, href, out);
  return out;
}

void NGSiteScanner::JoinPath(std::string_view folder, std::string_view href, std::string& out) {
  out.assign(folder);
  const bool folderEnds = !folder.empty() && IsPathSeparator(folder.back());
  const bool hrefStarts = !href.empty() && IsPathSeparator(href.front());
  if (!folderEnds && !hrefStarts) out.push_back('/');
  out.append(href);
  std::replace(out.begin(), out.end(), '\\', '/');
}

void NGSiteScanner::ReadTitle(NGLink& record) {
  if (record.Path.empty()) {
    record.Title.clear();
    return;
  }
  ReadTitleOf(record, PageAt(record.Path).file);
}

void NGSiteScanner::ReadTitleOf(NGLink& record, const std::pmr::string& real) {
  record.Title.clear();
  DropTitleAnchors();
  if (real.empty()) return;
  const int fd = OpenPage(real);
  if (fd < 0) return;
  // A page small enough to keep its anchors for its scan is read whole, so it is read once.
  std::string& text = titlePage_;
  text.clear();
  char buffer[65536];
  bool whole = false;
  bool keepable = true;
  bool utf16 = false;
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      whole = got == 0;
      break;
    }
    const std::size_t before = text.size();
    text.append(buffer, static_cast<std::size_t>(got));
    if (!utf16) {
      const std::size_t zero = text.find('\0', before);
      if (zero != std::string::npos) {
        // A UTF-16 page holds zero bytes all through; any other page ends at its first.
        const TextEncoding form = DetectEncoding(std::string_view(text).substr(0, 4096)).encoding;
        utf16 = form == TextEncoding::Utf16LE || form == TextEncoding::Utf16BE;
        if (!utf16) {
          text.resize(zero);
          whole = true;
          break;
        }
      }
    }
    // A page too large to keep is read only up to its title; most pages fit the first read.
    if (before == 0 && static_cast<std::size_t>(got) == sizeof buffer) {
      struct stat info;
      keepable = ::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) <= kCachedPageMax;
    }
    if (!utf16 && (!keepable || text.size() > kCachedPageMax) && !TitleBytes(text).empty()) break;
  }
  ::close(fd);
  const PageCodec* codec = ReadAsText(text);
  record.Title = ShownText(TitleBytes(text), codec);
  if (!whole || text.empty() || text.size() > kCachedPageMax) return;
  // Only the anchors are kept: they are all its scan reads of the page.
  titleTokens_.Tokenize(text);
  const std::vector<NGAnchorSpan>& spans = titleTokens_.anchors();
  std::size_t bytes = 0;
  for (const NGAnchorSpan& span : spans) bytes += span.end - span.begin;
  if (nextLevel_.size() + bytes + spans.size() * sizeof(NGAnchorSpan) > kLevelCacheBytes) return;
  titleAnchors_.kept = true;
  titleAnchors_.codec = codec;
  titleAnchors_.bytesBegin = nextLevel_.bytes.size();
  titleAnchors_.spansBegin = nextLevel_.spans.size();
  for (const NGAnchorSpan& span : spans) {
    const std::size_t at = nextLevel_.bytes.size() - span.begin;  // moves the span's offsets into the level's bytes
    nextLevel_.bytes.append(text, span.begin, span.end - span.begin);
    nextLevel_.spans.push_back({span.begin + at, span.end + at, span.hrefBegin + at, span.hrefEnd + at});
  }
  titleAnchors_.spansEnd = nextLevel_.spans.size();
}

void NGSiteScanner::DropTitleAnchors() {
  // They are the last ones in the buffer: nothing was kept after them.
  if (titleAnchors_.kept) {
    nextLevel_.bytes.resize(titleAnchors_.bytesBegin);
    nextLevel_.spans.resize(titleAnchors_.spansBegin);
  }
  titleAnchors_ = {};
}

const PageCodec* NGSiteScanner::ReadAsText(std::string& page) {
  if (!HasZeroOrHighByte(page)) return nullptr;  // ASCII reads alike in every encoding
  DetectedEncoding detected = DetectPageEncoding(page);
  if (detected.encoding == TextEncoding::Utf16LE || detected.encoding == TextEncoding::Utf16BE) {
    page = CachedCodec(page, detected)->Decode(std::string_view(page));
    const std::size_t zero = page.find('\0');
    if (zero != std::string::npos) page.resize(zero);
    return CachedCodec({}, DetectedEncoding{TextEncoding::Utf8, 0});
  }
  const std::size_t zero = page.find('\0');
  if (zero != std::string::npos) {
    page.resize(zero);
    detected = DetectPageEncoding(page);
  }
  return CachedCodec(page, detected);
}

PageCodec* NGSiteScanner::CachedCodec(std::string_view page, const DetectedEncoding& detected) {
  // A page's codec follows from its encoding, its byte-order mark and, for the pages held byte for
  // byte, the charset it declares.
  std::string key(1, static_cast<char>('0' + static_cast<int>(detected.encoding)));
  key.push_back(detected.bomLength > 0 ? 'B' : '-');
  if (detected.encoding == TextEncoding::Ansi && detected.bomLength == 0) key += DeclaredCharset(page);
  std::unique_ptr<PageCodec>& codec = codecs_[key];
  if (!codec) codec = std::make_unique<PageCodec>(PageCodec::ForBytes(page));
  return codec.get();
}

std::string NGSiteScanner::WebPathOf(const std::string& target) const {
  if (HasPrefixPath(target, rootText_, true) && target.size() > rootText_.size()) {
    std::string rest = target.substr(rootText_.size());
    while (!rest.empty() && IsPathSeparator(rest.front())) rest.erase(0, 1);
    return ToForwardSlashes(rest);
  }
  return target;
}

bool NGSiteScanner::InsideRoot(const std::string& realPath) const {
  return !realRoot_.empty() && HasPrefixPath(realPath, realRoot_, false);
}

const NGSiteScanner::Listing::value_type* NGSiteScanner::FindEntry(Folder& folder, std::string_view name) {
  if (!folder.listed) {
    folder.listed = true;
    if (DIR* dir = ::opendir(folder.real.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName != "." && entryName != "..") folder.entries.emplace(entryName, entry->d_type);
      }
      ::closedir(dir);
    }
  }
  const auto exact = folder.entries.find(std::string(name));
  if (exact != folder.entries.end()) return &*exact;
  // A link written in another case than the file still leads to it, as it does on the systems the
  // site was made on.
  for (const auto& entry : folder.entries)
    if (EqualNoCaseAscii(entry.first, name)) return &entry;
  return nullptr;
}

NGSiteScanner::Folder* NGSiteScanner::RealFolder(const std::string& folder) {
  auto it = realFolders_.find(folder);
  if (it != realFolders_.end()) return it->second;
  std::error_code ec;
  const std::string real = fs::canonical(folder.empty() ? std::string("/") : folder, ec).string();
  Folder* record = nullptr;
  if (!ec && fs::is_directory(real, ec)) {
    record = &folders_[real];
    record->real = real;
  }
  return realFolders_.emplace(folder, record).first->second;
}

std::string NGSiteScanner::LocateFile(const std::string& path, bool* outside) {
  const PageEntry& entry = PageAt(path);
  if (outside) *outside = entry.outside;
  return std::string(entry.file);
}

std::string_view NGSiteScanner::PageKey(std::string_view address) {
  // Most addresses lie below the root as typed: they are known by the rest, which is short and
  // quick to compare. Any other is marked as whole.
  if (HasPrefixPath(address, rootText_, true) && address.size() > rootText_.size() && address[rootText_.size()] == '/')
    return address.substr(rootText_.size());
  pageKey_.assign(1, '\x02');
  pageKey_.append(address);
  return pageKey_;
}

NGSiteScanner::PageEntry& NGSiteScanner::PageAt(const std::string& address) {
  auto& pages = tables_->pages;
  const std::string_view key = PageKey(address);
  auto known = pages.find(key);
  if (known != pages.end()) return known->second;
  PageEntry entry{kNoPage, false, std::pmr::string(&tables_->arena), nullptr};
  Locate(address, entry);
  // A page is known by its address: a symbolic link to a page is a page of its own, as it is on the
  // web. A missing page still gets its item (a broken link stays visible) when it lies in the site.
  if (IsNativeAbsolutePath(address) && !entry.outside &&
      (!entry.file.empty() || HasPrefixPath(address, rootText_, true) || HasPrefixPath(address, realRoot_, true))) {
    entry.id = static_cast<int>(visited_.size());
    visited_.push_back(0);
  }
  return pages.emplace(std::pmr::string(PageKey(address), &tables_->arena), std::move(entry)).first->second;
}

void NGSiteScanner::Locate(const std::string& path, PageEntry& out) {
  if (!IsNativeAbsolutePath(path)) return;
  // The folder is resolved through links once for all its files, and listed once: a file costs no
  // look-up of its own unless it is a link.
  if (Folder* folder = RealFolder(GetPathFolderNoSlash(path))) {
    if (InsideRoot(folder->real)) LocateIn(*folder, PathFileNamePart(path), out);
    else out.outside = true;
    return;
  }
  // A folder written in another case: found component by component below the site root (nothing
  // outside it is listed).
  std::string base;
  if (HasPrefixPath(path, rootText_, true)) {
    base = rootText_;
  } else if (HasPrefixPath(path, realRoot_, true)) {
    base = realRoot_;
  } else {
    return;
  }
  Folder* current = RealFolder(realRoot_);
  if (!current) return;
  const std::string_view rest = std::string_view(path).substr(base.size());
  const std::size_t last = rest.find_last_of('/');
  for (std::size_t pos = 0; last != std::string_view::npos && pos < last;) {
    std::size_t end = rest.find('/', pos);
    if (end == std::string_view::npos || end > last) end = last;
    const std::string_view name = rest.substr(pos, end - pos);
    pos = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") return;
    const auto* entry = FindEntry(*current, name);
    if (!entry) return;
    current = RealFolder(current->real + "/" + entry->first);
    if (!current) return;
    if (!InsideRoot(current->real)) {
      out.outside = true;
      return;
    }
  }
  LocateIn(*current, rest.substr(last == std::string_view::npos ? 0 : last + 1), out);
}

void NGSiteScanner::LocateIn(Folder& folder, std::string_view name, PageEntry& out) {
  const auto* entry = FindEntry(folder, name);
  if (!entry) return;
  std::string file = (folder.real == "/" ? std::string() : folder.real) + "/" + entry->first;
  if (entry->second == DT_LNK || entry->second == DT_UNKNOWN) {
    std::error_code ec;
    file = fs::canonical(file, ec).string();
    if (ec) return;
    if (!InsideRoot(file)) {
      out.outside = true;
      return;
    }
    if (!fs::is_regular_file(file, ec)) return;
  } else if (entry->second != DT_REG) {
    return;
  } else if (!InsideRoot(file)) {
    out.outside = true;
    return;
  }
  out.file = file;
  out.folder = &folder;
}

std::string NGSiteScanner::CaseRuled(std::string_view address) const {
  return Params.CaseSensitive ? std::string(address) : LowerAscii(address);
}

int NGSiteScanner::PageId(const std::string& path, PageEntry** page) {
  if (!Params.CaseSensitive) {
    lowered_.assign(path);
    for (char& c : lowered_)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  PageEntry& entry = PageAt(Params.CaseSensitive ? path : lowered_);
  if (page) *page = &entry;
  return entry.id;
}

bool NGSiteScanner::ClaimFolder(PageEntry& page, const std::string& address) {
  Folder* folder = page.folder;
  if (!folder) return true;
  const std::string_view addressFolder = std::string_view(address).substr(0, address.find_last_of('/'));
  if (!folder->owned) {
    folder->owned = true;
    folder->owner = addressFolder;
    return true;
  }
  return folder->owner == addressFolder;
}

}  // namespace ob
