/*
 * Checks how PrepareSaveAndClose treats a missing site root and the folders set below it, and
 * which subfolder paths IsSafeSiteSubfolder accepts. The first test makes three calls on one menu,
 * each building on the disk state the previous one left: refused, root made with one folder left
 * out, then everything in place. The preview path is cleared by the last call alone.
 */
#include "app/SaveAndClose.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ob {
namespace {

TEST(SaveAndClose, MissingSiteRootAsksAndMakesFoldersOnlyBelowIt) {
  test::TestAppContext context;
  const auto dir = test::FreshDir("siteroot");
  const std::string root = (dir / "site").string();
  MenuPagelet menu;
  menu.SetPreviewPath("/preview/");
  GlobalSettings* settings = menu.GetGlobalSettings();
  settings->site_root.FromText(root);
  settings->script_path.FromText("js");
  // Points beside the site root, so this folder is left out even after a Yes.
  settings->image_path.FromText("../outside");

  RecordingPrompt prompt;
  prompt.script({IDNO});
  EXPECT_FALSE(PrepareSaveAndClose(menu)) << "No keeps the designer open";
  EXPECT_FALSE(std::filesystem::exists(root));

  prompt.script({IDYES});
  EXPECT_TRUE(PrepareSaveAndClose(menu));
  EXPECT_TRUE(std::filesystem::is_directory(root + "/js"));
  EXPECT_FALSE(std::filesystem::exists(dir / "outside")) << "never above the site root";
  EXPECT_EQ(menu.GetPreviewPath(), "/preview/") << "not every folder is there";

  settings->image_path.FromText("images");
  // This answer is not used up: the root exists since the second call, and the count stays at two.
  prompt.script({IDYES});
  EXPECT_TRUE(PrepareSaveAndClose(menu));
  EXPECT_EQ(prompt.count(), 2u) << "an existing site root asks nothing";
  EXPECT_EQ(menu.GetPreviewPath(), "");
}

TEST(SaveAndClose, SiteSubfolderRule) {
  struct Case { const char* path; bool safe; };
  // Two dots count only as a whole path part, so "a/../../b" is refused and "a/..b" passes. An
  // empty path passes; a leading slash, a leading backslash or a drive letter does not.
  for (const Case& c : {Case{"js", true}, {"a/b\\c", true}, {"", true}, {"/etc", false}, {"\\x", false},
                        {"C:\\x", false}, {"a/../../b", false}, {"..", false}, {"a/..b", true}})
    EXPECT_EQ(IsSafeSiteSubfolder(c.path), c.safe) << c.path;
}

}  // namespace
}  // namespace ob
