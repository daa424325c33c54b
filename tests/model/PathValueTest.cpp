#include "model/ImageSettings.h"
#include "model/PathValue.h"

#include "tests/model/ModelTestSupport.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>

namespace ob {
namespace {

namespace fs = std::filesystem;

using test::MapAttributes;

class PathValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test::FreshDir("model-paths");
    ctx.installFolder = (root / "install").string();
    SetMenuFolder({});
  }
  void TearDown() override { SetMenuFolder({}); }
  std::string P(const std::string& relative) const { return (root / relative).string(); }

  test::TestAppContext ctx;
  fs::path root;
};

TEST_F(PathValueTest, ResolvePathFindsMovedPictures) {
  test::WriteGif(P("new/a.gif"), 2, 2);
  test::WriteGif(P("old/b.gif"), 2, 2);
  test::WriteGif(P("new/b.gif"), 2, 2);
  test::WriteGif(P("menus/c.gif"), 2, 2);
  test::WriteGif(P("install/Resource/d.gif"), 2, 2);
  struct Case {
    std::string stored, base, menuFolder, expected;
    bool replaced;
  } cases[] = {
      // The menu moved with its pictures: found beside the new file.
      {P("gone/a.gif"), P("new"), "", P("new/a.gif"), true},
      {"C:\\Menus\\img\\a.gif", P("new"), "", P("new/a.gif"), true},
      // A picture that is where it was stays, even with a namesake beside the menu.
      {P("old/b.gif"), P("new"), "", P("old/b.gif"), false},
      // Relative: replaced only when the file is beside the menu.
      {"img/a.gif", P("new"), "", P("new/a.gif"), true},
      {"img/z.gif", P("new"), "", "img/z.gif", false},
      // Then the folder of the last menu opened, then the installation's Resource folder.
      {P("gone/c.gif"), P("new"), P("menus"), P("menus/c.gif"), true},
      {P("gone/d.gif"), P("menus"), P("menus"), P("install/Resource/d.gif"), true},
      {P("gone/d.gif"), P("new"), P("menus"), P("gone/d.gif"), false},
      // No menu opened yet: nothing is looked up in the process's working folder.
      {P("gone/c.gif"), P("new"), "", P("gone/c.gif"), false},
      // Network paths.
      {"\\\\server\\share\\a.gif", P("new"), "", P("new/a.gif"), true},
      {"\\\\server\\share\\c.gif", P("new"), P("menus"), P("menus/c.gif"), true},
      {"\\\\server\\share\\q.gif", P("new"), "", "\\\\server\\share\\q.gif", false},
      // Names that would leave the folder are never joined.
      {"C:\\x\\..", P("new"), "", "C:\\x\\..", false},
  };
  for (const Case& c : cases) {
    SetMenuFolder(c.menuFolder);
    std::string path = c.stored;
    EXPECT_EQ(ResolvePath(path, c.base), c.replaced) << c.stored;
    EXPECT_EQ(path, c.expected) << c.stored;
  }
}

TEST_F(PathValueTest, TextFormResolvesAgainstTheBaseFolder) {
  test::WriteGif(P("new/a.gif"), 2, 2);
  PathValue v;
  EXPECT_TRUE(v.FromText("C:\\old\\a.gif", P("new")));
  EXPECT_EQ(v.GetPath(), P("new/a.gif"));
  v.FromJoinedText("C:\\old\\a.gif");
  EXPECT_EQ(v.GetPath(), "C:\\old\\a.gif");
  EXPECT_EQ(v.ToLegacy(), "C:\\\\old\\\\a.gif");
  v.library.FromText("&nbsp; 1_lib.gif");
  PathValue copy = v;
  EXPECT_EQ(copy.library.Value(), " lib.gif");
}

TEST_F(PathValueTest, ScriptAddresses) {
  PathValue v("C:\\pics\\a.gif");
  EXPECT_EQ(v.ToParam(0, 0, "p1/", "images/"), "\"images/a.gif\"");
  EXPECT_EQ(v.ToParam(0, 1, "p1/", "images/"), "\"p1/a.gif\"");
  EXPECT_EQ(v.ToParam(0, 2, "p1/", "images/"), "\"file:///C|/pics/a.gif\"");
  PathValue native("/home/u/my pic.gif");
  EXPECT_EQ(native.ToParam(0, 2, "", ""), "\"file:///home/u/my%20pic.gif\"");
  EXPECT_EQ(native.ToParam(0, 0, "", "img/"), "\"img/my%20pic.gif\"");
  PathValue relative("img/a.gif");
  EXPECT_EQ(relative.ToParam(0, 0, "x/", "y/"), "\"img/a.gif\"");
  PathValue hostile("a\"b</script>");
  EXPECT_EQ(hostile.ToParam(0, 2, "", ""), "\"a\\\"b<\\/script>\"");

  LinkValue link;
  link.SetValue("C:\\My Dir\\a (1).gif");
  EXPECT_EQ(link.ToParam(1), "\"file:///C|/My%20Dir/a%20%281%29.gif\"");
  // Without the switch the text keeps its value inside the string.
  EXPECT_EQ(link.ToParam(0), "\"C:\\\\My Dir\\\\a (1).gif\"");
  // A web folder on the site stays a site address; it is not a local file.
  link.SetValue("/images/");
  EXPECT_EQ(link.ToParam(1), "\"/images/\"");
}

TEST_F(PathValueTest, CopyToOnlyCopiesWhatIsNeeded) {
  test::WriteGif(P("src/a.gif"), 2, 2);
  test::WriteGif(P("same/a.gif"), 2, 2);
  test::WriteGif(P("other/a.gif"), 3, 3);
  PathValue v(P("src/a.gif"));
  EXPECT_EQ(v.CopyTo(P("src/a.gif")), 1);
  EXPECT_EQ(v.CopyTo(P("same/a.gif")), 1);
  EXPECT_EQ(v.CopyTo(P("other/a.gif")), 0);
  EXPECT_EQ(v.CopyTo(P("fresh/a.gif")), 2);  // no such folder
  fs::create_directories(P("fresh"));
  EXPECT_EQ(v.CopyTo(P("fresh/a.gif")), 1);
  EXPECT_TRUE(fs::exists(P("fresh/a.gif")));
  EXPECT_EQ(PathValue(P("src/none.gif")).CopyTo(P("fresh/none.gif")), 1);
  EXPECT_EQ(PathValue().CopyTo(P("fresh/x.gif")), 1);
}

TEST_F(PathValueTest, ProfileFormCopiesIntoTheCompanionFolder) {
  const std::string ini = P("lib/style.ini");
  test::WriteTextFile(ini, "[Main]\r\n");
  test::WriteGif(P("src/a.gif"), 2, 2);
  test::WriteGif(P("lib/style/a.gif"), 5, 5);  // another picture of that name is there already
  PathValue v(P("src/a.gif"));
  v.WriteProfile(ini, "Main", "Image", P(""), true);
  EXPECT_TRUE(fs::exists(P("lib/style/a[1].gif")));
  const std::string stored = ReadIniText(ini, "Main", "Image", "");
  EXPECT_EQ(stored, "\\lib\\style\\a[1].gif");

  PathValue back;
  back.ReadProfile(ini, "Main", "Image", root.string());
  EXPECT_EQ(back.GetPath(), P("lib/style/a[1].gif"));

  WriteIniText(ini, "Main", "Drive", "C:\\x\\y.gif");
  back.ReadProfile(ini, "Main", "Drive", root.string());
  EXPECT_EQ(back.GetPath(), "C:\\x\\y.gif");
  WriteIniText(ini, "Main", "Climb", "\\..\\..\\etc\\passwd");
  back.ReadProfile(ini, "Main", "Climb", root.string());
  EXPECT_EQ(back.GetPath(), "");
  back.ReadProfile(ini, "Main", "Missing", root.string());
  EXPECT_EQ(back.GetPath(), "");
}

TEST_F(PathValueTest, FolderFormsAndFullPaths) {
  EXPECT_EQ(AddTrailingSlash("js\\menu", true), "js/menu/");
  EXPECT_EQ(AddTrailingSlash("js/menu/", true), "js/menu/");
  EXPECT_EQ(AddTrailingSlash("js\\menu", false), "js\\menu");
  // An empty folder is the page's own one: no slash that would make it the server's root.
  EXPECT_EQ(AddTrailingSlash("", true), "");
  for (const char* yes : {"C:\\a.gif", "/home/a.gif", "\\\\server\\share\\a.gif"})
    EXPECT_TRUE(NeedsTrailingBackslash(yes)) << yes;
  for (const char* no : {"C:\\", "/", "C:\\dir\\", "a.gif", "img/a.gif", "http://x/a.gif", ""})
    EXPECT_FALSE(NeedsTrailingBackslash(no)) << no;
}

TEST_F(PathValueTest, ImageBlockAttributes) {
  ImageSettings block;
  EXPECT_EQ(block.width.Get(), -1);
  EXPECT_EQ(block.height.Get(), -1);
  EXPECT_EQ(block.border.Get(), 0);
  MapAttributes in;
  in.values = {{"out", "rel.gif"}, {"width", "5000"}};
  block.over.SetPath("keep.gif");
  block.ReadXml(in, P("nowhere"));
  EXPECT_EQ(block.out.GetPath(), "rel.gif");
  EXPECT_EQ(block.over.GetPath(), "keep.gif");
  EXPECT_EQ(block.width.Get(), 2048);
  EXPECT_EQ(block.height.Get(), -1);
  MapAttributes out;
  EXPECT_TRUE(block.WriteXml(out));
  EXPECT_EQ(out.order, (std::vector<std::string>{"out", "over", "width", "height", "border"}));
  EXPECT_EQ(out.values["width"], "2048");
  EXPECT_EQ(block.ToLegacy(), "rel.gif;keep.gif;2048;-1;0");
}

}  // namespace
}  // namespace ob
