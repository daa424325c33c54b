#include "addin/clsPagelet.h"

#include "addin/host/HostError.h"
#include "platform/Prompt.h"
#include "platform/Regex.h"
#include "platform/StringTable.h"
#include "resources/AddinStringIds.h"

#include <cstdio>
#include <memory>

namespace ob::addin {

namespace {

constexpr const char* kMarkerPrefix = "velmora_widgets:";
constexpr const char* kOldMarkerPrefix = "Velmora Widgets:";
constexpr const char* kBeginMarker = "<p><!-- Velmora Widgets Begin, Do not edit it -->\r\n";
constexpr const char* kEndMarker = "<!-- Velmora Widgets End, Do not edit it --></p>\r\n";
constexpr const char* kUndoStepName = "InsertWidget";

std::string Text(unsigned id) { return GetStringTable(StringTableName::Addin).Get(id); }

void ShowCritical(const std::string& text) { ShowPrompt(text, {}, MB_OK | MB_ICONERROR); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Byte offset of `needle` in `hay` from `from` on, ASCII case ignored; npos when absent.
std::size_t FindNoCase(std::string_view hay, std::string_view needle, std::size_t from = 0) {
  if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && LowerAscii(hay[i + k]) == LowerAscii(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

bool ContainsNoCase(std::string_view hay, std::string_view needle) {
  return FindNoCase(hay, needle) != std::string_view::npos;
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = FindNoCase(text, from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

std::string ReplaceAll(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

// A literal text as a regular-expression fragment; blanks stand for any run of white space.
std::string PatternOf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') {
      if (out.size() < 3 || out.compare(out.size() - 3, 3, "\\s+") != 0) out += "\\s+";
    } else {
      if (std::string_view("\\^$.|?*+()[]{}/-").find(c) != std::string_view::npos) out += '\\';
      out += c;
    }
  }
  return out;
}

struct RuntimeInclude {
  const char* file;
  const char* idWord;
};

RuntimeInclude RuntimeOf(WidgetType type) {
  switch (type) {
    case kArbor: return {"qvlib.js", "velmora_arbor"};
    case kGlider: return {"qvscode.js", "velmora_glider"};
    default: return {"qvmenu.js", "velmora_orbalune"};
  }
}

// A member of the server, called as a method; a failure becomes the error the add-in reports.
Variant CallServer(Dispatch& server, std::string_view name, const std::vector<Variant>& args) {
  Variant result;
  HRESULT hr = server.InvokeByName(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, &result);
  if (hr < 0) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND)
      throw HostError("The widget's server has no member " + std::string(name) + ".");
    throw HostError("The widget's server failed in " + std::string(name) + " (" + code + ").");
  }
  return result;
}

// An open undo step of the host that is closed when it goes out of scope, so that an error in the
// middle of a placing never leaves the host's undo history open.
class UndoStep {
 public:
  UndoStep(HtmlDocument& doc, const std::string& name) : step_(doc.OpenUndoTransaction(name)) {
    if (!step_) throw HostError("The editor refused to open an undo step.");
  }
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;
  ~UndoStep() {
    if (!step_) return;
    try {
      step_->Commit();
    } catch (...) {
      // The error that brought us here is the one worth reporting.
    }
  }
  void Commit() {
    auto step = std::move(step_);
    step->Commit();
  }

 private:
  std::unique_ptr<UndoTransaction> step_;
};

}  // namespace

std::string WidgetMarkerId(const std::string& relativePgtFile) {
  return kMarkerPrefix + ReplaceAll(relativePgtFile, '\\', '-');
}

void clsPagelet::InsertHTML(Dispatch& obPagelet, const std::string& sRelativePgtFile) {
  try {
    PageWindow* page = host_.ActivePageWindow();
    if (!page) throw HostError("No page is open in the editor.");
    HtmlDocument& doc = page->Document();
    int count = CallServer(obPagelet, "GetHTMLSegmentNumber", {}).ToInt();
    for (int i = 0; i < count; ++i) {
      std::string html = CallServer(obPagelet, "GetHTMLBody", {Variant::I2(static_cast<std::int16_t>(i)), Variant::I2(0)}).ToText();
      std::string position = CallServer(obPagelet, "GetHTMLPosition", {Variant::I2(static_cast<std::int16_t>(i))}).ToText();
      if (position == "cursor") {
        PlaceBodyCode(doc, std::move(html), sRelativePgtFile);
      } else if (position == "script") {
        PlaceHeadCode(doc, html);
      } else {
        ShowCritical(Text(ids::addin::kInsertHtmlNoPlace));
      }
    }
  } catch (const std::exception& e) {
    ShowCritical(std::string("InsertHTML: ") + e.what());
  }
}

void clsPagelet::PlaceBodyCode(HtmlDocument& doc, std::string html, const std::string& relative) {
  const std::string markerId = WidgetMarkerId(relative);
  std::size_t tag = FindNoCase(html, "<script");
  if (tag != std::string::npos) html.replace(tag, 7, "<script id=\"" + markerId + "\"");

  UndoStep step(doc, kUndoStepName);
  const std::string oldMarkerId = kOldMarkerPrefix + relative;
  std::size_t scripts = doc.ScriptCount();
  for (std::size_t k = 0; k < scripts; ++k) {
    std::string id = doc.ScriptId(k);
    if (id == oldMarkerId || id == markerId) {
      doc.SetScriptOuterHtml(k, html);
      step.Commit();
      return;
    }
  }
  doc.ClearSelection();
  doc.PasteHtmlAtSelection(tag != std::string::npos ? kBeginMarker + html + kEndMarker : html);
  step.Commit();
}

void clsPagelet::PlaceHeadCode(HtmlDocument& doc, const std::string& html) {
  UndoStep step(doc, kUndoStepName);
  if (doc.TagCount("head") > 0) {
    std::string head = doc.TagInnerHtml("head", 0);
    std::string found = LookupHeaderScript(head);
    if (!found.empty()) {
      doc.SetTagInnerHtml("head", 0, ReplaceAllNoCase(head, found, html));
    } else {
      bool replaced = false;
      std::size_t scripts = doc.ScriptCount();
      for (std::size_t k = 0; k < scripts && !replaced; ++k) {
        if (!LookupHeaderScript(doc.ScriptOuterHtml(k)).empty()) {
          doc.SetScriptOuterHtml(k, html);
          replaced = true;
        }
      }
      if (!replaced) doc.SetTagInnerHtml("head", 0, head + "\r\n" + html);
    }
  } else {
    ShowCritical(Text(ids::addin::kInsertHtmlNoHead));
  }
  TrimBody(doc);
  step.Commit();
}

void clsPagelet::TrimBody(HtmlDocument& doc) {
  if (doc.TagCount("body") == 0) return;
  std::string body = doc.TagInnerHtml("body", 0);
  std::string trimmed = TrimCreditLinks(body);
  // Writing the body back unchanged would still make the editor re-parse it and lose the caret.
  if (trimmed != body) doc.SetTagInnerHtml("body", 0, trimmed);
}

std::string clsPagelet::TrimCreditLinks(const std::string& body) const {
  std::string phrase;
  switch (m_nWidgetType) {
    case kArbor: phrase = "Javascript\\s+DHTML\\s+" + PatternOf(Text(ids::addin::kArborTitle)); break;
    case kGlider: phrase = "Javascript\\s+DHTML\\s+Image\\s+Web\\s+Scroller"; break;
    default: phrase = "Javascript\\s+DHTML\\s+Drop\\s+Down\\s+Menu"; break;
  }
  std::string text = phrase + "\\s+Powered\\s+by\\s+" + PatternOf(Text(ids::addin::kCreditSiteName));
  // The designer's own link reads differently; its links pile up just the same.
  if (m_nWidgetType == kDropDownMenu) text = "(?:" + text + "|" + PatternOf(Text(ids::addin::kDesignerCreditText)) + ")";
  const Regex link("<a\\s+href=\"" + PatternOf(Text(ids::addin::kCreditAddress)) +
                       "\"\\s+style=\"display:none;visibility:hidden;\">" + text + "</a>(?:\\r\\n)*",
                   Regex::Caseless);
  // b(k-1) of the removals b1, b2, ... bk: every link but the last is gone.
  std::string previous = body;
  std::string current = body;
  for (;;) {
    RegexMatch match;
    if (link.Find(current, 0, &match) != Regex::Status::Match) break;
    std::string next = current;
    next.erase(match.start(), match.length());
    previous = std::move(current);
    current = std::move(next);
  }
  return previous;
}

std::string clsPagelet::LookupHeaderScript(std::string_view s) const {
  const RuntimeInclude runtime = RuntimeOf(m_nWidgetType);
  std::size_t start = 0;
  for (;;) {
    std::size_t open = FindNoCase(s, "<script", start);
    if (open == std::string_view::npos) return {};
    std::size_t close = FindNoCase(s, "</script>", open + 7);
    if (close == std::string_view::npos) return {};
    std::string_view block = s.substr(open, close + 9 - open);
    if (ContainsNoCase(block, runtime.file) && ContainsNoCase(block, "src")) return std::string(block);
    if (ContainsNoCase(block, runtime.idWord) && ContainsNoCase(block, "id")) return std::string(block);
    start = close;
  }
}

}  // namespace ob::addin
