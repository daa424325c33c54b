/*
 * Feeds a table of strings to DecodeHtmlEntities and compares each result with the expected UTF-8
 * text, with a flag for text that stands in an attribute value.
 */
#include "platform/HtmlEntities.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(HtmlEntitiesTest, ReferencesReadAsBrowsersReadThem) {
  struct Case {
    const char* text;
    // The flag decides how `&copy=2` is read: left as written in an attribute, so that query
    // strings survive, but turned into the sign elsewhere.
    bool inAttribute;
    const char* decoded;
  } cases[] = {
      {"Caf&eacute;&nbsp;&amp;&nbsp;Bar", false, "Caf\u00E9\u00A0&\u00A0Bar"},
      {"&Oacute;&oacute; &Omega;&omega; &euro;&hellip;&rArr;", false, "\u00D3\u00F3 \u03A9\u03C9 \u20AC\u2026\u21D2"},
      {"&#54620;&#xAD6D;&#X50B4;", false, "\uD55C\uAD6D\u50B4"},
      {"&#150;&#0;&#xD800;&#1114112;", false, "\u2013\uFFFD\uFFFD\uFFFD"},  // as browsers map them
      {"&#65 &copy 2004 &lt;b&gt", false, "A \u00A9 2004 <b>"},            // old references without ';'
      {"&hellip &unknown; & &#; &#x;", false, "&hellip &unknown; & &#; &#x;"},
      {"page.htm?a=1&copy=2&amp;b=3", true, "page.htm?a=1&copy=2&b=3"},
      {"page.htm?a=1&copy=2", false, "page.htm?a=1\u00A9=2"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeHtmlEntities(c.text, c.inAttribute), c.decoded) << c.text;
}

}  // namespace
}  // namespace ob
