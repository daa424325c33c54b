/*
 * Checks the converter's text rewrites on literal strings, with no files and no prompts: the
 * opening call's argument list, leading numbers, item texts, the scroll call and the cross-frame
 * block. For the opening call, Args builds an old argument list and Tail the six values that end
 * an upgraded one, so an expected list is the old arguments, some padding and the tail.
 */
#include "converter/CallRewrites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ob {
namespace {

// Slot 1 holds the version and every other argument is named by its position, so Args(4, "400")
// gives a0, 400, a2, a3 and a lost or shifted argument shows in the result.
std::vector<std::string> Args(int n, const std::string& version) {
  std::vector<std::string> args;
  for (int i = 0; i < n; ++i) args.push_back(i == 1 ? version : "a" + std::to_string(i));
  return args;
}

std::string Tail(const std::string& folder) { return ",0,1,2,\"default\",\"hand\",\"" + folder + "\"]"; }

TEST(UpgradeMenuBegin, ListLengthsByVersion) {
  struct Case {
    int n;
    long version;
    bool ok;
    std::string padding;  // what comes between the old arguments and the fixed tail
  } cases[] = {
      {15, 400, true, ",\"\",\"\",0"}, {16, 400, true, ",\"\",0"}, {17, 400, false, ""},
      {18, 400, true, ""},             {18, 500, true, ""},        {18, 0, true, ""},
      {14, 400, false, ""},            {15, 500, false, ""},       {19, 500, false, ""},
  };
  // Padding brings a short list of version 400 up to 18 arguments: 15 gain three, 16 gain two. The
  // tail's six then make 24. A list of 17 is refused although it lies between two accepted
  // lengths, and 15 is accepted for version 400 but not for 500.
  for (const Case& c : cases) {
    const auto args = Args(c.n, std::to_string(c.version));
    std::string list;
    ASSERT_EQ(UpgradeMenuBeginArgs(args, c.version, "js/", list), c.ok) << c.n << " args, version " << c.version;
    if (!c.ok) continue;
    // Slot 1 becomes 800 whatever version it held, even 0, so the old arguments resume at index 2.
    std::string expected = "[a0,800";
    for (int i = 2; i < c.n; ++i) expected += ",a" + std::to_string(i);
    EXPECT_EQ(list, expected + c.padding + Tail("js/")) << c.n << " args, version " << c.version;
  }
}

TEST(UpgradeMenuBegin, EmptyFolderIsTwoQuotes) {
  std::string list;
  ASSERT_TRUE(UpgradeMenuBeginArgs(Args(18, "500"), 500, "", list));
  EXPECT_EQ(list.substr(list.size() - 4), ",\"\"]");
}

TEST(UpgradeMenuBegin, Version6ChangesOnlyTheVersion) {
  // The blank before 600 goes with the old version, while the comma inside the quoted text stays
  // part of its argument.
  EXPECT_EQ(UpgradeV6MenuBeginArgs({"\"m\"", " 600", "x", "\"a,b\""}), "[\"m\",800,x,\"a,b\"]");
  EXPECT_EQ(UpgradeV6MenuBeginArgs({"\"m\"", "600"}), "[\"m\",800]");
}

TEST(LeadingNumber, SignsBlanksAndNoDigits) {
  EXPECT_EQ(LeadingNumber(" 500"), 500);
  EXPECT_EQ(LeadingNumber("-3x"), -3);
  EXPECT_EQ(LeadingNumber("+600"), 600);
  EXPECT_EQ(LeadingNumber("\"500\""), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  // A number too long for the type must still compare as newer than 600, not wrap round to a small
  // or negative one.
  EXPECT_GT(LeadingNumber("99999999999999999999999"), 600);
}

TEST(DecodeItemText, ReplacementsInOrder) {
  struct Case {
    const char* in;
    const char* out;
    int count;
  } cases[] = {
      {"a<br>b<BR>c", "a\\r\\nb\\r\\nc", 2},
      {"&lt;b&gt;", "<b>", 2},
      {"&LT;&GT;&AMP;", "<>&", 3},
      {"&amp;lt;", "&lt;", 1},  // decoded once, not twice
      {"<Br> &Lt;", "<Br> &Lt;", 0},
      {"plain", "plain", 0},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that a count of 0 shows the function wrote it.
    int count = -1;
    EXPECT_EQ(DecodeItemText(c.in, &count), c.out) << c.in;
    EXPECT_EQ(count, c.count) << c.in;
  }
}

TEST(ScrollCall, GainsTwoArgumentsInItsFirstList) {
  EXPECT_EQ(ConvertScrollCall("qvm_sc(0,[\"#fff\",3]);"), "qvm_sc(0,[\"#fff\",3,0,2]);");
  EXPECT_EQ(ConvertScrollCall("qvm_sc(0,[1],[2]);"), "qvm_sc(0,[1,0,2],[2]);");
}

TEST(CrossFrameBlock, ValuesInTheirOrder) {
  std::string call;
  const std::string page = "x with(qv_ms[qv_cm-1]){\r\nmcff=\"Main\";\r\nmcfn=1;\r\nmcfd=2;\r\nmcfx=3;\r\nmcfy=4;\r\n}";
  // The search starts at offset 2, past the "x ". The values come out in the call's own order,
  // mcfd, mcfx, mcfy, mcff, window.name, mcfn, not in the page's.
  ASSERT_TRUE(ConvertCrossFrameBlock(page, 2, call));
  EXPECT_EQ(call, "qvm_cf([2,3,4,\"Main\",window.name,1]);");

  // mcfd before mcff is missed: the look-ups only walk forward
  ASSERT_TRUE(ConvertCrossFrameBlock("{mcfd=2;mcff=\"M\";mcfn=1;mcfx=3;mcfy=4;}", 0, call));
  // The missed value leaves its slot empty, so the values after it keep their positions.
  EXPECT_EQ(call, "qvm_cf([,3,4,\"M\",window.name,1]);");

  EXPECT_FALSE(ConvertCrossFrameBlock("{mcfn=1;mcfd=2;}", 0, call));
  EXPECT_FALSE(ConvertCrossFrameBlock("mcff=1;", 0, call));        // no opening brace
  EXPECT_FALSE(ConvertCrossFrameBlock("{mcff=1; no end", 0, call));  // no closing brace
}

}  // namespace
}  // namespace ob
