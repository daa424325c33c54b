#include "site/NGSiteScanner.h"

#include "controls/FileFunctions.h"
#include "platform/Encoding.h"
#include "platform/PathUtil.h"
#include "site/PathSpec.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ob {
namespace {


// Position of `needle` (lower-case ASCII) in text from `from` on, ignoring ASCII case.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
  const char first = needle[0];
  const bool letter = first >= 'a' && first <= 'z';
  const std::size_t last = text.size() - needle.size();
  for (std::size_t i = from; i <= last; ++i) {
    if (letter) {
      // Setting bit 5 folds an upper-case letter onto its lower-case form.
      while (i <= last && (text[i] | 0x20) != first) ++i;
      if (i > last) return std::string_view::npos;
    } else {
      i = text.find(first, i);
      if (i == std::string_view::npos || i > last) return std::string_view::npos;
    }
    std::size_t k = 1;
    for (; k < needle.size(); ++k) {
      char c = text[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != needle[k]) break;
    }
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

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

// Where the link target of an anchor ends: from `from` (past "href=" and an optional opening
// quote), the first '>' or '"', or a quote right before one of them.
std::size_t HrefEnd(std::string_view text, std::size_t from) {
  for (std::size_t j = from; j < text.size(); ++j) {
    const char c = text[j];
    if (c == '>' || c == '"') return j;
    if (c == '\'' && j + 1 < text.size() && (text[j + 1] == '>' || text[j + 1] == '"')) return j;
  }
  return std::string_view::npos;
}

// The next anchor of a page, as the lazy pattern "(<a.*?href=["']?.*?["']?(?:>|").*?)</a>" (ignoring
// case, across lines) takes it: from "<a" to the first "</a>" after the end of its link target.
// `next` moves past the anchor.
bool NextAnchor(std::string_view text, std::size_t& next, std::string_view& anchor) {
  const std::size_t start = FindNoCase(text, "<a", next);
  if (start == std::string_view::npos) return false;
  const std::size_t href = FindNoCase(text, "href=", start + 2);
  if (href == std::string_view::npos) return false;
  std::size_t q = href + 5;
  const bool quoted = q < text.size() && (text[q] == '"' || text[q] == '\'');
  if (quoted) ++q;
  std::size_t end = HrefEnd(text, q);
  if (end == std::string_view::npos && quoted && text[q - 1] == '"') end = q - 1;  // the quote itself ends it
  if (end == std::string_view::npos) return false;
  const std::size_t close = FindNoCase(text, "</a>", end + 1);
  if (close == std::string_view::npos) return false;
  anchor = text.substr(start, close - start);
  next = close + 4;
  return true;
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

void ReplaceEvery(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    pos = hit + from.size();
  }
  if (pos == 0) return;
  out.append(text, pos, std::string::npos);
  text.swap(out);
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
  located_.clear();
  visitKeys_.clear();
  pageCache_.clear();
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
  std::unordered_set<std::string> visited;
  if (PassesTypeFilter(start.Path)) visited.insert(VisitKey(start.Path));
  AdoptStartPage(start);

  std::vector<NGLink> current{start};
  std::vector<NGLink> next;
  progress_ = {};
  progress_.pagesQueued = 1;
  while (!current.empty()) {
    BeginLevel(current.front());
    progress_.level = CurrentLevel;
    for (NGLink& record : current) {
      const bool goOn = PumpMessages();
      if (!goOn) break;
      progress_.page = record.Path;
      ProgressChanged(progress_);
      ScanPage(record, next, visited);
      ++progress_.pagesScanned;
      PageScanned(record);
      if (!running()) break;
    }
    if (!running()) break;
    current.swap(next);
    next.clear();
    progress_.pagesQueued = progress_.pagesScanned + static_cast<int>(current.size());
  }
}

int NGSiteScanner::ScanPage(NGLink& page, std::vector<NGLink>& next, std::unordered_set<std::string>& visited) {
  std::string text;
  std::string real;
  if (!page.Path.empty()) real = page.Path == startPath_ ? startPath_ : LocateFile(page.Path);
  bool read = false;
  if (!real.empty()) {
    const auto cached = pageCache_.find(real);
    if (cached != pageCache_.end()) {
      text = std::move(cached->second);
      cacheBytes_ -= text.size();
      pageCache_.erase(cached);
      read = !text.empty();
    } else {
      read = ReadWholeFile(real, text);
    }
  }
  if (!read) {
    ++ParentIndex;
    return 0;
  }
  RemoveSpansInPlace(text, "<!--", "-->", 4);
  RemoveSpansInPlace(text, "<script", "script>", 7);
  std::string folder;
  SplitPath(page.Path, folder, page.FileName);
  if (CurrentLevel > Params.MaxLevel) return -1;

  NGLink link;
  std::size_t from = 0;
  std::string_view anchorView;
  while (NextAnchor(text, from, anchorView)) {
    if (!PumpMessages()) return -1;
    // Escaped blanks and backslashes are read as such; most anchors hold neither and are not copied.
    std::string escaped;
    std::string_view anchor = anchorView;
    if (anchor.find('%') != std::string_view::npos) {
      escaped.assign(anchorView);
      ReplaceEvery(escaped, "%20", " ");
      ReplaceEvery(escaped, "%5C", "\\");
      anchor = escaped;
    }
    std::string_view hrefView;
    if (!AnchorHref(anchor, hrefView)) continue;
    const std::string href(hrefView);

    // Most anchors of a site lead to pages already seen: their texts are only made for new links.
    std::string target;
    bool webPathFromTarget = false;
    if (PathIsUrl(href)) {
      target = FileUrlToPath(href);
    } else if (PathIsRelativeLink(href)) {
      std::string base = folder;
      std::string rest = href;
      ResolveParentRefs(base, rest);
      target = JoinPath(base, rest);
      webPathFromTarget = true;
    } else if (!href.empty() && IsPathSeparator(href[0]) && !IsUncPath(href)) {
      // A rooted link names a page from the top of the site.
      target = JoinPath(rootText_, href);
      webPathFromTarget = true;
    } else {
      target = href;
    }
    if (!PassesTypeFilter(target)) continue;
    std::string path = Params.CaseSensitive ? target : LowerAscii(target);
    const std::string key = VisitKey(path);
    if (key.empty() || !visited.insert(key).second) continue;
    link.LinkText = PageText(StripTags(anchor));
    link.WebPath = PageText(webPathFromTarget ? WebPathOf(target) : href);
    link.Path = std::move(path);
    ReadTitle(link);
    InsertLink(link);
    LinkAdded(link);
    next.push_back(link);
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
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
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
  for (std::size_t run : runs) ReplaceEvery(out, std::string(run, ' '), " ");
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
  std::string out(folder);
  const bool folderEnds = !folder.empty() && IsPathSeparator(folder.back());
  const bool hrefStarts = !href.empty() && IsPathSeparator(href.front());
  if (!folderEnds && !hrefStarts) out.push_back('/');
  out.append(href);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

void NGSiteScanner::ReadTitle(NGLink& record) {
  record.Title.clear();
  if (record.Path.empty()) return;
  const std::string real = LocateFile(record.Path);
  if (real.empty()) return;
  // Only the head of the page is needed: read until the first title element is complete.
  std::FILE* file = std::fopen(real.c_str(), "rb");
  if (!file) return;
  std::string text;
  char buffer[8192];
  std::size_t got;
  bool whole = false;
  while (true) {
    got = std::fread(buffer, 1, sizeof buffer, file);
    if (got == 0) {
      whole = std::feof(file) != 0;
      break;
    }
    const std::size_t before = text.size();
    text.append(buffer, got);
    const std::size_t zero = text.find('\0', before);
    if (zero != std::string::npos) {
      text.resize(zero);  // the page ends here for the scan as well
      whole = true;
      break;
    }
    const std::size_t open = FindNoCase(text, "<title>", 0);
    if (open != std::string::npos && FindNoCase(text, "</title>", open + 7) != std::string::npos) break;
  }
  if (!whole) whole = std::fgetc(file) == EOF && std::feof(file);
  std::fclose(file);
  record.Title = PageText(ExtractTitle(text));
  // The page is read again when its turn comes; a small one is kept until then.
  if (whole && text.size() <= kCachedPageMax && cacheBytes_ + text.size() <= kPageCacheBytes &&
      pageCache_.find(real) == pageCache_.end()) {
    cacheBytes_ += text.size();
    pageCache_.emplace(real, std::move(text));
  }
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
  auto cached = located_.find(path);
  if (cached == located_.end()) {
    bool out = false;
    std::string real = Locate(path, out);
    cached = located_.emplace(path, std::make_pair(std::move(real), out)).first;
  }
  if (outside) *outside = cached->second.second;
  return cached->second.first;
}

std::string NGSiteScanner::Locate(const std::string& path, bool& outside) {
  if (!IsNativeAbsolutePath(path)) return {};
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(path, ec);
  if (fs::exists(link)) {
    // Only the folder is resolved through links once; the file itself costs one look-up.
    std::string real;
    if (fs::is_symlink(link)) {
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
    const bool regular = fs::is_symlink(link) ? fs::is_regular_file(real, ec) : fs::is_regular_file(link);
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

std::string NGSiteScanner::VisitKey(const std::string& target) {
  // Most links of a site lead to pages met before: their key is worked out once.
  const auto known = visitKeys_.find(target);
  if (known != visitKeys_.end()) return known->second;
  std::string key = MakeVisitKey(target);
  visitKeys_.emplace(target, key);
  return key;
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
