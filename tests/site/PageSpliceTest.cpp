// Publishing on a page's bytes gives the very bytes publishing through its text gives.
#include "platform/PageCodec.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/IncludeHeader.h"
#include "script/PreviewPage.h"
#include "script/ScriptGenerator.h"
#include "site/PageFile.h"
#include "site/PageInsertion.h"
#include "tests/script/ScriptFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::FixturePath;
using test::ReadBytes;

std::tuple<int, int, bool> Notes(const InsertionNotes& n) { return {n.removed, n.replacedCode, n.movedIntoBody}; }

class PageSpliceTest : public test::ScriptFixture {
 protected:
  PageSpliceTest() : dir(test::FreshDir("page-splice")) {
    Top(0)->item->a.text.SetValue("Gr\xC3\xBC\xC3\x9F" "e \xD0\x96 \xCE\xA9 \xE8\xA1\xA8");  // Grüße Ж Ω 表
  }

  std::string Head(const PageCodec& codec) {
    return codec.Generated(ScriptIncludeHeader(*doc, kPublishedPage), Unrepresentable::HtmlReference);
  }
  std::string Body(const PageCodec& codec) {
    return codec.Generated(WrapScript(*doc, kPublishedPage), Unrepresentable::ScriptEscape);
  }

  // Publishes into `bytes` both ways with the selection [selStart, selEnd) in bytes (on ASCII bytes
  // or the end) and expects the same result.
  void ExpectSameBothWays(const std::string& bytes, std::size_t selStart, std::size_t selEnd, bool withHead = true) {
    PageContent page;
    ASSERT_TRUE(DecodePage(bytes, page));
    ASSERT_TRUE(page.codec.splicesBytes());
    const PageCodec& codec = page.codec;
    const std::size_t bom = codec.bomLength();
    auto textOffset = [&](std::size_t at) { return codec.DecodePiece(std::string_view(bytes).substr(bom, at - bom)).size(); };
    // The dialog finds the bytes before a place of the text by counting.
    for (std::size_t at : {selStart, selEnd})
      EXPECT_EQ(codec.ReadPieceSize(std::string_view(page.text).substr(0, textOffset(at))), at - bom);
    const std::string head = withHead ? Head(codec) : std::string(), body = Body(codec);
    const InsertedPage text = InsertMenuCode(page.text, textOffset(selStart), textOffset(selEnd), head, body);
    // Made in the page's own text, the insertion gives the same.
    const InsertedPage inPlace =
        InsertMenuCodeTakingText(std::string(page.text), textOffset(selStart), textOffset(selEnd), head, body);
    EXPECT_EQ(inPlace.text, text.text);
    EXPECT_EQ(inPlace.bodyStart, text.bodyStart);
    EXPECT_EQ(inPlace.bodyEnd, text.bodyEnd);
    EXPECT_EQ(Notes(inPlace.notes), Notes(text.notes));
    const SplicedPage spliced = InsertMenuCodeIntoBytes(bytes, codec, selStart, selEnd, head, body);
    std::string joined;
    for (const SplicedPage::Piece& piece : spliced.pieces) joined += spliced.PieceBytes(piece, bytes);
    EXPECT_EQ(joined, codec.Encode(text.text));
    EXPECT_EQ(joined.size(), spliced.size);
    EXPECT_EQ(Notes(spliced.notes), Notes(text.notes));
    EXPECT_EQ(joined.substr(spliced.bodyStart, spliced.bodyEnd - spliced.bodyStart), codec.EncodePiece(body));
  }

  fs::path dir;
};

TEST_F(PageSpliceTest, FixturesPublishedOnTheirBytesMatchPublishingThroughText) {
  // Pages whose bytes cannot be read apart (UTF-16, multi-byte charsets) keep the text path.
  for (const char* name : {"utf16le.htm", "utf16be.htm", "shift_jis.htm", "gb2312.htm"}) {
    PageBytes page;
    std::string error;
    ASSERT_TRUE(ReadPageBytes((FixturePath("publish") / name).string(), page, &error)) << name << ": " << error;
    EXPECT_FALSE(page.codec.splicesBytes()) << name;
  }
  for (const char* name : {"utf8-bom.htm", "utf8-html5.htm", "utf8-undeclared.htm", "windows-1251.htm",
                           "cp1252-undeclared.htm", "broken-utf8.htm", "latin1-cr.htm"}) {
    SCOPED_TRACE(name);
    const fs::path path = dir / name;
    fs::copy_file(FixturePath("publish") / name, path, fs::copy_options::overwrite_existing);
    // Published ten times through the file on its bytes, and the same way through its text.
    std::string expected = ReadBytes(path);
    for (int run = 0; run < 10; ++run) {
      PageBytes page;
      ASSERT_TRUE(ReadPageBytes(path.string(), page, nullptr));
      ASSERT_TRUE(page.codec.splicesBytes());
      const std::size_t at = page.bytes.find("<h1>") + 4;
      ExpectSameBothWays(page.bytes, at, at);
      const SplicedPage out = InsertMenuCodeIntoBytes(page.bytes, page.codec, at, at, Head(page.codec), Body(page.codec));
      ASSERT_TRUE(WriteSplicedPage(path.string(), page.bytes, out, nullptr));

      PageContent text;
      ASSERT_TRUE(DecodePage(expected, text));
      const std::size_t textAt = text.text.find("<h1>") + 4;
      expected = text.codec.Encode(InsertMenuCode(text.text, textAt, textAt, Head(text.codec), Body(text.codec)).text);
      ASSERT_EQ(ReadBytes(path), expected) << "run " << run;
    }
  }
}

TEST_F(PageSpliceTest, GeneratedPagesPublishTheSameOnBytesAndThroughText) {
  // Pieces of pages: landmarks, earlier includes and settings (some holding letters of the page's
  // charset, some too big to be taken out once counted in characters), look-alikes inside comments
  // and scripts, broken tags, line breaks of every kind and runs of non-ASCII bytes.
  std::vector<std::string> ascii = {
      "<html>", "<HEAD>", "<head lang=en>", "</head>", "</HEAD >", "<body>", "<BODY class=\"x\">", "</body>",
      "<title>t</title>", "<!-- </head> <body> -->", "<script src=\"js/qvmenu.js\"></script>\r\n",
      "<script type=\"text/javascript\" src='../qvm31.js'></script>", "<SCRIPT src = \"a/qvmenu.js\" >\r\n</script>\r\n",
      "<script id=\"velmora_orbalune\"><!--\r\nvar qv_siteroot='/';//--></script>\r\n",
      "<script>qv_path='a/'; qv_lib='b'; document.write('qvmenu.js')</script>\r\n", "<script>var a='</head>';</script>",
      "<script src=\"x.js\"></script >", "<style>p{}</style>", "<p class=\"c\">text</p>", "</script>", "<script",
      "<", ">", "\"", "'", "=", "\r\n", "\n", "\r", " ", "<h1>", "<!--", "-->", "<textarea><body></textarea>"};
  const std::vector<std::string> declarations = {"",
                                                 "<meta charset=\"utf-8\">",
                                                 "\xEF\xBB\xBF",
                                                 "\xEF\xBB\xBF<meta charset=\"utf-8\">",
                                                 "<meta charset=\"windows-1251\">",
                                                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">",
                                                 "<meta charset=\"iso-8859-7\">",
                                                 "<meta charset=\"windows-1252\">",
                                                 "<meta charset=\"windows-1256\">"};
  std::mt19937 random(20261217);
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto highBytes = [&](std::size_t n, bool utf8) {
    static const char* const kLetters[] = {"\xD0\x96", "\xE8\xA1\xA8", "\xC3\xBC", "\xF0\x9F\x98\x80"};
    std::string out;
    while (out.size() < n) {
      if (utf8 && pick(3) != 0) out += kLetters[pick(4)];
      else out.push_back(static_cast<char>(0x80 + pick(128)));
    }
    return out;
  };
  // Menu code of earlier runs: this menu's, which goes, and another menu's, which stays.
  const std::string own = std::string(MenuCallOpening(Body(PageCodec()))) + "0]);\r\nqvm_em();";
  for (const std::string& calls : {own, std::string("qvm_bm([\"other\",0]);\r\nqvm_em();")})
    ascii.push_back(LoadString(ids::kHiddenCreditLink) + "\r\n<script type=\"text/javascript\">\r\n<!--\r\n" + calls +
                    "\r\n//-->\r\n</script>\r\n");
  int spliced = 0;
  for (int round = 0; round < 160; ++round) {
    const std::string& declaration = declarations[round % declarations.size()];
    const bool utf8 = declaration.find("utf-8") != std::string::npos || declaration.rfind("\xEF\xBB\xBF", 0) == 0;
    std::string page = declaration;
    const int parts = 5 + static_cast<int>(pick(40));
    for (int i = 0; i < parts; ++i) {
      switch (pick(6)) {
        case 0:
        case 1:
        case 2:
          page += ascii[pick(ascii.size())];
          break;
        case 3:
          page += highBytes(1 + pick(6), utf8);
          break;
        case 4:
          // An earlier include holding the page's letters: under 4096 bytes inside, but over 4096
          // characters' bytes of text when its letters take two or more.
          page += "<script src=\"qvmenu.js\" title=\"" + highBytes(pick(2) ? 20 : 2100 + pick(2000), utf8) +
                  "\"></script>\r\n";
          break;
        case 5:
          page += "<script>qv_path='" + highBytes(3, utf8) + "'; qv_lib='qvmenu.js';</script>";
          break;
      }
    }
    PageContent decoded;
    if (!DecodePage(page, decoded) || !decoded.codec.splicesBytes()) continue;
    ++spliced;
    SCOPED_TRACE("round " + std::to_string(round));
    // Selections start and end on ASCII bytes (where the text has the same places).
    const std::size_t bom = decoded.codec.bomLength();
    std::vector<std::size_t> places;
    for (std::size_t at = bom; at <= page.size(); ++at)
      if (at == page.size() || static_cast<unsigned char>(page[at]) < 0x80) places.push_back(at);
    for (int s = 0; s < 4; ++s) {
      std::size_t a = places[pick(places.size())], b = places[pick(places.size())];
      if (s == 0) b = a;
      ExpectSameBothWays(page, std::min(a, b), std::max(a, b), s != 3);
    }
  }
  // Most charsets above are read byte by byte; a run that spliced nothing tests nothing.
  EXPECT_GT(spliced, 120);
}

TEST_F(PageSpliceTest, PagesReadTakingTheirBytesAndWrittenInPiecesGiveTheWholeWaysBytes) {
  std::vector<std::string> pages;
  for (const char* name : {"utf8-bom.htm", "utf8-html5.htm", "utf8-undeclared.htm", "utf16le.htm", "utf16be.htm",
                           "windows-1251.htm", "shift_jis.htm", "gb2312.htm", "cp1252-undeclared.htm",
                           "broken-utf8.htm", "latin1-cr.htm"})
    pages.push_back(ReadBytes(FixturePath("publish") / name));
  // Kept bytes, four-byte characters and an odd UTF-16 byte where pieces end; a mark alone.
  pages.push_back("<meta charset=\"utf-8\">\xF0\x9F\x98\x80\xFF\xED\xB2\x80\xC3");
  pages.push_back("\xEF\xBB\xBF\xE8\xA1\xA8\x80x");
  static const char oddUtf16[] = "\xFF\xFE<\0\x3D\xD8\x00\xDE\x00\xDC!";
  pages.push_back(std::string(oddUtf16, sizeof oddUtf16 - 1));
  pages.push_back("\xEF\xBB\xBF");
  pages.push_back("");
  for (const std::string& bytes : pages) {
    SCOPED_TRACE(bytes.substr(0, 40));
    PageContent whole, taken;
    ASSERT_TRUE(DecodePage(bytes, whole));
    ASSERT_TRUE(DecodePageTakingBytes(std::string(bytes), taken));
    EXPECT_EQ(taken.text, whole.text);
    EXPECT_EQ(taken.codec.Encode(taken.text), bytes);
    // With menu code in it, which holds characters the page's charset may not.
    const std::string text = whole.text + Body(whole.codec);
    for (std::size_t pieceSize : {1, 2, 3, 7, 4096}) {
      std::string joined;
      EXPECT_TRUE(whole.codec.EncodeInPieces(text, [&joined](std::string_view piece) {
        joined += piece;
        return true;
      }, pieceSize));
      EXPECT_EQ(joined, whole.codec.Encode(text)) << "pieces of " << pieceSize;
    }
  }
}

TEST_F(PageSpliceTest, ReadingBytesRefusesANulAndReportsAMissingFile) {
  PageBytes page;
  bool nul = false;
  EXPECT_FALSE(ReadPageBytes(FixturePath("publish/nul.htm").string(), page, nullptr, &nul));
  EXPECT_TRUE(nul);
  const fs::path utf16 = dir / "nul16.htm";
  test::WriteBytes(utf16, std::string("\xFF\xFEh\0\0\0i\0", 8));
  EXPECT_FALSE(ReadPageBytes(utf16.string(), page, nullptr, &nul));
  EXPECT_TRUE(nul);
  std::string error;
  EXPECT_FALSE(ReadPageBytes((dir / "none.htm").string(), page, &error, &nul));
  EXPECT_FALSE(nul);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ob
