// Converts the old-layout fixture pages as a user's site holds them (the old runtime in the folder
// the page names) and copies the current runtime beside them, for the browser check
// tests/browser/converter/pages.test.js.
#include "converter/ConversionRun.h"

#include "platform/RecordingPrompt.h"
#include "tests/converter/ConverterFixture.h"
#include "tests/support/MainRoadPages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ob {
namespace {

namespace fs = std::filesystem;

// The output folder is wiped at the start and left in place at the end, because the browser check
// reads it afterwards. Each page gets a folder named after its stem, such as converted/v5-menu, so
// that the sites don't share runtime files.
TEST(ConvertedPages, FixturesConvertAndGetTheirRuntime) {
  const char* home = std::getenv("OB_TEST_HOME");
  const fs::path out = fs::path(home ? home : "/tmp/ob-test") / "converted";
  fs::remove_all(out);
  struct Site {
    const char* page;
    // Empty means the runtime lies beside the page: appending an empty part to the path leaves the
    // folder the same.
    const char* runtimeFolder;
  } sites[] = {{"v5-menu.htm", "js"}, {"v4-menu.htm", ""}, {"v6-menu.htm", "js"}};
  PageList list;
  for (const Site& s : sites) {
    const fs::path folder = out / fs::path(s.page).stem();
    fs::create_directories(folder / s.runtimeFolder);
    // The version 6 page already loads qvmenu.js, so there the copy must overwrite the old file.
    // The other two hold qvm31.js and gain qvmenu.js next to it. The byte comparison at the end
    // covers both cases.
    test::WriteBytes(folder / s.runtimeFolder / (std::string(s.page) == "v6-menu.htm" ? "qvmenu.js" : "qvm31.js"),
                     "/* the runtime of an older version */");
    test::WriteBytes(folder / s.page, test::ConverterFixture(s.page));
    list.Add((folder / s.page).string());
  }
  RecordingPrompt prompt;
  ConversionRun run({true, true, true});
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(run.ConvertPage(list, i), kPageConverted) << list[i].path;
  // One folder per page, as no two pages share a site; a missing one would leave its page without
  // a current runtime.
  ASSERT_EQ(run.folders().size(), 3u);
  const char* res = std::getenv("OB_RESOURCE_DIR");
  // SupportFileSources takes the folder above the resources. The comparison below appends
  // "Resource/js" to it again, so the resource folder must bear that name.
  const fs::path program = fs::path(res ? res : "resources/Resource").parent_path();
  EXPECT_TRUE(CopySupportFilesTo(run.folders(), SupportFileSources(program.string())));
  EXPECT_EQ(prompt.count(), 0u);
  for (const Site& s : sites) {
    const fs::path folder = out / fs::path(s.page).stem();
    // The suffix is added to the full name, giving v5-menu.htm.bak and not v5-menu.bak.
    EXPECT_TRUE(fs::exists(folder / (std::string(s.page) + ".bak")));
    EXPECT_EQ(test::ReadBytes(folder / s.runtimeFolder / "qvmenu.js"), test::ReadBytes(program / "Resource/js/qvmenu.js"));
  }
}

// Old pages in Shift_JIS, Big5, GBK and GB18030 converted the same way, for the browser check of
// their texts.
TEST(ConvertedPages, EastAsianPagesConvertAndGetTheirRuntime) {
  const char* home = std::getenv("OB_TEST_HOME");
  const fs::path out = fs::path(home ? home : "/tmp/ob-test") / "converted-east-asian";
  fs::remove_all(out);
  PageList list;
  for (const char* page : {"shift_jis.htm", "big5.htm", "gbk.htm", "gb18030.htm"}) {
    const fs::path folder = out / fs::path(page).stem();
    // The folder must exist before the page is converted: a run does not collect a runtime folder
    // it can't find on disk, and the copy below would then have nowhere to write.
    fs::create_directories(folder / "js");
    test::WriteBytes(folder / "js/qvm31.js", "/* the runtime of an older version */");
    test::WriteBytes(folder / page, test::ConverterFixture(std::string("east-asian/") + page));
    list.Add((folder / page).string());
  }
  RecordingPrompt prompt;
  ConversionRun run({false, true, true});
  // EXPECT rather than ASSERT, so one charset that fails is named by its path and the other pages
  // are still converted.
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(run.ConvertPage(list, i), kPageConverted) << list[i].path;
  const char* res = std::getenv("OB_RESOURCE_DIR");
  const fs::path program = fs::path(res ? res : "resources/Resource").parent_path();
  EXPECT_TRUE(CopySupportFilesTo(run.folders(), SupportFileSources(program.string())));
  EXPECT_EQ(prompt.count(), 0u);
}

// A page of that era as most were written, its include in capitals (SRC="js/qvm31.js"), one folder
// below its site's first page: converted and given its runtime files as the wizard does, for
// mainroad.test.js.
TEST(ConvertedPages, UpperCaseSourceGetsItsRuntimeWhereTheIncludePoints) {
  const fs::path dir = test::MainRoadCase("converted-upper-src");
  const fs::path page = test::MainRoadPage(dir);
  std::string text = test::ConverterFixture("v5-menu.htm");
  const std::string include = "<script language=\"JavaScript1.2\" src=\"js/qvm31.js\"></script>";
  // Guards the replace below, which would throw if the fixture no longer held this exact include.
  ASSERT_NE(text.find(include), std::string::npos);
  // Only the case of the tag and its attribute names changes. The path stays js/qvm31.js, so a
  // failure here points to the capitals.
  text.replace(text.find(include), include.size(), "<SCRIPT LANGUAGE=\"JavaScript1.2\" SRC=\"js/qvm31.js\"></SCRIPT>");
  test::WriteBytes(page, text);
  fs::create_directories(page.parent_path() / "js");
  test::WriteBytes(page.parent_path() / "js" / "qvm31.js", "/* the runtime of an older version */");
  PageList list;
  list.Add(page.string());
  RecordingPrompt prompt;
  ConversionRun run({false, true, true});
  ASSERT_EQ(run.ConvertPage(list, 0), kPageConverted);
  // Collected folders end in a slash, which the parent path joined with "js" lacks.
  EXPECT_EQ(run.folders(), (std::vector<std::string>{(page.parent_path() / "js").string() + "/"}));
  const char* res = std::getenv("OB_RESOURCE_DIR");
  const fs::path program = fs::path(res ? res : "resources/Resource").parent_path();
  EXPECT_TRUE(CopySupportFilesTo(run.folders(), SupportFileSources(program.string())));
  // The include keeps its capitals and its folder; just the file name changes from qvm31.js to
  // qvmenu.js.
  EXPECT_NE(test::ReadBytes(page).find("SRC=\"js/qvmenu.js\""), std::string::npos);
  EXPECT_EQ(prompt.count(), 0u);
  test::WriteMainRoadExpect(dir, "Home & Garden");
}

}  // namespace
}  // namespace ob
