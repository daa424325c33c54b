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
#include <system_error>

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

// True when the bytes hold a zero byte or one beyond ASCII; eight at a time.
bool HasZeroOrHighByte(std::string_view bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    if ((w & kHighs) || ((w - kOnes) & ~w & kHighs)) return true;
  }
  for (; i < bytes.size(); ++i) {
    if (bytes[i] == '\0' || static_cast<unsigned char>(bytes[i]) >= 0x80) return true;
  }
  return false;
}

// Reads the whole file; false when it cannot be opened.
bool ReadFileBytes(const std::string& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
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
NGSiteScanner::~NGSiteScanner() = default;

void NGSiteScanner::SetParameters(const NGParameters& params, const NGTypeFilterMap& filters) {
  Params = params;
  const auto it = filters.find(params.FileType);
  haveFilter_ = it != filters.end();
  filter_ = haveFilter_ ? it->second : NGTypeFilter{};
  rootText_ = StripSeparators(ToForwardSlashes(params.SiteRoot));
  std::error_code ec;
  const fs::path real = rootText_.empty() ? fs::path() : fs::canonical(rootText_, ec);
  realRoot_ = ec || rootText_.empty() ? std::string() : StripSeparators(real.string());
  folderCache_.clear();
  realFolders_.clear();
  folderOwners_.clear();
  tables_ = std::make_unique<RunTables>();
  visited_.clear();
  titleAnchors_ = {};
  currentAnchors_.clear();
  nextAnchors_.clear();
  cacheBytes_ = 0;
}

bool NGSiteScanner::PumpMessages() { return Running.load() != 0; }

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
  folderOwners_.clear();
  if (PassesTypeFilter(start.Path)) {
    const int id = PageId(start.Path);
    if (id != kNoPage) visited_[static_cast<std::size_t>(id)] = 1;
  }
  ClaimFolder(CaseRuled(start.Path));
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
    progress_.pagesQueued = progress_.pagesScanned + static_cast<int>(current.size());
  }
  runNext_ = nullptr;
  currentAnchors_.clear();
  nextAnchors_.clear();
  cacheBytes_ = 0;
}

int NGSiteScanner::ScanPage(NGLink& page, std::vector<NGLink>& next) {
  // A page of a folder first met under another address is not scanned: its links are those of
  // the pages already scanned there.
  if (pending_ && !pending_->descend) {
    ++ParentIndex;
    return 0;
  }
  // The anchors kept when the page's title was read, else the page read now.
  PageAnchors cached;
  bool fromCache = false;
  bool read = false;
  const PageCodec* codec = nullptr;
  if (pending_ && pending_->kept && page.Path != startPath_) {
    cached = std::move(*pending_);
    cacheBytes_ -= cached.size();
    codec = cached.codec;
    read = fromCache = true;
  } else if (!page.Path.empty()) {
    const std::string real = page.Path == startPath_ ? startPath_ : LocateFile(page.Path);
    read = !real.empty() && ReadFileBytes(real, page_);
    if (read) {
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
  const std::string_view text = fromCache ? std::string_view(cached.bytes) : std::string_view(page_);
  const std::vector<NGAnchorSpan>& spans = fromCache ? cached.spans : pageTokens_.anchors();

  std::string decodedHref, decodedPath;
  for (const NGAnchorSpan& span : spans) {
    if (!PumpMessages()) return -1;
    std::string_view anchor = text.substr(span.begin, span.end - span.begin);
    std::string_view href = text.substr(span.hrefBegin, span.hrefEnd - span.hrefBegin);
    // The target as the page means it; most are plain ASCII paths and are not copied.
    if (NeedsDecoding(href)) {
      decodedHref = HrefText(href, codec);
      href = decodedHref;
    }

    bool webPathFromTarget = false;
    std::size_t pathEnd = std::string::npos;  // where the path of target_ ends and its query or fragment starts
    if (PathIsUrl(href)) {
      target_ = FileUrlToPath(href);
    } else {
      // A query or fragment is no part of the file's name; the path's escapes are.
      const std::size_t cut = std::min(href.find_first_of("?#"), href.size());
      std::string_view path = href.substr(0, cut);
      if (path.find('%') != std::string_view::npos) {
        if (!PercentDecode(path, decodedPath)) continue;  // a zero byte names no file
        path = decodedPath;
      }
      if (PathIsRelativeLink(path)) {
        JoinPath(folder, path, target_);
        webPathFromTarget = true;
      } else if (!path.empty() && IsPathSeparator(path[0]) && !IsUncPath(path)) {
        // A rooted link names a page from the top of the site.
        JoinPath(rootText_, path, target_);
        webPathFromTarget = true;
      } else {
        target_.assign(path);
      }
      pathEnd = target_.size();
      target_.append(href.substr(cut));
    }
    const std::size_t split = std::min(pathEnd, target_.size());
    auto known = tables_->targets.find(std::string_view(target_));
    if (known == tables_->targets.end()) {
      const std::string normal = NormalPath(std::string_view(target_).substr(0, split)) + target_.substr(split);
      const int fresh = PassesTypeFilter(normal) ? PageId(normal) : kNoPage;
      known = tables_->targets.emplace(std::pmr::string(target_, &tables_->arena), fresh).first;
    }
    const int id = known->second;
    if (id == kNoPage || visited_[static_cast<std::size_t>(id)]) continue;
    visited_[static_cast<std::size_t>(id)] = 1;
    const std::string normalPath = NormalPath(std::string_view(target_).substr(0, split));
    const std::string_view suffix = std::string_view(target_).substr(split);
    NGLink link;
    // Escaped blanks and backslashes of the anchor read as such in its text too.
    std::string_view shown = anchor;
    std::string escaped;
    if (anchor.find('%') != std::string_view::npos) {
      escaped = ReplaceAll(ReplaceAll(anchor, "%20", " "), "%5C", "\\");
      shown = escaped;
    }
    link.LinkText = ShownText(RemoveSpans(shown, "<", ">", 1), codec);
    link.WebPath = webPathFromTarget ? PathAsLink(WebPathOf(normalPath)) + std::string(suffix) : std::string(href);
    link.Path = CaseRuled(normalPath + std::string(suffix));
    const bool descend = ClaimFolder(link.Path);
    ReadTitle(link);
    if (!descend && titleAnchors_.kept) {
      cacheBytes_ -= titleAnchors_.size();
      titleAnchors_ = {};
    }
    titleAnchors_.descend = descend;
    InsertLink(link);
    LinkAdded(link);
    next.push_back(std::move(link));
    if (&next == runNext_) {
      nextAnchors_.push_back(std::move(titleAnchors_));
    } else if (titleAnchors_.kept) {
      cacheBytes_ -= titleAnchors_.size();  // no scan of this queue will take them
    }
    titleAnchors_ = {};
    ++progress_.linksFound;
    ++progress_.pagesQueued;
  }
  ++ParentIndex;
  return 1;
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
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n' && c != '\t') out.push_back(c);
  }
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return out.empty() ? out : std::string();
  out = out.substr(first, out.find_last_not_of(' ') - first + 1);
  // Runs are replaced one length after the other, in the order they are first met.
  std::vector<std::size_t> runs;  // lengths of the runs of two or more blanks, first met first
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] != ' ') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < out.size() && out[end] == ' ') ++end;
    if (end - i >= 2 && std::find(runs.begin(), runs.end(), end - i) == runs.end()) runs.push_back(end - i);
    i = end;
  }
  for (std::size_t run : runs) out = ReplaceAll(out, std::string(run, ' '), " ");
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
  record.Title.clear();
  if (titleAnchors_.kept) cacheBytes_ -= titleAnchors_.size();
  titleAnchors_ = {};
  if (record.Path.empty()) return;
  const std::string real = LocateFile(record.Path);
  if (real.empty()) return;
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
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
  PageAnchors kept;
  std::size_t bytes = 0;
  for (const NGAnchorSpan& span : spans) bytes += span.end - span.begin;
  kept.bytes.reserve(bytes);
  kept.spans.reserve(spans.size());
  for (const NGAnchorSpan& span : spans) {
    const std::size_t at = kept.bytes.size() - span.begin;  // moves the span's offsets into `bytes`
    kept.bytes.append(text, span.begin, span.end - span.begin);
    kept.spans.push_back({span.begin + at, span.end + at, span.hrefBegin + at, span.hrefEnd + at});
  }
  if (cacheBytes_ + kept.size() > kPageCacheBytes) return;
  cacheBytes_ += kept.size();
  kept.kept = true;
  kept.codec = codec;
  titleAnchors_ = std::move(kept);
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

const std::vector<std::string>& NGSiteScanner::FolderEntries(const std::string& folder) {
  auto it = folderCache_.find(folder);
  if (it != folderCache_.end()) return it->second;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator d(folder, ec), end; !ec && d != end; d.increment(ec)) {
    names.push_back(d->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return folderCache_.emplace(folder, std::move(names)).first->second;
}

std::string NGSiteScanner::RealFolder(const std::string& folder) {
  auto it = realFolders_.find(folder);
  if (it != realFolders_.end()) return it->second;
  std::error_code ec;
  std::string real = fs::canonical(folder.empty() ? std::string("/") : folder, ec).string();
  if (ec) real.clear();
  return realFolders_.emplace(folder, real).first->second;
}

std::string NGSiteScanner::LocateFile(const std::string& path, bool* outside) {
  const LocatedEntry& entry = LocateEntry(path);
  if (outside) *outside = entry.outside;
  return std::string(entry.file);
}

const NGSiteScanner::LocatedEntry& NGSiteScanner::LocateEntry(const std::string& path) {
  auto& located = tables_->located;
  auto cached = located.find(std::string_view(path));
  if (cached == located.end()) {
    const Located found = Locate(path);
    std::pmr::memory_resource* arena = &tables_->arena;
    cached = located
                 .emplace(std::pmr::string(path, arena),
                          LocatedEntry{std::pmr::string(found.file, arena), std::pmr::string(found.folder, arena),
                                       found.outside})
                 .first;
  }
  return cached->second;
}

NGSiteScanner::Located NGSiteScanner::Locate(const std::string& path) {
  Located out;
  if (!IsNativeAbsolutePath(path)) return out;
  std::error_code ec;
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0) {
    // The folder is resolved through links once for all its files; a file that is no link costs
    // one look-up, a linked file is followed to its target.
    const std::string folder = RealFolder(GetPathFolderNoSlash(path));
    if (folder.empty()) return out;
    const bool symlink = S_ISLNK(link.st_mode);
    std::string real;
    if (symlink) {
      real = fs::canonical(path, ec).string();
      if (ec) return out;
    } else {
      real = (folder == "/" ? std::string() : folder) + "/" + std::string(PathFileNamePart(path));
    }
    if (!InsideRoot(real)) {
      out.outside = true;
      return out;
    }
    if (symlink ? !fs::is_regular_file(real, ec) : !S_ISREG(link.st_mode)) return out;
    out.file = std::move(real);
    out.folder = folder;
    return out;
  }
  // Look the rest up case-insensitively, but only below the site root: nothing outside is listed.
  std::string base;
  if (HasPrefixPath(path, rootText_, true)) {
    base = rootText_;
  } else if (HasPrefixPath(path, realRoot_, true)) {
    base = realRoot_;
  } else {
    return out;
  }
  std::string current = realRoot_;
  std::string folder;
  const fs::path rest = fs::path(path.substr(base.size())).lexically_normal();
  for (const fs::path& part : rest) {
    const std::string name = part.string();
    if (name.empty() || name == "/" || name == ".") continue;
    if (name == "..") return out;
    std::string candidate = current + "/" + name;
    if (!fs::exists(candidate, ec)) {
      const std::vector<std::string>& entries = FolderEntries(current);
      const auto hit = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& e) { return EqualNoCaseAscii(e, name); });
      if (hit == entries.end()) return out;
      candidate = current + "/" + *hit;
    }
    folder = current;
    current = fs::canonical(candidate, ec).string();
    if (ec) return out;
    if (!InsideRoot(current)) {
      out.outside = true;
      return out;
    }
  }
  if (!fs::is_regular_file(current, ec)) return out;
  out.file = std::move(current);
  out.folder = std::move(folder);
  return out;
}

std::string NGSiteScanner::CaseRuled(std::string_view address) const {
  return Params.CaseSensitive ? std::string(address) : LowerAscii(address);
}

int NGSiteScanner::PageId(const std::string& path) {
  std::string key = MakeVisitKey(path);
  if (key.empty()) return kNoPage;
  auto& pageIds = tables_->pageIds;
  auto known = pageIds.find(std::string_view(key));
  if (known != pageIds.end()) return known->second;
  visited_.push_back(0);
  return pageIds.emplace(std::pmr::string(key, &tables_->arena), static_cast<int>(visited_.size()) - 1).first->second;
}

std::string NGSiteScanner::MakeVisitKey(const std::string& address) {
  // A page is known by its address, written the short way and with the case rule the user chose:
  // a symbolic link to a page is a page of its own, as it is on the web.
  if (!IsNativeAbsolutePath(address)) return {};
  std::string key = CaseRuled(address);
  const LocatedEntry& found = LocateEntry(key);
  if (found.outside) return {};
  // A missing page still gets its item (a broken link stays visible) when it lies in the site.
  if (found.file.empty() && !HasPrefixPath(key, rootText_, true) && !HasPrefixPath(key, realRoot_, true)) return {};
  return key;
}

bool NGSiteScanner::ClaimFolder(const std::string& address) {
  const LocatedEntry& found = LocateEntry(address);
  if (found.folder.empty()) return true;
  std::string folder = GetPathFolderNoSlash(address);
  const auto [owner, fresh] = folderOwners_.try_emplace(std::string(found.folder), folder);
  return fresh || owner->second == folder;
}

}  // namespace ob
