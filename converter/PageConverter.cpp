#include "converter/PageConverter.h"

#include "converter/CallRewrites.h"
#include "converter/OldCallParser.h"
#include "converter/PageFile.h"
#include "platform/PathUtil.h"
#include "platform/Regex.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace ob {
namespace {

constexpr std::string_view kOldRuntime = "qvm31.js";
constexpr std::string_view kRuntime = "qvmenu.js";
constexpr std::string_view kBeforeV4 = "beginQVM";
constexpr std::string_view kMenuBegin = "qvm_bm";
constexpr std::string_view kLanguage = "language";
constexpr std::string_view kLanguageValue = "\"JavaScript1.2\"";
constexpr std::string_view kAddinResource = "_pgtres\\";
constexpr std::string_view kAddinResourceNew = "_pgtres-";
constexpr std::string_view kAddinId = "Velmora Widgets:";
constexpr std::string_view kAddinIdNew = "velmora_widgets:";
constexpr std::string_view kCrossFrameHead = "with(qv_ms[qv_cm-1])";

bool EqualsNoCase(std::string_view text, std::size_t at, std::string_view lower) {
  if (at + lower.size() > text.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

std::size_t FindNoCase(std::string_view text, std::size_t from, std::string_view lower) {
  const char first = lower[0];
  const char upper = static_cast<char>(first - 'a' + 'A');
  for (std::size_t i = from; i + lower.size() <= text.size(); ++i) {
    if ((text[i] == first || text[i] == upper) && EqualsNoCase(text, i, lower)) return i;
  }
  return std::string_view::npos;
}

struct Span {
  std::size_t start, length;
};

// Every script element: "<script", at most 4096 bytes, the first "</script>" after them, and one
// CR LF right behind it when there is one (letter case ignored). This is what the pattern
// (<script.{0,4096}?</script>(?:\r\n)?) finds, scanned directly: pages are large and have few
// script elements.
std::vector<Span> ScriptElements(std::string_view page) {
  constexpr std::string_view kOpen = "<script", kClose = "</script>";
  constexpr std::size_t kMaxInside = 4096;
  std::vector<Span> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = FindNoCase(page, from, kOpen);
    if (open == std::string_view::npos) return out;
    const std::size_t inside = open + kOpen.size();
    const std::size_t close = FindNoCase(page, inside, kClose);
    if (close == std::string_view::npos) return out;
    if (close - inside > kMaxInside) {
      from = open + 1;
      continue;
    }
    std::size_t end = close + kClose.size();
    if (page.substr(end, 2) == "\r\n") end += 2;
    out.push_back({open, end - open});
    from = end;
  }
}

const Regex& IncludePattern() {
  static const Regex re("\\s+src[ \\t]*=[ \\t]*.*?\\w\\.js.*?>\\s*</script>",
                        Regex::Caseless | Regex::DotAll | Regex::Bytes);
  return re;
}

// Removes the old language attribute (language="JavaScript1.2") of the element at `c` of that
// length; returns the number of bytes removed.
std::size_t RemoveLanguageAttribute(std::string& page, std::size_t c, std::size_t length) {
  const std::string_view m = std::string_view(page).substr(c, length);
  const std::size_t d = m.find(kLanguage);
  const std::size_t j = m.find(kLanguageValue);
  if (d == std::string_view::npos || j == std::string_view::npos) return 0;
  const std::size_t stop = j + kLanguageValue.size();
  if (!(d > 0 && d < stop)) return 0;
  page.erase(c + d, stop - d);
  return stop - d;
}

// The folder part of the include's src value in front of the runtime name at `h`: the text after
// src= and its opening quote (the attribute's name in any case, blanks around '=' and either quote
// accepted).
std::string IncludeFolder(std::string_view m, std::size_t h) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t s = FindNoCase(m, at, "src");
    if (s == std::string_view::npos || s >= h) return {};
    std::size_t p = s + 3;
    while (p < h && (m[p] == ' ' || m[p] == '\t')) ++p;
    if (p < h && m[p] == '=') {
      ++p;
      while (p < h && (m[p] == ' ' || m[p] == '\t')) ++p;
      if (p < h && (m[p] == '"' || m[p] == '\'')) ++p;
      return std::string(m.substr(p, h - p));
    }
    at = s + 3;
  }
}

std::string AsFolderText(const std::filesystem::path& folder) {
  std::string out = folder.lexically_normal().string();
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

// The folder below the site root that a site-absolute include ("/js/") names: the site root is the
// nearest folder above the page that holds the runtime the page loaded at that place. Empty when
// no such folder is found.
std::string BelowSiteRoot(const std::filesystem::path& pageFolder, const std::string& rel) {
  const std::filesystem::path below = std::filesystem::path(rel.substr(1)).relative_path();
  std::error_code ec;
  for (std::filesystem::path root = pageFolder;; root = root.parent_path()) {
    for (std::string_view name : {kOldRuntime, kRuntime})
      if (std::filesystem::is_regular_file(root / below / name, ec)) return AsFolderText(root / below);
    if (root == root.parent_path()) return {};
  }
}

// The page's folder joined with the include's folder, resolved, with a trailing '/'. A folder that
// names another site (an address) gives none; one below the site root ("/js/") is found by the
// runtime the page loaded there.
std::string SupportFolder(const std::string& pagePath, const std::string& relative) {
  const std::string rel = ToForwardSlashes(relative);
  if (rel.find(':') != std::string::npos || rel.rfind("//", 0) == 0) return {};
  const std::filesystem::path page = std::filesystem::absolute(std::filesystem::path(pagePath)).parent_path();
  if (!rel.empty() && rel[0] == '/') return BelowSiteRoot(page, rel);
  return AsFolderText(rel.empty() ? page : page / rel);
}

void DecodeItemCall(std::string& page, const OldCall& call, std::size_t& cursor) {
  if (call.args.size() < 2 || call.args[0].empty() || call.args[0][0] != '0') return;
  // The text argument follows the first one and its comma directly (arguments are contiguous).
  const std::size_t at = call.lb + 1 + call.args[0].size() + 1;
  int count = 0;
  const std::string decoded = DecodeItemText(call.args[1], &count);
  if (count == 0) return;
  page.replace(at, call.args[1].size(), decoded);
  cursor = cursor + decoded.size() - call.args[1].size();
}

// Whether the scan passed over a call of the menu runtime whose list it could not read: such a
// call is left as it was, so the page's menu is not converted whatever the other calls gave.
bool SkippedMenuCall(const std::vector<std::string>& broken) {
  for (const std::string& name : broken)
    if (name.rfind("qvm_", 0) == 0) return true;
  return false;
}

void ReplaceList(std::string& page, const OldCall& call, const std::string& list, std::size_t& cursor) {
  const std::size_t old = call.rb - call.lb + 1;
  page.replace(call.lb, old, list);
  cursor = cursor + list.size() - old;
}

// The call walk of a 4.x/5.x page.
class OldMenuWalk {
 public:
  OldMenuWalk(std::string& page, const std::string& runtimeFolder)
      : page_(page),
        folder_(runtimeFolder),
        leads_(LeadBytes::ForPage(page)),
        crossFrame_(page.find(kCrossFrameHead) != std::string::npos) {}

  int Run() {
    int result = kPageBelowV4;
    std::size_t cursor = 0;
    while (cursor < page_.size()) {
      OldCall call;
      bool menuOver = false;
      while (!menuOver && ParseNextCall(page_, cursor, call, leads_, &broken_)) {
        if (call.name == kMenuBegin) {
          menuOver = MenuBegin(call, cursor, result);
        } else if (call.name == "qvm_ai" || call.name == "qvm_aix") {
          DecodeItemCall(page_, call, cursor);
        } else if (call.name == "qvm_sc") {
          const std::size_t stop = std::min(cursor + 1, page_.size());
          scrolls_.push_back(ConvertScrollCall(std::string_view(page_).substr(call.start, stop - call.start)));
          page_.erase(call.start, stop - call.start);
          cursor = call.start;
        } else if (call.name == "qvm_em") {
          MenuEnd(call.start, cursor, result);
          menuOver = true;
        }
      }
      // Scroll calls already taken out of a menu that never reached its end would be lost.
      if (!scrolls_.empty()) Fail(result);
      const std::size_t next = page_.find(kMenuBegin, std::min(cursor, page_.size()));
      if (next == std::string::npos) break;
      cursor = next;
    }
    return failed_ || SkippedMenuCall(broken_) ? kPageBroken : result;
  }

 private:
  void Fail(int& result) {
    result = kPageBroken;
    failed_ = true;
    scrolls_.clear();
  }

  // True when the menu ends here.
  bool MenuBegin(const OldCall& call, std::size_t& cursor, int& result) {
    if (call.args.empty()) return true;
    if (call.args.size() == 1) {
      Fail(result);  // the version argument is missing: nothing tells how to read the list
      return true;
    }
    const long version = LeadingNumber(call.args[1]);
    if (version < 600) {
      std::string list;
      if (!UpgradeMenuBeginArgs(call.args, version, folder_, list)) {
        Fail(result);
        return true;
      }
      ReplaceList(page_, call, list, cursor);
      return false;
    }
    if (version == 600) result = kPageIsVersion6;
    return true;
  }

  void MenuEnd(std::size_t s, std::size_t& cursor, int& result) {
    std::size_t afterCall = cursor - s;  // the end call's length, kept across the edits below
    if (!scrolls_.empty()) {
      std::string block;
      for (std::size_t i = 0; i < scrolls_.size(); ++i) {
        if (i) block += "\r\n";
        block += scrolls_[i];
      }
      block += "\r\n";
      page_.insert(s, block);
      s += block.size();
      scrolls_.clear();
    }
    if (crossFrame_) {
      std::string cf;
      const std::size_t p = page_.find(kCrossFrameHead);
      if (p == std::string::npos || !ConvertCrossFrameBlock(page_, p, cf)) {
        Fail(result);
        cursor = s + afterCall;
        return;
      }
      cf += '\n';
      page_.insert(s, cf);
      s += cf.size();
      const std::size_t head = page_.find(kCrossFrameHead);
      const std::size_t close = page_.find('}', head);
      const std::size_t removed = close - head + 1;
      page_.erase(head, removed);
      if (head < s) s -= removed;
    }
    result = kPageConverted;
    cursor = s + afterCall;
  }

  std::string& page_;
  const std::string& folder_;
  const LeadBytes leads_;
  const bool crossFrame_;
  std::vector<std::string> scrolls_;
  std::vector<std::string> broken_;
  bool failed_ = false;
};

int UpgradeV6Walk(std::string& page) {
  const LeadBytes leads = LeadBytes::ForPage(page);
  int result = kPageNoNeed;
  bool failed = false;
  std::vector<std::string> broken;
  std::size_t cursor = 0;
  while (cursor < page.size()) {
    OldCall call;
    bool menuOver = false;
    while (!menuOver && ParseNextCall(page, cursor, call, leads, &broken)) {
      if (call.name == kMenuBegin) {
        if (call.args.empty()) {
          menuOver = true;
        } else if (call.args.size() == 1) {
          failed = true;
          menuOver = true;
        } else if (LeadingNumber(call.args[1]) == 600) {
          ReplaceList(page, call, UpgradeV6MenuBeginArgs(call.args), cursor);
        } else {
          menuOver = true;
        }
      } else if (call.name == "qvm_ai" || call.name == "qvm_aix") {
        DecodeItemCall(page, call, cursor);
      } else if (call.name == "qvm_em") {
        result = kPageConverted;
        menuOver = true;
      }
    }
    const std::size_t next = page.find(kMenuBegin, std::min(cursor, page.size()));
    if (next == std::string::npos) break;
    cursor = next;
  }
  return failed || SkippedMenuCall(broken) ? kPageBroken : result;
}

// Writes the converted page: first the backup (a backup that was asked for and failed stops the
// rewrite), then the page itself.
PageOutcome WriteBack(const std::string& path, const std::string& original, const std::string& page,
                      const ConvertOptions& options, PageOutcome outcome) {
  if (options.backup) {
    const std::string backup = MakeUniqueBackupName(path + ".bak");
    if (!PageFile::WriteCopy(backup, original, path, outcome.error)) {
      outcome.code = kPageError;
      return outcome;
    }
  }
  if (!PageFile::Write(path, page, options.keepFileTime, outcome.error)) {
    outcome.code = kPageError;
    return outcome;
  }
  outcome.code = kPageConverted;
  return outcome;
}

// Reads the page; kPageNoNeed for an empty one; kPageError for one that cannot be read or that holds
// a NUL byte (its text would end there, and writing it back would lose the rest).
bool LoadPage(const std::string& path, std::string& page, PageOutcome& outcome) {
  outcome.code = kPageError;
  if (!PageFile::Read(path, page, outcome.error)) return false;
  outcome.code = kPageNoNeed;
  if (page.empty()) return false;
  if (page.find('\0') != std::string::npos) {
    outcome.code = kPageError;
    outcome.error = path + ": the page holds a NUL byte and is not a text page";
    return false;
  }
  return true;
}

}  // namespace

int ConvertOldPageText(std::string& page, std::string* runtimeFolder) {
  std::string folder;
  const std::size_t w = page.find(kMenuBegin);
  const bool beforeV4 = page.find(kBeforeV4) != std::string::npos;
  if (w == std::string::npos && !beforeV4) return kPageNoNeed;

  std::string text = page;
  int result = kPageNoNeed;
  bool handled = false;
  const std::vector<Span> elements = ScriptElements(page);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const std::size_t c = it->start;
    const std::size_t length = it->length;
    const std::string_view m = std::string_view(page).substr(c, length);
    // most script elements hold no "src" at all: no need to run the pattern over them
    const bool include = FindNoCase(m, 0, "src") != std::string_view::npos && IncludePattern().Contains(m);
    const std::size_t oldAt = m.find(kOldRuntime);
    const std::size_t newAt = m.find(kRuntime);
    if (include && oldAt != std::string_view::npos) {
      if (handled) {
        text.erase(c, length);
      } else if (!beforeV4) {
        text.replace(c + oldAt, kOldRuntime.size(), kRuntime);
        folder = IncludeFolder(m, oldAt);
        RemoveLanguageAttribute(text, c, length + kRuntime.size() - kOldRuntime.size());
        handled = true;
      }
      result = kPageBelowV4;
    } else if (include && newAt != std::string_view::npos) {
      if (handled) {
        text.erase(c, length);
      } else {
        folder = IncludeFolder(m, newAt);
        RemoveLanguageAttribute(text, c, length);
        handled = true;
      }
      result = kPageIsVersion6;
    } else if (!include) {
      const std::size_t now = length - RemoveLanguageAttribute(text, c, length);
      for (const auto& [marker, replacement] : {std::pair{kAddinResource, kAddinResourceNew},
                                                 std::pair{kAddinId, kAddinIdNew}}) {
        const std::size_t o = m.find(marker);
        if (o == std::string_view::npos || o == 0 || w == std::string::npos || o >= w) continue;
        const std::size_t at = std::string_view(text).substr(c, now).find(marker);
        if (at != std::string_view::npos) text.replace(c + at, marker.size(), replacement);
      }
    }
  }
  if (runtimeFolder) *runtimeFolder = folder;
  if (result != kPageBelowV4 || beforeV4) return result;

  result = OldMenuWalk(text, folder).Run();
  if (result == kPageConverted) page = std::move(text);
  return result;
}

int UpgradeV6PageText(std::string& page) {
  std::string text = page;
  const int result = UpgradeV6Walk(text);
  if (result == kPageConverted) page = std::move(text);
  return result;
}

PageOutcome ConvertOldPage(const std::string& path, const ConvertOptions& options) {
  PageOutcome outcome;
  std::string page;
  if (!LoadPage(path, page, outcome)) return outcome;
  std::string folder;
  const std::string original = page;
  outcome.code = ConvertOldPageText(page, &folder);
  if (outcome.code == kPageBelowV4 || outcome.code == kPageConverted || outcome.code == kPageIsVersion6 ||
      outcome.code == kPageBroken) {
    outcome.supportFolder = SupportFolder(path, folder);
    outcome.runtimeFolder = folder;
  }
  if (outcome.code != kPageConverted) return outcome;
  return WriteBack(path, original, page, options, std::move(outcome));
}

PageOutcome UpgradeV6Page(const std::string& path, const ConvertOptions& options) {
  PageOutcome outcome;
  std::string page;
  if (!LoadPage(path, page, outcome)) return outcome;
  const std::string original = page;
  outcome.code = UpgradeV6PageText(page);
  if (outcome.code != kPageConverted) return outcome;
  return WriteBack(path, original, page, options, std::move(outcome));
}

PageOutcome ConvertFile(const std::string& path, const ConvertOptions& options) {
  struct stat st {};
  const bool haveAttributes = ::stat(path.c_str(), &st) == 0;
  const bool readOnly = haveAttributes && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
  if (readOnly && options.skipReadOnly) {
    PageOutcome skipped;
    skipped.code = kPageReadOnly;
    return skipped;
  }
  // A read-only page needs no write permission of its own: the rewrite replaces it through its
  // folder, and the page and its backup keep the page's mode.
  PageOutcome outcome = ConvertOldPage(path, options);
  if (outcome.code == kPageIsVersion6) {
    std::string folder = std::move(outcome.supportFolder);
    std::string runtime = std::move(outcome.runtimeFolder);
    outcome = UpgradeV6Page(path, options);
    outcome.supportFolder = std::move(folder);
    outcome.runtimeFolder = std::move(runtime);
  }
  return outcome;
}

std::string MakeUniqueBackupName(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return path;
  const std::string_view name = PathFileNamePart(path);
  const std::size_t dot = name.rfind('.');
  const std::size_t split = dot == std::string_view::npos ? path.size() : path.size() - name.size() + dot;
  const std::string stem = path.substr(0, split);
  const std::string ext = path.substr(split);
  for (int n = 1;; ++n) {
    std::string candidate = stem + "[" + std::to_string(n) + "]" + ext;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

}  // namespace ob
