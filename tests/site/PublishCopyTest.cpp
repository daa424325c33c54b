// The copy run of the publishing dialogs, their folders, the Publish JS include and the names of
// renamed support files.
#include "model/PathValue.h"
#include "platform/RecordingPrompt.h"
#include "script/CopySupportFiles.h"
#include "site/PublishFolders.h"
#include "site/PublishJsInclude.h"
#include "site/ResourceCopyRun.h"
#include "site/SupportFileNames.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Gives the copy tests a fresh source folder, two empty target folders and a scripted user. The
// overwrite question is answered from `answers`, front first, and its text is kept in `questions`,
// while other message boxes go through `prompt`. GoogleTest builds a new fixture for each test, so
// no answer or question carries over from one test to the next.
class CopyRunTest : public ::testing::Test {
 protected:
  CopyRunTest() : dir(test::FreshDir("copy-run")) {
    fs::create_directories(dir / "src");
    // The names probe the sorting by extension: "QVX.JS" must count as a script despite its
    // capitals, and "b.js.bak" must not, because only its last extension matters.
    for (const char* name : {"qvmenu.js", "QVX.JS", "a.gif", "b.js.bak"}) {
      // The content names its own file, so a test can tell a new copy from an "old" one and from a
      // copy of the wrong file.
      WriteBytes(dir / "src" / name, std::string("new ") + name);
      list.push_back({name, (dir / "src").string() + "/", {}});
    }
    targets.scriptFolder = (dir / "js").string();
    targets.imageFolder = (dir / "img").string();
    fs::create_directories(dir / "js");
    fs::create_directories(dir / "img");
    // The callback captures `this`, so it must not outlive the fixture. An unexpected question
    // finds `answers` empty and gets No: the target stays as it was, and the question still shows
    // up in the count.
    SetOverwriteQuestion([this](const std::string& message) {
      questions.push_back(message);
      if (answers.empty()) return kCopyExistNo;
      const int a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
  }
  // Clears the handler before the members it refers to are destroyed. Otherwise a later question
  // would write into a dead fixture.
  ~CopyRunTest() override { SetOverwriteQuestion({}); }

  fs::path dir;
  std::vector<ResourceFile> list;
  CopyRunTargets targets;
  RecordingPrompt prompt;
  std::vector<std::string> questions;
  std::vector<int> answers;
};

TEST_F(CopyRunTest, FilesGoToTheirFolderByExtension) {
  EXPECT_EQ(CopyResourceList(list, targets), CopyRunEnd::Completed);
  EXPECT_TRUE(fs::exists(dir / "js/qvmenu.js"));
  EXPECT_TRUE(fs::exists(dir / "js/QVX.JS"));
  EXPECT_TRUE(fs::exists(dir / "img/a.gif"));
  EXPECT_TRUE(fs::exists(dir / "img/b.js.bak"));
  // Only one kind when the dialog copies only one.
  const fs::path only = test::FreshDir("copy-run-only");
  // The two flags switch on the script half of the run and switch off the image half.
  CopyRunTargets scripts{(only / "s").string(), (only / "i").string(), true, false};
  fs::create_directories(only / "s");
  EXPECT_EQ(CopyResourceList(list, scripts), CopyRunEnd::Completed);
  // Counts the folder's entries: exactly qvmenu.js and QVX.JS, so neither a.gif nor b.js.bak
  // slipped in among the scripts.
  EXPECT_EQ(std::distance(fs::directory_iterator(only / "s"), fs::directory_iterator()), 2);
  // The image folder was not made beforehand, so its absence shows that the run does not even
  // create the folder of a kind it skips.
  EXPECT_FALSE(fs::exists(only / "i"));
  EXPECT_TRUE(questions.empty());
}

TEST_F(CopyRunTest, ExistingFilesAreAskedAboutOnlyWhenTheyDiffer) {
  WriteBytes(dir / "js/qvmenu.js", "new qvmenu.js");  // same bytes: left alone, no question
  WriteBytes(dir / "js/QVX.JS", "old");
  WriteBytes(dir / "img/a.gif", "old");
  WriteBytes(dir / "img/b.js.bak", "old");
  // One scripted run: the answers given, the number of questions they should lead to, how the run
  // ends and what the three differing targets hold afterwards. In the last row Yes replaces QVX.JS
  // and Cancel comes at a.gif, so b.js.bak is never asked about: two questions, and both files in
  // the image folder stay "old".
  struct Case {
    std::vector<int> answers;
    std::size_t questions;
    CopyRunEnd end;
    const char* qvx;
    const char* gif;
    const char* bak;
  } cases[] = {
      {{kCopyExistNo, kCopyExistYes, kCopyExistNo}, 3, CopyRunEnd::Completed, "old", "new a.gif", "old"},
      {{kCopyExistYesToAll}, 1, CopyRunEnd::Completed, "new QVX.JS", "new a.gif", "new b.js.bak"},
      {{kCopyExistYes, kCopyExistCancel}, 2, CopyRunEnd::Cancelled, "new QVX.JS", "old", "old"},
  };
  for (const Case& c : cases) {
    // The row before may have replaced these files. Left in place, they would equal their sources
    // and raise no question, which would spoil the count.
    WriteBytes(dir / "js/QVX.JS", "old");
    WriteBytes(dir / "img/a.gif", "old");
    WriteBytes(dir / "img/b.js.bak", "old");
    questions.clear();
    answers = c.answers;
    EXPECT_EQ(CopyResourceList(list, targets), c.end);
    EXPECT_EQ(questions.size(), c.questions);
    EXPECT_EQ(ReadBytes(dir / "js/QVX.JS"), c.qvx);
    EXPECT_EQ(ReadBytes(dir / "img/a.gif"), c.gif);
    EXPECT_EQ(ReadBytes(dir / "img/b.js.bak"), c.bak);
  }
  // `questions` still holds the last row's run. Its first entry is about QVX.JS, since qvmenu.js
  // comes earlier in the list but has the same bytes. The message shows the folder with a closing
  // slash although the target was set without one.
  EXPECT_EQ(questions[0], "File 'QVX.JS' already exists in '" + (dir / "js").string() + "/' with different content. Would you like to overwrite it?");
}

TEST_F(CopyRunTest, AReadOnlyTargetIsReplacedOnceTheUserAgreed) {
  WriteBytes(dir / "img/a.gif", "old");
  // Replaces all permissions of the target, leaving only reading for the owner, so a plain write
  // over it may be refused.
  fs::permissions(dir / "img/a.gif", fs::perms::owner_read);
  answers = {kCopyExistYesToAll};
  EXPECT_EQ(CopyResourceList(list, targets), CopyRunEnd::Completed);
  EXPECT_EQ(ReadBytes(dir / "img/a.gif"), "new a.gif");
  // No error box came up: the read-only state is dealt with inside the run and is not reported as
  // a failed copy.
  EXPECT_EQ(prompt.count(), 0u);
}

TEST_F(CopyRunTest, FailedCopiesAreRetriedIgnoredOrAbort) {
  fs::remove(dir / "src/a.gif");  // the source went away
  // Retry tries the same file again. The source is still gone, so a second box follows, and Ignore
  // then moves on to b.js.bak. That makes two boxes for one file.
  prompt.script({IDRETRY, IDIGNORE});
  EXPECT_EQ(CopyResourceList(list, targets), CopyRunEnd::Completed);
  ASSERT_EQ(prompt.count(), 2u);
  // `rfind` with position 0 is a prefix test. The reason that follows the line break is left open.
  EXPECT_EQ(prompt.calls()[0].text.rfind("An error occured while copying file \"a.gif\":\n", 0), 0u);
  // The mask cuts the icon and default-button flags away, so only the set of buttons is compared.
  EXPECT_EQ(prompt.calls()[0].type & MB_TYPEMASK, MB_ABORTRETRYIGNORE);
  EXPECT_TRUE(fs::exists(dir / "img/b.js.bak"));  // the run went on

  // The first run copied this file. It has to go, or its presence after the second run would say
  // nothing about whether Abort stopped the run before it.
  fs::remove(dir / "img/b.js.bak");
  prompt.clear();
  prompt.script({IDABORT});
  // Both scripts are in place with equal bytes from the first run, so this run passes them without
  // a question and stops at a.gif.
  EXPECT_EQ(CopyResourceList(list, targets), CopyRunEnd::Aborted);
  EXPECT_FALSE(fs::exists(dir / "img/b.js.bak"));
  // The dialogs never call a stopped run a success.
  prompt.clear();
  ReportCopyRunEnd(CopyRunEnd::Aborted, true);
  EXPECT_EQ(prompt.lastText().find("finished successfully"), std::string::npos);
  ReportCopyRunEnd(CopyRunEnd::Completed, true);
  EXPECT_EQ(prompt.lastText(), "Publish was finished successfully");
}

TEST_F(CopyRunTest, FoldersArePreparedWithTheUsersConsent) {
  std::string empty;
  EXPECT_FALSE(PrepareCopyFolder(empty));
  EXPECT_EQ(prompt.lastText(), "The path is nothing,please input a path.");
  std::string relative = "js/";
  EXPECT_FALSE(PrepareCopyFolder(relative));
  EXPECT_EQ(prompt.lastText(), "js/ is an invalid directory name");
  // The doubled slash at the end checks the tidying: after success the same string, changed in
  // place, ends in exactly one.
  std::string missing = (dir / "new/deep").string() + "//";
  prompt.script({IDNO});
  EXPECT_FALSE(PrepareCopyFolder(missing));
  // Looks at the upper of the two missing levels, so a No must not leave even half of the path
  // behind.
  EXPECT_FALSE(fs::exists(dir / "new"));
  prompt.script({IDYES});
  EXPECT_TRUE(PrepareCopyFolder(missing));
  EXPECT_EQ(missing, (dir / "new/deep").string() + "/");
  EXPECT_TRUE(fs::is_directory(dir / "new/deep"));
}

TEST(ResourceListRows, AnEntryRepeatingTheFirstOfItsNameIsLeftOut) {
  const std::vector<ResourceFile> list = {
      {"a.gif", "/x/", {}}, {"A.GIF", "/X/", {}}, {"a.gif", "/y/", {}}, {"a.gif", "/x/", {}}, {"b.gif", "/x/", {}}};
  const std::vector<ResourceFile> rows = ResourceListRows(list);
  // The first a.gif in /x/ sets the measure. "A.GIF" in "/X/" equals it when case is ignored and
  // goes, a.gif in /y/ lies elsewhere and stays, the second a.gif in /x/ goes, and b.gif is a new
  // name. Three rows are left.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].localPath, "/y/");
  EXPECT_EQ(rows[2].name, "b.gif");
}

TEST(PublishFolders, FoldersFollowThePageAndTheWebPaths) {
  struct Case {
    const char* page;
    // A relative path is resolved from the page's folder: "/site/sub" with "../js/" drops "sub"
    // and gives "/site/js/". A rooted path or one with a scheme yields the page's folder itself,
    // while a drive path is taken as it stands.
    const char* web;
    const char* folder;
  } cases[] = {
      {"/site/sub", "../js/", "/site/js/"},
      {"/site/sub", "images/", "/site/sub/images/"},
      {"/site/sub", "./js/", "/site/sub/js/"},
      {"/site/sub", "/js/", "/site/sub/"},
      {"/site/sub", "http://host/js/", "/site/sub/"},
      {"/site/sub", "", "/site/sub/"},
      {"/site/sub", "..\\img\\", "/site/img/"},
      {"/site/sub/", "js", "/site/sub/js/"},
      {"/site", "../../../js/", "/js/"},  // never above the root
      {"/", "../js/", "/js/"},
      {"/site/sub", "ab:c/", "/site/sub/"},
      {"/site/sub", "D:\\lib\\js", "D:\\lib\\js/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " + " + c.web);
    EXPECT_EQ(FolderFromPage(c.page, c.web), c.folder);
  }
  // The three calls give a site root alone, one web path alone, and nothing at all. A single web
  // path is enough for WebPaths.
  EXPECT_EQ(ChooseFolderMode("/site", "", ""), FolderMode::SiteRoot);
  EXPECT_EQ(ChooseFolderMode("", "", "img/"), FolderMode::WebPaths);
  EXPECT_EQ(ChooseFolderMode("", "", ""), FolderMode::ResourceFolder);
  // The slash ending the root and the one starting the path become one, and a closing slash is
  // added.
  EXPECT_EQ(FolderBelowRoot("/site/", "/js"), "/site/js/");
  // Characters that Windows forbids are accepted in a path starting with "/", but not in one with
  // a drive letter, as "a|b.js" shows in the list of bad paths. Either kind must be absolute and
  // end in a file name, so a closing slash or ".." fails.
  for (const char* good : {"/site/menu.js", "/site/a:b.js", "/si:te/a|b\"<>*?.js", "C:\\site\\menu.js"})
    EXPECT_TRUE(IsValidFilePath(good)) << good;
  for (const char* bad : {"menu.js", "/site/", "/site/..", "C:\\site\\a|b.js", "C:\\site\\"}) EXPECT_FALSE(IsValidFilePath(bad)) << bad;
}

// The Publish dialog's preview takes the runtime or the pictures from where they lie now only when
// the published page's addresses lead to the folders the copy fills: any other address is shown as
// the published page will show it.
TEST(PublishFolders, ThePreviewShowsWhatThePublishedAddressesReach) {
  struct Place {
    const char* root;
    const char* address;
    // Empty when the address leads to another host and so to no place on this disk.
    const char* place;
  } places[] = {
      {"", "qvmenu.js", "/site/sub/qvmenu.js"},
      {"", "../js/qvmenu.js", "/site/js/qvmenu.js"},
      {"", "/qvmenu.js", "/qvmenu.js"},  // a page opened from the disk: the disk's root
      {"/site/", "/js/qvmenu.js", "/site/js/qvmenu.js"},
      {"/site", "js/qvmenu.js", "/site/sub/js/qvmenu.js"},
      {"", "file:///lib/my%20js/qvmenu.js", "/lib/my js/qvmenu.js"},
      {"", "FILE://localhost/lib/qvmenu.js", "/lib/qvmenu.js"},
      {"", "my%20js\\qvmenu.js", "/site/sub/my js/qvmenu.js"},
      {"", "http://cdn.example/qvmenu.js", ""},
      {"", "//cdn.example/qvmenu.js", ""},
      {"", "", "/site/sub/"},
  };
  // The page always lies in "/site/sub". A rooted address starts at the site root if there is one,
  // otherwise at the disk's root; percent escapes are decoded and backslashes count as slashes.
  for (const Place& p : places) EXPECT_EQ(PlaceOnDisk("/site/sub", p.root, p.address), p.place) << p.address;

  struct Case {
    const char* root;
    const char* runtime;
    const char* images;
    // When nothing is copied, neither source may be used, even if the addresses match the targets:
    // the second row differs from the first only in this flag.
    bool copying;
    // May lack the closing slash: "../js/qvmenu.js" leads to "/site/js/", which must still match
    // the target "/site/js".
    const char* scriptTarget;
    const char* imageTarget;
    bool runtimeFromSource, imagesFromSource;
  } cases[] = {
      {"", "qvmenu.js", "", true, "/site/sub/", "/site/sub/", true, true},
      {"", "qvmenu.js", "", false, "/site/sub/", "/site/sub/", false, false},
      {"", "/qvmenu.js", "", true, "/site/sub/", "/site/sub/", false, true},  // the old broken form
      {"", "../js/qvmenu.js", "img", true, "/site/js", "/site/sub/img/", true, true},
      {"", "js/qvmenu.js", "img/", true, "/elsewhere/js/", "/site/sub/images/", false, false},
      {"/site/", "/js/qvmenu.js", "/img/", true, "/site/js/", "/site/img/", true, true},
      {"", "http://cdn.example/qvmenu.js", "", true, "/site/sub/", "/site/sub/", false, true},
  };
  for (const Case& c : cases) {
    PublishedPage page;
    page.pageFolder = "/site/sub";
    page.siteRoot = c.root;
    page.runtimeAddress = c.runtime;
    // This is already a folder, unlike the runtime's address, which names a file whose folder is
    // compared. An empty one means the page's own folder.
    page.imageFolder = c.images;
    page.copying = c.copying;
    page.scriptTarget = c.scriptTarget;
    page.imageTarget = c.imageTarget;
    const PreviewSources sources = ChoosePreviewSources(page);
    EXPECT_EQ(sources.runtime, c.runtimeFromSource) << c.runtime << " to " << c.scriptTarget;
    EXPECT_EQ(sources.images, c.imagesFromSource) << c.images << " to " << c.imageTarget;
  }
}

TEST(PublishJsInclude, TheIncludeFollowsTheFileAndTheSettings) {
  test::TestAppContext app;
  RecordingPrompt prompt;
  // The file is UTF-8 whatever its encoding index: the page is told so.
  const std::string plain = "<script type=\"text/javascript\" charset=\"utf-8\" src=\"";
  struct Case {
    JsIncludeInput in;
    std::string include;     // exact, or a part of it for the site-root form
    std::string warning;     // a part of the warning; empty: none
  } cases[] = {
      {{"", true, "/site", false, ""}, "", ""},
      {{"/site/js/m&n.js", false, "/site", false, ""}, plain + "m&amp;n.js\"></script>", "Please modify the path of the m&n.js"},
      {{"/Site/JS/menu.js", true, "/site/", false, ""}, " qv_siteroot=\"file:///site\";\r\n qv_jspath=\"/JS/menu.js\";", ""},
      {{"/Site/JS/menu.js", true, "/site/", false, ""}, "document.write('" + plain + "'+qv_siteroot+qv_jspath", ""},
      {{"/other/menu.js", true, "/site", false, ""}, plain + "file:///other/menu.js\"></script>", "is outside of the Site Root"},
      {{"/other/my menu.js", true, "", false, ""}, plain + "file:///other/my%20menu.js\"></script>", "The Site Root folder is null"},
      {{"/other/menu.js", true, "", true, "/js/"}, plain + "/js/menu.js\"></script>", ""},
      {{"/other/menu.js", true, "", true, ""}, plain + "menu.js\"></script>", "manually"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.jsFile);
    const JsInclude out = BuildJsInclude(c.in);
    // The site-root form is a longer script, so only a part of it is looked for. The other rows
    // must match to the last character.
    if (c.include.find("qv_siteroot") != std::string::npos) EXPECT_NE(out.include.find(c.include), std::string::npos) << out.include;
    else EXPECT_EQ(out.include, c.include);
    // An empty text is found in any string, so "no warning" needs this comparison of its own.
    if (c.warning.empty()) EXPECT_EQ(out.warning, "");
    else EXPECT_NE(out.warning.find(c.warning), std::string::npos) << out.warning;
  }
  // Nothing typed can close the script string or the attribute the runtime writes.
  const JsInclude hostile = BuildJsInclude({"/site/a\"'<>.js", true, "/site", false, ""});
  // The quotes and angle brackets of the file name must not come through in their raw form.
  EXPECT_EQ(hostile.include.find("a\"'<>"), std::string::npos);
  // The first and the last closing tag are the same one, so the file name has not added another.
  EXPECT_EQ(hostile.include.find("</script>"), hostile.include.rfind("</script>"));
}

TEST(SupportFileNames, RenamesStayInTheFolderAndNeverCollide) {
  const fs::path dir = test::FreshDir("support-names");
  WriteBytes(dir / "taken.gif", "x");
  // Declared before `files`, which is given their addresses, so they are destroyed after it.
  PathValue a, b, c;
  a.SetPath("/src/one.gif");
  b.SetPath("/src/one.gif");
  c.SetPath("/src/noext");
  CopySupportFiles files(dir.string());
  files.AddConflict(&a);
  files.AddConflict(&b);
  files.AddConflict(&c);
  files.AddConflict(std::string("/install/Resource/js/qvmenu.js"));  // a runtime script
  // Four additions give three rows: `a` and `b` hold the same path and share row 0, noext is row 1
  // and the runtime script is row 2.
  ASSERT_EQ(files.conflicts().size(), 3u);
  struct Case {
    std::size_t row;
    const char* name;
    SupportNameCheck result;
  } cases[] = {
      {0, "one.gif", SupportNameCheck::InUse},  // the row's own name, unchanged
      {0, "NOEXT", SupportNameCheck::InUse},
      {0, "taken.gif", SupportNameCheck::FileExists},
      {0, "../escape.gif", SupportNameCheck::NotAFileName},
      {0, "..", SupportNameCheck::NotAFileName},
      {0, "", SupportNameCheck::NotAFileName},
      {0, "fresh.gif", SupportNameCheck::Accepted},
      {2, "qvmenu2.js", SupportNameCheck::KeepsName},  // pages load it by its name
  };
  // "NOEXT" is refused for row 0 because row 1 has that name in another case, and "taken.gif"
  // because the target folder already holds such a file.
  for (const Case& t : cases) EXPECT_EQ(CheckSupportFileName(files, t.row, t.name), t.result) << t.name;

  RenameAllSupportFiles(files, 12345);
  // Four hex digits go between the stem and the extension, as in "one3fa0.gif". Only this form is
  // checked, not the digits themselves.
  EXPECT_TRUE(std::regex_match(files.conflicts()[0].targetName, std::regex("one[0-9a-f]{4}\\.gif")));
  // Without an extension the digits simply end the name.
  EXPECT_TRUE(std::regex_match(files.conflicts()[1].targetName, std::regex("noext[0-9a-f]{4}")));
  // Renaming everything passes over the runtime script, in line with the KeepsName result above.
  EXPECT_EQ(files.conflicts()[2].targetName, "qvmenu.js");
}

}  // namespace
}  // namespace ob
