#include "site/NGSiteScanner.h"

#include "controls/FileFunctions.h"
#include "platform/Encoding.h"
#include "platform/PathUtil.h"
#include "platform/Regex.h"
#include "site/PathSpec.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ob {
namespace {

constexpr unsigned kPageRegex = Regex::Caseless | Regex::DotAll | Regex::Bytes;

const Regex& AnchorPattern() {
  static const Regex re(R"((<a.*?href=["']?.*?["']?(?:>|").*?)</a>)", kPageRegex);
  return re;
}
const Regex& HrefPattern() {
  static const Regex re(R"(<a.*?href=["']?(.*?)["']?(?:>|"))", kPageRegex);
  return re;
}
const Regex& CommentPattern() {
  static const Regex re("(<!--.*?-->)", kPageRegex);
  return re;
}
const Regex& ScriptPattern() {
  static const Regex re("(<script.*?script>)", kPageRegex);
  return re;
}
const Regex& TagPattern() {
  static const Regex re("(<.*?>)", kPageRegex);
  return re;
}
const Regex& BlankRunPattern() {
  static const Regex re("( {2,})", kPageRegex);
  return re;
}
const Regex& TitlePattern() {
  static const Regex re("<title>(.*?)</title>", kPageRegex);
  return re;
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

// Every match of the pattern removed. A search that hits the match limits removes nothing more.
std::string RemoveMatches(const Regex& re, std::string_view text) {
  std::optional<std::string> out = re.ReplaceAll(text, [](const RegexMatch&) { return std::string(); });
  return out ? std::move(*out) : std::string(text);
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
  if (real.empty() || !ReadWholeFile(real, text)) {
    ++ParentIndex;
    return 0;
  }
  text = StripScripts(StripComments(text));
  std::string folder;
  SplitPath(page.Path, folder, page.FileName);
  if (CurrentLevel > Params.MaxLevel) return -1;

  NGLink link;
  for (const RegexMatch& match : AnchorPattern().FindAll(text)) {
    if (!PumpMessages()) return -1;
    std::string anchor(match.group(1));
    ReplaceEvery(anchor, "%20", " ");
    ReplaceEvery(anchor, "%5C", "\\");
    link.LinkText = PageText(StripTags(anchor));
    const std::optional<RegexMatch> hrefMatch = HrefPattern().Search(anchor);
    if (!hrefMatch) continue;
    const std::string href(hrefMatch->group(1));
    link.WebPath = PageText(href);

    std::string target;
    if (PathIsUrl(href)) {
      target = FileUrlToPath(href);
    } else if (PathIsRelativeLink(href)) {
      std::string base = folder;
      std::string rest = href;
      ResolveParentRefs(base, rest);
      target = JoinPath(base, rest);
      link.WebPath = PageText(WebPathOf(target));
    } else if (!href.empty() && IsPathSeparator(href[0]) && !IsUncPath(href)) {
      // A rooted link names a page from the top of the site.
      target = JoinPath(rootText_, href);
      link.WebPath = PageText(WebPathOf(target));
    } else {
      target = href;
    }
    if (!PassesTypeFilter(target)) continue;
    if (!Params.CaseSensitive) target = LowerAscii(target);
    const std::string key = VisitKey(target);
    if (key.empty() || !visited.insert(key).second) continue;
    link.Path = target;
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

std::string NGSiteScanner::StripComments(std::string_view text) { return RemoveMatches(CommentPattern(), text); }
std::string NGSiteScanner::StripScripts(std::string_view text) { return RemoveMatches(ScriptPattern(), text); }
std::string NGSiteScanner::StripTags(std::string_view text) { return CollapseBlanks(RemoveMatches(TagPattern(), text)); }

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
  std::vector<std::string> runs;
  for (const RegexMatch& m : BlankRunPattern().FindAll(out)) {
    const std::string run(m.group(1));
    if (std::find(runs.begin(), runs.end(), run) == runs.end()) runs.push_back(run);
  }
  for (const std::string& run : runs) ReplaceEvery(out, run, " ");
  return out;
}

std::string NGSiteScanner::ExtractTitle(std::string_view text) {
  const std::optional<RegexMatch> m = TitlePattern().Search(text);
  return m ? CollapseBlanks(m->group(1)) : std::string();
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
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    const std::size_t before = text.size();
    text.append(buffer, got);
    const std::size_t zero = text.find('\0', before);
    if (zero != std::string::npos) {
      text.resize(zero);
      break;
    }
    const std::size_t from = before >= 7 ? before - 7 : 0;
    std::string tail = LowerAscii(std::string_view(text).substr(from));
    if (tail.find("</title") != std::string::npos && TitlePattern().Search(text)) break;
  }
  std::fclose(file);
  record.Title = PageText(ExtractTitle(text));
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

std::string NGSiteScanner::LocateFile(const std::string& path, bool* outside) {
  if (outside) *outside = false;
  if (!IsNativeAbsolutePath(path)) return {};
  std::error_code ec;
  if (fs::exists(path, ec)) {
    const std::string real = fs::canonical(path, ec).string();
    if (!ec && InsideRoot(real)) return fs::is_regular_file(real, ec) ? real : std::string();
    if (outside) *outside = true;
    return {};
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
      if (outside) *outside = true;
      return {};
    }
  }
  return fs::is_regular_file(current, ec) ? current : std::string();
}

std::string NGSiteScanner::VisitKey(const std::string& target) {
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
