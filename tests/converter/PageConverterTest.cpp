/*
 * Checks the conversion of old menu pages, first on text in memory and then on files.
 * ConvertOldPageText rewrites a page in place, returns a result code and can report the folder of
 * the runtime include; a version 6 page is only recognised there and goes to UpgradeV6PageText.
 * ConvertFile covers both kinds for a page on disk and adds backup, file time, permissions and the
 * folder the runtime files belong in. Pages that get any code other than kPageConverted must stay
 * byte for byte as they were.
 */
#include "converter/PageConverter.h"

#include "tests/converter/ConverterFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ConverterFixture;
using test::Crlf;

// Conversion takes out the language attribute but not the blank in front of it, which is why
// converted includes are expected with two blanks, as in "<script  src=".
const std::string kOldInclude = "<script language=\"JavaScript1.2\" src=\"qvm31.js\"></script>\r\n";
const std::string kMenu18 = "qvm_bm([\"m\",500,\"\",\"\",0,\"\",\"\",0,0,250,0,1000,1,0,0,\"\",\"\",0]);\r\n";
// The version goes from 500 to 800 and the list grows from 18 to 24 arguments. The last new one is
// the folder of the runtime include: empty here, because qvm31.js is named without a folder, but
// "js/" for the version 5 fixture.
const std::string kMenu18Converted =
    "qvm_bm([\"m\",800,\"\",\"\",0,\"\",\"\",0,0,250,0,1000,1,0,0,\"\",\"\",0,0,1,2,\"default\",\"hand\",\"\"]);\r\n";

std::string OldPage(const std::string& body) { return kOldInclude + "<script>\r\n" + body + "</script>\r\n"; }

// The search resumes one character after the start of a hit, so overlapping hits count too: "aaa"
// holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ConvertOldPageText, Version5FixtureBecomesCurrentLayout) {
  std::string page = ConverterFixture("v5-menu.htm");
  std::string folder;
  ASSERT_EQ(ConvertOldPageText(page, &folder), kPageConverted);
  EXPECT_EQ(folder, "js/");
  EXPECT_NE(page.find("<script  src=\"js/qvmenu.js\"></script>\r\n"), std::string::npos) << page;
  EXPECT_EQ(page.find("language"), std::string::npos);
  EXPECT_NE(page.find("qvm_bm([\"oldmenu\",800,\"\",\"blank.gif\",0,\"\",\"\",0,0,250,0,1000,1,0,0,\"\",\"\",0,"
                      "0,1,2,\"default\",\"hand\",\"js/\"]);"),
            std::string::npos);
  // the scroll call moves in front of the menu end with its two new arguments
  const std::size_t sc = page.find("qvm_sc(0,[");
  // The checks below use this position as a starting point or a bound, which would mean nothing if
  // the call were not found.
  ASSERT_NE(sc, std::string::npos);
  EXPECT_NE(page.find(",-1,-1,0,0,2]);\r\nqvm_em();", sc), std::string::npos);
  EXPECT_GT(sc, page.find("qvm_ai(\"p0i2\""));
  // Exactly one: the call has been moved, not copied.
  EXPECT_EQ(Count(page, "qvm_sc("), 1u);
  // text items decoded; an HTML item (type 1) left as it was
  EXPECT_NE(page.find("[0,\"Home & Garden\""), std::string::npos);
  EXPECT_NE(page.find("[0,\"<New> tools\""), std::string::npos);
  EXPECT_NE(page.find("[0,\"Line one\\r\\nline two\""), std::string::npos);
  EXPECT_NE(page.find("[1,\"<b>bold</b> &lt;kept&gt;\""), std::string::npos);
}

struct PageCase {
  const char* what;
  std::string in;
  int code;
  std::string out;  // empty: the page stays as it was
};

class OldPages : public ::testing::TestWithParam<PageCase> {};

// The folder argument may be null when the caller has no use for it.
TEST_P(OldPages, ResultAndText) {
  const PageCase& c = GetParam();
  std::string page = c.in;
  EXPECT_EQ(ConvertOldPageText(page, nullptr), c.code) << c.what;
  EXPECT_EQ(page, c.out.empty() ? c.in : c.out) << c.what;
}

// The run of x stands behind // and ends with a line break, so to the script it is a comment and
// the menu calls after it still count. The constant is built from kMenu18 and must stay below it,
// since constants of one file are initialised from top to bottom.
const std::string kLongScript = "<script language=\"JavaScript1.2\">//" + std::string(4100, 'x') + "\r\n" + kMenu18 +
                                "qvm_em();</script>";

// An old menu with a bad argument list spoils the whole page (kPageBroken), while a menu without
// an end or with version 700 gives kPageBelowV4, the code that beginQVM gives too. Scroll calls
// are cut out with their semicolon but without their line end, gain two arguments and are put back
// in their old order before qvm_em: qvm_sc(0,[1]) becomes qvm_sc(0,[1,0,2]), and the blank lines
// in the expected text are what the cut calls leave behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, OldPages,
    ::testing::Values(
        PageCase{"no menu at all", "<script src=\"qvm31.js\"></script><p>hi", kPageNoNeed, ""},
        PageCase{"menu call but no runtime include", "<script>" + kMenu18 + "qvm_em();</script>", kPageNoNeed, ""},
        PageCase{"runtime before 4.0", kOldInclude + "<script>beginQVM();" + kMenu18 + "qvm_em();</script>",
                 kPageBelowV4, ""},
        PageCase{"version 400 list of 14", OldPage("qvm_bm([1,400,3,4,5,6,7,8,9,10,11,12,13,14]);qvm_em();"),
                 kPageBroken, ""},
        PageCase{"version 400 list of 17",
                 OldPage("qvm_bm([1,400,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]);qvm_em();"), kPageBroken, ""},
        PageCase{"menu-begin call with one argument", OldPage("qvm_bm([\"m\"]);qvm_em();"), kPageBroken, ""},
        PageCase{"a later menu that converts does not save an earlier broken one",
                 OldPage("qvm_bm([1,400]);qvm_em();\r\n" + kMenu18 + "qvm_em();\r\n"), kPageBroken, ""},
        PageCase{"menu without an end", OldPage(kMenu18), kPageBelowV4, ""},
        PageCase{"menu of a newer version in an old page", OldPage("qvm_bm([\"m\",700]);qvm_em();"),
                 kPageBelowV4, ""},
        PageCase{"language value other than JavaScript1.2 kept",
                 "<script language=\"JavaScript\" src=\"qvm31.js\"></script>\r\n<script>" + kMenu18 + "qvm_em();</script>",
                 kPageConverted,
                 "<script language=\"JavaScript\" src=\"qvmenu.js\"></script>\r\n<script>" + kMenu18Converted +
                     "qvm_em();</script>"},
        PageCase{"both runtime includes: the later one stays, the earlier goes with its line end",
                 kOldInclude + "<script src=\"qvmenu.js\"></script>\r\n<script>" + kMenu18 + "qvm_em();</script>",
                 kPageConverted,
                 "<script src=\"qvmenu.js\"></script>\r\n<script>" + kMenu18Converted + "qvm_em();</script>"},
        PageCase{"two scroll calls, and a third",
                 OldPage(kMenu18 + "qvm_sc(0,[1]);\r\nqvm_sc(1,[2]);\r\nqvm_sc(1,[3]); qvm_ai(\"i\",[0,\"a\"]);\r\nqvm_em();\r\n"),
                 kPageConverted,
                 "<script  src=\"qvmenu.js\"></script>\r\n<script>\r\n" + kMenu18Converted +
                     "\r\n\r\n qvm_ai(\"i\",[0,\"a\"]);\r\nqvm_sc(0,[1,0,2]);\r\nqvm_sc(1,[2,0,2]);\r\nqvm_sc(1,[3,0,2]);\r\n"
                     "qvm_em();\r\n</script>\r\n"},
        PageCase{"item text after a longer first argument",
                 OldPage(kMenu18 + "qvm_ai(\"i\",[00,\"a&amp;b\",\"x.htm\"]);qvm_em();"), kPageConverted,
                 "<script  src=\"qvmenu.js\"></script>\r\n<script>\r\n" + kMenu18Converted +
                     "qvm_ai(\"i\",[00,\"a&b\",\"x.htm\"]);qvm_em();</script>\r\n"},
        PageCase{"script element longer than 4096 bytes keeps its attribute, its calls still convert",
                 kOldInclude + kLongScript, kPageConverted,
                 "<script  src=\"qvmenu.js\"></script>\r\n<script language=\"JavaScript1.2\">//" + std::string(4100, 'x') +
                     "\r\n" + kMenu18Converted + "qvm_em();</script>"},
        PageCase{"add-in markers before the menu are renamed",
                 kOldInclude + "<script language=\"JavaScript1.2\" id=\"Velmora Widgets:_pgtres\\w.js\">x</script>\r\n<script>" +
                     kMenu18 + "qvm_em();</script>",
                 kPageConverted,
                 "<script  src=\"qvmenu.js\"></script>\r\n<script  id=\"velmora_widgets:_pgtres-w.js\">x</script>\r\n<script>" +
                     kMenu18Converted + "qvm_em();</script>"}));

// The with(...) block and its assignments must be gone, and a qvm_cf call must stand between the
// scroll call and the menu end.
TEST(ConvertOldPageText, CrossFrameMenuGetsOneFrameCall) {
  std::string page = ConverterFixture("v5-crossframe.htm");
  ASSERT_EQ(ConvertOldPageText(page, nullptr), kPageConverted);
  EXPECT_EQ(page.find("with("), std::string::npos);
  EXPECT_EQ(page.find("mcff"), std::string::npos);
  EXPECT_NE(page.find("qvm_sc(1,[\"#FFFFF7\",\"#B5BED6\",0,2]);\r\nqvm_cf([0,10,20,\"Main_frame\",window.name,1]);\n"
                      "qvm_em();"),
            std::string::npos)
      << page;
}

TEST(ConvertOldPageText, TwoMenusCannotShareOneFrameBlock) {
  // The frame block belongs to the first menu only; the second has none. Such a page is refused as
  // a whole, and comparing it with the copy shows that the first menu was not rewritten before the
  // second was looked at.
  std::string page = OldPage(kMenu18 + "with(qv_ms[qv_cm-1]){mcff=\"F\";}\r\nqvm_em();\r\n" + kMenu18 + "qvm_em();\r\n");
  const std::string before = page;
  EXPECT_EQ(ConvertOldPageText(page, nullptr), kPageBroken);
  EXPECT_EQ(page, before);
}

// The two steps depend on each other: ConvertOldPageText reports the version and the folder
// without touching the text, and UpgradeV6PageText then does the rewriting. Run again on its own
// result, which now says 800, the upgrade finds nothing to do.
TEST(UpgradeV6PageText, RaisesVersion600Only) {
  std::string page = ConverterFixture("v6-menu.htm");
  std::string folder;
  const std::string before = page;
  EXPECT_EQ(ConvertOldPageText(page, &folder), kPageIsVersion6);
  EXPECT_EQ(folder, "js/");
  EXPECT_EQ(page, before);
  ASSERT_EQ(UpgradeV6PageText(page), kPageConverted);
  EXPECT_NE(page.find("qvm_bm([\"menu6\",800,\"\",\"blank.gif\""), std::string::npos);
  EXPECT_NE(page.find("[0,\"Home & Garden\""), std::string::npos);
  EXPECT_NE(page.find("<script type=\"text/javascript\" src=\"js/qvmenu.js\">"), std::string::npos);

  std::string current = page;
  EXPECT_EQ(UpgradeV6PageText(current), kPageNoNeed);
  EXPECT_EQ(current, page);
}

// ---- pages on disk ----

class PageFiles : public ::testing::Test {
 protected:
  // The folder is named after the running test, so two tests of this class do not work on the same
  // files.
  void SetUp() override { dir_ = test::FreshDir("convert-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())); }
  // The name may contain folders, as in "site/js/qvm31.js"; they are created first. An existing
  // file gets the new bytes, and the full path is returned in the form ConvertFile takes.
  std::string Put(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    test::WriteBytes(p, bytes);
    return p.string();
  }
  fs::path dir_;
};

TEST_F(PageFiles, ResultCodesOfFixtures) {
  struct Case {
    const char* fixture;
    int code;
    const char* folder;  // below the test folder
  } cases[] = {
      {"v5-menu.htm", kPageConverted, "js/"},
      {"v4-menu.htm", kPageConverted, ""},
      {"v6-menu.htm", kPageConverted, "js/"},
      {"v5-crossframe.htm", kPageConverted, ""},
  };
  // The flags in order: make a backup, keep the file time, leave read-only pages alone. The tests
  // further down show them one at a time.
  const ConvertOptions options{false, false, true};
  for (const Case& c : cases) {
    const std::string path = Put(c.fixture, ConverterFixture(c.fixture));
    const PageOutcome out = ConvertFile(path, options);
    EXPECT_EQ(out.code, c.code) << c.fixture;
    // The reported folder ends in a slash. Joining an empty name to dir_ yields that slash as
    // well, so the cases with "" expect the page's own folder.
    EXPECT_EQ(out.supportFolder, (dir_ / c.folder).lexically_normal().string()) << c.fixture;
    EXPECT_EQ(ConvertFile(path, options).code, kPageNoNeed) << c.fixture << " converted twice";
  }
}

TEST_F(PageFiles, EmptyMissingAndNulPages) {
  EXPECT_EQ(ConvertFile(Put("empty.htm", ""), {}).code, kPageNoNeed);

  const PageOutcome missing = ConvertFile((dir_ / "none.htm").string(), {});
  EXPECT_EQ(missing.code, kPageError);
  EXPECT_NE(missing.error.find("none.htm"), std::string::npos);

  // The length must be given: without it the string would end at the leading zero byte and come
  // out empty. The 5 counts that byte and the four letters of "tail".
  const std::string nul = OldPage(kMenu18 + "qvm_em();") + std::string("\0tail", 5);
  const std::string path = Put("nul.htm", nul);
  // The page holds a menu that would otherwise convert, so it is the zero byte alone that leads to
  // the error.
  EXPECT_EQ(ConvertFile(path, {}).code, kPageError);
  EXPECT_EQ(test::ReadBytes(path), nul);
  EXPECT_FALSE(fs::exists(path + ".bak"));
}

TEST_F(PageFiles, BelowVersion4IsNotWrittenButReportsItsFolder) {
  // No menu call is needed for this result: beginQVM together with the runtime include is enough.
  const std::string page = "<script src=\"lib/qvm31.js\"></script><script>beginQVM();</script>";
  const std::string path = Put("old.htm", page);
  const PageOutcome out = ConvertFile(path, {});
  EXPECT_EQ(out.code, kPageBelowV4);
  // the include of such a page is left alone, so its folder is not read: the page's own is reported
  EXPECT_EQ(out.supportFolder, dir_.string() + "/");
  EXPECT_EQ(test::ReadBytes(path), page);
  EXPECT_FALSE(fs::exists(path + ".bak"));
}

// Where the runtime files of a converted page go, by the include's src: the attribute's name in
// any case; a folder below the site root found by the old runtime above the page; none for an
// address or a site root the disk does not show.
TEST_F(PageFiles, SupportFolderByTheIncludesSource) {
  // This is the one runtime file on disk. For "/js/" it is found from site/sub by going up to
  // site; "/lib/" matches no folder above the page, so no support folder is reported.
  Put("site/js/qvm31.js", "/* the old runtime below the site root */");
  struct Case {
    const char* include;
    const char* support;  // below the test folder; "-" for none
    const char* runtimeFolder;
  } cases[] = {
      {"<SCRIPT LANGUAGE=\"JavaScript1.2\" SRC=\"js/qvm31.js\"></SCRIPT>", "site/sub/js/", "js/"},
      {"<script Src = 'js/qvm31.js'></script>", "site/sub/js/", "js/"},
      {"<SCRIPT SRC=\"/js/qvm31.js\"></SCRIPT>", "site/js/", "/js/"},
      {"<script src=\"/lib/qvm31.js\"></script>", "-", "/lib/"},
      {"<script src=\"http://cdn.example/js/qvm31.js\"></script>", "-", "http://cdn.example/js/"},
      {"<script src=\"//cdn.example/js/qvm31.js\"></script>", "-", "//cdn.example/js/"},
  };
  for (const Case& c : cases) {
    // Each round writes the page anew, because the round before has converted it. The menu is
    // needed too: without one the page would have no need of conversion and its include would
    // stay.
    const std::string path = Put("site/sub/page.htm", c.include + std::string("\r\n<script>\r\n") + kMenu18 +
                                                          "qvm_em();</script>\r\n");
    const PageOutcome out = ConvertFile(path, {false, false, true});
    EXPECT_EQ(out.code, kPageConverted) << c.include;
    EXPECT_EQ(out.supportFolder, std::string(c.support) == "-" ? "" : (dir_ / c.support).string()) << c.include;
    // This is the folder as the include writes it, and it is reported even when no folder on disk
    // could be worked out from it.
    EXPECT_EQ(out.runtimeFolder, c.runtimeFolder) << c.include;
    // the include now names the current runtime where the old one was
    EXPECT_NE(test::ReadBytes(path).find(std::string(c.runtimeFolder) + "qvmenu.js"), std::string::npos) << c.include;
  }
}

// A backup never replaces an older one. With page.htm.bak taken, the copy goes to page.htm[1].bak,
// the number standing before the last extension, and the next free name is then page.htm[2].bak. A
// wanted name that is still free comes back unchanged.
TEST_F(PageFiles, BackupsGetUniqueNames) {
  const std::string page = OldPage(kMenu18 + "qvm_em();");
  const std::string path = Put("page.htm", page);
  test::WriteBytes(path + ".bak", "older backup");
  ASSERT_EQ(ConvertFile(path, {true, false, true}).code, kPageConverted);
  EXPECT_EQ(test::ReadBytes(path + ".bak"), "older backup");
  EXPECT_EQ(test::ReadBytes(dir_ / "page.htm[1].bak"), page);
  EXPECT_EQ(MakeUniqueBackupName(path + ".bak"), (dir_ / "page.htm[2].bak").string());
  EXPECT_EQ(MakeUniqueBackupName((dir_ / "new.htm.bak").string()), (dir_ / "new.htm.bak").string());
}

TEST_F(PageFiles, FailedBackupStopsTheRewrite) {
  // the page's own name leaves no room for ".bak" within the longest name a folder can hold
  const std::string page = OldPage(kMenu18 + "qvm_em();");
  // The name has 254 bytes, within the usual limit of 255; with ".bak" it would have 258, so the
  // backup cannot be created.
  const std::string path = Put(std::string(250, 'p') + ".htm", page);
  const PageOutcome out = ConvertFile(path, {true, false, true});
  EXPECT_EQ(out.code, kPageError);
  EXPECT_FALSE(out.error.empty());
  EXPECT_EQ(test::ReadBytes(path), page);
  // without a backup the same page converts
  EXPECT_EQ(ConvertFile(path, {false, false, true}).code, kPageConverted);
}

TEST_F(PageFiles, KeepsFileTimeAndPermissions) {
  const std::string path = Put("timed.htm", OldPage(kMenu18 + "qvm_em();"));
  ::chmod(path.c_str(), 0640);
  // Two days back, so that a page written anew during the test cannot have this time by chance.
  const auto old = fs::last_write_time(path) - std::chrono::hours(48);
  fs::last_write_time(path, old);
  ASSERT_EQ(ConvertFile(path, {false, true, true}).code, kPageConverted);
  EXPECT_EQ(fs::last_write_time(path), old);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask leaves the permission bits and drops the file type that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // no temporary file is left beside the page
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  const std::string other = Put("fresh.htm", OldPage(kMenu18 + "qvm_em();"));
  fs::last_write_time(other, old);
  ASSERT_EQ(ConvertFile(other, {false, false, true}).code, kPageConverted);
  // Without the flag the page shows the time it was rewritten.
  EXPECT_NE(fs::last_write_time(other), old);
}

TEST_F(PageFiles, ReadOnlyPages) {
  const std::string page = OldPage(kMenu18 + "qvm_em();");
  const std::string path = Put("ro.htm", page);
  ::chmod(path.c_str(), 0444);
  // With the third flag set the page is reported and left alone, although it holds a menu to
  // convert.
  EXPECT_EQ(ConvertFile(path, {false, false, true}).code, kPageReadOnly);
  EXPECT_EQ(test::ReadBytes(path), page);

  // With the flag off the page is rewritten despite its permissions, and it must be read-only
  // again afterwards.
  ASSERT_EQ(ConvertFile(path, {false, false, false}).code, kPageConverted);
  EXPECT_NE(test::ReadBytes(path), page);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);

  // the backup of a read-only page is read-only too
  const std::string backedUp = Put("ro-backup.htm", page);
  ::chmod(backedUp.c_str(), 0444);
  ASSERT_EQ(ConvertFile(backedUp, {true, false, false}).code, kPageConverted);
  ASSERT_EQ(::stat((backedUp + ".bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  // The backup holds the text from before the conversion.
  EXPECT_EQ(test::ReadBytes(backedUp + ".bak"), page);
  ASSERT_EQ(::stat(backedUp.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(PageFiles, LinkedPageRewritesItsTarget) {
  const std::string target = Put("real/page.htm", OldPage(kMenu18 + "qvm_em();"));
  const fs::path link = dir_ / "link.htm";
  fs::create_symlink(target, link);
  ASSERT_EQ(ConvertFile(link.string(), {false, false, true}).code, kPageConverted);
  // The new text has to go into the file the link leads to; putting a new file under the link's
  // own name would cut the link and leave the target unconverted.
  EXPECT_TRUE(fs::is_symlink(link));
  // The old text has no "800" in it, so finding it proves that the version was raised in the
  // target.
  EXPECT_NE(test::ReadBytes(target).find("800"), std::string::npos);
}

}  // namespace
}  // namespace ob
