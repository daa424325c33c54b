// Publishing into pages: the page codec, code insertion and the editor's view of the page.
#include "platform/PageCodec.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "site/PageEditBuffer.h"
#include "site/PageFile.h"
#include "site/PageInsertion.h"
#include "tests/script/ScriptFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

class PublishPageTest : public test::ScriptFixture {
 protected:
  PublishPageTest() : dir(test::FreshDir("publish-page")) {
    Top(0)->item->a.text.SetValue("Gr\xC3\xBC\xC3\x9F" "e \xD0\x96 \xE8\xA1\xA8");  // Grüße Ж 表
  }

  // One publish as the dialog does it: the body replaces the selection (or, when `bodyOf` is
  // given, the body code of the earlier run), written back through the page's codec.
  InsertedPage Publish(const fs::path& path, std::size_t caretAfter = 0, const std::string& earlierBody = {}) {
    PageContent page;
    EXPECT_TRUE(ReadPageFile(path.string(), page, nullptr));
    const std::string head = page.codec.Generated(ScriptIncludeHeader(*doc, kPublishedPage), Unrepresentable::HtmlReference);
    const std::string body = page.codec.Generated(WrapScript(*doc, kPublishedPage), Unrepresentable::ScriptEscape);
    std::size_t start = page.text.find("<h1>") + caretAfter, end = start;
    if (!earlierBody.empty()) {
      start = page.text.find(earlierBody);
      EXPECT_NE(start, std::string::npos);
      end = start + earlierBody.size();
    }
    InsertedPage out = InsertMenuCode(page.text, start, end, head, body);
    EXPECT_EQ(out.text.substr(out.bodyStart, out.bodyEnd - out.bodyStart), body);
    EXPECT_TRUE(WritePageFile(path.string(), page.codec, out.text, nullptr));
    lastHead = head;
    lastBody = body;
    return out;
  }

  fs::path dir;
  std::string lastHead, lastBody;
};

// Bytes of generated text in the page's encoding (its byte-order mark left out).
std::string EncodedPiece(const PageCodec& codec, const std::string& text) {
  std::string bytes = codec.Encode(text);
  if (codec.hasBom()) bytes.erase(0, codec.form() == PageCodec::Form::Utf8 ? 3 : 2);
  return bytes;
}

std::string Without(std::string bytes, const std::string& piece, bool utf16) {
  for (std::size_t at = bytes.find(piece); at != std::string::npos; at = bytes.find(piece, at + 1)) {
    if (utf16 && at % 2 != 0) continue;
    bytes.erase(at, piece.size());
    return bytes;
  }
  ADD_FAILURE() << "generated code not found in the page";
  return bytes;
}

const char* const kEncodedPages[] = {"utf8-bom.htm",     "utf8-html5.htm", "utf8-undeclared.htm", "utf16le.htm",
                                     "utf16be.htm",      "windows-1251.htm", "shift_jis.htm",     "gb2312.htm",
                                     "cp1252-undeclared.htm", "broken-utf8.htm", "latin1-cr.htm"};

TEST_F(PublishPageTest, EveryByteOutsideTheMenuCodeSurvivesOneAndTenPublishes) {
  for (const char* name : kEncodedPages) {
    SCOPED_TRACE(name);
    const fs::path path = dir / name;
    fs::copy_file(FixturePath("publish") / name, path, fs::copy_options::overwrite_existing);
    const std::string original = ReadBytes(path);

    // Read and written back untouched, the page is the same file.
    PageContent page;
    ASSERT_TRUE(ReadPageFile(path.string(), page, nullptr));
    EXPECT_EQ(page.codec.Encode(page.text), original);

    Publish(path, 4);
    const std::string once = ReadBytes(path);
    const bool utf16 = page.codec.form() == PageCodec::Form::Utf16LE || page.codec.form() == PageCodec::Form::Utf16BE;
    const std::string head = EncodedPiece(page.codec, lastHead), body = EncodedPiece(page.codec, lastBody);
    EXPECT_EQ(Without(Without(once, head, utf16), body, utf16), original);

    // Republishing over the earlier body code gives the same page every time.
    for (int i = 0; i < 9; ++i) Publish(path, 0, lastBody);
    EXPECT_EQ(ReadBytes(path), once);
  }
}

TEST_F(PublishPageTest, APagePublishedAgainHoldsTheMenuOnce) {
  // Another menu published into the page before stays, with its own hidden link.
  G().name.SetValue("other");
  const std::string otherMenu = WrapScript(*doc, kPublishedPage);
  G().name.SetValue("m1");
  for (const char* name : {"utf8-bom.htm", "windows-1251.htm", "utf16le.htm"}) {
    SCOPED_TRACE(name);
    const fs::path path = dir / name;
    PageContent page;
    ASSERT_TRUE(DecodePage(ReadBytes(FixturePath("publish") / name), page));
    const std::string otherBody = page.codec.Generated(otherMenu, Unrepresentable::ScriptEscape);
    const std::size_t at = page.text.find("</body>");
    ASSERT_NE(at, std::string::npos);
    page.text.insert(at, otherBody);
    WriteBytes(path, page.codec.Encode(page.text));

    EXPECT_EQ(Publish(path, 4).notes.replacedCode, 0);
    const std::string once = ReadBytes(path);
    // Each later run with the caret where the first run put it, or elsewhere in the body, gives
    // the page of the first run: one include, one body of this menu, the other menu's body.
    for (std::size_t caret : {std::size_t{4}, std::size_t{0}}) {
      const InsertedPage again = Publish(path, caret);
      EXPECT_EQ(again.notes.replacedCode, 1);
      EXPECT_EQ(again.notes.removed, 1);
      PageContent text;
      ASSERT_TRUE(ReadPageFile(path.string(), text, nullptr));
      EXPECT_EQ(text.text.find(lastBody), text.text.rfind(lastBody));
      EXPECT_NE(text.text.find(otherBody), std::string::npos);
      if (caret == 4) EXPECT_EQ(ReadBytes(path), once);
      else EXPECT_EQ(ReadBytes(path).size(), once.size());
    }
  }
}

TEST(PageInsertion, TheBodyCodeNeverGoesBeforeTheBody) {
  struct Case {
    const char* page;
    const char* selected;  // the selection; "" for the caret at the page's start
    const char* expected;
    bool moved;
  } cases[] = {
      {"<!DOCTYPE html>\r\n<html><head><title>t</title></head>\r\n<body class=\"x\">\r\n<p>B</p></body></html>", "",
       "<!DOCTYPE html>\r\n<html><head><title>t</title>[H]</head>\r\n<body class=\"x\">[B]\r\n<p>B</p></body></html>", true},
      // Text chosen before the body is not replaced.
      {"<html><head><title>t</title></head><BODY>B</BODY></html>", "<title>t</title>",
       "<html><head><title>t</title>[H]</head><BODY>[B]B</BODY></html>", true},
      {"<html><head><title>t</title></head><body>B</body></html>", "head><body>B",
       "<html><head><title>t</title>[H]</head><body>[B]B</body></html>", true},
      // A "<body>" in a comment or script is no body; without a body tag the body follows the head.
      {"<html><head><!-- <body> --><script>'<body>'</script></head><p>B</p></html>", "",
       "<html><head><!-- <body> --><script>'<body>'</script>[H]</head>[B]<p>B</p></html>", true},
      // Inside the body the place chosen holds.
      {"<html><head></head><body><p>B</p></body></html>", "B",
       "<html><head>[H]</head><body><p>[B]</p></body></html>", false},
      // A page with neither body nor head end has nothing to tell the body apart.
      {"<p>B</p>", "", "[H][B]<p>B</p>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string page = c.page;
    const std::string selected = c.selected;
    const std::size_t start = selected.empty() ? 0 : page.find(selected), end = start + selected.size();
    const InsertedPage out = InsertMenuCode(page, start, end, "[H]", "[B]");
    EXPECT_EQ(out.text, c.expected);
    EXPECT_EQ(out.text.substr(out.bodyStart, out.bodyEnd - out.bodyStart), "[B]");
    EXPECT_EQ(out.notes.movedIntoBody, c.moved);
  }
}

TEST_F(PublishPageTest, CodecChoosesByMarkThenDeclarationThenContent) {
  using F = PageCodec::Form;
  struct Case {
    std::string bytes;
    F form;
    bool bom;
  } cases[] = {
      {"\xEF\xBB\xBF<p>x</p>", F::Utf8, true},
      {"\xFF\xFE<\0p\0>\0", F::Utf16LE, true},
      {std::string("\xFE\xFF\0<\0p", 6), F::Utf16BE, true},
      {"<meta charset=\"utf-8\"><p>\xE9</p>", F::Utf8, false},  // declared UTF-8 wins over its bytes
      {"<meta http-equiv=Content-Type content='text/html;charset=KOI8-R'>\xF0", F::Charset, false},
      {"<meta charset=\"windows-1252\">\xE9", F::Windows1252, false},
      {"<meta charset=\"x-unknown\">\xE9", F::Windows1252, false},
      {"<p>caf\xC3\xA9</p>", F::Utf8, false},
      {"<p>caf\xE9</p>", F::Windows1252, false},
      // Hostile: a second byte 0xFE makes no UTF-16 page; a declared UTF-16 without its mark is
      // read as the browser reads it; a mark alone.
      {"<\xFEp>caf\xE9", F::Windows1252, false},
      {"<meta charset=\"utf-16\"><p>caf\xC3\xA9</p>", F::Utf8, false},
      {"\xEF\xBB\xBF", F::Utf8, true},
      {"", F::Utf8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    PageContent page;
    ASSERT_TRUE(DecodePage(c.bytes, page));
    EXPECT_EQ(page.codec.form(), c.form);
    EXPECT_EQ(page.codec.hasBom(), c.bom);
    EXPECT_EQ(page.codec.Encode(page.text), c.bytes);
  }
  // A declared charset is read as the browser reads it: the editor shows real characters.
  PageContent cyrillic;
  ASSERT_TRUE(DecodePage(ReadBytes(FixturePath("publish/windows-1251.htm")), cyrillic));
  EXPECT_NE(cyrillic.text.find("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"), std::string::npos);  // Привет
}

TEST_F(PublishPageTest, GeneratedCodeIsWrittenSoThePageReadsItBack) {
  struct Case {
    const char* page;
    const char* expected;  // how "Ж" of the item text ends up in the page's text
  } cases[] = {
      {"<meta charset=\"utf-8\">", "\xD0\x96"},
      {"<meta charset=\"windows-1251\">", "\xD0\x96"},   // the charset holds it
      {"<meta charset=\"iso-8859-1\">", "\\u0416"},      // it does not
      {"<p>undeclared</p>", "\\u0416"},                  // the browser guesses: ASCII only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    PageContent page;
    ASSERT_TRUE(DecodePage(c.page, page));
    const std::string code = page.codec.Generated("\"\xD0\x96\"", Unrepresentable::ScriptEscape);
    EXPECT_EQ(code, std::string("\"") + c.expected + "\"");
  }
}

TEST_F(PublishPageTest, PagesHoldingANulAreRefusedAndLeftAlone) {
  const fs::path path = dir / "nul.htm";
  fs::copy_file(FixturePath("publish/nul.htm"), path);
  PageContent page;
  bool nul = false;
  EXPECT_FALSE(ReadPageFile(path.string(), page, nullptr, &nul));
  EXPECT_TRUE(nul);
  EXPECT_FALSE(ReadPageFileReporting(path.string(), page));
  EXPECT_NE(prompt.lastText().find("zero byte"), std::string::npos);
  EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("publish/nul.htm")));
  // A UTF-16 page whose text holds U+0000 is refused too.
  EXPECT_FALSE(DecodePage(std::string("\xFF\xFEh\0\0\0i\0", 8), page));
}

TEST_F(PublishPageTest, AFailedWriteLeavesThePageAsItWas) {
  const fs::path path = dir / "ro.htm";
  WriteBytes(path, "<html><head></head><body>keep</body></html>");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  PageContent page;
  ASSERT_TRUE(ReadPageFile(path.string(), page, nullptr));
  EXPECT_FALSE(WritePageFileReporting(path.string(), page.codec, "<html>changed</html>"));
  EXPECT_EQ(ReadBytes(path), "<html><head></head><body>keep</body></html>");
  fs::permissions(path, fs::perms::owner_all);
}

TEST(PageInsertion, HeadGoesWhereThePageHeadEnds) {
  struct Case {
    const char* page;
    const char* expected;
  } cases[] = {
      {"<html><HEAD><title>t</title></HEAD><body>B</body></html>", "<html><HEAD><title>t</title>[H]</HEAD><body>[B]B</body></html>"},
      {"<html><BODY>B</BODY></html>", "<html>[H]<BODY>[B]B</BODY></html>"},
      {"<html><body class=x>B</body></html>", "<html>[H]<body class=x>[B]B</body></html>"},
      {"<html>B</html>", "<html>[H][B]B</html>"},
      {"B<p>", "[H][B]B<p>"},
      // A "</head>" inside a script or comment is no end of the head.
      {"<!-- </head> --><script>'</head>'</script><body>B</body>",
       "<!-- </head> --><script>'</head>'</script>[H]<body>[B]B</body>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string page = c.page;
    const std::size_t caret = page.find("B<");
    const InsertedPage out = InsertMenuCode(page, caret, caret, "[H]", "[B]");
    EXPECT_EQ(out.text, c.expected);
    EXPECT_EQ(out.text.substr(out.bodyStart, out.bodyEnd - out.bodyStart), "[B]");
  }
}

TEST(PageInsertion, EarlierIncludesGoAndTheSelectionFollows) {
  const std::string qvm31 = "<script language=\"JavaScript1.2\" src=\"js/qvm31.js\"></script>\r\n";
  const std::string qvmenu = "<script type=\"text/javascript\" src=\"../js/qvmenu.js\"></script>";
  const std::string siteRoot =
      "<script type=\"text/javascript\" id=\"velmora_orbalune\"> <!--\r\n qv_siteroot=\"x\";\r\n//--> </script>\r\n";
  const std::string oldSettings = "<script>qv_path=\"js/\"; qv_lib=\"qvm31.js\";</script>\r\n";
  const std::string own = "<script>var qv_path = 1; var qv_lib = 2;</script>\r\n";
  const std::string big = "<script src=\"qvmenu.js\">" + std::string(5000, ' ') + "</script>";
  const std::string page = "<html><head>\r\n" + qvm31 + siteRoot + oldSettings + own + big + "</head>\r\n<body>\r\n" +
                           "<p>a</p>" + qvmenu + "\r\n<p>b</p></body></html>";
  const std::size_t caret = page.find("<p>a</p>") + 3;
  const InsertedPage out = InsertMenuCode(page, caret, caret + 1, "[HEAD]", "[BODY]");
  EXPECT_EQ(out.notes.removed, 4);
  EXPECT_EQ(out.text, "<html><head>\r\n" + own + big + "[HEAD]</head>\r\n<body>\r\n<p>[BODY]</p><p>b</p></body></html>");
  EXPECT_EQ(out.text.substr(out.bodyStart, out.bodyEnd - out.bodyStart), "[BODY]");

  // Without head code nothing but the selection changes.
  const InsertedPage bodyOnly = InsertMenuCode(page, caret, caret, "", "[BODY]");
  EXPECT_EQ(bodyOnly.notes.removed, 0);
  EXPECT_EQ(bodyOnly.text, page.substr(0, caret) + "[BODY]" + page.substr(caret));

  // An include the body code was put into is not taken apart.
  const std::string inside = "<head></head><script src=\"qvmenu.js\"></script>";
  const std::size_t mid = inside.find("></script>");
  const InsertedPage kept = InsertMenuCode(inside, mid, mid, "[H]", "[B]");
  EXPECT_EQ(kept.notes.removed, 0);
  EXPECT_EQ(kept.text, "<head>[H]</head><script src=\"qvmenu.js\"[B]></script>");
}

TEST(PageEditBuffer, EditorPositionsCountLineBreaksAsOne) {
  PageEditBuffer buffer;
  // CR LF, LF, CR, a character beyond the first plane, and a byte kept by the codec (U+DC81).
  buffer.SetText("a\r\nb\nc\rd\xF0\x9F\x98\x80" "e\xED\xB2\x81" "f");
  EXPECT_EQ(buffer.EditorText(), u"a\nb\nc\nd\U0001F600e\xDC81" "f");
  struct Case {
    std::size_t editor, offset;
  } cases[] = {{0, 0}, {1, 1}, {2, 3}, {4, 5}, {6, 7}, {7, 8}, {9, 12}, {10, 13}, {11, 16}, {12, 17}, {99, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    EXPECT_EQ(buffer.OffsetOf(c.editor), c.offset);
    if (c.editor <= 12) {
      EXPECT_EQ(buffer.EditorPosOf(c.offset), c.editor);
    }
  }
}

TEST(PageEditBuffer, EditsKeepWhatTheUserDidNotTouch) {
  PageEditBuffer buffer;
  buffer.SetText("one\ntwo\r\nthree\rfour");  // the first break, LF, is the page's own
  // Typing "X" after "two".
  buffer.ApplyEditorChange(7, 0, u"X");
  EXPECT_EQ(buffer.text(), "one\ntwoX\r\nthree\rfour");
  // The editor reports a whole line as changed although only one letter differs.
  buffer.ApplyEditorChange(4, 11, u"twoX\nthrEe\n");
  EXPECT_EQ(buffer.text(), "one\ntwoX\r\nthrEe\rfour");
  // A new line break is the page's kind; a paragraph separator counts as one.
  buffer.ApplyEditorChange(0, 0, u"new\x2029");
  EXPECT_EQ(buffer.text(), "new\none\ntwoX\r\nthrEe\rfour");
  // Deleting across a CR LF.
  buffer.ApplyEditorChange(11, 2, u"");
  EXPECT_EQ(buffer.text(), "new\none\ntwothrEe\rfour");
}

}  // namespace
}  // namespace ob
