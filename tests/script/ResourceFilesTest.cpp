/*
 * Checks how a menu's pictures and runtime scripts are listed, copied, saved into a site and
 * measured. Each test starts from its own folder on disk with a small installation and some
 * pictures, sets paths in the menu's records, calls the functions and then looks at the list, the
 * files' bytes or the size figures. The list is kept in the document, so changes made after the
 * first call show only once it counts as stale. Questions to the user go to a recorded prompt or,
 * for conflicts, to a presenter the test installs.
 */
#include "script/ResourceFiles.h"

#include "script/CopySupportFiles.h"
#include "script/SizeReport.h"
#include "tests/script/ScriptFixture.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace ob {
namespace {

namespace fs = std::filesystem;

// The folders come first, since an output stream creates a file but not its parents. The temporary
// stream closes at the end of its statement, so the bytes are written before the caller goes on.
void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}
// A file that cannot be opened gives an empty string, the same as an empty file, so a match with
// real content also proves that the file exists.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Pictures as the imaging kit recognises them by their first bytes.
const std::string kPicA = "GIF89a:a";
const std::string kPicB = "GIF87ab";

// An installation of its own (two runtime scripts, the blank image) and a folder of pictures.
class ResourceFilesTest : public test::ScriptFixture {
 protected:
  // The base class has already built a document for another install folder. This one is made after
  // the folder is set, and it lacks the name the base gave. It brings one item of its own, so Sub
  // is the root's second item; Leaf gives Sub a popup.
  ResourceFilesTest() : dir(test::FreshDir("resources")) {
    app.installFolder = (dir / "install").string();
    WriteAll(dir / "install/Resource/js/qvmenu.js", "menu();");
    WriteAll(dir / "install/Resource/js/Extra.JS", "extra();");
    WriteAll(dir / "install/Resource/js/notes.txt", "x");
    WriteAll(dir / "install/Resource/blank.gif", "GIF89a");
    WriteAll(dir / "pics/a.gif", kPicA);
    WriteAll(dir / "pics/b.gif", kPicB);
    doc = std::make_unique<MenuPagelet>();
    sub = Item(Root(), "Sub");
    Item(sub, "Leaf");
  }
  std::string Pic(const char* name) { return (dir / "pics" / name).string(); }
  // Joins folder and name without a separator, so the expected values hold only when localPath
  // ends in a slash.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const ResourceFile& r : doc->resourceList) names.push_back(r.localPath + r.name);
    return names;
  }

  fs::path dir;
  MenuNode* sub = nullptr;
};

// Pictures such as hand.cur, arrow.gif and edge.gif are not on disk here: a picture is listed by
// its path, whether or not the file exists.
TEST_F(ResourceFilesTest, ListOrderAndDuplicates) {
  G().cursor_link.SetPath(Pic("hand.cur"));
  G().scroll_v.enable_scroll.Set(true);
  G().scroll_v.bg_out_image.SetPath(Pic("a.gif"));
  Root()->popup->bg_image.SetPath("http://example.com/bg.gif");
  Top(0)->MutableItem().icon.out.SetPath(Pic("b.gif"));
  Top(0)->MutableItem().icon.over.SetPath((dir / "PICS" / "B.GIF").string());  // the same file to a Windows eye
  // Index 1 is set before index 0, yet corner.gif comes before edge.gif in the list: the order
  // follows the array, not the time of setting.
  sub->popup->decorationImage[1].SetPath(Pic("edge.gif"));
  sub->popup->decorationImage[0].SetPath(Pic("corner.gif"));
  sub->popup->edges[0].img_path.SetPath(Pic("edgeimg.gif"));
  sub->popup->nodes[0]->MutableItem().icon.out.SetPath(Pic("a.gif"));
  sub->MutableItem().arrow.out.SetPath(Pic("arrow.gif"));
  sub->MutableItem().arrow.over.SetPath("");

  const std::string js = (dir / "install/Resource/js/").string();
  const std::string pics = (dir / "pics/").string();
  const std::string res = (dir / "install/Resource/").string();
  const std::vector<std::string> expected = {
      js + "Extra.JS", js + "qvmenu.js", res + "blank.gif", pics + "hand.cur",
      // the scroll pictures of the vertical direction in use
      pics + "a.gif", res + "up_disabled.gif", res + "up_enabled.gif", res + "down_disabled.gif",
      res + "down_enabled.gif",
      // the tree: the web picture drops out, B.GIF is b.gif, the leaf's a.gif is listed already
      pics + "b.gif", pics + "arrow.gif", pics + "edgeimg.gif", pics + "corner.gif", pics + "edge.gif"};
  EXPECT_EQ(CollectResources(*doc), 14);
  EXPECT_EQ(Names(), expected);
}

// Removing a script from the disk changes nothing while resourcesCollected is set, because the
// stored list is used. Clearing the flag makes the next call read the folder again, and the count
// falls by one.
TEST_F(ResourceFilesTest, ListIsRebuiltOnlyAfterAChange) {
  const int count = CollectResources(*doc);
  fs::remove(dir / "install/Resource/js/Extra.JS");
  EXPECT_EQ(CollectResources(*doc), count);
  doc->resourcesCollected = false;
  EXPECT_EQ(CollectResources(*doc), count - 1);
}

TEST_F(ResourceFilesTest, AnEditMakesTheListAndTheSizeReportStale) {
  const int count = CollectResources(*doc);
  const std::uint64_t images = ComputeSizeReport(*doc).imageBytes;
  // What a settings page does: change the record, then announce the edit.
  Top(0)->MutableItem().icon.out.SetPath(Pic("a.gif"));
  // Both figures were computed before the edit, and this notice is what makes them out of date;
  // a.gif then adds one entry and its 8 bytes.
  doc->model().NotifyChanged(MenuChange::kContentChanged, Top(0));
  EXPECT_EQ(CollectResources(*doc), count + 1);
  EXPECT_EQ(ComputeSizeReport(*doc).imageBytes, images + kPicA.size());
}

// The result is 1 when nothing is left to settle and 0 when a different file already holds the
// target name. An empty path, a missing source and a copy into the source's own folder all give 1
// without an entry in the list.
TEST_F(ResourceFilesTest, CopyOneFile) {
  const fs::path dest = dir / "dest";
  fs::create_directories(dest);
  CopiedList copied;
  EXPECT_EQ(CopyResourceFile("", dest.string(), copied), 1);
  EXPECT_EQ(CopyResourceFile(Pic("missing.gif"), dest.string(), copied), 1);
  EXPECT_EQ(CopyResourceFile(Pic("a.gif"), (dir / "pics").string(), copied), 1);
  EXPECT_TRUE(copied.empty());
  // Another spelling of the source's own folder is still that folder: nothing is copied onto itself.
  fs::create_directory_symlink(dir / "pics", dir / "alias");
  EXPECT_EQ(CopyResourceFile(Pic("a.gif"), (dir / "alias").string(), copied), 1);
  EXPECT_EQ(ReadAll(Pic("a.gif")), kPicA);

  EXPECT_EQ(CopyResourceFile(Pic("a.gif"), dest.string(), copied), 1);
  EXPECT_EQ(ReadAll(dest / "a.gif"), kPicA);
  EXPECT_EQ(copied.count(Pic("a.gif")), 1u);
  // A target with the same bytes is no conflict: the source is recorded as copied and the call
  // returns 1.
  WriteAll(dest / "b.gif", kPicB);
  EXPECT_EQ(CopyResourceFile(Pic("b.gif"), dest.string() + "/", copied), 1);
  EXPECT_EQ(copied.count(Pic("b.gif")), 1u);
  WriteAll(dir / "other/a.gif", "GIF89a different");
  // With an empty list no earlier entry can influence the result: the names match, the bytes
  // differ, and the target stays as it was.
  CopiedList fresh;
  EXPECT_EQ(CopyResourceFile((dir / "other/a.gif").string(), dest.string(), fresh), 0);
  EXPECT_EQ(ReadAll(dest / "a.gif"), kPicA);
}

TEST_F(ResourceFilesTest, ConflictsGoToTheDialog) {
  const fs::path dest = dir / "tpl";
  WriteAll(dest / "a.gif", "old");
  Top(0)->MutableItem().icon.out.SetPath(Pic("a.gif"));
  sub->popup->nodes[0]->MutableItem().icon.out.SetPath(Pic("a.gif"));
  sub->popup->bg_image.SetPath(Pic("b.gif"));

  std::vector<CopySupportFiles::Conflict> seen;
  // Copies the rows before renaming, so the checks below see them as the dialog received them. The
  // lambda refers to the local variable seen, so it has to be unset before this test ends.
  CopySupportFiles::SetPresenter([&](CopySupportFiles& dialog) {
    seen = dialog.conflicts();
    dialog.conflicts()[0].targetName = "a-renamed.gif";
    dialog.CopyAll();
    return IDOK;
  });
  EXPECT_TRUE(CopyImages(*doc, dest.string()));
  CopySupportFiles::SetPresenter({});
  ASSERT_EQ(seen.size(), 1u);  // one file named twice is one row with both paths
  EXPECT_EQ(seen[0].references.size(), 2u);
  EXPECT_EQ(ReadAll(dest / "a.gif"), "old");
  EXPECT_EQ(ReadAll(dest / "a-renamed.gif"), kPicA);
  EXPECT_EQ(Top(0)->item->icon.out.GetPath(), (dest / "a-renamed.gif").string());
  EXPECT_EQ(ReadAll(dest / "b.gif"), kPicB);
  EXPECT_EQ(ReadAll(dest / "blank.gif"), "GIF89a");

  // Without a dialog the prompt asks; Cancel copies nothing.
  WriteAll(dest / "b.gif", "changed");
  // Cancel is an answer, not a failure: CopyImages still returns true and the changed b.gif stays.
  // OK in the next round overwrites it.
  prompt.script({IDCANCEL});
  EXPECT_TRUE(CopyImages(*doc, dest.string()));
  EXPECT_NE(prompt.lastText().find("b.gif"), std::string::npos);
  EXPECT_EQ(ReadAll(dest / "b.gif"), "changed");
  prompt.script({IDOK});
  EXPECT_TRUE(CopyImages(*doc, dest.string()));
  EXPECT_EQ(ReadAll(dest / "b.gif"), kPicB);
}

TEST_F(ResourceFilesTest, SaveResourcesIntoTheSite) {
  const fs::path site = dir / "site";
  fs::create_directories(site / "js");
  fs::create_directories(site / "img");
  G().site_root.SetValue(site.string() + "/");
  G().script_path.SetValue("/js/");
  G().image_path.SetValue("img");
  Top(0)->MutableItem().icon.out.SetPath(Pic("a.gif"));
  EXPECT_TRUE(SaveResources(*doc, (dir / "menu").string()));
  EXPECT_EQ(ReadAll(site / "js/qvmenu.js"), "menu();");
  EXPECT_EQ(ReadAll(site / "js/Extra.JS"), "extra();");
  EXPECT_FALSE(fs::exists(site / "js/notes.txt"));
  EXPECT_EQ(ReadAll(site / "img/a.gif"), kPicA);
  EXPECT_EQ(ReadAll(site / "img/blank.gif"), "GIF89a");

  // A folder from the menu file never leads out of the site.
  const fs::path menu = dir / "menu";
  fs::create_directories(menu);
  G().image_path.SetValue("../../outside");
  // The image folder is refused with a message, the picture goes to the menu's own folder instead
  // and the call still succeeds.
  EXPECT_TRUE(SaveResources(*doc, menu.string()));
  EXPECT_NE(prompt.lastText().find("is an invalid directory name"), std::string::npos);
  EXPECT_EQ(ReadAll(menu / "a.gif"), kPicA);
}

TEST_F(ResourceFilesTest, SavingResourcesCopiesOnlyPicturesAndAsksBeforeReplacingReadOnlyFiles) {
  const fs::path site = dir / "site";
  WriteAll(site / "js/qvmenu.js", "the site's own runtime");
  fs::create_directories(site / "img");
  ::chmod((site / "js/qvmenu.js").c_str(), 0444);
  G().site_root.SetValue(site.string());
  G().script_path.SetValue("js");
  G().image_path.SetValue("img");
  // Local files named as pictures that are none: a key file, and a link dressed as a picture.
  WriteAll(dir / "secret/id_key", "PRIVATE KEY");
  // The name ends in .gif but the link leads to the key file, so the content has to decide and not
  // the ending.
  fs::create_symlink(dir / "secret/id_key", dir / "pics/key.gif");
  Top(0)->MutableItem().icon.out.SetPath((dir / "secret/id_key").string());
  Top(0)->MutableItem().icon.over.SetPath(Pic("key.gif"));
  sub->MutableItem().arrow.out.SetPath(Pic("a.gif"));
  // The length is given because the literal holds zero bytes and would otherwise end at the first
  // one.
  WriteAll(dir / "pics/hand.cur", std::string("\0\0\2\0\1\0", 6) + "cursor");
  G().cursor_link.SetPath(Pic("hand.cur"));

  // Cancel leaves out only the read-only script: Extra.JS, a.gif and the cursor still arrive, and
  // the result is still true.
  prompt.script({IDCANCEL});
  EXPECT_TRUE(SaveResources(*doc, (dir / "menu").string()));
  EXPECT_NE(prompt.lastText().find("qvmenu.js"), std::string::npos);
  EXPECT_EQ(ReadAll(site / "js/qvmenu.js"), "the site's own runtime");
  struct stat st {};
  ASSERT_EQ(::stat((site / "js/qvmenu.js").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(ReadAll(site / "js/Extra.JS"), "extra();");
  EXPECT_FALSE(fs::exists(site / "img/id_key"));
  EXPECT_FALSE(fs::exists(site / "img/key.gif"));
  EXPECT_EQ(ReadAll(site / "img/a.gif"), kPicA);
  EXPECT_TRUE(fs::exists(site / "img/hand.cur"));

  // With the user's consent the read-only runtime is replaced.
  prompt.script({IDOK});
  EXPECT_TRUE(SaveResources(*doc, (dir / "menu").string()));
  EXPECT_EQ(ReadAll(site / "js/qvmenu.js"), "menu();");
}

TEST_F(ResourceFilesTest, FailedCopyStopsWithAMessage) {
  const fs::path dest = dir / "ro";
  fs::create_directories(dest);
  // A destination that is a file where a folder should be makes every copy fail.
  WriteAll(dir / "notafolder", "x");
  EXPECT_FALSE(CopyScriptsTo((dir / "notafolder").string()));
  EXPECT_NE(prompt.lastText().find("Failed to copy file"), std::string::npos);
  // No folder can be created below a plain file, so this fails too, while the next call creates
  // the missing levels new/js itself.
  EXPECT_FALSE(CopyRuntimeScripts((dir / "notafolder" / "sub").string()));
  EXPECT_TRUE(CopyRuntimeScripts((dest / "new" / "js").string()));
  EXPECT_EQ(ReadAll(dest / "new/js/qvmenu.js"), "menu();");
}

TEST_F(ResourceFilesTest, SizeFigures) {
  Top(0)->MutableItem().icon.out.SetPath("http://example.com/a.gif");
  Top(0)->MutableItem().icon.over.SetPath(Pic("gone.gif"));
  SizeReport report = ComputeSizeReport(*doc);
  // "menu();" has 7 bytes and "extra();" 8; with the 6 of blank.gif that makes the 21 added to the
  // code below.
  EXPECT_EQ(report.scriptBytes, 15u);  // both runtime scripts; notes.txt is no script
  EXPECT_EQ(report.imageBytes, 6u);    // blank.gif only: web images are not listed, gone files are skipped
  EXPECT_GT(report.codeBytes, 900u);
  EXPECT_EQ(report.totalBytes, report.codeBytes + 21u);

  // Fixed figures replace the computed ones, and FieldTexts formats what the fields hold: 1048576
  // / 1024 gives 1024.0 KB.
  report.codeBytes = 1048576;
  report.scriptBytes = report.imageBytes = 0;
  report.totalBytes = 1048576;
  for (int i = 0; i < 5; ++i) report.seconds[i] = 1048576 * static_cast<double>(static_cast<float>(1.0 / kLineRates[i]));
  const auto texts = report.FieldTexts();
  EXPECT_EQ(texts[3], "1024.0 KB");
  EXPECT_EQ(texts[4], "284.4 Seconds");
  EXPECT_EQ(texts[8], "5.2 Seconds");
  EXPECT_EQ(FormatOneDecimal("%.1f KB", 0.04), "0.0 KB");
}

}  // namespace
}  // namespace ob
