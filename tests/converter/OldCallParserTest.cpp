/*
 * Pins down how old menu script is cut into calls and assigned values. ParseNextCall starts at the
 * cursor, fills an OldCall with the name, the raw argument texts and offsets into the script, and
 * leaves the cursor behind the closing parenthesis, so repeated calls walk a script.
 * GetAssignedValue likewise searches forward from a position and moves it when it finds a value.
 * Both leave quotes in what they return.
 */
#include "converter/OldCallParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ob {
namespace {

struct CallCase {
  const char* what;
  std::string text;
  // When false, the fields below are not compared.
  bool found;
  std::string name;
  std::vector<std::string> args;
  std::string rest;  // the text after the cursor
};

class FirstCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(FirstCall, NameArgumentsAndCursor) {
  const CallCase& c = GetParam();
  std::size_t cursor = 0;
  OldCall call;
  ASSERT_EQ(ParseNextCall(c.text, cursor, call), c.found) << c.what;
  if (!c.found) return;
  EXPECT_EQ(call.name, c.name) << c.what;
  EXPECT_EQ(call.args, c.args) << c.what;
  EXPECT_EQ(c.text.substr(cursor), c.rest) << c.what;
  // A call such as qvm_em() has no list, so there are no brackets for the offsets to point at.
  if (!call.args.empty()) {
    EXPECT_EQ(c.text[call.lb], '[') << c.what;
    EXPECT_EQ(c.text[call.rb], ']') << c.what;
  }
  // The start is that of the name, not of blanks before it: 2 for "  qvm_em();x".
  EXPECT_EQ(c.text.compare(call.start, call.name.size(), call.name), 0) << c.what;
}

// A quote protects commas only when it is the first character of an argument: ["a,b",c] gives two
// arguments, but [a, "x,y"] gives three, since a blank comes before the quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstCall,
    ::testing::Values(
        CallCase{"end call", "  qvm_em();x", true, "qvm_em", {}, ";x"},
        CallCase{"blanks before and inside the parentheses", "qvm_em \t( \r\n) ;", true, "qvm_em", {}, " ;"},
        CallCase{"item id in front of the list", "qvm_ai(\"p0i0\",[0,\"A\"]);", true, "qvm_ai", {"0", "\"A\""}, ";"},
        CallCase{"no list before the closing parenthesis", "f(a, b); g([1])", true, "f", {}, "; g([1])"},
        CallCase{"quoted comma", "f([\"a,b\",c])", true, "f", {"\"a,b\"", "c"}, ""},
        CallCase{"escaped quote then comma", "f([\"a\\\",b\",c])", true, "f", {"\"a\\\",b\"", "c"}, ""},
        CallCase{"blank after comma: unquoted, inner comma splits", "f([a, \"x,y\"])", true, "f",
                 {"a", " \"x", "y\""}, ""},
        CallCase{"two commas in a row", "f([a,,b])", true, "f", {"a", ",b"}, ""},
        CallCase{"empty brackets: the bracket opens an argument", "f([],x]);", true, "f", {"]", "x"}, ";"},
        CallCase{"escaped bracket stays in the argument", "f([a\\]b])", true, "f", {"a\\]b"}, ""},
        CallCase{"old runtime file name is no call", "qvm31.js qvm_em()", true, "qvm_em", {}, ""},
        CallCase{"digit ends the identifier", "a1(b)", false, "", {}, ""},
        CallCase{"line break outside quotes: search goes on inside the list",
                 "f([a\nqvm_em()]);", true, "qvm_em", {}, "]);"},
        CallCase{"line break inside quotes is part of the argument", "f([\"a\nb\"])", true, "f", {"\"a\nb\""}, ""},
        CallCase{"identifier that is no call", "var x = 1; go()", true, "go", {}, ""},
        CallCase{"list never closed", "f([a,b", false, "", {}, ""},
        CallCase{"no closing parenthesis after the list", "f([a]", false, "", {}, ""},
        CallCase{"identifier at the very end", "abc", false, "", {}, ""}));

TEST(OldCallParser, WalksCallByCall) {
  const std::string text = "qvm_bm([\"m\",500]);\r\nqvm_ai(\"i\",[0,\"x\"]);\r\nqvm_em();";
  std::size_t cursor = 0;
  OldCall call;
  std::vector<std::string> names;
  while (ParseNextCall(text, cursor, call)) names.push_back(call.name);
  EXPECT_EQ(names, (std::vector<std::string>{"qvm_bm", "qvm_ai", "qvm_em"}));
}

TEST(AssignedValue, ReadsInOrderFromOnePosition) {
  const std::string block = " mcff = \"Main frame\";\r\n mcfn=1;\r\n mcfd=0 ;";
  std::size_t pos = 0;
  EXPECT_EQ(GetAssignedValue(block, "mcff", pos), "\"Main");  // a quoted value ends at its first blank
  EXPECT_EQ(block[pos], ' ');
  pos = 0;
  std::string quoted = "k = \"v\";rest";
  EXPECT_EQ(GetAssignedValue(quoted, "k", pos), "\"v\"");
  EXPECT_EQ(quoted[pos], ';');
  EXPECT_EQ(GetAssignedValue(quoted, "missing", pos), "");
  EXPECT_EQ(quoted[pos], ';');  // unchanged

  pos = 0;
  EXPECT_EQ(GetAssignedValue(block, "mcfn", pos), "1");
  EXPECT_EQ(GetAssignedValue(block, "mcff", pos), "");  // stands earlier: not found from here
  // The failed search left the position behind the value of mcfn, so mcfd can still be reached.
  EXPECT_EQ(GetAssignedValue(block, "mcfd", pos), "0");
}

// The key is matched as plain text, not as a whole word, and the equals sign may stand further on:
// in "xmcffy q =7" mcff is found inside xmcffy and the value is 7. Without an equals sign the
// result is empty and the position stays at 0.
TEST(AssignedValue, KeyInsideLongerWordAndEqualsFurtherOn) {
  std::size_t pos = 0;
  EXPECT_EQ(GetAssignedValue("xmcffy q =7", "mcff", pos), "7");
  pos = 0;
  EXPECT_EQ(GetAssignedValue("mcff", "mcff", pos), "");
  EXPECT_EQ(pos, 0u);
}

}  // namespace
}  // namespace ob
