#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// Position of `needle` (lower-case ASCII) in text from `from` on, ignoring ASCII case; npos when it
// is not there (or is empty).
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from);
// Where the link target of an anchor ends: from `from` (past "href=" and an optional opening
// quote), the first '>' or '"', or a quote right before one of them; npos when none follows.
std::size_t HrefEnd(std::string_view text, std::size_t from);

// One anchor of a page: offsets into the text it was found in.
struct NGAnchorSpan {
  std::size_t begin = 0;      // at "<a"
  std::size_t end = 0;        // at the "</a>" that closes it
  std::size_t hrefBegin = 0;  // the link target as written
  std::size_t hrefEnd = 0;
};

// Finds the anchors the site scan reads in a page's text. The rules are those of three lazy
// patterns applied one after the other, each to the result of the one before (ignoring case,
// across lines):
//  1. every "<!--" up to the nearest following "-->" is taken out;
//  2. every "<script" up to the nearest following "script>" is taken out;
//  3. an anchor runs from "<a" to the first "</a>" after its link target, which follows the first
//     "href=" (and an optional quote) up to the first '>' or '"', or a quote right before one.
// A step that meets an opening without its closing takes nothing more out (and, for anchors,
// finds nothing more). Every opening starts with '<', so the text is searched for '<' once and the
// steps visit only those places, moved as the spans before them are taken out; an opening that a
// taken-out span joins together is seen as the patterns would see it.
class NGAnchorTokenizer {
 public:
  // Takes comments and scripts out of `text` in place and lists its anchors, in page order, as
  // offsets into the text as it is left.
  void Tokenize(std::string& text);
  const std::vector<NGAnchorSpan>& anchors() const { return anchors_; }

 private:
  void TakeOutComments(std::string& text);
  void TakeOutScripts(std::string& text);
  void FindAnchors(std::string_view text);

  std::vector<std::size_t> marks_;  // where the '<' of the text are, kept for the next page
  std::vector<NGAnchorSpan> anchors_;
};

}  // namespace ob
