/*
 * Checks preview pages as bytes on disk, because the charset they are written in is a good part of
 * what is tested. A page is either built whole by BuildPreviewPage or made from the user's page:
 * SetPreviewPage must come first, since it stores the path and the marker's offset in the
 * document, and InsertIntoPage then writes a copy with the menu placed at the marker.
 * CreatePreviewFile falls back to the whole page when the insertion fails. The PageText tests feed
 * the text helpers directly, without a document or the fixture.
 */
#include "script/PreviewPage.h"

#include "platform/Profile.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "tests/script/ScriptFixture.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

class PreviewPageTest : public test::ScriptFixture {
 protected:
  PreviewPageTest() : dir(test::FreshDir("preview")) {}
  fs::path dir;
};

// Returning true from window.onerror tells the browser that the error is dealt with, so it shows
// in the status bar only. The line breaks are CRLF, as the pages are compared byte for byte.
const std::string kTrap =
    "<script type=\"text/javascript\">\r\n<!--\r\nwindow.onerror=function(m,u,l)\r\n{\r\n\twindow.status = \"Java "
    "Script Error: \"+m;\r\n\treturn true;\r\n}\r\n//-->\r\n</script>\r\n";
const std::string kPreviewInclude =
    "<script type=\"text/javascript\" charset=\"utf-8\" src=\"file:///opt/orbalune/Resource/js/qvmenu.js\"></script>";

TEST_F(PreviewPageTest, StandAlonePage) {
  EXPECT_EQ(kTrap.size(), 153u);
  // Mode 2 brings in the saved-from line, whose (0014) is the length of about:internet, 6 + 8
  // characters.
  app.mode = 2;
  const fs::path page = dir / "a.htm";
  ASSERT_TRUE(BuildPreviewPage(*doc, page.string()));
  // The script part is taken from WrapScript, so this test pins the frame around it and not the
  // script itself. kTrap ends in a line break of its own, hence the blank line before the head
  // closes.
  const std::string expected = "<HTML>\r\n<head>\r\n<!-- saved from url=(0014)about:internet -->\r\n<title>Preview</title>\r\n" +
                               kPreviewInclude + "\r\n" + kTrap + "\r\n</head>\r\n\r\n" +
                               "<body bgcolor=\"#FFFFFF\" leftmargin=\"5\" topmargin=\"5\">\r\n" +
                               WrapScript(*doc, kPreview) + "\r\n</body>\r\n</html>";
  EXPECT_EQ(ReadBytes(page), expected);

  // The stand-alone designer writes no web mark; a named encoding gets its meta line.
  app.mode = 1;
  G().ie_encode = "utf-8";
  ASSERT_TRUE(BuildPreviewPage(*doc, page.string()));
  const std::string utf8 = ReadBytes(page);
  EXPECT_EQ(utf8.rfind("<HTML>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                       "<title>Preview</title>\r\n",
                       0),
            0u);
  EXPECT_EQ(utf8.find("saved from url"), std::string::npos);
}

TEST_F(PreviewPageTest, EncodingOfTheStandAlonePage) {
  // The literal is split before the e because a hex escape takes in the hex digits that follow it,
  // and 9F and e would become one escape.
  Top(0)->item->a.text.SetValue("Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9");  // "Grüße Ω"
  const fs::path page = dir / "b.htm";
  G().ie_encode = "utf-8";
  ASSERT_TRUE(BuildPreviewPage(*doc, page.string()));
  EXPECT_NE(ReadBytes(page).find("\"Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9\""), std::string::npos);
  // A single-byte page holds what it can; the rest becomes an escape of the script string.
  G().ie_encode = "windows-1252";
  ASSERT_TRUE(BuildPreviewPage(*doc, page.string()));
  // ü and ß have the single bytes FC and DF in windows-1252; Ω has none, so its escape is written.
  EXPECT_NE(ReadBytes(page).find("\"Gr\xFC\xDF" "e \\u03A9\""), std::string::npos);
  // Without a declared charset the browser guesses: only ASCII is written.
  G().ie_encode = "auto-select";
  ASSERT_TRUE(BuildPreviewPage(*doc, page.string()));
  EXPECT_NE(ReadBytes(page).find("\"Gr\\u00FC\\u00DF" "e \\u03A9\""), std::string::npos);
}

TEST_F(PreviewPageTest, PagesAreWrittenInTheCharsetTheyDeclare) {
  // "é" then a quote: in a multi-byte charset a stray high byte would take the escaping backslash.
  Top(0)->item->a.text.SetValue("\xC3\xA9\"\xE8\xA1\xA8\xD0\x96");  // é " 表 Ж
  G().name.SetValue("m\xC3\xA9");
  G().type.Set(kMenuCustom);
  // As written here, gb2312 gives bytes to all three letters, big5 to 表 alone and windows-1251 to
  // Ж alone. For DOS-720 the text comes out in pure ASCII, as it does without a charset.
  struct Case {
    const char* charset;
    const char* text;  // how the item text is written in the script
  } cases[] = {
      {"shift_jis", "\"\\u00E9\\\"\\u8868\\u0416\""},  // 表 is 95 5C, Ж 84 47 in Shift_JIS: escapes
      {"big5", "\"\\u00E9\\\"\xAA\xED\\u0416\""},
      {"gb2312", "\"\xA8\xA6\\\"\xB1\xED\xA7\xA8\""},
      {"windows-1251", "\"\\u00E9\\\"\\u8868\xC6\""},
      {"utf-8", "\"\xC3\xA9\\\"\xE8\xA1\xA8\xD0\x96\""},
      {"DOS-720", "\"\\u00E9\\\"\\u8868\\u0416\""},
  };
  for (const Case& c : cases) {
    G().ie_encode = c.charset;
    const fs::path page = dir / "charset.htm";
    ASSERT_TRUE(BuildPreviewPage(*doc, page.string())) << c.charset;
    const std::string bytes = ReadBytes(page);
    EXPECT_NE(bytes.find(c.text), std::string::npos) << c.charset;
    // The name in the hint's script and in its text.
    EXPECT_NE(bytes.find("hideMenu('m\\u00E9')"), std::string::npos) << c.charset;
    // In Shift_JIS the bytes E9 5C read as one character. The backslash would be lost and the
    // quote after it would end the string early.
    EXPECT_EQ(bytes.find("\xE9\\"), std::string::npos) << c.charset;
  }
}

TEST_F(PreviewPageTest, HintTexts) {
  G().type.Set(kMenuCustom);
  std::string hint = GetPreviewHintText(*doc);
  EXPECT_NE(hint.find("hideMenu('m1');showFloatMenuAt('m1',posX,posY);"), std::string::npos);
  EXPECT_NE(hint.find("<table width=\"100%\" border=0"), std::string::npos);
  EXPECT_NE(hint.find("<b style=\"color:blue\">'m1':</b>"), std::string::npos);
  // A hostile name stays a string in the script and text in the page.
  G().name.SetValue("x');alert(1)//<b>");
  hint = GetPreviewHintText(*doc);
  // The name lands in two places with different rules: in the script its quote gets a backslash,
  // while in the page text its angle brackets become entities and the quote stays as it is.
  EXPECT_NE(hint.find("hideMenu('x\\');alert(1)//<b>')"), std::string::npos) << hint;
  EXPECT_NE(hint.find("'x');alert(1)//&lt;b&gt;':</b>"), std::string::npos) << hint;
  G().type.Set(kMenuContext);
  EXPECT_NE(GetPreviewHintText(*doc).find("Right click to show menu"), std::string::npos);
  G().type.Set(kMenuStatic);
  EXPECT_EQ(GetPreviewHintText(*doc), "");
}

TEST_F(PreviewPageTest, ANewDocumentTakesThePreviewPageOfTheProfileWhenItHoldsTheMarker) {
  const fs::path marked = dir / "marked.htm";
  // The marker starts after 12 characters of tags and the 3 of 123, which gives 15.
  WriteBytes(marked, "<html><body>123<!--~ORBLU~--></body></html>");
  const fs::path plain = dir / "plain.htm";
  WriteBytes(plain, "<html></html>");
  const struct {
    fs::path page;
    int offset;
  } cases[] = {{marked, 15}, {plain, -1}, {dir / "gone.htm", -1}, {dir, -1}};
  // A page without the marker, a missing file and a folder are treated alike: offset -1 and no
  // path.
  for (const auto& c : cases) {
    WriteProfileString("Preview", "HTML Path", c.page.string());
    MenuPagelet fresh;
    UsePreviewPageFromProfile(fresh);
    EXPECT_EQ(fresh.markerOffset, c.offset) << c.page;
    EXPECT_EQ(fresh.previewPagePath, c.offset < 0 ? "" : c.page.string()) << c.page;
  }
  // The profile outlives the documents of this test, so the section is taken out again. The loop
  // uses EXPECT because a failed ASSERT would return before this line.
  Profile::Get().DeleteSection("Preview");
}

TEST_F(PreviewPageTest, InsertionIntoAUserPage) {
  app.mode = 2;
  const fs::path user = dir / "user.htm";
  // This page already holds an older menu: a library include in the head and a code block after
  // the marker. Both must go, each with one line break, while the script that sets keep stays.
  const std::string before =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
      "<script type=\"text/javascript\" charset=\"utf-8\" src=\"js/qvmenu.js\"></script>\r\n<script>var keep=1;</script>\r\n</head>\r\n"
      "<body>\r\n<p>\xC3\xA9\xE2\x82\xAC</p>";
  const std::string after =
      "<!--~ORBLU~-->\r\n<script type=\"text/javascript\" id=\"velmora_orbalune\"> <!--\r\n qv_siteroot=\"x\";\r\n//--> "
      "</script>\r\n</body>\r\n</html>\r\n";
  WriteBytes(user, before + after);
  ASSERT_TRUE(SetPreviewPage(*doc, user.string()));
  EXPECT_EQ(doc->markerOffset, static_cast<int>(before.size()));
  EXPECT_EQ(FindMarker(user.string()), doc->markerOffset);

  const fs::path out = dir / "out.htm";
  ASSERT_TRUE(InsertIntoPage(*doc, out.string()));
  // The menu goes in front of the marker, and the marker stays, so the result can take a menu
  // again. The include and the error script go to the end of the head, the saved-from line to its
  // start.
  const std::string expected =
      "<html>\r\n<head>\r\n<!-- saved from url=(0014)about:internet -->\r\n\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
      "<script>var keep=1;</script>\r\n" +
      kPreviewInclude + "\r\n" + kTrap + "</head>\r\n<body>\r\n<p>\xC3\xA9\xE2\x82\xAC</p>" + WrapScript(*doc, kPreview) +
      "<!--~ORBLU~-->\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(ReadBytes(out), expected);
  EXPECT_EQ(ReadBytes(user), before + after);  // the user's page is never touched
}

TEST_F(PreviewPageTest, SingleBytePageKeepsItsEncoding) {
  const fs::path user = dir / "ansi.htm";
  WriteBytes(user, "<html><head></head><body>\xE9t\xE9<!--~ORBLU~--></body></html>");
  ASSERT_TRUE(SetPreviewPage(*doc, user.string()));
  // 25 characters of tags, then é, t and é as 2 + 1 + 2 bytes of UTF-8 make 30, although the
  // marker is at byte 28 of the file.
  EXPECT_EQ(doc->markerOffset, 30);  // counted in the text as the program holds it
  doc->editMode = 1;
  const fs::path out = dir / "ansi-out.htm";
  ASSERT_TRUE(InsertIntoPage(*doc, out.string()));
  const std::string page = ReadBytes(out);
  EXPECT_NE(page.find("<body>\xE9t\xE9<a href="), std::string::npos);
  EXPECT_NE(page.find("QVM_FILTER=0"), std::string::npos);
  // The page is held as UTF-8 while it is worked on, so no two-byte é may be left once it is
  // written back.
  EXPECT_EQ(page.find("\xC3\xA9"), std::string::npos);
}

TEST_F(PreviewPageTest, InsertedCodeIsWrittenInTheCharsetThePageIsReadIn) {
  Top(0)->item->a.text.SetValue("\xC3\x81\"\xD0\x96");  // Á " Ж; Á is C3 81 in UTF-8, and 81 5C is one character in Shift_JIS
  struct Case {
    const char* head;
    const char* text;
  } cases[] = {
      {"<meta charset=\"shift_jis\">", "\"\\u00C1\\\"\\u0416\""},  // an ASCII page that also reads as UTF-8
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">", "\"\\u00C1\\\"\xC6\""},
      {"", "\"\\u00C1\\\"\\u0416\""},  // no charset: the browser guesses, so ASCII only
      {"<meta charset=utf-8>", "\"\xC3\x81\\\"\xD0\x96\""},
  };
  for (const Case& c : cases) {
    const fs::path user = dir / "charset-user.htm";
    // Apart from the inserted code the page is pure ASCII, so its bytes say nothing about the
    // charset and the meta tag decides.
    WriteBytes(user, std::string("<html><head>") + c.head + "</head><body><!--~ORBLU~--></body></html>");
    ASSERT_TRUE(SetPreviewPage(*doc, user.string())) << c.head;
    const fs::path out = dir / "charset-out.htm";
    ASSERT_TRUE(InsertIntoPage(*doc, out.string())) << c.head;
    EXPECT_NE(ReadBytes(out).find(c.text), std::string::npos) << c.head;
  }
}

TEST_F(PreviewPageTest, InsertingIntoAPageThatHoldsAMenuReplacesIt) {
  app.mode = 2;
  const fs::path user = dir / "twice.htm";
  WriteBytes(user, "<html><head><script>qv_path=\"mine\";qv_lib=\"mine\";</script></head><body><!--~ORBLU~--></body></html>");
  ASSERT_TRUE(SetPreviewPage(*doc, user.string()));
  const fs::path once = dir / "once.htm";
  ASSERT_TRUE(InsertIntoPage(*doc, once.string()));
  // The page with the menu in it is the next page the menu goes into (edit mode changes the code).
  doc->editMode = 1;
  ASSERT_TRUE(SetPreviewPage(*doc, once.string()));
  const fs::path twice = dir / "twice-out.htm";
  ASSERT_TRUE(InsertIntoPage(*doc, twice.string()));
  doc->editMode = 0;
  ASSERT_TRUE(SetPreviewPage(*doc, twice.string()));
  const fs::path thrice = dir / "thrice-out.htm";
  ASSERT_TRUE(InsertIntoPage(*doc, thrice.string()));
  // The rounds were normal, edit mode and normal again. Equal bytes show that a replacement leaves
  // nothing behind, not even an extra line break.
  EXPECT_EQ(ReadBytes(thrice), ReadBytes(once));
  const std::string page = ReadBytes(thrice);
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("window.onerror"), 1u);
  EXPECT_EQ(count("qvm_bm(["), 1u);
  EXPECT_EQ(count("qvem_bm(["), 0u);
  EXPECT_EQ(count("Drop-down menu by"), 1u);
  EXPECT_EQ(count("qvmenu.js"), 1u);
  EXPECT_EQ(count("qv_path=\"mine\""), 1u);  // the user's own script stays
}

TEST_F(PreviewPageTest, BytesOutsideTheMenuStayAsTheyWere) {
  app.mode = 1;
  // The utf8 case holds an invalid byte, a broken pair, an encoded surrogate and a cut-off
  // character. The utf16 strings are given their lengths, 12 and 9, as they would otherwise end at
  // the first zero byte.
  struct Case {
    const char* name;
    std::string before, after;  // around the marker
  } cases[] = {
      // Not UTF-8 in a page that says it is.
      {"utf8", "<html><head><meta charset=\"utf-8\"></head><body>\xC3\xA9 \xFF\xC3( \xED\xA0\x80",
       "\xE2\x82</body></html>"},
      // A lone surrogate in the middle and an odd last byte.
      {"utf16", std::string("\xFF\xFE<\0b\0>\0\x00\xD8x\0", 12), std::string("<\0/\0b\0>\0\x41", 9)},
  };
  for (Case& c : cases) {
    std::string page = c.before;
    if (std::string(c.name) == "utf16") {
      // The braces make a string of two characters, the letter and a zero byte, which spells the
      // marker in little-endian UTF-16.
      for (char ch : std::string(kMenuMarker)) page += std::string{ch, '\0'};
    } else {
      page += kMenuMarker;
    }
    page += c.after;
    const fs::path user = dir / (std::string(c.name) + ".htm");
    WriteBytes(user, page);
    ASSERT_TRUE(SetPreviewPage(*doc, user.string())) << c.name;
    const fs::path out = dir / (std::string(c.name) + "-out.htm");
    ASSERT_TRUE(InsertIntoPage(*doc, out.string())) << c.name;
    const std::string written = ReadBytes(out);
    // EF BF BD and FD FF are the replacement character U+FFFD in UTF-8 and little-endian UTF-16.
    // Finding either would mean that a damaged byte was decoded and lost.
    EXPECT_EQ(written.find("\xEF\xBF\xBD"), std::string::npos) << c.name;
    EXPECT_EQ(written.find(std::string("\xFD\xFF", 2)), std::string::npos) << c.name;
    ASSERT_GE(written.size(), c.after.size());
    EXPECT_EQ(written.substr(written.size() - c.after.size()), c.after) << c.name;
    EXPECT_NE(written.find(c.name == std::string("utf8") ? std::string("\xFF\xC3( \xED\xA0\x80")
                                                          : std::string("\x00\xD8x\0", 4)),
              std::string::npos)
        << c.name;
  }
}

TEST_F(PreviewPageTest, AFailedInsertionWritesTheStandAlonePageInTheWorkFolder) {
  fs::create_directories(dir / "site");
  const fs::path user = dir / "site" / "page.htm";
  WriteBytes(user, "<html><body><!--~ORBLU~--></body></html>");
  ASSERT_TRUE(SetPreviewPage(*doc, user.string()));
  // The document still holds the path and offset from SetPreviewPage; taking the marker out now
  // makes the insertion fail at the time of writing.
  WriteBytes(user, "<html><body>the marker is gone</body></html>");
  const std::string path = CreatePreviewFile(*doc, "", false);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(app.workFolder) / "tmp");
  EXPECT_EQ(ReadBytes(path).rfind("<HTML>\r\n<head>\r\n", 0), 0u);
  std::size_t inSite = 0;
  for (const auto& entry : fs::directory_iterator(dir / "site")) inSite += entry.path() != user;
  EXPECT_EQ(inSite, 0u);
}

TEST_F(PreviewPageTest, MissingMarkerAndMissingPageFallBackToTheStandAlonePage) {
  const fs::path user = dir / "nomark.htm";
  WriteBytes(user, "<html><body>no marker</body></html>");
  EXPECT_FALSE(SetPreviewPage(*doc, user.string()));
  EXPECT_EQ(doc->markerOffset, -1);
  EXPECT_EQ(doc->previewPagePath, "");

  // A page that lost its marker since it was chosen.
  doc->previewPagePath = user.string();
  // The path was put into the document directly, since SetPreviewPage has just refused this page.
  // The user is told, the path is dropped and the whole page is written instead.
  std::string path = CreatePreviewFile(*doc, dir.string(), false);
  ASSERT_FALSE(path.empty());
  EXPECT_NE(prompt.lastText().find("hasn't the menu flag"), std::string::npos);
  EXPECT_EQ(doc->previewPagePath, "");
  EXPECT_EQ(ReadBytes(path).rfind("<HTML>\r\n<head>\r\n", 0), 0u);

  doc->previewPagePath = (dir / "gone.htm").string();
  path = CreatePreviewFile(*doc, dir.string(), false);
  ASSERT_FALSE(path.empty());
  EXPECT_NE(prompt.lastText().find("gone.htm' does not exist."), std::string::npos);
  EXPECT_EQ(doc->previewPagePath, "");
}

TEST_F(PreviewPageTest, TemporaryPages) {
  fs::remove_all(app.workFolder + "/tmp");
  const std::string first = MakePreviewFile(*doc, "", true);
  EXPECT_EQ(first, app.workFolder + "/tmp/~qvd6553f100.htm");
  ASSERT_TRUE(fs::exists(first));
  // Within the same second the next page still gets a name of its own; the one before goes.
  const std::string second = MakePreviewFile(*doc, "", true);
  EXPECT_EQ(second, app.workFolder + "/tmp/~qvd6553f101.htm");
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(doc->previewTempPath, second);

  // A file that cannot go is deleted when the application ends.
  fs::create_directories(dir / "busy" / "x");
  // A folder with something in it plays the file that cannot go, as removing it without its
  // contents fails. Its path moves from the document to deleteLater, so the document no longer
  // refers to it.
  doc->previewTempPath = (dir / "busy").string();
  EXPECT_FALSE(DeletePreviewFile(*doc));
  EXPECT_EQ(doc->previewTempPath, "");
  ASSERT_EQ(app.deleteLater.size(), 1u);
  EXPECT_EQ(app.deleteLater[0], (dir / "busy").string());

  WriteBytes(dir / "file", "x");
  // A folder cannot be made beneath a plain file, so the path comes back empty and the user is
  // told.
  EXPECT_EQ(CreatePreviewFile(*doc, (dir / "file" / "sub").string(), true), "");
  EXPECT_NE(prompt.lastText().find("Failed to access directory"), std::string::npos);
}

TEST(PageText, RemovesOnlyEarlierMenuScripts) {
  struct Case {
    std::string page;
    std::string expected;
  };
  const std::string longBody(5000, 'x');
  // Two kinds of script go: one whose src names the library, in upper or lower case, and one that
  // sets both variables and also writes the library include. One line break after the script goes
  // with it, so of two breaks one is left. The variables alone, the library's name in other script
  // text, or a tag that merely begins like script are no ground for removal.
  const Case cases[] = {
      {"a<script src=\"qvm31.js\"></script>\r\nb", "ab"},
      {"a<SCRIPT language=js SRC = 'x/QVMENU.JS'> </SCRIPT>b", "ab"},
      {"a<script>qv_path=\"x\";qv_lib = 1;document.write('<script src=\"'+qv_path+'qvm31.js\"><\\/script>')</script>\r\n\r\nb",
       "a\r\nb"},
      // The user's own variables of these names.
      {"a<script>qv_path=\"x\";qv_lib = 1;</script>b", "a<script>qv_path=\"x\";qv_lib = 1;</script>b"},
      {"a<script>var src = \"qvmenu.js\";</script>b", "a<script>var src = \"qvmenu.js\";</script>b"},
      {"<script>/*" + longBody + "*/qv_path=1;qv_lib=2;</script>", "<script>/*" + longBody + "*/qv_path=1;qv_lib=2;</script>"},
      {"<scripts src=qvmenu.js></script>", "<scripts src=qvmenu.js></script>"},
      {"<script>document.write('<script src=\"qvmenu.js\"><\\/script>')</script>",
       "<script>document.write('<script src=\"qvmenu.js\"><\\/script>')</script>"},
  };
  for (const Case& c : cases) {
    std::string page = c.page;
    RemoveEarlierMenuScripts(page);
    EXPECT_EQ(page, c.expected) << c.page.substr(0, 80);
  }
}

TEST(PageText, SingleByteConversions) {
  RecordingPrompt prompt;
  // Byte 80 is the euro sign in windows-1252 but a control code in Latin-1, so the round trip
  // tells the two apart.
  std::string text = "caf\xE9 \x80";
  EXPECT_TRUE(AnsiToUtf8(text));
  EXPECT_EQ(text, "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_TRUE(Utf8ToAnsi(text));
  EXPECT_EQ(text, "caf\xE9 \x80");
  text = "\xCE\xA9";
  // Ω has no byte in the single-byte charset: the call fails, leaves the text as it was and tells
  // the user once, while the two conversions above said nothing.
  EXPECT_FALSE(Utf8ToAnsi(text));
  EXPECT_EQ(text, "\xCE\xA9");
  EXPECT_EQ(prompt.count(), 1u);
}

TEST(PageText, HeadAndWebMarkPlaces) {
  // The # shows where InsertIntoHead puts its text: before the end tag of the head, else before
  // the body tag, else behind the opening html, doctype or head tag, and at the very front if
  // there is none. The saved-from line goes right after the opening head tag, or to the front of a
  // page without one, and is not added twice. Tags in comments, scripts and titles do not count,
  // nor does a bracket in a quoted attribute.
  struct Case {
    const char* page;
    const char* head;
    const char* mark;
  };
  const Case cases[] = {
      {"<html><HEAD></HEAD><body></body></html>", "<html><HEAD>#</HEAD><body></body></html>",
       "<html><HEAD>\r\n<!-- saved from url=(0014)about:internet -->\r\n</HEAD><body></body></html>"},
      {"<html><Body>x</body></html>", "<html>#<Body>x</body></html>",
       "\r\n<!-- saved from url=(0014)about:internet -->\r\n<html><Body>x</body></html>"},
      {"<HTML>x", "<HTML>#x", "\r\n<!-- saved from url=(0014)about:internet -->\r\n<HTML>x"},
      // Tags with attributes, without the optional ones, and text that only looks like a tag.
      {"<!DOCTYPE html>\n<html lang=en><body class=x>y</body>", "<!DOCTYPE html>\n<html lang=en>#<body class=x>y</body>",
       "\r\n<!-- saved from url=(0014)about:internet -->\r\n<!DOCTYPE html>\n<html lang=en><body class=x>y</body>"},
      {"<!doctype html><HEAD data-x=\"a>b\"><script>'</head>'</script><title></head></title></head >",
       "<!doctype html><HEAD data-x=\"a>b\"><script>'</head>'</script><title></head></title>#</head >",
       "<!doctype html><HEAD data-x=\"a>b\">\r\n<!-- saved from url=(0014)about:internet -->\r\n<script>'</head>'</script>"
       "<title></head></title></head >"},
      {"<!DOCTYPE html><p>x", "<!DOCTYPE html>#<p>x",
       "\r\n<!-- saved from url=(0014)about:internet -->\r\n<!DOCTYPE html><p>x"},
      {"<!-- <body> --><html><head><meta charset=utf-8><p>", "<!-- <body> --><html><head>#<meta charset=utf-8><p>",
       "<!-- <body> --><html><head>\r\n<!-- saved from url=(0014)about:internet -->\r\n<meta charset=utf-8><p>"},
      {"x<!-- Saved From Url=(0014)about:internet -->", "#x<!-- Saved From Url=(0014)about:internet -->",
       "x<!-- Saved From Url=(0014)about:internet -->"},
  };
  for (const Case& c : cases) {
    std::string page = c.page;
    InsertIntoHead(page, "#");
    EXPECT_EQ(page, c.head);
    page = c.page;
    InsertWebMark(page);
    EXPECT_EQ(page, c.mark);
  }
  std::string page = "<body>x</BODY>";
  InsertBeforeBodyEnd(page, "#");
  EXPECT_EQ(page, "<body>x#</BODY>");
  // The end tag inside the script is text, and the real one may have white space before its
  // bracket.
  page = "<body><script>'</body>'</script></body\n>";
  InsertBeforeBodyEnd(page, "#");
  EXPECT_EQ(page, "<body><script>'</body>'</script>#</body\n>");
  // Without an end tag of the body the text goes to the end of the page.
  page = "x";
  InsertBeforeBodyEnd(page, "#");
  EXPECT_EQ(page, "x#");
}

}  // namespace
}  // namespace ob
