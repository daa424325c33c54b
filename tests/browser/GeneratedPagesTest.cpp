// Writes the designer's own preview pages of the menu-file fixtures, plain and in edit mode, for
// the browser suite generated.test.js, which opens them over file:// with the runtime beside them;
// from the menus under tests/fixtures/browser, the pieces the other browser suites put their pages
// together from, so that the runtime is always tested on what the generator writes; and every
// shipped library item on a page of its kind for shipped.test.js.
#include "library/ItemStyle.h"
#include "library/LibraryFolders.h"
#include "library/FontList.h"
#include "library/LibraryItem.h"
#include "library/TemplateStore.h"
#include "library/TemplateStyleApplier.h"
#include "library/TintedBackgroundCopy.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "pgt/ImageSize.h"
#include "pgt/MenuFile.h"
#include "platform/Image.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "script/IncludeHeader.h"
#include "script/PreviewPage.h"
#include "script/ScriptGenerator.h"
#include "settings/SurroundEditing.h"
#include "site/PageFile.h"
#include "site/PageInsertion.h"
#include "site/PublishFolders.h"
#include "site/ResourceCopyRun.h"
#include "tests/support/MainRoadPages.h"
#include "tests/support/PublishedPage.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::PublishAsTheDialogDoes;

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

// A menu large enough to be written in the compact form (qvm_calls), and the same menu as plain
// calls: <name>.menu and large-calls.menu, for draw.test.js to draw both. It holds what the compact
// form must carry: references, separators, sizes, icons, columns, condition code and texts that
// try to leave their strings.
TEST(GeneratedPages, LargeMenuInBothForms) {
  const fs::path out = OutputFolder("menus");
  test::TestAppContext app;
  app.mode = 2;
  RecordingPrompt prompt;
  MenuPagelet doc;
  GlobalSettings& g = *doc.GetGlobalSettings();
  g.name.SetValue("big");
  g.script_path.SetValue("/runtime/js/");
  g.image_path.SetValue("/runtime/");
  g.delay_show_v.Set(0);
  MenuNode* root = doc.GetRootNode();
  root->MutablePopup().display.Set(0);
  auto item = [&](MenuNode* parent, const std::string& text, const std::string& link) {
    MenuNode* node = doc.model().AppendNew(MenuNode::kItem, parent);
    node->item->a.text.SetValue(text);
    node->item->a.href.SetValue(link);
    return node;
  };
  for (int a = 0; a < 10; ++a) {
    const std::string area = std::to_string(a);
    MenuNode* top = a ? item(root, "Area " + area, "/gen/area" + area + ".html") : root->popup->nodes[0];
    if (!a) {
      top->MutableItem().a.text.SetValue("</script><script>window.pwned=1</script> 'A' \"0\" \\");
      top->MutableItem().a.href.SetValue("/gen/area0.html");
    }
    if (a == 5) {
      top->condition_prefix = "if(window.skipFive!==true){";
      top->condition_suffix = "}";
    }
    if (a == 3) top->MutablePopup().mc_enable.Set(true);
    for (int b = 0; b < 12; ++b) {
      const std::string name = area + "." + std::to_string(b);
      if (b % 4 == 3) {
        doc.model().AppendNew(MenuNode::kSeparator, top);
        continue;
      }
      MenuNode* node = item(top, "Item " + name, "/gen/item" + name + ".html");
      if (b == 1) node->MutableItem().general.height.Set(30);
      if (b == 2) {
        node->MutableItem().icon.out.SetPath("arrow_r.gif");
        node->MutableItem().icon.over.SetPath("up_enabled.gif");
      }
      if (b == 0 || b == 4)
        for (int c = 0; c < 12; ++c) item(node, "Leaf " + name + "." + std::to_string(c), "/gen/leaf.html");
    }
  }
  const std::string head = ScriptIncludeHeader(doc, kPublishedPage);
  const std::string compact = WrapScript(doc, kPublishedPage);
  ASSERT_NE(compact.find("qvm_calls('"), std::string::npos);
  // the same wrapper around the plain calls
  const std::string body = GenerateScript(doc, kPublishedPage);
  const std::size_t at = compact.find(body);
  ASSERT_NE(at, std::string::npos);
  const std::string calls = compact.substr(0, at) + GenerateScript(doc, kPublishedPage, CallForm::kCalls) + compact.substr(at + body.size());
  ASSERT_EQ(calls.find("qvm_calls"), std::string::npos);
  WriteText(out / "large.head", head);
  WriteText(out / "large.menu", compact);
  WriteText(out / "large-calls.head", head);
  WriteText(out / "large-calls.menu", calls);
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
}

// Pages of the publishing fixtures in several encodings, published with the shop menu as the
// Publish dialog does it. published.test.js opens them over file://.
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
    PublishAsTheDialogDoes(doc, page);
    EXPECT_EQ(prompt.count(), 0u) << name << ": " << prompt.lastText();
  }
}

// A brand-new menu made from the shipped "Green Pills" template, published with its default
// settings (no site root, no script or image folder) into a page whose background differs from
// every picture of the template, the runtime and the pictures copied beside the page.
// published.test.js serves that folder and reads the pills' pixels.
TEST(GeneratedPages, ShippedTemplatePublishedWithDefaults) {
  const char* install = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(install, nullptr);
  const fs::path out = FreshOutputFolder("templates") / "green-pills";
  fs::create_directories(out);
  test::TestAppContext app;
  RecordingPrompt prompt;
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, (fs::path(install) / "templates/Clone/Green Pills/Green Pills.pgt").string()));
  const std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Green Pills</title>\r\n</head>\r\n"
                           "<body style=\"margin:8px;background:#F4E2C8\">\r\n<p>Before the menu</p>\r\n</body>\r\n</html>\r\n";
  const std::size_t at = page.find("<p>");
  const InsertedPage inserted =
      InsertMenuCode(page, at, at, ScriptIncludeHeader(doc, kPublishedPage), WrapScript(doc, kPublishedPage));
  WriteText(out / "index.htm", inserted.text);
  CopyRunTargets targets;
  targets.scriptFolder = out.string() + "/";
  targets.imageFolder = out.string() + "/";
  EXPECT_EQ(CopyMenuResources(doc, targets), CopyRunEnd::Completed);
  EXPECT_TRUE(fs::exists(out / "pills-pill_left.png"));
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
}

// Every shipped template, started from as a user starts from it and published with its settings
// as they come, into a page one folder below its site's first page (mainroad.test.js).
TEST(GeneratedPages, ShippedTemplatesPublished) {
  const char* shipped = std::getenv("OB_TEMPLATES");
  ASSERT_NE(shipped, nullptr);
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    if (entry.path().extension() != ".pgt") continue;
    const std::string name = entry.path().parent_path().parent_path().filename().string() + "-" +
                             entry.path().stem().string();
    SCOPED_TRACE(name);
    test::TestAppContext app;
    RecordingPrompt prompt;
    MenuPagelet doc;
    ASSERT_TRUE(OpenTemplateFile(doc, entry.path().string()));
    const fs::path dir = test::MainRoadCase("templates/" + name);
    PublishAsTheDialogDoes(doc, test::MainRoadPage(dir));
    const MenuNode* first = doc.GetRootNode()->popup->nodes[0];
    test::WriteMainRoadExpect(dir, first->item->a.text.Value());
    EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
    ++count;
  }
  EXPECT_GE(count, 12);
}

const char* ShippedFolder() {
  const char* install = std::getenv("OB_INSTALL_DIR");
  return install ? install : "";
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

// A background item on an item of its own, as the background page puts it there: the middle
// picture repeated as the item says, the ends of a rounded one at their own size, the item as high
// as the background picture.
void AddBackgroundItem(LibraryPage& page, LibraryItem& item) {
  ItemSettings& s = page.Add(item.GetTitle())->MutableItem();
  auto& bg = s.background;
  // Rounded ones let the page show round their ends.
  const bool rounded = !item.GetLeftImage().empty();
  bg.out_transparent.Set(rounded);
  bg.over_transparent.Set(rounded);
  bg.out_color.FromText("#FFFFFF");
  bg.out_image.SetPath(item.GetBackgroundImage());
  bg.over_image.SetPath(item.GetBackgroundImage());
  const int tile = (item.GetRepeatHorz() ? 1 : 0) | (item.GetRepeatVert() ? 2 : 0);
  bg.out_tile.Set(tile);
  bg.over_tile.Set(tile);
  int w = 0, h = 0;
  ASSERT_TRUE(GetImageSize(item.GetBackgroundImage(), w, h)) << item.GetFilePath();
  if (rounded) {
    bg.out_image_left.SetPath(item.GetLeftImage());
    bg.over_image_left.SetPath(item.GetLeftImage());
    bg.out_image_right.SetPath(item.GetRightImage());
    bg.over_image_right.SetPath(item.GetRightImage());
    int ew = 0, eh = 0;
    ASSERT_TRUE(GetImageSize(item.GetLeftImage(), ew, eh));
    bg.left_image_max_with.Set(ew);
    bg.right_image_max_with.Set(ew);
    bg.image_max_height.Set(eh);
  }
  s.border.width.Set(0);
  s.general.width.Set(160);
  s.general.height.Set(h);
}

// A page of the library's colour (magenta: no shipped picture has it, so whatever a picture leaves
// transparent can be told), published into as the Publish dialog publishes with a new menu's
// defaults.
void PublishLibraryPage(MenuPagelet& doc, const fs::path& page, const char* background = "#FF00FF") {
  fs::create_directories(page.parent_path());
  WriteText(page, "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" +
                      page.parent_path().filename().string() + "</title>\r\n</head>\r\n" +
                      "<body style=\"margin:8px;background:" + background +
                      "\">\r\n<h1>Library</h1>\r\n</body>\r\n</html>\r\n");
  PublishAsTheDialogDoes(doc, page);
}

TEST(GeneratedPages, ShippedLibraryPublished) {
  const fs::path out = FreshOutputFolder("shipped/library");
  test::TestAppContext app;
  app.installFolder = ShippedFolder();
  RecordingPrompt prompt;

  {  // Backgrounds: a plain one repeated over the item, a rounded one of three pictures; then a
     // tinted copy of each, as Add to Library makes one.
    LibraryPage page(true), tinted(true);
    const TintAmounts red{0x0000C0, 0, 80};
    for (const char* tab : {"Normal", "Corner"}) {
      const auto items = LibraryItems(tab);
      EXPECT_GE(items.size(), 8u) << tab;
      for (const auto& item : items) {
        AddBackgroundItem(page, *item);
        auto copy = AddTintedBackgroundCopy(*item, (out / "tinted-library" / tab).string(), tab == std::string("Corner"),
                                            red, (out / "tinted-work").string());
        ASSERT_TRUE(copy) << item->GetFilePath();
        AddBackgroundItem(tinted, *copy);
      }
    }
    PublishLibraryPage(page.doc, out / "backgrounds" / "index.htm");
    PublishLibraryPage(tinted.doc, out / "tinted" / "index.htm");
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
    PublishLibraryPage(page.doc, out / "surrounds" / "index.htm");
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
    PublishLibraryPage(page.doc, out / "styles" / "index.htm");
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
    PublishLibraryPage(page.doc, out / "pictures" / "index.htm");
  }
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
}

// A brand-new menu restyled after each shipped template whose lists have a frame, as Apply
// Template does with the groups ticked at first, beside the template itself; shipped.test.js
// compares the two frames.
TEST(GeneratedPages, ShippedTemplatesAppliedToANewMenu) {
  const char* shipped = std::getenv("OB_TEMPLATES");
  ASSERT_NE(shipped, nullptr);
  const fs::path out = FreshOutputFolder("shipped/applied");
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    if (entry.path().extension() != ".pgt") continue;
    SCOPED_TRACE(entry.path().string());
    test::TestAppContext app;
    RecordingPrompt prompt;
    MenuPagelet templ;
    ASSERT_TRUE(OpenTemplateFile(templ, entry.path().string()));
    bool framed = false;
    for (MenuNode* top : templ.GetRootNode()->popup->nodes)
      framed = framed || (top->popup && top->popup->enable_decoration.Get());
    if (!framed) continue;
    MenuPagelet doc;
    MenuNode* root = doc.GetRootNode();
    for (const char* text : {"Products", "Services"}) {
      MenuNode* top = doc.model().AppendNew(MenuNode::kItem, root);
      top->MutableItemOwn().text.SetValue(text);
      for (const char* child : {"First page", "Second page", "Third page"})
        doc.model().AppendNew(MenuNode::kItem, top)->MutableItemOwn().text.SetValue(child);
    }
    TemplateStyleApplier applier(DefaultTemplateStyleFlags());
    TemplateStyleApplier::Result result =
        applier.Apply(*root, *doc.GetGlobalSettings(), *templ.GetRootNode(), *templ.GetGlobalSettings());
    ASSERT_TRUE(doc.ReplaceModel(std::move(result.root), std::move(result.settings)));
    const fs::path dir = out / entry.path().stem().string();
    for (const char* name : {"applied.htm", "template.htm"}) PublishLibraryPage(name[0] == 'a' ? doc : templ, dir / name);
    EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
    ++count;
  }
  EXPECT_GE(count, 3);
}

// Items in the faces of the font list's first entries and in a family the font system lists once
// per foundry ("DejaVu Sans Mono [PfEd]", "... [Fixt]"), each face written as the pickers write it;
// each item shows its face list as its text. shipped.test.js measures what the browser drew.
TEST(GeneratedPages, FontListFacesPublished) {
  const fs::path out = FreshOutputFolder("shipped/fonts");
  test::TestAppContext app;
  RecordingPrompt prompt;
  Profile empty((out / "profile.ini").string());
  FontList list;
  list.Load(empty);
  std::vector<std::string> faces = list.entries;
  std::vector<std::string> picked;
  AddFontFamilies(picked, {"DejaVu Sans Mono [PfEd]", "DejaVu Sans Mono [Fixt]"});
  faces.insert(faces.end(), picked.begin(), picked.end());
  LibraryPage page(true);
  for (const std::string& face : faces) {
    ItemSettings& s = page.Add(face)->MutableItem();
    for (int state = 0; state < 2; ++state) {
      s.font.face(state).SetValue(face);
      s.font.size(state).Set("12", 0);
    }
    s.general.width.Set(420);
    s.background.out_color.FromText("#FFFFFF");
  }
  PublishLibraryPage(page.doc, out / "index.htm");
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
}

// Every picture file of a folder tree drawn over in magenta, its transparency kept.
void PaintPicturesMagenta(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".pgt") continue;
    Image picture;
    if (!picture.Load(entry.path().string())) continue;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const Rgba p = picture.pixel(x, y);
        picture.setPixel(x, y, Rgba{255, 0, 255, p.a});
      }
    ASSERT_TRUE(picture.SaveAsSourceType(entry.path().string())) << entry.path();
  }
}

// The shipped templates installed somewhere else, with every picture there drawn over in magenta,
// while the folder they were made in stays; each published from there as a user starts from it.
// shipped.test.js looks for the magenta: the pictures came from the installed copy.
TEST(GeneratedPages, ShippedTemplatesInstalledElsewhere) {
  const char* install = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(install, nullptr);
  const fs::path out = FreshOutputFolder("shipped/elsewhere");
  const fs::path copy = out / "install";
  fs::create_directories(copy);
  fs::create_directory_symlink(fs::path(install) / "Resource", copy / "Resource");
  fs::copy(fs::path(install) / "templates", copy / "templates", fs::copy_options::recursive);
  PaintPicturesMagenta(copy / "templates");
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(copy / "templates")) {
    if (entry.path().extension() != ".pgt") continue;
    SCOPED_TRACE(entry.path().string());
    test::TestAppContext app;
    app.installFolder = copy.string();
    RecordingPrompt prompt;
    MenuPagelet doc;
    ASSERT_TRUE(OpenTemplateFile(doc, entry.path().string()));
    doc.templateFlag = 1;
    PublishLibraryPage(doc, out / "pages" / entry.path().stem().string() / "index.htm", "#FFFFFF");
    EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
    ++count;
  }
  EXPECT_GE(count, 12);
}

// The two shipped templates of each category published into one page, one after the other, as a
// user puts two menus on a page.
TEST(GeneratedPages, TwoShippedTemplatesOnAPage) {
  const char* shipped = std::getenv("OB_TEMPLATES");
  ASSERT_NE(shipped, nullptr);
  const fs::path out = FreshOutputFolder("shipped/pairs");
  std::map<std::string, std::vector<fs::path>> categories;
  for (const auto& entry : fs::recursive_directory_iterator(shipped))
    if (entry.path().extension() == ".pgt")
      categories[entry.path().parent_path().parent_path().filename().string()].push_back(entry.path());
  for (auto& [category, files] : categories) {
    SCOPED_TRACE(category);
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 2u);
    const fs::path page = out / category / "index.htm";
    fs::create_directories(page.parent_path());
    WriteText(page, "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" + category +
                        "</title>\r\n</head>\r\n<body style=\"margin:8px;background:#FFFFFF\">\r\n<h1>First</h1>\r\n"
                        "<div style=\"height:260px\"></div>\r\n<h2>Second</h2>\r\n</body>\r\n</html>\r\n");
    for (int i = 0; i < 2; ++i) {
      test::TestAppContext app;
      RecordingPrompt prompt;
      MenuPagelet doc;
      ASSERT_TRUE(OpenTemplateFile(doc, files[std::size_t(i)].string()));
      PublishAsTheDialogDoes(doc, page, i == 0 ? "<h1>" : "<h2>");
      EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
    }
  }
  EXPECT_GE(categories.size(), 6u);
}

}  // namespace
}  // namespace ob
