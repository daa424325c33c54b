// Old pages in double-byte charsets whose texts hold characters with a backslash (0x5C) as second
// byte: the scan must read each character whole, or a text's closing quote looks escaped and one
// argument swallows the calls after it.
#include "converter/OldCallParser.h"
#include "converter/PageConverter.h"

#include "tests/converter/ConverterFixture.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>

#include <string>
#include <vector>

namespace ob {
namespace {

std::vector<OldCall> Calls(const std::string& page) {
  std::vector<OldCall> calls;
  const LeadBytes leads = LeadBytes::ForPage(page);
  std::size_t cursor = 0;
  OldCall call;
  while (ParseNextCall(page, cursor, call, leads)) calls.push_back(call);
  return calls;
}

std::string InCharset(const std::string& utf8, const char* charset) {
  iconv_t cd = iconv_open(charset, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << charset;
  std::string out(utf8.size() * 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size(), outLeft = out.size();
  char* at = out.data();
  EXPECT_NE(iconv(cd, &in, &inLeft, &at, &outLeft), static_cast<std::size_t>(-1)) << charset;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

struct Case {
  const char* file;
  const char* iconvName;
  const char* name;       // the menu's name, ending in a character whose second byte is 0x5C
  const char* html;       // the HTML item (type 1): kept as it stands
  const char* decoded;    // the text item after entity and <br> decoding
};

const Case kCases[] = {
    {"shift_jis.htm", "CP932", "一覧表", "<b>一覧表</b> &lt;機能&gt;", "機能 & 表\\r\\n一覧表"},
    {"big5.htm", "BIG5", "成功", "<b>成功</b> &lt;允許&gt;", "允許 & 功\\r\\n成功"},
    {"gbk.htm", "GBK", "淺乗", "<b>乗淺</b> &lt;嘰乗&gt;", "嘰乗 & 淺\\r\\n乗淺"},
    {"gb18030.htm", "GB18030", "淺乗", "<b>乗淺</b> &lt;嘰𠀀乗&gt;", "嘰𠀀乗 & 淺\\r\\n乗淺"},
};

TEST(EastAsianPages, EveryCallIsReadWithItsTextsWhole) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const std::string page = test::ConverterFixture(std::string("east-asian/") + c.file);
    const std::vector<OldCall> calls = Calls(page);
    std::vector<std::string> names;
    for (const OldCall& call : calls) names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"qvm_bm", "qvm_bp", "qvm_ai", "qvm_ai", "qvm_bp", "qvm_ai", "qvm_ai",
                                               "qvm_ep", "qvm_ai", "qvm_ep", "qvm_em"}));
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].args.size(), 18u);
    EXPECT_EQ(calls[0].args[0], "\"" + InCharset(c.name, c.iconvName) + "\"");
    EXPECT_EQ(calls[5].args[1], "\"" + InCharset(c.html, c.iconvName) + "\"");
    for (std::size_t i : {2u, 3u, 5u, 6u, 8u}) EXPECT_EQ(calls[i].args.size(), 9u) << i;
  }
}

TEST(EastAsianPages, ConvertKeepingNamesAndHtmlItems) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    std::string page = test::ConverterFixture(std::string("east-asian/") + c.file);
    std::string folder;
    ASSERT_EQ(ConvertOldPageText(page, &folder), kPageConverted);
    EXPECT_EQ(folder, "js/");
    const std::vector<OldCall> calls = Calls(page);
    ASSERT_EQ(calls.size(), 11u);
    ASSERT_EQ(calls[0].args.size(), 24u);
    EXPECT_EQ(calls[0].args[0], "\"" + InCharset(c.name, c.iconvName) + "\"");
    EXPECT_EQ(calls[0].args[1], "800");
    EXPECT_EQ(calls[5].args[1], "\"" + InCharset(c.html, c.iconvName) + "\"");
    EXPECT_EQ(calls[6].args[1], "\"" + InCharset(c.decoded, c.iconvName) + "\"");
  }
}

// The same kind of pages with no charset declared, as old editors saved them: the charset is told
// from the page's bytes, so that a text ending in a character whose second byte is a backslash does
// not swallow its closing quote. A Windows-1252 page is read byte by byte as before.
const Case kUndeclared[] = {
    {"shift_jis.htm", "CP932", "製品一覧表", "<b>機能表</b> &lt;新&gt;", "新機能<ソフト>\\r\\n一覧表"},
    {"big5.htm", "BIG5", "成功", "<b>成功</b> &lt;許可&gt;", "新產品<功能>\\r\\n成功"},
    {"gbk.htm", "GBK", "产品介绍", "<b>产品</b> &lt;深淺&gt;", "新产品<说明>\\r\\n深淺"},
    {"windows-1252.htm", "CP1252", "carte", "<b>Café</b> &lt;crème&gt;", "Crêpes & Gâteaux\\r\\nCafé"},
};

TEST(EastAsianPages, UndeclaredCharsetIsToldFromTheBytes) {
  for (const Case& c : kUndeclared) {
    SCOPED_TRACE(c.file);
    std::string page = test::ConverterFixture(std::string("undeclared/") + c.file);
    ASSERT_EQ(page.find("charset"), std::string::npos);
    std::string folder;
    ASSERT_EQ(ConvertOldPageText(page, &folder), kPageConverted);
    const std::vector<OldCall> calls = Calls(page);
    ASSERT_EQ(calls.size(), 11u);
    ASSERT_EQ(calls[0].args.size(), 24u);
    EXPECT_EQ(calls[0].args[0], "\"" + InCharset(c.name, c.iconvName) + "\"");
    EXPECT_EQ(calls[0].args[1], "800");
    for (std::size_t i : {2u, 3u, 5u, 6u, 8u}) EXPECT_EQ(calls[i].args.size(), 9u) << i;
    EXPECT_EQ(calls[5].args[1], "\"" + InCharset(c.decoded, c.iconvName) + "\"");
    EXPECT_EQ(calls[6].args[1], "\"" + InCharset(c.html, c.iconvName) + "\"");
  }
}

// A menu call the scan cannot read (here its list broken by a line end) is never passed over while
// the rest of the page is reported converted: the page is broken code and stays as it was.
TEST(EastAsianPages, APageWithACallThatCannotBeReadIsNotReportedConverted) {
  const std::string kItem = "[0,\"Contact\",\"\",\"\",";
  const std::filesystem::path dir = test::FreshDir("skipped-call");
  for (const char* fixture : {"v5-menu.htm", "v6-menu.htm"}) {
    SCOPED_TRACE(fixture);
    std::string page = test::ConverterFixture(fixture);
    const std::size_t at = page.find(kItem);
    ASSERT_NE(at, std::string::npos);
    page.insert(at + kItem.size(), "\r\n");
    const std::filesystem::path path = dir / fixture;
    test::WriteBytes(path, page);
    EXPECT_EQ(ConvertFile(path.string(), ConvertOptions{}).code, kPageBroken);
    EXPECT_EQ(test::ReadBytes(path), page);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".bak"));
  }
}

}  // namespace
}  // namespace ob
