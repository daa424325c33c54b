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

// A page's text as the program holds it, with how it was encoded.
struct PageText {
  std::string text;
  DetectedEncoding encoding;
};

bool ReadPage(const std::string& path, PageText& page, bool report) {
  std::string bytes, error;
  if (!ReadBytes(path, bytes, error)) {
    if (report) ReportReadError(path, error);
    return false;
  }
  page.encoding = DetectPageEncoding(bytes);
  page.text = DecodeText(bytes, page.encoding);
  return true;
}

// Characters a single-byte page cannot hold become escapes: \uXXXX inside the menu's script (the
// texts there are script strings), character references in markup.
std::string ScriptForSingleBytePage(std::string_view script) {
  return Cp1252ToUtf8(Utf8ToCp1252(script, Unrepresentable::ScriptEscape));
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

bool IsTagEnd(const std::string& lower, std::size_t pos) {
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

int RemoveEarlierMenuScripts(std::string& page) {
  const std::string lower = ToLowerAscii(page);
  struct Span {
    std::size_t start, end;
  };
  std::vector<Span> remove;
  std::size_t pos = 0;
  while (true) {
    std::size_t start = lower.find("<script", pos);
    if (start == std::string::npos) break;
    if (!IsTagEnd(lower, start + 7)) {
      pos = start + 7;
      continue;
    }
    // A script element ends at the first "</script" after its start tag, as a browser reads it.
    std::size_t close = start + 7;
    while ((close = lower.find("</script", close)) != std::string::npos && !IsTagEnd(lower, close + 8)) close += 8;
    if (close == std::string::npos) break;
    std::size_t closeEnd = lower.find('>', close + 8);
    if (closeEnd == std::string::npos) break;
    std::size_t end = closeEnd + 1;
    pos = end;
    // Only whole elements of the size the earlier program wrote are candidates.
    const std::size_t inner = close - (start + 7);
    if (inner < 1 || inner > 4096 || closeEnd != close + 8) continue;
    std::string_view element(page.data() + start, end - start);
    bool earlier = false;
    for (int i = 0; i < 4 && !earlier; ++i) earlier = EarlierScriptPattern(i).Contains(element);
    if (!earlier) continue;
    if (page.compare(end, 2, "\r\n") == 0) end += 2;
    remove.push_back({start, end});
  }
  for (auto it = remove.rbegin(); it != remove.rend(); ++it) page.erase(it->start, it->end - it->start);
  return static_cast<int>(remove.size());
}

void InsertIntoHead(std::string& page, std::string_view text) {
  const std::string lower = ToLowerAscii(page);
  std::size_t at = lower.find("</head>");
  if (at == std::string::npos) at = lower.find("<body>");
  if (at == std::string::npos) at = lower.find("<html>");
  if (at == std::string::npos) at = 0;
  page.insert(at, text);
}

void InsertBeforeBodyEnd(std::string& page, std::string_view text) {
  std::size_t at = ToLowerAscii(page).find("</body>");
  page.insert(at == std::string::npos ? page.size() : at, text);
}

void InsertWebMark(std::string& page) {
  const std::string lower = ToLowerAscii(page);
  if (lower.find("<!-- saved from url") != std::string::npos) return;
  std::size_t head = lower.find("<head>");
  page.insert(head == std::string::npos ? 0 : head + 6, kWebMarkInserted);
}

std::string GetAddCodeInclude() {
  std::string path = ResourcePath("addcode.js");
  if (!FileExists(path)) return {};
  return "<script type=\"text/javascript\" src=\"" + HtmlAttribute(PathToScriptUrl(path, true)) + "\"></script>";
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
        out += filled < 2 ? ScriptSingleQuoted(name) : HtmlText(name);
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
  const bool utf8 = EqualsNoCase(g->ie_encode, "utf-8");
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
  std::string bytes;
  if (utf8) {
    bytes = head + code + tail;
  } else {
    std::string text = head + ScriptForSingleBytePage(code) + tail;
    bytes = EncodeText(text, TextEncoding::Ansi, false, Unrepresentable::HtmlReference);
  }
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
  const bool singleByte = page.encoding.encoding == TextEncoding::Ansi;
  std::string code = WrapScript(document, kPreview);
  if (singleByte) code = ScriptForSingleBytePage(code);
  text.insert(marker, code + GetPreviewHintText(document));
  std::string header = ScriptIncludeHeader(document, kPreview);
  header += "\r\n";
  header += kErrorTrapScript;
  InsertIntoHead(text, header);
  if (document.editMode) InsertBeforeBodyEnd(text, GetAddCodeInclude());
  if (App().launchMode() != 1) InsertWebMark(text);
  std::string bytes = EncodeText(text, page.encoding.encoding, page.encoding.bomLength > 0,
                                 Unrepresentable::HtmlReference);
  return WritePage(path, bytes);
}

std::string CreatePreviewFile(MenuPagelet& document, const std::string& folder, bool standAlone) {
  if (App().previewEditMode()) standAlone = true;
  const bool pageExists = FileExists(document.previewPagePath);
  std::string dir;
  if (standAlone || !pageExists)
    dir = folder.empty() ? JoinPath(App().GetWorkFolder(), "tmp") : folder;
  else
    dir = GetPathFolder(document.previewPagePath);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
      MessageBoxResource(MB_OK | MB_ICONERROR, ids::kAccessDirectoryFailed, dir);
      return {};
    }
  }
  // Named after the time in seconds; a name already taken moves on to the next second's name
  // rather than waiting for the clock.
  std::int64_t stamp = App().Now();
  std::string path = JoinPath(dir, HexName(stamp));
  while (fs::exists(path, ec)) path = JoinPath(dir, HexName(++stamp));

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
      document.previewPagePath.clear();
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
