// Writes the designer's own preview pages of the menu-file fixtures, plain and in edit mode, for
// the browser suite generated.test.js, which opens them over file:// with the runtime beside them.
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/RecordingPrompt.h"
#include "script/PreviewPage.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ob {
namespace {

namespace fs = std::filesystem;

fs::path PagesFolder() {
  const char* home = std::getenv("OB_TEST_HOME");
  fs::path dir = fs::path(home ? home : "/tmp/ob-test") / "pages";
  fs::create_directories(dir);
  return dir;
}

TEST(GeneratedPages, PreviewPagesOfTheFixtures) {
  const fs::path out = PagesFolder();
  for (const char* name : {"script/shop.pgt", "pgt/menu.pgt", "pgt/text-menu.pgt", "pgt/oldest-menu.pgt"}) {
    for (int edit = 0; edit < 2; ++edit) {
      test::TestAppContext app;
      app.mode = 2;
      RecordingPrompt prompt;
      MenuPagelet doc;
      ASSERT_TRUE(OpenFile(doc, test::FixturePath(name).string())) << name;
      doc.editMode = edit;
      const std::string stem = fs::path(name).stem().string() + (edit ? "-edit" : "");
      const fs::path page = out / (stem + ".htm");
      ASSERT_TRUE(BuildPreviewPage(doc, page.string())) << name;
      EXPECT_TRUE(fs::exists(page));
    }
  }
}

}  // namespace
}  // namespace ob
