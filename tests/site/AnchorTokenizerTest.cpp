#include "site/NGAnchorTokenizer.h"
#include "site/NGSiteScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace ob {
namespace {

using Found = std::vector<std::pair<std::string, std::string>>;  // anchor text, link target

// The rules written out step by step, each on the text the one before left: comments out, then
// scripts, then each anchor found by plain searching from the end of the one before.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t from) {
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The start tag at `at` ("<a..."), attribute by attribute: where it ends (npos: the page ends in it)
// and where the value of its href attribute begins (npos: none, or no "a" element).
std::pair<std::size_t, std::size_t> ReadTag(std::string_view text, std::size_t at) {
  std::size_t i = at + 2, href = std::string::npos;
  const bool link = i < text.size() && (Blank(text[i]) || text[i] == '/');
  while (true) {
    while (i < text.size() && (Blank(text[i]) || text[i] == '/')) ++i;
    if (i >= text.size()) return {std::string::npos, href};
    if (text[i] == '>') return {i + 1, href};
    std::string name;
    do name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    while (i < text.size() && !Blank(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=');
    while (i < text.size() && Blank(text[i])) ++i;
    if (i >= text.size() || text[i] != '=') continue;
    ++i;
    while (i < text.size() && Blank(text[i])) ++i;
    if (link && name == "href" && href == std::string::npos) href = i;
    if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
      const std::size_t close = text.find(text[i], i + 1);
      if (close == std::string::npos) return {std::string::npos, href};
      i = close + 1;
    } else {
      while (i < text.size() && !Blank(text[i]) && text[i] != '>') ++i;
    }
  }
}

Found StepByStep(std::string_view page) {
  const std::string text = NGSiteScanner::StripScripts(NGSiteScanner::StripComments(page));
  Found found;
  std::size_t next = 0;
  while (true) {
    const std::size_t start = Find(text, "<a", next);
    if (start == std::string::npos) break;
    // Only the start tag of an "a" element with an href begins a link.
    const auto [tagEnd, value] = ReadTag(text, start);
    if (tagEnd == std::string::npos) break;
    if (value == std::string::npos) {
      next = tagEnd;
      continue;
    }
    std::size_t q = value;
    const bool quoted = q < text.size() && (text[q] == '"' || text[q] == '\'');
    if (quoted) ++q;
    std::size_t end = std::string::npos;
    for (std::size_t j = q; j < text.size() && end == std::string::npos; ++j) {
      const char c = text[j];
      const bool beforeEnd = j + 1 < text.size() && (text[j + 1] == '>' || text[j + 1] == '"');
      if (c == '>' || c == '"' || (c == '\'' && beforeEnd)) end = j;
    }
    if (end == std::string::npos && quoted && text[q - 1] == '"') end = q - 1;
    if (end == std::string::npos) break;
    const std::size_t close = Find(text, "</a>", end + 1);
    if (close == std::string::npos) break;
    found.emplace_back(text.substr(start, close - start), text.substr(q, std::max(end, q) - q));
    next = close + 4;
  }
  return found;
}

// One tokenizer serves page after page, as in a scan.
Found Tokenized(std::string text) {
  static NGAnchorTokenizer tokenizer;
  tokenizer.Tokenize(text);
  Found found;
  for (const NGAnchorSpan& a : tokenizer.anchors()) {
    found.emplace_back(text.substr(a.begin, a.end - a.begin), text.substr(a.hrefBegin, a.hrefEnd - a.hrefBegin));
  }
  return found;
}

TEST(AnchorTokenizer, HostilePagesGiveTheAnchorsOfTheStepByStepRules) {
  const char* pages[] = {
      "<a href=\"a.htm\">A</a><!-- <a href=\"c.htm\">C</a> --><a href='b.htm'>B</A>",
      "<A HREF=A.HTM>x</A><SCRIPT>document.write('<a href=s.htm>s</a>')</Script><a href=b.htm>y</a>",
      "<a href=a.htm>a</a><!-- never closed <a href=b.htm>b</a>",                 // unterminated comment
      "<a href=a.htm>a</a><script>var x = '<a href=b.htm>b</a>';",                 // unterminated script
      "<a title=\"x<y\" href=\"a.htm\">a</a><a href=\"b.htm\" title='1>0'>b</a>",  // '<' and '>' in values
      "<scr<!-- -->ipt>hidden <a href=x.htm>x</a></script><a href=y.htm>y</a>",    // a comment joins a script tag
      "<<!-- -->a href=j.htm>joined</a>",                                          // ... and an anchor
      "<a href=j.htm>j<<!-- -->/a><a href=k.htm>k</<script>s</script>a>",          // ... and its end
      "<script>a</script<script>>b</script><a href=c.htm>c</a>",
      "<scriptscript><a href=in.htm>in</a>script>",                                // close searched 7 bytes on
      "<!---><a href=a.htm>a</a>-->",
      "<![CDATA[ <a href=cd.htm>cd</a> ]]><a href=after.htm>after</a>",
      "<abbr>x</abbr><area href=map.htm><a href=a.htm>a</a>",                      // "<a" starts other tags too
      "<a name=top>top</a><a href=a.htm>a</a>",                                    // a tag without href
      "<h2><a name=\"r\" id=\"r\">Release Notes</a></h2><a href=\"n.htm\">New</a>",
      "<a title=\"href=t.htm\" href=x.htm>x</a><a title='1>0' href=y.htm>y</a>",   // attribute values
      "<a\r\nhref = \"s.htm\">spaced</a><A/HREF=u.htm>u</A><a\thref=>e</a>",
      "<a title=\"never closed><a href=z.htm>z</a>",
      "<a href=\"\">empty</a><a href=\"q.htm'>q</a><a href=x'\"y>z</a>",
      "<a href=a.htm>no close<a href=b.htm>b",
      "<a href=", "<a", "<", "", "<!--", "<script", "</a>", "<a href=x>",
  };
  for (const char* page : pages) EXPECT_EQ(Tokenized(page), StepByStep(page)) << page;
}

TEST(AnchorTokenizer, RandomPagesGiveTheAnchorsOfTheStepByStepRules) {
  // Pages built from the pieces the rules look for, in every order, many of them cut short.
  const std::vector<std::string> pieces = {
      "<",      "<a",      "<A ",      " href=",   "HREF=",    "\"",      "'",        ">",       "</a>",
      "</A>",   "<!--",    "-->",      "-",        "<script",  "<SCRIPT>", "script>", "</script>", "x.htm",
      "%20",    " ",       "\r\n",     "<b>",      "</b>",     "<abbr>",  "scr",      "ipt",     "a",
      "h",      "ref=",    "<!",       "--",       "/a>",      "</",      "Sc",      "<a href=\"p.htm\">P</a>",
      " name=", "=",     "<a id=n>", "\t",      "/"};
  std::mt19937 random(20231);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int round = 0; round < 20000; ++round) {
    std::string page;
    for (int n = length(random); n > 0; --n) page += pieces[piece(random)];
    const Found expected = StepByStep(page);
    ASSERT_EQ(Tokenized(page), expected) << page;
  }
}

}  // namespace
}  // namespace ob
