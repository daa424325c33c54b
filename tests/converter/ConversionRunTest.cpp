/*
 * Runs whole conversions on real files in a fresh folder for each test, with a recording prompt
 * giving the scripted answers to error boxes. ConvertPage stores a result code in the page list,
 * adds to the counters and, for a converted page, notes the folder its runtime include points to.
 * CopySupportFilesTo then fills such folders with the current runtime. The prompt is not passed to
 * either step, so it has to exist before a page is converted or a file copied.
 */
#include "converter/ConversionRun.h"

#include "platform/RecordingPrompt.h"
#include "platform/StringTable.h"
#include "tests/converter/ConverterFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace ob {
namespace {

namespace fs = std::filesystem;

// The string table is a choice shared by the whole process: SetUp picks the one whose Chinese
// messages are compared below, and TearDown selects Orbalune again so that later tests don't
// inherit it.
class Run : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectStringTable(StringTableName::Tessarine);
    dir_ = test::FreshDir("run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override { SelectStringTable(StringTableName::Orbalune); }
  // Creates the parent folders too, so a name such as "site/sub/here.htm" works on its own.
  std::string Put(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    test::WriteBytes(p, bytes);
    return p.string();
  }
  // The folder above the resource folder: "/x/Resource" gives "/x". A trailing slash in the
  // variable would only be stripped, giving "/x/Resource" instead. The fallback is relative to the
  // working directory.
  static std::string ProgramFolder() {
    const char* res = std::getenv("OB_RESOURCE_DIR");
    return fs::path(res ? res : "resources/Resource").parent_path().string();
  }
  fs::path dir_;
};

TEST_F(Run, CountsEachResultAndCollectsFolders) {
  PageList list;
  fs::create_directories(dir_ / "js");
  list.Add(Put("a.htm", test::ConverterFixture("v5-menu.htm")));
  list.Add(Put("b.htm", test::ConverterFixture("v6-menu.htm")));
  list.Add(Put("plain.htm", "<p>no menu</p>"));
  list.Add(Put("old.htm", "<script src=\"qvm31.js\"></script><script>beginQVM();</script>"));
  list.Add(Put("broken.htm", "<script src=\"qvm31.js\"></script><script>qvm_bm([1,400]);qvm_em();</script>"));
  const std::string ro = Put("ro.htm", test::ConverterFixture("v4-menu.htm"));
  ::chmod(ro.c_str(), 0444);
  list.Add(ro);
  list.Add((dir_ / "missing.htm").string());

  RecordingPrompt prompt;
  // One answer is enough: only the missing page asks. The read-only, broken and too old pages are
  // counted without a prompt.
  prompt.script({IDIGNORE});
  ConversionRun run({false, false, true});
  int working = 0;
  for (std::size_t i = 0; i < list.size(); ++i) run.ConvertPage(list, i, [&] { ++working; });

  EXPECT_EQ(working, 7);
  std::vector<int> codes;
  for (const PageEntry& e : list.entries()) codes.push_back(e.code);
  // In list order: two converted (2), no need (4), below version 4 (16), broken (32), read-only
  // (8), missing (1). Each code is a separate bit, so codes can be combined into a mask.
  EXPECT_EQ(codes, (std::vector<int>{2, 2, 4, 16, 32, 8, 1}));
  const auto& c = run.counters();
  EXPECT_EQ(c.converted, 2);
  EXPECT_EQ(c.noNeed, 1);
  EXPECT_EQ(c.belowV4, 1);
  EXPECT_EQ(c.broken, 1);
  EXPECT_EQ(c.failed, 2);  // the read-only page and the missing one
  // both converted pages load the runtime from js/: one folder
  EXPECT_EQ(run.folders(), (std::vector<std::string>{(dir_ / "js/").string()}));

  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.calls()[0].type, MB_ICONERROR | MB_ABORTRETRYIGNORE);
  EXPECT_NE(prompt.calls()[0].text.find("当转换时发生的错误 \"" + (dir_ / "missing.htm").string() + "\":\r\n"),
            std::string::npos);
  // 9 is 8 | 1, the read-only and the failed pages together, returned in list order.
  EXPECT_EQ(list.PathsWithResult(9), (std::vector<std::string>{ro, (dir_ / "missing.htm").string()}));
  EXPECT_EQ(StatusText(kPageReadOnly), "文件是只读，跳过");
}

// A converted page whose runtime include names no folder on this disk gets no files, and the user
// is told which pages they are; the others' folders are collected as before.
TEST_F(Run, PagesWithoutAFolderForTheRuntimeAreNamed) {
  // A version 500 call with 18 arguments, a length the upgrade accepts, so the three pages differ
  // only in their include.
  const std::string body = "\r\n<script>qvm_bm([\"m\",500,\"\",\"\",0,\"\",\"\",0,0,250,0,1000,1,0,0,\"\",\"\",0]);qvm_em();</script>";
  // Only site/sub/js exists. The relative js/ finds it, lib/ finds nothing, and the rooted /js/ is
  // not taken as a folder beside the page.
  fs::create_directories(dir_ / "site/sub/js");
  PageList list;
  list.Add(Put("site/sub/here.htm", "<SCRIPT SRC=\"js/qvm31.js\"></SCRIPT>" + body));
  list.Add(Put("site/sub/rooted.htm", "<script src=\"/js/qvm31.js\"></script>" + body));
  list.Add(Put("site/sub/gone.htm", "<script src=\"lib/qvm31.js\"></script>" + body));
  RecordingPrompt prompt;
  ConversionRun run({false, false, true});
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(run.ConvertPage(list, i), kPageConverted);
  EXPECT_EQ(run.folders(), (std::vector<std::string>{(dir_ / "site/sub/js/").string()}));
  ASSERT_EQ(run.unplaced().size(), 2u);
  // Converting says nothing about unplaced pages; the one warning comes from ReportUnplacedPages,
  // after the whole list is done.
  EXPECT_EQ(prompt.count(), 0u);

  run.ReportUnplacedPages();
  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.calls()[0].type, MB_OK | MB_ICONWARNING);
  const std::string text = prompt.calls()[0].text;
  EXPECT_NE(text.find("\r\n" + (dir_ / "site/sub/rooted.htm").string() + "  (/js/)"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n" + (dir_ / "site/sub/gone.htm").string() + "  (lib/)"), std::string::npos) << text;
  EXPECT_EQ(text.find("here.htm"), std::string::npos) << text;

  // with every page placed nothing is said
  ConversionRun quiet({false, false, true});
  PageList one;
  one.Add(Put("site/sub/again.htm", "<SCRIPT SRC=\"js/qvm31.js\"></SCRIPT>" + body));
  quiet.ConvertPage(one, 0);
  quiet.ReportUnplacedPages();
  // Still 1, the warning from the first run, as the same prompt goes on recording.
  EXPECT_EQ(prompt.count(), 1u);
}

TEST_F(Run, RetryConvertsThePageAgain) {
  PageList list;
  list.Add("/x/page.htm");
  int calls = 0;
  // A converter handed to the run takes the place of the file work, so the paths need not exist.
  // Calls 1 and 2 fail and call 3 reports no need, which uses up both Retry answers.
  ConversionRun run({}, [&](const std::string&, const ConvertOptions&) {
    PageOutcome out;
    out.code = ++calls < 3 ? kPageError : kPageNoNeed;
    return out;
  });
  RecordingPrompt prompt;
  prompt.script({IDRETRY, IDRETRY});
  EXPECT_EQ(run.ConvertPage(list, 0), kPageNoNeed);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(prompt.count(), 2u);
  // Only the final result is counted: the two failed attempts before it leave no trace.
  EXPECT_EQ(run.counters().failed, 0);
  EXPECT_EQ(run.counters().noNeed, 1);

  // Abort counts the page as failed and does not end anything else
  list.Add("/x/other.htm");
  // The next call makes this -99, still below 3, so the page fails again.
  calls = -100;
  prompt.script({IDABORT});
  EXPECT_EQ(run.ConvertPage(list, 1), kPageError);
  EXPECT_EQ(run.counters().failed, 1);
}

TEST_F(Run, SupportFoldersAreListedOnce) {
  fs::create_directories(dir_ / "site/js");
  ConversionRun run({});
  for (int i = 0; i < 10; ++i) run.AddSupportFolder((dir_ / "site/js/").string());
  // False means nothing was added. The first three are other spellings of the folder already
  // listed: no trailing slash, a ".." step, backslashes. The last two are a folder that does not
  // exist and an empty name.
  EXPECT_FALSE(run.AddSupportFolder((dir_ / "site/js").string()));
  EXPECT_FALSE(run.AddSupportFolder((dir_ / "site/x/../js/").string()));
  EXPECT_FALSE(run.AddSupportFolder((dir_.string() + "\\site\\js\\")));
  EXPECT_FALSE(run.AddSupportFolder((dir_ / "absent/").string()));
  EXPECT_FALSE(run.AddSupportFolder(""));
  EXPECT_EQ(run.folders().size(), 1u);
}

TEST_F(Run, CopiesRuntimeFilesIntoEachFolder) {
  const std::vector<std::string> sources = SupportFileSources(ProgramFolder());
  ASSERT_EQ(sources.size(), 5u);
  // Both end in a slash because file names are appended to them as plain text below.
  const std::string one = (dir_ / "one/").string(), two = (dir_ / "two/").string();
  fs::create_directories(one);
  fs::create_directories(two);
  // a stale read-only runtime is replaced; one already up to date is left untouched
  const std::string stale = Put("one/qvmenu.js", "old runtime");
  ::chmod(stale.c_str(), 0444);
  fs::copy_file(sources[1], two + "qvcode.js");
  // Set an hour back so that a needless rewrite would show as a changed time in the last check.
  const auto kept = fs::last_write_time(two + "qvcode.js") - std::chrono::hours(1);
  fs::last_write_time(two + "qvcode.js", kept);

  RecordingPrompt prompt;
  int steps = 0;
  EXPECT_TRUE(CopySupportFilesTo({one, two}, sources, [&] { ++steps; }));
  // Two folders times five files: the file left untouched counts as a step too.
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(prompt.count(), 0u);
  for (const std::string& folder : {one, two}) {
    for (const std::string& source : sources) {
      EXPECT_EQ(test::ReadBytes(folder + fs::path(source).filename().string()), test::ReadBytes(source)) << folder;
    }
  }
  EXPECT_EQ(fs::last_write_time(two + "qvcode.js"), kept);
}

TEST_F(Run, MissingRuntimeFileIsReportedPerFolder) {
  std::vector<std::string> sources = SupportFileSources(ProgramFolder());
  // A source that does not exist, so copying it fails in each folder while the other four can
  // succeed.
  sources[2] = (dir_ / "nowhere/qveffie.js").string();
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  RecordingPrompt prompt;
  // Folder a takes the first Ignore. Folder b takes Retry, fails again and takes the second
  // Ignore, which makes three prompts. Ignore skips just that file, and the copy as a whole still
  // returns true.
  prompt.script({IDIGNORE, IDRETRY, IDIGNORE});
  EXPECT_TRUE(CopySupportFilesTo({(dir_ / "a/").string(), (dir_ / "b/").string()}, sources));
  ASSERT_EQ(prompt.count(), 3u);
  EXPECT_NE(prompt.calls()[0].text.find("当复制 \"" + sources[2] + "\" 到 \"" + (dir_ / "a/qveffie.js").string()),
            std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "b/qveffrect.js"));

  prompt.script({IDABORT});
  // The first copy left files in b. It is emptied so that a missing qvmenu.js proves the Abort in
  // folder a stopped the work before b.
  fs::remove_all(dir_ / "b");
  fs::create_directories(dir_ / "b");
  EXPECT_FALSE(CopySupportFilesTo({(dir_ / "a/").string(), (dir_ / "b/").string()}, sources));
  EXPECT_FALSE(fs::exists(dir_ / "b/qvmenu.js"));  // nothing after Abort
}

}  // namespace
}  // namespace ob
