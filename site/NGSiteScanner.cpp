#include "site/NGSiteScanner.h"

#include "controls/FileFunctions.h"
#include "platform/Encoding.h"
#include "model/ValueText.h"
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

std::string RemoveSpans(std::string_view text, std::string_view open, std::string_view close, std::size_t closeFrom) {
  std::string out(text);
  RemoveSpansInPlace(out, open, close, closeFrom);
  return out;
}

// The link target of an anchor, as "<a.*?href=["']?(.*?)["']?(?:>|")" takes it.
bool AnchorHref(std::string_view anchor, std::string_view& href) {
  const std::size_t start = FindNoCase(anchor, "<a", 0);
  if (start == std::string_view::npos) return false;
  const std::size_t at = FindNoCase(anchor, "href=", start + 2);
  if (at == std::string_view::npos) return false;
  std::size_t q = at + 5;
  const bool quoted = q < anchor.size() && (anchor[q] == '"' || anchor[q] == '\'');
  if (quoted) ++q;
  std::size_t end = HrefEnd(anchor, q);
  if (end == std::string_view::npos && quoted && anchor[q - 1] == '"') {
    href = anchor.substr(q - 1, 0);
    return true;
  }
  if (end == std::string_view::npos) return false;
  href = anchor.substr(q, end - q);
  return true;
}

std::string StripSeparators(std::string text) {
  while (text.size() > 1 && IsPathSeparator(text.back())) text.pop_back();
  return text;
}

// Page text comes in whatever encoding the page has; texts of the program are UTF-8.
std::string PageText(std::string_view bytes) { return LegacyToUtf8(bytes); }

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
  start.Path = startFile;
  // The page the user picked is read wherever it lies; the pages it leads to must be in the site.
  std::error_code ec;
  startPath_ = fs::is_regular_file(startFile, ec) ? startFile : std::string();
  BeginLevel(start);
  InsertLink(start);
  std::fill(visited_.begin(), visited_.end(), 0);
  if (PassesTypeFilter(start.Path)) {
    const int id = PageId(start.Path);
    if (id != kNoPage) visited_[static_cast<std::size_t>(id)] = 1;
  }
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
  // The anchors kept when the page's title was read, else the page read now.
  PageAnchors cached;
  bool fromCache = false;
  bool read = false;
  if (pending_ && pending_->kept && page.Path != startPath_) {
    cached = std::move(*pending_);
    cacheBytes_ -= cached.size();
    read = fromCache = true;
  } else if (!page.Path.empty()) {
    const std::string real = page.Path == startPath_ ? startPath_ : LocateFile(page.Path);
    read = !real.empty() && ReadWholeFile(real, page_);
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

  for (const NGAnchorSpan& span : spans) {
    if (!PumpMessages()) return -1;
    std::string_view anchor = text.substr(span.begin, span.end - span.begin);
    std::string_view href = text.substr(span.hrefBegin, span.hrefEnd - span.hrefBegin);
    // Escaped blanks and backslashes are read as such; most anchors hold neither and are not copied.
    std::string escaped;
    if (anchor.find('%') != std::string_view::npos) {
      escaped = ReplaceAll(ReplaceAll(anchor, "%20", " "), "%5C", "\\");
      anchor = escaped;
      if (!AnchorHref(anchor, href)) continue;
    }

    bool webPathFromTarget = false;
    if (PathIsUrl(href)) {
      target_ = FileUrlToPath(href);
    } else if (PathIsRelativeLink(href)) {
      std::string_view base = folder;
      std::string_view rest = href;
      while (rest.substr(0, 3) == "../") {  // as ResolveParentRefs, without copies
        const std::size_t cut = base.find_last_of("\\/");
        base = cut == std::string_view::npos ? std::string_view() : base.substr(0, cut);
        rest.remove_prefix(3);
      }
      JoinPath(base, rest, target_);
      webPathFromTarget = true;
    } else if (!href.empty() && IsPathSeparator(href[0]) && !IsUncPath(href)) {
      // A rooted link names a page from the top of the site.
      JoinPath(rootText_, href, target_);
      webPathFromTarget = true;
    } else {
      target_.assign(href);
    }
    auto known = tables_->targets.find(std::string_view(target_));
    if (known == tables_->targets.end()) {
      int fresh = kNoPage;
      if (PassesTypeFilter(target_)) fresh = PageId(Params.CaseSensitive ? target_ : LowerAscii(target_));
      known = tables_->targets.emplace(std::pmr::string(target_, &tables_->arena), fresh).first;
    }
    const int id = known->second;
    if (id == kNoPage || visited_[static_cast<std::size_t>(id)]) continue;
    visited_[static_cast<std::size_t>(id)] = 1;
    NGLink link;
    link.LinkText = PageText(StripTags(anchor));
    link.WebPath = PageText(webPathFromTarget ? std::string_view(WebPathOf(target_)) : href);
    link.Path = Params.CaseSensitive ? target_ : LowerAscii(target_);
    ReadTitle(link);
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

std::string NGSiteScanner::ExtractTitle(std::string_view text) {
  const std::size_t open = FindNoCase(text, "<title>", 0);
  if (open == std::string_view::npos) return {};
  const std::size_t close = FindNoCase(text, "</title>", open + 7);
  if (close == std::string_view::npos) return {};
  return CollapseBlanks(text.substr(open + 7, close - open - 7));
}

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
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      whole = got == 0;
      break;
    }
    const std::size_t before = text.size();
    text.append(buffer, static_cast<std::size_t>(got));
    const std::size_t zero = text.find('\0', before);
    if (zero != std::string::npos) {
      text.resize(zero);  // the page ends here for the scan as well
      whole = true;
      break;
    }
    // A page too large to keep is read only up to its title; most pages fit the first read.
    if (before == 0 && static_cast<std::size_t>(got) == sizeof buffer) {
      struct stat info;
      keepable = ::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) <= kCachedPageMax;
    }
    if (!keepable || text.size() > kCachedPageMax) {
      const std::size_t open = FindNoCase(text, "<title>", 0);
      if (open != std::string::npos && FindNoCase(text, "</title>", open + 7) != std::string::npos) break;
    }
  }
  ::close(fd);
  record.Title = PageText(ExtractTitle(text));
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
  titleAnchors_ = std::move(kept);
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
  auto& located = tables_->located;
  auto cached = located.find(std::string_view(path));
  if (cached == located.end()) {
    bool out = false;
    std::string real = Locate(path, out);
    std::pmr::memory_resource* arena = &tables_->arena;
    cached = located.emplace(std::pmr::string(path, arena), std::make_pair(std::pmr::string(real, arena), out)).first;
  }
  if (outside) *outside = cached->second.second;
  return std::string(cached->second.first);
}

std::string NGSiteScanner::Locate(const std::string& path, bool& outside) {
  if (!IsNativeAbsolutePath(path)) return {};
  std::error_code ec;
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0) {
    // Only the folder is resolved through links once; the file itself costs one look-up.
    const bool symlink = S_ISLNK(link.st_mode);
    std::string real;
    if (symlink) {
      real = fs::canonical(path, ec).string();
      if (ec) return {};
    } else {
      const std::string folder = RealFolder(GetPathFolderNoSlash(path));
      if (folder.empty()) return {};
      real = (folder == "/" ? std::string() : folder) + "/" + std::string(PathFileNamePart(path));
    }
    if (!InsideRoot(real)) {
      outside = true;
      return {};
    }
    const bool regular = symlink ? fs::is_regular_file(real, ec) : S_ISREG(link.st_mode);
    return regular ? real : std::string();
  }
  // Look the rest up case-insensitively, but only below the site root: nothing outside is listed.
  std::string base;
  if (HasPrefixPath(path, rootText_, true)) {
    base = rootText_;
  } else if (HasPrefixPath(path, realRoot_, true)) {
    base = realRoot_;
  } else {
    return {};
  }
  std::string current = realRoot_;
  const fs::path rest = fs::path(path.substr(base.size())).lexically_normal();
  for (const fs::path& part : rest) {
    const std::string name = part.string();
    if (name.empty() || name == "/" || name == ".") continue;
    if (name == "..") return {};
    std::string candidate = current + "/" + name;
    if (!fs::exists(candidate, ec)) {
      const std::vector<std::string>& entries = FolderEntries(current);
      const auto hit = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& e) { return EqualNoCaseAscii(e, name); });
      if (hit == entries.end()) return {};
      candidate = current + "/" + *hit;
    }
    current = fs::canonical(candidate, ec).string();
    if (ec) return {};
    if (!InsideRoot(current)) {
      outside = true;
      return {};
    }
  }
  return fs::is_regular_file(current, ec) ? current : std::string();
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

std::string NGSiteScanner::MakeVisitKey(const std::string& target) {
  // One file reached through different folder spellings (symbolic links, case, "x/../") is one
  // page; the file name itself keeps the case rule the user chose.
  std::string name(PathFileNamePart(target));
  if (!Params.CaseSensitive) name = LowerAscii(name);
  bool outside = false;
  const std::string real = LocateFile(target, &outside);
  if (outside) return {};
  if (!real.empty()) return GetPathFolderNoSlash(real) + "/" + name;
  // A missing page still gets its item (a broken link stays visible) when it lies in the site.
  if (!IsNativeAbsolutePath(target)) return {};
  const std::string normal = fs::path(target).lexically_normal().string();
  if (!HasPrefixPath(normal, rootText_, true) && !HasPrefixPath(normal, realRoot_, true)) return {};
  return Params.CaseSensitive ? normal : LowerAscii(normal);
}

}  // namespace ob
