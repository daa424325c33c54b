#include "platform/Regex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace ob {
namespace {

TEST(RegexTest, BadPatternIsAnErrorValue) {
  Regex bad("(unclosed");
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(bad.error().empty());
  EXPECT_EQ(bad.errorOffset(), 9u);
  EXPECT_FALSE(bad.Search("unclosed").has_value());
  EXPECT_EQ(bad.Find("x", 0, nullptr), Regex::Status::Error);
  EXPECT_FALSE(bad.ReplaceAll("x", "y").has_value());
  EXPECT_TRUE(bad.FindAll("x").empty());
  EXPECT_FALSE(Regex().ok());
  Regex copy = bad;
  EXPECT_FALSE(copy.ok());
  EXPECT_EQ(copy.error(), bad.error());
}

TEST(RegexTest, GroupsOffsetsAndOptions) {
  Regex re("(\\w+)=(\\d+)?;", Regex::Caseless);
  ASSERT_TRUE(re.ok());
  const std::string text = "a=1; Key=;";
  auto m = re.Search(text, 3);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->start(), 5u);
  EXPECT_EQ(m->group(1), "Key");
  EXPECT_FALSE(m->matched(2));
  EXPECT_EQ(m->group(2), "");
  EXPECT_EQ(m->groupCount(), 3u);

  // The page patterns: case-insensitive, '.' across line ends only with DotAll.
  const std::string page = "<SCRIPT src=\"x\">\r\n</script>\r\n<p>";
  Regex noDot("(<script.{1,4096}?</script>(?:\r\n)?)", Regex::Caseless);
  EXPECT_FALSE(noDot.Contains(page));
  Regex dot("(<script.{1,4096}?</script>(?:\r\n)?)", Regex::Caseless | Regex::DotAll);
  auto s = dot.Search(page);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->group(1), "<SCRIPT src=\"x\">\r\n</script>\r\n");

  EXPECT_TRUE(Regex("a|ab").FullMatch("ab"));
  EXPECT_FALSE(Regex("a").FullMatch("ab"));
}

TEST(RegexTest, Utf8AndBrokenBytes) {
  // One '.' is one character in UTF-8 mode, one byte in byte mode.
  EXPECT_TRUE(Regex("^caf.$").Contains("caf\xC3\xA9"));
  EXPECT_FALSE(Regex("^caf.$", Regex::Bytes).Contains("caf\xC3\xA9"));
  // A page with Windows-1252 bytes still searches (the bad byte just matches nothing).
  auto m = Regex("charset=([\\w-]+)", Regex::Caseless).Search("caf\xE9 <meta charset=UTF-8>");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->group(1), "UTF-8");
}

TEST(RegexTest, FindAllAndReplaceAll) {
  Regex re("\\d+");
  const auto all = re.FindAll("a1b22c333");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].group(), "333");

  EXPECT_EQ(*Regex("(\\w)(\\d)").ReplaceAll("a1 b2 $", "[$2$1$$]"), "[1a$] [2b$] $");
  EXPECT_EQ(*Regex("(x)").ReplaceAll("x", "${1}0"), "x0");
  // Empty matches step over whole characters and keep the text.
  EXPECT_EQ(*Regex("").ReplaceAll("\xC3\xA9z", "-"), "-\xC3\xA9-z-");
  EXPECT_EQ(Regex("x*").FindAll("ab").size(), 3u);
  auto upper = Regex("[a-z]+").ReplaceAll("ab 12 cd", [](const RegexMatch& m) {
    std::string s(m.group());
    for (char& c : s) c = static_cast<char>(c - 32);
    return s;
  });
  EXPECT_EQ(*upper, "AB 12 CD");
}

TEST(RegexTest, HostileInputEndsInsteadOfHanging) {
  // Nested quantifiers backtrack exponentially on a subject that almost matches.
  Regex evil("^(a+)+$");
  ASSERT_TRUE(evil.ok());
  const std::string subject = std::string(40, 'a') + "!";
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(evil.Find(subject, 0, nullptr), Regex::Status::Error);
  EXPECT_FALSE(evil.ReplaceAll(subject, "x").has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}

}  // namespace
}  // namespace ob
