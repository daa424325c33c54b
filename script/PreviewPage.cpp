// Preview pages: a stand-alone page, or a copy of the user's page with the menu put in at the
// marker, its include header in the head and earlier menu scripts taken out.
#include "script/PreviewPage.h"

#include "controls/MessageBoxResource.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/Encoding.h"
#include "platform/IniFile.h"
#include "platform/PageCharset.h"
#include "platform/PageCodec.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/Regex.h"
#include "platform/StringTable.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "script/ScriptText.h"
#include "resources/OrbaluneStringIds.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace ob {

const std::string_view kErrorTrapScript =
    "<script type=\"text/javascript\">\r\n<!--\r\nwindow.onerror=function(m,u,l)\r\n{\r\n\twindow.status = "
    "\"Java Script Error: \"+m;\r\n\treturn true;\r\n}\r\n//-->\r\n</script>\r\n";

namespace {

namespace fs = std::filesystem;


bool ReadBytes(const std::string& path, std::string& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = GetErrorText(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = GetErrorText(errno);
    return false;
  }
  bytes = std::move(buffer).str();
  return true;
}

void ReportReadError(const std::string& path, const std::string& error) {
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kReadFailed, path, error);
}

bool WritePage(const std::string& path, std::string_view bytes) {
  std::string error;
  if (WriteFileAtomically(path, bytes, &error)) return true;
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kWriteFailed, path, error);
  return false;
}

// A page's text as the program holds it, with the codec that writes it back: nothing of the
// page's bytes is lost on the way back.
using PageText = PageContent;

bool ReadPage(const std::string& path, PageText& page, bool report) {
  std::string bytes, error;
  if (!ReadBytes(path, bytes, error)) {
    if (report) ReportReadError(path, error);
    return false;
  }
  if (!DecodePage(bytes, page)) {
    if (report) MessageBoxResource(MB_OK | MB_ICONERROR, ids::kPageHoldsNul, path);
    return false;
  }
  return true;
}

// Script string text with every character outside ASCII as a \uXXXX escape: it reads the same in
// any charset.
std::string AsciiScriptText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp;
    pos += NextCodePoint(text, pos, cp);
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else AppendCharacterEscape(out, cp, Unrepresentable::ScriptEscape);
  }
  return out;
}

std::string HexName(std::int64_t seconds) {
  char name[32];
  std::snprintf(name, sizeof name, "~qvd%08x.htm", static_cast<unsigned>(seconds));
  return name;
}

int PreviewMargin(const char* key) {
  return std::clamp(GetProfileInt("Preview", key, 5), 0, 100);
}

const Regex& EarlierScriptPattern(int index) {
  static const Regex patterns[4] = {
      Regex("\\s+id[ \\t]*=[ \\t]*\"velmora_orbalune\">[ \\t]*<!--.{1,1024}?//-->[ \\t]*</script>",
            Regex::Caseless | Regex::DotAll),
      Regex("\\s+src[ \\t]*=[ \\t]*.*?qvmenu\\.js.*?>\\s*</script>", Regex::Caseless | Regex::DotAll),
      Regex("\\s+src[ \\t]*=[ \\t]*.*?qvm31\\.js.*?>\\s*</script>", Regex::Caseless | Regex::DotAll),
      Regex("qv_path[ \\t]*=.*?qv_lib[ \\t]*=", Regex::Caseless | Regex::DotAll),
  };
  return patterns[index];
}

// The includes of the edit-mode preview: its runtime and the installation's edit script.
const Regex& EditIncludes() {
  static const Regex pattern("\\s+src[ \\t]*=[ \\t]*[^>]*?(qveditmenu\\.js|/Resource/addcode\\.js)[^>]*>\\s*</script>",
                             Regex::Caseless);
  return pattern;
}

// Either runtime, named anywhere in an element (also in a document.write).
const Regex& RuntimeName() {
  static const Regex pattern("qvm31\\.js|qvmenu\\.js", Regex::Caseless);
  return pattern;
}

bool IsTagEnd(std::string_view lower, std::size_t pos) {
  if (pos >= lower.size()) return false;
  char c = lower[pos];
  return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

}  // namespace

bool AnsiToUtf8(std::string& text) {
  text = Cp1252ToUtf8(text);
  return true;
}

bool Utf8ToAnsi(std::string& text) {
  bool lost = false;
  std::string converted = Utf8ToCp1252(text, Unrepresentable::Report, &lost);
  if (lost) {
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kNotSingleByteText);
    return false;
  }
  text = std::move(converted);
  return true;
}

namespace {

bool IsTagNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Where a browser finds the parts of a page that matter here: tags in any case and with any
// attributes; nothing inside comments, scripts, styles and other raw text counts.
struct PageLandmarks {
  static constexpr std::size_t npos = std::string::npos;
  std::size_t doctypeEnd = npos;    // just past "<!DOCTYPE ...>"
  std::size_t htmlStartEnd = npos;  // just past the "<html ...>" start tag
  std::size_t headStartEnd = npos;  // just past the "<head ...>" start tag
  std::size_t headEnd = npos;       // the "</head>" end tag
  std::size_t bodyStart = npos;     // the "<body ...>" start tag
  std::size_t bodyStartEnd = npos;  // just past it
  std::size_t bodyEnd = npos;       // the first "</body>" end tag
};

// The end of a tag whose name ends at `pos`: one past its '>' (quoted attribute values may hold
// one), or the end of the text.
std::size_t TagEnd(const std::string& lower, std::size_t pos) {
  char quote = 0;
  for (; pos < lower.size(); ++pos) {
    const char c = lower[pos];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      // Only a quote that starts an attribute value opens one.
      std::size_t back = pos;
      while (back > 0 && IsSpace(lower[back - 1])) --back;
      if (back > 0 && lower[back - 1] == '=') quote = c;
    } else if (c == '>') {
      return pos + 1;
    }
  }
  return lower.size();
}

PageLandmarks FindLandmarks(const std::string& lower) {
  PageLandmarks marks;
  std::size_t pos = 0;
  while ((pos = lower.find('<', pos)) != std::string::npos) {
    if (lower.compare(pos, 4, "<!--") == 0) {
      const std::size_t close = lower.find("-->", pos + 4);
      pos = close == std::string::npos ? lower.size() : close + 3;
      continue;
    }
    if (pos + 1 < lower.size() && (lower[pos + 1] == '!' || lower[pos + 1] == '?')) {
      const std::size_t close = lower.find('>', pos);
      const std::size_t next = close == std::string::npos ? lower.size() : close + 1;
      if (lower.compare(pos, 9, "<!doctype") == 0 && marks.doctypeEnd == PageLandmarks::npos) marks.doctypeEnd = next;
      pos = next;
      continue;
    }
    const bool endTag = pos + 1 < lower.size() && lower[pos + 1] == '/';
    const std::size_t nameStart = pos + (endTag ? 2 : 1);
    if (nameStart >= lower.size() || lower[nameStart] < 'a' || lower[nameStart] > 'z') {
      ++pos;
      continue;
    }
    std::size_t nameEnd = nameStart;
    while (nameEnd < lower.size() && IsTagNameChar(lower[nameEnd])) ++nameEnd;
    const std::string_view name(lower.data() + nameStart, nameEnd - nameStart);
    const std::size_t end = TagEnd(lower, nameEnd);
    if (endTag) {
      if (name == "head" && marks.headEnd == PageLandmarks::npos) marks.headEnd = pos;
      if (name == "body" && marks.bodyEnd == PageLandmarks::npos) marks.bodyEnd = pos;
      pos = end;
      continue;
    }
    if (name == "html" && marks.htmlStartEnd == PageLandmarks::npos) marks.htmlStartEnd = end;
    if (name == "head" && marks.headStartEnd == PageLandmarks::npos) marks.headStartEnd = end;
    if (name == "body" && marks.bodyStart == PageLandmarks::npos) {
      marks.bodyStart = pos;
      marks.bodyStartEnd = end;
    }
    pos = end;
    // The content of these elements is text up to their own end tag.
    static constexpr std::string_view kRawText[] = {"script", "style", "textarea", "title", "xmp",
                                                    "iframe", "noembed", "noframes", "noscript", "plaintext"};
    for (std::string_view raw : kRawText) {
      if (name != raw) continue;
      const std::string closing = "</" + std::string(raw);
      std::size_t close = pos;
      while ((close = lower.find(closing, close)) != std::string::npos &&
             close + closing.size() < lower.size() && IsTagNameChar(lower[close + closing.size()]))
        close += closing.size();
      pos = close == std::string::npos || raw == "plaintext" ? lower.size() : close;
      break;
    }
  }
  return marks;
}

// The calls of a script element's body written by WrapScript, from the menu's first call to its
// closing one; empty when the body is no menu code.
std::string_view MenuCodeCalls(std::string_view body) {
  auto skipSpace = [&] {
    while (!body.empty() && IsSpace(body.front())) body.remove_prefix(1);
    while (!body.empty() && IsSpace(body.back())) body.remove_suffix(1);
  };
  skipSpace();
  if (body.substr(0, 4) != "<!--" || body.size() < 9 || body.substr(body.size() - 5) != "//-->") return {};
  body = body.substr(4, body.size() - 9);
  skipSpace();
  constexpr std::string_view kEditSwitches = "QVM_FILTER=0;QVM_SCROLL=0;QVM_SLIP=0;";
  if (body.substr(0, kEditSwitches.size()) == kEditSwitches) {
    body.remove_prefix(kEditSwitches.size());
    skipSpace();
  }
  for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"qvm_bm([", "qvm_em();"},
                                    std::pair<std::string_view, std::string_view>{"qvem_bm([", "qvem_em();"}}) {
    if (body.substr(0, open.size()) == open && body.size() >= close.size() &&
        body.substr(body.size() - close.size()) == close)
      return body;
  }
  return {};
}

}  // namespace

namespace {

// The first `needle` (lower-case ASCII) at or after `from`, letters in any case. Big pages are not
// copied for it.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  const char first = needle.front();
  const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
  while (from + needle.size() <= text.size()) {
    const void* hit = std::memchr(text.data() + from, first, text.size() - from);
    if (upper != first) {
      const void* other = std::memchr(text.data() + from, upper, text.size() - from);
      if (!hit || (other && other < hit)) hit = other;
    }
    if (!hit) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    if (at + needle.size() > text.size()) return std::string_view::npos;
    bool equal = true;
    for (std::size_t i = 1; i < needle.size() && equal; ++i) {
      char c = text[at + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      equal = c == needle[i];
    }
    if (equal) return at;
    from = at + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<TextSpan> EarlierMenuScripts(std::string_view page, bool withMenuCode,
                                         const std::function<std::string(std::string_view)>& asText,
                                         std::string_view menuCall) {
  const std::string_view lower = page;
  const std::string hiddenLink = LoadString(ids::kHiddenCreditLink) + "\r\n";
  const std::string_view trap = kErrorTrapScript.substr(0, kErrorTrapScript.size() - 2);
  std::vector<TextSpan> remove;
  std::size_t pos = 0;
  while (true) {
    std::size_t start = FindNoCase(page, "<script", pos);
    if (start == std::string::npos) break;
    if (!IsTagEnd(lower, start + 7)) {
      pos = start + 7;
      continue;
    }
    // A script element ends at the first "</script" after its start tag, as a browser reads it.
    std::size_t close = start + 7;
    while ((close = FindNoCase(page, "</script", close)) != std::string::npos && !IsTagEnd(lower, close + 8)) close += 8;
    if (close == std::string::npos) break;
    std::size_t closeEnd = lower.find('>', close + 8);
    if (closeEnd == std::string::npos) break;
    std::size_t end = closeEnd + 1;
    pos = end;
    std::string_view element(page.data() + start, end - start);
    const std::size_t inner = close - (start + 7);
    // The menu code and the error trap of an earlier insertion, with the hidden link before the code.
    bool earlier = withMenuCode && element == trap;
    bool menuCode = false;
    const std::size_t bodyStart = lower.find('>', start + 7);
    if (!earlier && (withMenuCode || !menuCall.empty()) && bodyStart != std::string::npos && bodyStart < close) {
      const std::string_view calls = MenuCodeCalls(page.substr(bodyStart + 1, close - bodyStart - 1));
      menuCode = !calls.empty() && (withMenuCode || calls.substr(0, menuCall.size()) == menuCall);
    }
    if (menuCode) {
      earlier = true;
      if (start >= hiddenLink.size() && page.compare(start - hiddenLink.size(), hiddenLink.size(), hiddenLink) == 0)
        start -= hiddenLink.size();
    }
    // Only whole elements of the size the earlier program wrote are candidates.
    std::string elementText;
    std::size_t judgedInner = inner;
    if (!earlier && asText && closeEnd == close + 8 &&
        std::any_of(element.begin(), element.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      // The size and the patterns count characters of the text, not bytes.
      elementText = asText(element);
      element = elementText;
      judgedInner = elementText.size() - (7 + 9);
    }
    if (!earlier && judgedInner >= 1 && judgedInner <= 4096 && closeEnd == close + 8) {
      for (int i = 0; i < 3 && !earlier; ++i) earlier = EarlierScriptPattern(i).Contains(element);
      earlier = earlier || EditIncludes().Contains(element);
      // The settings of older menu code came with the runtime they load; a script that only sets
      // variables of these names is the user's own.
      earlier = earlier || (EarlierScriptPattern(3).Contains(element) && RuntimeName().Contains(element));
    }
    if (!earlier) continue;
    if (page.compare(end, 2, "\r\n") == 0) end += 2;
    remove.push_back({start, end, menuCode});
  }
  return remove;
}

std::string_view MenuCallOpening(std::string_view code) {
  const std::size_t open = code.find("qvm_bm([\"");
  if (open == std::string_view::npos) return {};
  // The menu's name is the first argument, a script string.
  for (std::size_t i = open + 9; i < code.size(); ++i) {
    if (code[i] == '\\') {
      ++i;
    } else if (code[i] == '"') {
      return i + 1 < code.size() && code[i + 1] == ',' ? code.substr(open, i + 2 - open) : std::string_view();
    }
  }
  return {};
}

int RemoveEarlierMenuScripts(std::string& page) {
  const std::vector<TextSpan> remove = EarlierMenuScripts(page, true);
  for (auto it = remove.rbegin(); it != remove.rend(); ++it) page.erase(it->start, it->end - it->start);
  return static_cast<int>(remove.size());
}

std::size_t HeadInsertionPoint(std::string_view page) {
  // The head ends near the start of a page: the front is searched first, growing until the end of
  // the head is found or the whole page was read. What is found in a front part is what the whole
  // page gives, as the page is read from its start.
  for (std::size_t length = 64 * 1024;; length *= 4) {
    const std::size_t front = std::min(length, page.size());
    const PageLandmarks marks = FindLandmarks(ToLowerAscii(page.substr(0, front)));
    if (marks.headEnd != PageLandmarks::npos && marks.headEnd + 7 <= front) return marks.headEnd;
    if (front < page.size()) continue;
    for (std::size_t candidate : {marks.headEnd, marks.bodyStart, marks.headStartEnd, marks.htmlStartEnd, marks.doctypeEnd}) {
      if (candidate != PageLandmarks::npos) return candidate;
    }
    return 0;
  }
}

std::size_t BodyContentStart(std::string_view page) {
  // Searched like the end of the head: in a growing front part of the page.
  for (std::size_t length = 64 * 1024;; length *= 4) {
    const std::size_t front = std::min(length, page.size());
    const std::string lower = ToLowerAscii(page.substr(0, front));
    const PageLandmarks marks = FindLandmarks(lower);
    if (marks.bodyStart != PageLandmarks::npos && lower[marks.bodyStartEnd - 1] == '>') return marks.bodyStartEnd;
    if (front < page.size()) continue;
    if (marks.headEnd == PageLandmarks::npos) return std::string_view::npos;
    const std::size_t headEnd = TagEnd(lower, marks.headEnd + 6);
    return lower[headEnd - 1] == '>' ? headEnd : std::string_view::npos;
  }
}

void InsertIntoHead(std::string& page, std::string_view text) { page.insert(HeadInsertionPoint(page), text); }

void InsertBeforeBodyEnd(std::string& page, std::string_view text) {
  const std::size_t at = FindLandmarks(ToLowerAscii(page)).bodyEnd;
  page.insert(at == PageLandmarks::npos ? page.size() : at, text);
}

void InsertWebMark(std::string& page) {
  const std::string lower = ToLowerAscii(page);
  if (lower.find("<!-- saved from url") != std::string::npos) return;
  const std::size_t head = FindLandmarks(lower).headStartEnd;
  page.insert(head == PageLandmarks::npos ? 0 : head, kWebMarkInserted);
}

std::string GetAddCodeInclude() {
  std::string path = ResourcePath("addcode.js");
  if (!FileExists(path)) return {};
  return "<script type=\"text/javascript\" charset=\"" + std::string(kRuntimeCharset) + "\" src=\"" +
         HtmlAttribute(PathToScriptUrl(path, true)) + "\"></script>";
}

std::string GetPreviewHintText(MenuPagelet& document) {
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g) return {};
  const int type = g->type.Get();
  if (type == kMenuContext) return LoadString(ids::kContextMenuHint);
  if (type != kMenuCustom) return {};
  // The same name goes into script strings (the first two places) and into the page's text.
  const std::string& name = g->name.Value();
  const std::string format = LoadString(ids::kFloatMenuHint);
  std::string out;
  int filled = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 's') {
        out += filled < 2 ? AsciiScriptText(ScriptSingleQuoted(name)) : HtmlText(name);
        ++filled;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

std::string ReadResourceText(const std::string& name) {
  const std::string path = ResourcePath(name);
  std::string bytes, error;
  if (!ReadBytes(path, bytes, error)) {
    ReportReadError(path, error);
    return {};
  }
  return bytes;
}

int FindMarker(const std::string& path) {
  PageText page;
  if (!ReadPage(path, page, false)) return -1;
  std::size_t at = page.text.find(kMenuMarker);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool SetPreviewPage(MenuPagelet& document, const std::string& path) {
  document.previewPagePath.clear();
  document.markerOffset = -1;
  if (!FileExists(path)) return false;
  int offset = FindMarker(path);
  if (offset < 0) return false;
  document.previewPagePath = path;
  document.markerOffset = offset;
  return true;
}

void UsePreviewPageFromProfile(MenuPagelet& document) {
  const std::string path = GetProfileString("Preview", "HTML Path", "");
  std::error_code ec;
  if (!path.empty() && std::filesystem::is_regular_file(path, ec)) SetPreviewPage(document, path);
}

bool BuildPreviewPage(MenuPagelet& document, const std::string& path) {
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g) return false;
  // The page is written in the charset it declares; without one the browser guesses, so it is ASCII.
  const PageCharset charset(g->ie_encode);
  std::string head = "<HTML>\r\n<head>\r\n";
  if (g->ie_encode != "auto-select")
    head += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + HtmlAttribute(g->ie_encode) + "\">\r\n";
  if (App().launchMode() != 1) head += kWebMarkPage;
  head += "<title>Preview</title>\r\n";
  head += ScriptIncludeHeader(document, kPreview);
  head += "\r\n";
  head += kErrorTrapScript;
  head += "\r\n</head>\r\n\r\n";
  head += "<body bgcolor=\"" + HtmlAttribute(g->preview_bg_color) + "\" leftmargin=\"" +
          std::to_string(PreviewMargin("Left Margin")) + "\" topmargin=\"" +
          std::to_string(PreviewMargin("Top Margin")) + "\">\r\n";
  std::string code = WrapScript(document, kPreview);
  std::string tail;
  if (document.editMode) tail += GetAddCodeInclude() + "\r\n";
  tail += GetPreviewHintText(document);
  tail += "\r\n</body>\r\n</html>";
  const std::string bytes = charset.Encode(head, Unrepresentable::HtmlReference) +
                            charset.Encode(code, Unrepresentable::ScriptEscape) +
                            charset.Encode(tail, Unrepresentable::HtmlReference);
  return WritePage(path, bytes);
}

bool InsertIntoPage(MenuPagelet& document, const std::string& path) {
  PageText page;
  if (!ReadPage(document.previewPagePath, page, true)) return false;
  std::string& text = page.text;
  // Earlier menus go first, so that nothing of the menu put in now can be taken for one of them.
  RemoveEarlierMenuScripts(text);
  // The marker is looked up in the page as it is now: it may have been edited since it was chosen.
  std::size_t marker = text.find(kMenuMarker);
  if (marker == std::string::npos) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPageWithoutMarker, document.previewPagePath);
    return false;
  }
  document.markerOffset = static_cast<int>(marker);
  const PageCodec& codec = page.codec;
  text.insert(marker, codec.Generated(WrapScript(document, kPreview), Unrepresentable::ScriptEscape) +
                          codec.Generated(GetPreviewHintText(document), Unrepresentable::HtmlReference));
  std::string header = ScriptIncludeHeader(document, kPreview);
  header += "\r\n";
  header += kErrorTrapScript;
  InsertIntoHead(text, codec.Generated(header, Unrepresentable::HtmlReference));
  if (document.editMode)
    InsertBeforeBodyEnd(text, codec.Generated(GetAddCodeInclude(), Unrepresentable::HtmlReference));
  if (App().launchMode() != 1) InsertWebMark(text);
  return WritePage(path, codec.Encode(text));
}

namespace {

bool EnsureFolder(const std::string& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  if (fs::is_directory(dir, ec)) return true;
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kAccessDirectoryFailed, dir);
  return false;
}

// Named after the time in seconds; a name already taken moves on to the next second's name rather
// than waiting for the clock.
std::string FreePreviewName(const std::string& dir) {
  std::error_code ec;
  std::int64_t stamp = App().Now();
  std::string path = JoinPath(dir, HexName(stamp));
  while (fs::exists(path, ec)) path = JoinPath(dir, HexName(++stamp));
  return path;
}

}  // namespace

std::string CreatePreviewFile(MenuPagelet& document, const std::string& folder, bool standAlone) {
  if (App().previewEditMode()) standAlone = true;
  const bool pageExists = FileExists(document.previewPagePath);
  const std::string workDir = folder.empty() ? JoinPath(App().GetWorkFolder(), "tmp") : folder;
  const bool insert = !standAlone && pageExists;
  const std::string dir = insert ? GetPathFolder(document.previewPagePath) : workDir;
  if (!EnsureFolder(dir)) return {};
  std::string path = FreePreviewName(dir);

  bool written;
  if (standAlone || document.previewPagePath.empty()) {
    written = BuildPreviewPage(document, path);
  } else if (!pageExists) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPageMissing, document.previewPagePath);
    document.previewPagePath.clear();
    written = BuildPreviewPage(document, path);
  } else {
    written = InsertIntoPage(document, path);
    if (!written) {
      // The stand-alone page belongs in the work folder: the user's folder may not even be writable.
      document.previewPagePath.clear();
      if (!EnsureFolder(workDir)) return {};
      path = FreePreviewName(workDir);
      written = BuildPreviewPage(document, path);
    }
  }
  return written ? path : std::string();
}

bool DeletePreviewFile(MenuPagelet& document) {
  if (document.previewTempPath.empty()) return true;
  std::string path = std::move(document.previewTempPath);
  document.previewTempPath.clear();
  std::error_code ec;
  fs::remove(path, ec);
  if (!ec && !fs::exists(path, ec)) return true;
  App().filesToDelete().push_back(path);
  return false;
}

std::string MakePreviewFile(MenuPagelet& document, const std::string& folder, bool standAlone) {
  std::string path = CreatePreviewFile(document, folder, standAlone);
  DeletePreviewFile(document);
  document.previewTempPath = path;
  return path;
}

}  // namespace ob
