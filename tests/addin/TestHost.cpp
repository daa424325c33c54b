/*
 * Plays the editor for the add-in tests: a page edited as one string, and command bars whose
 * deleted entries are passed over. An editor call on the page first goes through Check, which
 * throws if the test asked for that failure, and then finds its element in the current text.
 * Writes end in Replace, which changes the text, logs the call and moves the selection. No element
 * position is kept between calls, because a Replace would make it stale.
 */
#include "tests/addin/TestHost.h"

#include "platform/Regex.h"

#include <cctype>

namespace ob::addin::test {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters only, whatever the locale. The loop bound keeps hay[i + k] inside the text,
// and a start past the end gives npos.
std::size_t FindNoCase(const std::string& hay, const std::string& needle, std::size_t from) {
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && Lower(hay[i + k]) == Lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string::npos;
}

// The start of the next opening tag `<name` (followed by a blank, '/' or '>') from `from` on.
std::size_t FindOpenTag(const std::string& text, const std::string& name, std::size_t from) {
  for (std::size_t at = FindNoCase(text, "<" + name, from); at != std::string::npos;
       at = FindNoCase(text, "<" + name, at + 1)) {
    // The character after the name decides, so that a search for "head" passes over "<header>".
    // For a tag at 10 and the name "script", that character is at 17.
    std::size_t after = at + 1 + name.size();
    if (after < text.size() && (text[after] == '>' || text[after] == '/' || std::isspace(static_cast<unsigned char>(text[after]))))
      return at;
  }
  return std::string::npos;
}

// Logs the commit only. A transaction dropped without Commit leaves its "open" entry unpaired,
// which a test can see. It writes to the document's own log, so it must not outlive the document.
class TestTransaction : public UndoTransaction {
 public:
  TestTransaction(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Commit() override { log_.push_back("commit " + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace

void TestDocument::Check(const char* call) const {
  // The name stays in the set, so the call fails on every later use as well. Callers run this
  // before they touch the text, so a refused call changes nothing.
  if (failing_.count(call)) throw HostError(std::string(call) + " refused by the editor.");
}

void TestDocument::placeCaretAfter(const std::string& anchor) {
  std::size_t at = text_.find(anchor);
  if (at == std::string::npos) throw HostError("no anchor " + anchor);
  selStart_ = selEnd_ = at + anchor.size();
}

void TestDocument::select(const std::string& part) {
  std::size_t at = text_.find(part);
  if (at == std::string::npos) throw HostError("no text " + part);
  selStart_ = at;
  selEnd_ = at + part.size();
}

std::string TestDocument::SelectionType() {
  Check("SelectionType");
  // A page without a caret has both ends at npos and so also answers "None".
  return selStart_ == selEnd_ ? "None" : "Text";
}

void TestDocument::ClearSelection() {
  Check("ClearSelection");
  // Nothing selected means no write, and no entry in writes_.
  if (selStart_ == std::string::npos || selStart_ == selEnd_) return;
  Replace(selStart_, selEnd_, {}, "ClearSelection");
}

void TestDocument::PasteHtmlAtSelection(const std::string& html) {
  Check("PasteHtmlAtSelection");
  // A page without a caret takes pasted code at the start of its body, as an editor would.
  if (selStart_ == std::string::npos) {
    Span body;
    selStart_ = selEnd_ = Inner("body", body) ? body.start : 0;
  }
  // Kept before Replace, which already pushes an empty caret past the new text. Adding the length
  // to the moved selStart_ would count it twice. The caret ends after the pasted code, so a second
  // paste follows the first.
  std::size_t start = selStart_;
  Replace(selStart_, selEnd_, html, "PasteHtmlAtSelection");
  selStart_ = selEnd_ = start + html.size();
}

std::vector<TestDocument::Span> TestDocument::Scripts() const {
  std::vector<Span> spans;
  for (std::size_t at = FindOpenTag(text_, "script", 0); at != std::string::npos;) {
    std::size_t tagEnd = text_.find('>', at);
    std::size_t close = tagEnd == std::string::npos ? std::string::npos : FindNoCase(text_, "</script>", tagEnd);
    // An unclosed script ends the scan, and the elements found before it are still returned.
    if (close == std::string::npos) break;
    spans.push_back({at, close + 9, text_.substr(at, tagEnd + 1 - at)});
    // The scan resumes after the closing tag (9 is the length of "</script>"), so a "<script"
    // inside script code is not taken for an element.
    at = FindOpenTag(text_, "script", close + 9);
  }
  return spans;
}

std::string TestDocument::ScriptId(std::size_t index) {
  Check("ScriptId");
  auto spans = Scripts();
  if (index >= spans.size()) throw HostError("no script element " + std::to_string(index));
  // One group for each way to write the value: double quotes, single quotes or bare. The blank
  // required before "id" keeps an attribute such as data-id from matching.
  static const Regex id(R"re(\sid\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re", Regex::Caseless);
  auto m = id.Search(spans[index].openTag);
  if (!m) return {};
  for (std::size_t g = 1; g <= 3; ++g)
    if (m->matched(g)) return std::string(m->group(g));
  return {};
}

std::string TestDocument::ScriptOuterHtml(std::size_t index) {
  Check("ScriptOuterHtml");
  auto spans = Scripts();
  if (index >= spans.size()) throw HostError("no script element " + std::to_string(index));
  return text_.substr(spans[index].start, spans[index].end - spans[index].start);
}

void TestDocument::SetScriptOuterHtml(std::size_t index, const std::string& html) {
  Check("SetScriptOuterHtml");
  // Indexes count the scripts in the text as it is now. If the new html holds no script or
  // several, the indexes after this one shift.
  auto spans = Scripts();
  if (index >= spans.size()) throw HostError("no script element " + std::to_string(index));
  Replace(spans[index].start, spans[index].end, html, "SetScriptOuterHtml");
}

// Gives the text between the tags: for "<head>x</head>" at 0 the span is [6, 7). It ends at the
// first closing tag of that name, nested or not. On false the span is left as it was.
bool TestDocument::Inner(std::string_view tag, Span& span) const {
  std::string name(tag);
  std::size_t open = FindOpenTag(text_, name, 0);
  if (open == std::string::npos) return false;
  std::size_t tagEnd = text_.find('>', open);
  if (tagEnd == std::string::npos) return false;
  std::size_t close = FindNoCase(text_, "</" + name + ">", tagEnd);
  if (close == std::string::npos) return false;
  span = {tagEnd + 1, close, {}};
  return true;
}

std::size_t TestDocument::TagCount(std::string_view tag) {
  Check("TagCount");
  Span span;
  // Reports one at most, in line with the two calls below, which accept index 0 alone. An element
  // without a closing tag counts as none.
  return Inner(tag, span) ? 1 : 0;
}

std::string TestDocument::TagInnerHtml(std::string_view tag, std::size_t index) {
  Check("TagInnerHtml");
  Span span;
  if (index != 0 || !Inner(tag, span)) throw HostError("no element " + std::string(tag));
  return text_.substr(span.start, span.end - span.start);
}

void TestDocument::SetTagInnerHtml(std::string_view tag, std::size_t index, const std::string& html) {
  Check("SetTagInnerHtml");
  Span span;
  if (index != 0 || !Inner(tag, span)) throw HostError("no element " + std::string(tag));
  Replace(span.start, span.end, html, "SetTagInnerHtml");
}

std::unique_ptr<UndoTransaction> TestDocument::OpenUndoTransaction(const std::string& name) {
  Check("OpenUndoTransaction");
  undoLog_.push_back("open " + name);
  return std::make_unique<TestTransaction>(undoLog_, name);
}

void TestDocument::Replace(std::size_t start, std::size_t end, const std::string& with, const char* call) {
  text_.replace(start, end - start, with);
  writes_.push_back(call);
  // Keeps a selection end on the same text. If [10, 14) becomes 6 characters, 8 stays, 12 falls
  // back to 10, 14 becomes 16 and 20 becomes 22.
  auto move = [&](std::size_t& pos) {
    if (pos == std::string::npos || pos < end) {
      if (pos != std::string::npos && pos > start) pos = start;
      return;
    }
    // Here pos is at least end, so subtracting first cannot wrap below zero.
    pos = pos - (end - start) + with.size();
  };
  move(selStart_);
  move(selEnd_);
}

// Deleted controls stay in controls_ and are just skipped here, so pointers handed out earlier
// remain valid as long as the bar exists.
std::vector<TestControl*> TestBar::Live() {
  std::vector<TestControl*> live;
  for (auto& c : controls_)
    if (!c->deleted) live.push_back(c.get());
  return live;
}

std::size_t TestBar::ControlCount() { return Live().size(); }

CommandBarControl* TestBar::Control(std::size_t position) {
  auto live = Live();
  // Positions start at 1 and count live controls, so deleting the first one moves the second to
  // position 1.
  if (position == 0 || position > live.size()) throw HostError("no control " + std::to_string(position));
  return live[position - 1];
}

CommandBarControl* TestBar::AddButton() {
  controls_.push_back(std::make_unique<TestControl>());
  return controls_.back().get();
}

std::vector<TestBar*> TestBars::Live() {
  std::vector<TestBar*> live;
  for (auto& b : bars_)
    if (!b->deleted) live.push_back(b.get());
  return live;
}

std::size_t TestBars::Count() { return Live().size(); }

CommandBar* TestBars::Item(std::size_t position) {
  auto live = Live();
  if (position == 0 || position > live.size()) throw HostError("no bar " + std::to_string(position));
  return live[position - 1];
}

CommandBar* TestBars::Add(const std::string& name) {
  // Lets a test play an editor that gives no bar. Otherwise a bar is added even if its name is
  // already taken.
  if (refuseAdd) return nullptr;
  bars_.push_back(std::make_unique<TestBar>(name));
  return bars_.back().get();
}

}  // namespace ob::addin::test
