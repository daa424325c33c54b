// Writes the designer's own preview pages of the menu-file fixtures, plain and in edit mode, for
// the browser suite generated.test.js, which opens them over file:// with the runtime beside them;
// from the menus under tests/fixtures/browser, the pieces the other browser suites put their
// pages together from, so that the runtime is always tested on what the generator writes; and the
// shipped templates and library items published into pages for shipped.test.js.
#include "library/ItemStyle.h"
#include "library/LibraryFolders.h"
#include "library/LibraryItem.h"
#include "library/TemplateStore.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "pgt/ImageSize.h"
#include "platform/PathUtil.h"
#include "pgt/MenuFile.h"
#include "platform/RecordingPrompt.h"
#include "script/IncludeHeader.h"
#include "script/PreviewPage.h"
#include "script/ResourceFiles.h"
#include "script/ScriptGenerator.h"
#include "settings/SurroundEditing.h"
#include "site/PageFile.h"
#include "site/PageInsertion.h"
#include "site/ResourceCopyRun.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ob {
namespace {

namespace fs = std::filesystem;

fs::path OutputFolder(const char* name) {
  const char* home = std::getenv("OB_TEST_HOME");
  fs::path dir = fs::path(home ? home : "/tmp/ob-test") / name;
  fs::create_directories(dir);
  return dir;
}
fs::path PagesFolder() { return OutputFolder("pages"); }
// An output folder emptied first: a run after the runtime changed finds no older copy of it there.
fs::path FreshOutputFolder(const char* name) {
  fs::remove_all(OutputFolder(name));
  return OutputFolder(name);
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << path;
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

// For each menu: <name>.head, the include header of a published page; <name>.menu, its menu code;
// <name>-edit.menu, the menu code of the designer's edit-mode canvas.
TEST(GeneratedPages, MenusOfTheBrowserSuites) {
  const fs::path out = OutputFolder("menus");
  int count = 0;
  for (const auto& entry : fs::directory_iterator(test::FixturePath("browser"))) {
    if (entry.path().extension() != ".pgt") continue;
    const std::string stem = entry.path().stem().string();
    for (int edit = 0; edit < 2; ++edit) {
      test::TestAppContext app;
      app.mode = 2;
      RecordingPrompt prompt;
      MenuPagelet doc;
      ASSERT_TRUE(OpenFile(doc, entry.path().string())) << stem;
      doc.editMode = edit;
      if (edit) {
        WriteText(out / (stem + "-edit.menu"), WrapScript(doc, kPreview));
      } else {
        WriteText(out / (stem + ".head"), ScriptIncludeHeader(doc, kPublishedPage));
        WriteText(out / (stem + ".menu"), WrapScript(doc, kPublishedPage));
      }
      EXPECT_EQ(prompt.count(), 0u) << stem << ": " << prompt.lastText();
    }
    ++count;
  }
  EXPECT_GT(count, 0);
}

// Pages of the publishing fixtures in several encodings, published with the shop menu as the
// Publish dialog does it: the code where the page's heading starts, the runtime and the images
// copied beside the page. published.test.js opens them over file://.
TEST(GeneratedPages, PublishedPagesInTheirEncodings) {
  const fs::path out = FreshOutputFolder("published");
  for (const char* name : {"utf8-bom.htm", "utf16le.htm", "windows-1251.htm"}) {
    test::TestAppContext app;
    RecordingPrompt prompt;
    MenuPagelet doc;
    ASSERT_TRUE(OpenFile(doc, test::FixturePath("script/shop.pgt").string()));
    doc.GetGlobalSettings()->site_root.SetValue("");
    doc.GetGlobalSettings()->script_path.SetValue("js/");
    doc.GetGlobalSettings()->image_path.SetValue("images/");
    const fs::path page = out / name;
    fs::copy_file(test::FixturePath("publish") / name, page, fs::copy_options::overwrite_existing);
    PageContent content;
    ASSERT_TRUE(ReadPageFile(page.string(), content, nullptr)) << name;
    const std::size_t at = content.text.find("<h1>");
    ASSERT_NE(at, std::string::npos) << name;
    const InsertedPage inserted =
        InsertMenuCode(content.text, at, at,
                       content.codec.Generated(ScriptIncludeHeader(doc, kPublishedPage), Unrepresentable::HtmlReference),
                       content.codec.Generated(WrapScript(doc, kPublishedPage), Unrepresentable::ScriptEscape));
    ASSERT_TRUE(WritePageFile(page.string(), content.codec, inserted.text, nullptr)) << name;
    CopyRunTargets targets;
    targets.scriptFolder = (out / "js").string();
    targets.imageFolder = (out / "images").string();
    fs::create_directories(targets.scriptFolder);
    fs::create_directories(targets.imageFolder);
    EXPECT_EQ(CopyMenuResources(doc, targets), CopyRunEnd::Completed) << name;
    EXPECT_EQ(prompt.count(), 0u) << name << ": " << prompt.lastText();
  }
}

// ---- the shipped templates and library, published with a new menu's defaults ----

// A menu published as the Publish dialog publishes it into a plain page: the code inserted where
// the page's text starts, the runtime and every picture copied beside the page (no site root, no
// script or image folder: a new menu's defaults). The page's colour shows through whatever the
// menu leaves transparent.
void PublishIntoPage(MenuPagelet& doc, const fs::path& page, const char* pageColour) {
  fs::create_directories(page.parent_path());
  const std::string plain = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" + page.parent_path().filename().string() +
                            "</title>\r\n</head>\r\n<body style=\"margin:8px;background:" + pageColour +
                            "\">\r\n<p>Before the menu</p>\r\n</body>\r\n</html>\r\n";
  const std::size_t at = plain.find("<p>");
  const InsertedPage inserted =
      InsertMenuCode(plain, at, at, ScriptIncludeHeader(doc, kPublishedPage), WrapScript(doc, kPublishedPage));
  WriteText(page, inserted.text);
  CopyRunTargets targets;
  targets.scriptFolder = page.parent_path().string() + "/";
  targets.imageFolder = page.parent_path().string() + "/";
  EXPECT_EQ(CopyMenuResources(doc, targets), CopyRunEnd::Completed) << page;
}

const char* ShippedFolder() {
  const char* install = std::getenv("OB_INSTALL_DIR");
  return install ? install : "";
}

std::string Slug(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  return text;
}

// Every template as a new menu made from it (as the start page makes one), published into a page
// of its own for shipped.test.js.
TEST(GeneratedPages, ShippedTemplatesPublished) {
  const fs::path out = FreshOutputFolder("shipped/templates");
  test::TestAppContext app;
  app.installFolder = ShippedFolder();
  RecordingPrompt prompt;
  std::vector<TemplateCategory> tree;
  ASSERT_TRUE(LoadTemplateTree(tree, {JoinPath(app.installFolder, "templates")}));
  int count = 0;
  for (int c = 0; c < kMyTemplatesCategory; ++c) {
    for (const TemplateEntry& entry : tree[std::size_t(c)].entries) {
      MenuPagelet doc;
      ASSERT_TRUE(OpenFile(doc, entry.path)) << entry.path;
      doc.templateFlag = 1;
      PublishIntoPage(doc, out / (Slug(TemplateCategoryFolder(c)) + "-" + Slug(entry.title)) / "index.htm", "#FFFFFF");
      ++count;
    }
  }
  EXPECT_GE(count, 12);
  // The include a new menu writes names the runtime at the site's root.
  EXPECT_TRUE(CopyRuntimeScripts(OutputFolder("shipped").string()));
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
}

// The library items of one kind, each on an item (or, for surrounds, a popup) of a menu of its own
// kind; the pages are magenta so that what a picture leaves transparent can be told.
struct LibraryPage {
  MenuPagelet doc;
  explicit LibraryPage(bool vertical) {
    MenuNode* root = doc.GetRootNode();
    while (root->GetChildCount() > 0) doc.model().Remove(root->GetChild(0));
    PopupSettings& bar = root->MutablePopup();
    bar.display.Set(vertical ? 1 : 0);
    bar.bg_transparent.Set(true);
    bar.border_width.Set(0);
    bar.spacing.Set(6);
  }
  // An item of the defaults: a new item takes the look of its neighbour, pictures included.
  MenuNode* Add(const std::string& text, MenuNode* parent = nullptr) {
    MenuNode* node = doc.model().AppendNew(MenuNode::kItem, parent ? parent : doc.GetRootNode());
    node->MutableItem().CopyStyle(ItemSettings(), kItemStyleAll);
    node->MutableItemOwn().text.SetValue(text);
    node->MutableItemOwn().href.SetValue("#");
    return node;
  }
};

std::vector<std::unique_ptr<LibraryItem>> LibraryItems(const std::string& tab) {
  std::vector<std::unique_ptr<LibraryItem>> items;
  for (const std::string& path : ListLibraryFiles(JoinPath(ShippedFolder(), "images/" + tab), {"*.ini"}))
    if (auto item = CreateLibraryItem(path, ReadLibraryItemType(path))) items.push_back(std::move(item));
  return items;
}

TEST(GeneratedPages, ShippedLibraryPublished) {
  const fs::path out = FreshOutputFolder("shipped/library");
  test::TestAppContext app;
  app.installFolder = ShippedFolder();
  RecordingPrompt prompt;
  constexpr const char* kPageColour = "#FF00FF";

  {  // Backgrounds: a plain one repeated over the item, a rounded one of three pictures.
    LibraryPage page(true);
    for (const char* tab : {"Normal", "Corner"}) {
      const auto items = LibraryItems(tab);
      EXPECT_GE(items.size(), 8u) << tab;
      for (const auto& item : items) {
        ItemSettings& s = page.Add(item->GetTitle())->MutableItem();
        auto& bg = s.background;
        // Rounded ones let the page show round their ends.
        const bool rounded = !item->GetLeftImage().empty();
        bg.out_transparent.Set(rounded);
        bg.over_transparent.Set(rounded);
        bg.out_color.FromText("#FFFFFF");
        bg.out_image.SetPath(item->GetBackgroundImage());
        bg.over_image.SetPath(item->GetBackgroundImage());
        const int tile = (item->GetRepeatHorz() ? 1 : 0) | (item->GetRepeatVert() ? 2 : 0);
        bg.out_tile.Set(tile);
        bg.over_tile.Set(tile);
        int w = 0, h = 0;
        ASSERT_TRUE(GetImageSize(item->GetBackgroundImage(), w, h)) << item->GetFilePath();
        if (!item->GetLeftImage().empty()) {
          bg.out_image_left.SetPath(item->GetLeftImage());
          bg.over_image_left.SetPath(item->GetLeftImage());
          bg.out_image_right.SetPath(item->GetRightImage());
          bg.over_image_right.SetPath(item->GetRightImage());
          int ew = 0, eh = 0;
          ASSERT_TRUE(GetImageSize(item->GetLeftImage(), ew, eh));
          bg.left_image_max_with.Set(ew);
          bg.right_image_max_with.Set(ew);
          bg.image_max_height.Set(eh);
        }
        s.border.width.Set(0);
        s.general.width.Set(160);
        s.general.height.Set(h);
      }
    }
    PublishIntoPage(page.doc, out / "backgrounds" / "index.htm", kPageColour);
  }
  {  // Surrounds: each around the popup of an item of its own.
    LibraryPage page(false);
    const auto items = LibraryItems("surround");
    EXPECT_GE(items.size(), 8u);
    for (const auto& item : items) {
      MenuNode* owner = page.Add(item->GetTitle());
      owner->MutableItem().general.width.Set(110);
      page.Add("First", owner);
      page.Add("Second", owner);
      PopupSettings& popup = owner->MutablePopup();
      popup.border_width.Set(0);
      popup.bg_transparent.Set(false);
      popup.bg_color.FromText("#FFFFFF");
      ApplySurround({&popup}, PicturesOf(*item), nullptr);
      popup.enable_decoration.Set(true);
    }
    PublishIntoPage(page.doc, out / "surrounds" / "index.htm", kPageColour);
  }
  {  // Item styles, as the style library applies one.
    LibraryPage page(true);
    int count = 0;
    for (const std::string& path : ListLibraryFiles(JoinPath(ShippedFolder(), "Item Styles"), {"*.ini"})) {
      ItemStyle style;
      ASSERT_TRUE(style.Load(path)) << path;
      page.Add(style.name)->MutableItem().CopyStyle(*style.settings, kItemStyleOfNeighbour | 0x01);
      ++count;
    }
    EXPECT_GE(count, 8);
    PublishIntoPage(page.doc, out / "styles" / "index.htm", kPageColour);
  }
  {  // Pictures: icons on items, arrows on items with a popup, backgrounds, separator lines.
    LibraryPage page(true);
    const std::string images = JoinPath(ShippedFolder(), "images");
    const std::vector<std::string> pictures = {"*.gif", "*.png", "*.jpg"};
    for (const std::string& icon : ListLibraryFiles(JoinPath(images, "Icon"), pictures)) {
      ItemSettings& s = page.Add("icon " + std::string(PathFileNamePart(icon)))->MutableItem();
      s.icon.out.SetPath(icon);
      s.icon.over.SetPath(icon);
    }
    for (const std::string& arrow : ListLibraryFiles(JoinPath(images, "Arrow"), pictures)) {
      MenuNode* owner = page.Add("arrow " + std::string(PathFileNamePart(arrow)));
      page.Add("x", owner);
      owner->MutableItem().arrow.out.SetPath(arrow);
      owner->MutableItem().arrow.over.SetPath(arrow);
    }
    for (const std::string& tile : ListLibraryFiles(JoinPath(images, "Background"), pictures)) {
      ItemSettings& s = page.Add("background " + std::string(PathFileNamePart(tile)))->MutableItem();
      s.background.out_image.SetPath(tile);
      s.background.out_tile.Set(3);
      s.general.height.Set(24);
    }
    for (const std::string& line : ListLibraryFiles(JoinPath(images, "Separator"), pictures)) {
      MenuNode* separator = page.doc.model().AppendNew(MenuNode::kSeparator, page.doc.GetRootNode());
      SeparatorSettings& s = separator->MutableSeparator();
      int w = 0, h = 0;
      ASSERT_TRUE(GetImageSize(line, w, h)) << line;
      s.size = h;
      s.bg_transparent.Set(true);
      s.line_img.out.SetPath(line);
    }
    // White pictures (made for dark bars) on a dark item, the others on a light one.
    for (MenuNode* node : page.doc.GetRootNode()->popup->nodes) {
      if (!node->item) continue;
      ItemSettings& s = node->MutableItem();
      s.general.width.Set(220);
      const bool white = node->item->a.text.Value().find("White") != std::string::npos;
      s.background.out_color.FromText(white ? "#333333" : "#F4F4F4");
      s.background.over_color.FromText(white ? "#333333" : "#F4F4F4");
      s.font.out_color.FromText(white ? "#FFFFFF" : "#000000");
    }
    PublishIntoPage(page.doc, out / "pictures" / "index.htm", kPageColour);
  }
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
}

// A brand-new menu made from the shipped "Green Pills" template, published with its default
// settings into a page whose background differs from every picture of the template.
// published.test.js serves that folder and reads the pills' pixels.
TEST(GeneratedPages, ShippedTemplatePublishedWithDefaults) {
  const char* install = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(install, nullptr);
  const fs::path out = FreshOutputFolder("templates") / "green-pills";
  test::TestAppContext app;
  RecordingPrompt prompt;
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, (fs::path(install) / "templates/Clone/Green Pills/Green Pills.pgt").string()));
  PublishIntoPage(doc, out / "index.htm", "#F4E2C8");
  EXPECT_TRUE(fs::exists(out / "pill_left.png"));
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
}


}  // namespace
}  // namespace ob
