/*
 * Checks the escapes that keep links and texts intact inside script strings and markup. Tables
 * pair an input, and for links a mode, with the exact output; the shorter cases are compared
 * directly.
 */
#include "script/ScriptText.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(EscapeScriptLink, Modes) {
  struct Case { const char* in; int mode; const char* out; };
  const Case cases[] = {
      {"C:\\My Menu\\blank.gif", kPathMode, "file:///C|/My%20Menu/blank.gif"},
      {"C:\\a (1).gif", kLinkMode, "file:///C|/a%20%281%29.gif"},
      {"javascript:go('a\\b')", kLinkMode, "javascript:go(\\'a\\\\b\\')"},
      {"JavaScript:x(\"y\")", kLinkMode, "JavaScript:x(\\\"y\\\")"},
      {"page (2).htm", kLinkMode, "page%20%282%29.htm"},
      {"\\", kLinkMode, "/"},
      {"/usr/share/Resource/blank.gif", kPathMode, "file:///usr/share/Resource/blank.gif"},
      {"/about.html", kLinkMode, "/about.html"},  // a site link stays a site link
      {"/a/100% #1?.gif", kPathMode, "file:///a/100%25%20%231%3F.gif"},
      {"page.htm?a=1#top", kLinkMode, "page.htm?a=1#top"},
      {"a\\b'", kDoubleMode, "a\\\\b\\'"},
      {"a\\b", 3, "a\\b"},
      {"", kPathMode, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeScriptLink(c.in, c.mode), c.out) << c.in;
}

// Escapes already present are kept. A lone backslash at the end is doubled, as it would otherwise
// swallow the closing quote.
TEST(SecureScriptString, NothingLeavesTheString) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"already \\\"escaped\\\" and \\\\ kept", "already \\\"escaped\\\" and \\\\ kept"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"two\r\nlines", "two\\r\\nlines"},
      {"ends in \\", "ends in \\\\"},
      {"a\\\nb", "a\\\\\\nb"},
      {"</script><script>alert(1)</script>", "<\\/script><script>alert(1)<\\/script>"},
      {"<!-- x", "<\\!-- x"},
      {"\\</script>", "\\<\\/script>"},
      {"it's", "it's"},
  };
  for (const Case& c : cases) EXPECT_EQ(SecureScriptString(c.in), c.out) << c.in;
  // The outer quotes delimit the parameter and stay; only the inner one is escaped, and an
  // unquoted number passes as it is.
  EXPECT_EQ(SecureParam("\"a\"b\""), "\"a\\\"b\"");
  EXPECT_EQ(SecureParam("-1"), "-1");
}

TEST(MarkupEscapes, AttributeTextAndSingleQuoted) {
  EXPECT_EQ(HtmlAttribute("a\"<b>&"), "a&quot;&lt;b&gt;&amp;");
  EXPECT_EQ(HtmlText("x<y>&\""), "x&lt;y&gt;&amp;\"");
  EXPECT_EQ(ScriptSingleQuoted("m');alert(1)//</script>"), "m\\');alert(1)//<\\/script>");
}

}  // namespace
}  // namespace ob
