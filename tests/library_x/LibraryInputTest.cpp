#include "app/COrbaluneDoc.h"
#include "controls/ui/CSmartEdit.h"
#include "library/BackgroundLibItem.h"
#include "library/LibraryFolders.h"
#include "library/SurroundLibItem.h"
#include "library/TemplateStore.h"
#include "library/ui/CDlgAddBorder.h"
#include "library/ui/CDlgBackgroundImageLib.h"
#include "library/ui/CDlgImageLib.h"
#include "library/ui/CDlgTemplateManagement.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "library/ui/ItemStyleDialogs.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/ui/QtPrompt.h"
#include "script/PreviewPage.h"
#include "script/ResourceFiles.h"
#include "settings/ui/COBSettingsPagePopupMenuDecoration.h"
#include "tests/settings/PageTestSupport.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ob {
namespace {

namespace fs = std::filesystem;
namespace x = test::x;

std::string Picture(const fs::path& path, int w, int h, Rgba color) {
  fs::create_directories(path.parent_path());
  Image image;
  image.Create(w, h, color);
  EXPECT_TRUE(image.Save(path.string(), kImagePng));
  return path.string();
}

QPoint Cell(CThumbnailListCtrl* list, int index) { return list->visualItemRect(list->item(index)).center(); }

// Questions go to real message boxes, answered through the window system.
class LibraryInput : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = test::FreshDir("libx-" + name);
    app.installFolder = (root / "install").string();
    fs::create_directories(app.installFolder);
    std::error_code ec;
    // The runtime and the designer's own pictures, as an installed copy has them.
    if (const char* resources = std::getenv("OB_RESOURCE_DIR"))
      fs::create_directory_symlink(resources, root / "install" / "Resource", ec);
    fs::remove_all(UserDataFolder(), ec);
    before = SetPrompt(&prompt);
  }
  void TearDown() override { SetPrompt(before); }

  test::TestAppContext app;
  QtPrompt prompt;
  Prompt* before = nullptr;
  fs::path root;
};

// The answer a message box gets, and the text it showed.
struct Answer {
  QString text;
  bool shown = false;
};
void AnswerNextBox(Answer& answer, QMessageBox::StandardButton button) {
  x::OnNextModal([&answer, button](QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    ASSERT_NE(box, nullptr);
    answer.text = box->text();
    answer.shown = true;
    ASSERT_NE(box->button(button), nullptr);
    x::Click(*box->button(button));
  });
}

// A double-click on an entry of each thumbnail list chooses it: the picture libraries close with it,
// the surround page puts it round the selected popups.
TEST_F(LibraryInput, ADoubleClickOnAnEntryOfEveryThumbnailListChoosesIt) {
  const fs::path icons = fs::path(UserDataFolder()) / "images" / "Icon";
  Picture(icons / "a.png", 20, 20, Rgba{200, 0, 0, 255});
  const std::string second = Picture(icons / "b.png", 20, 20, Rgba{0, 0, 200, 255});
  const std::string custom = Picture(fs::path(UserDataFolder()) / "images" / "Custom Images" / "c.png", 20, 20, Rgba{0, 150, 0, 255});
  for (bool customList : {false, true}) {
    CDlgImageLib dialog;
    ASSERT_TRUE(x::ShowActive(dialog));
    CThumbnailListCtrl* list = customList ? dialog.customList() : dialog.tabList(CDlgImageLib::kIcon);
    ASSERT_EQ(list->count(), customList ? 1 : 2);
    const int entry = customList ? 0 : list->FindPath(second);
    ASSERT_GE(entry, 0);
    ASSERT_TRUE(x::DoubleClick(*list->viewport(), Cell(list, entry)));
    ASSERT_TRUE(test::WaitFor([&] { return !dialog.isVisible(); }, 5000)) << "image library, custom " << customList;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.resultPath, customList ? custom : second);
  }

  // The background library, on both tabs.
  const fs::path normal = fs::path(UserDataFolder()) / "images" / "Normal";
  const fs::path corner = fs::path(UserDataFolder()) / "images" / "Corner";
  const std::string tile = Picture(root / "pics" / "tile.png", 4, 20, Rgba{0, 90, 200, 255});
  const std::string end = Picture(root / "pics" / "end.png", 6, 20, Rgba{0, 60, 150, 255});
  const std::string view = Picture(root / "pics" / "view.png", 120, 30, Rgba{0, 90, 200, 255});
  {
    fs::create_directories(normal);
    fs::create_directories(corner);
    BackgroundLibItem plain((normal / "Plain.ini").string());
    ASSERT_TRUE(plain.SetBackground(view, tile, {}, {}, 1, 0));
    BackgroundLibItem round((corner / "Round.ini").string());
    ASSERT_TRUE(round.SetBackground(view, tile, end, end, 1, 0));
  }
  for (int tab : {0, 1}) {
    CDlgBackgroundImageLib dialog;
    dialog.currentTab = tab;
    ASSERT_TRUE(x::ShowActive(dialog));
    CThumbnailListCtrl* list = dialog.currentList();
    ASSERT_EQ(list->count(), 1);
    ASSERT_TRUE(x::DoubleClick(*list->viewport(), Cell(list, 0)));
    ASSERT_TRUE(test::WaitFor([&] { return !dialog.isVisible(); }, 5000)) << "background library tab " << tab;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(fs::path(dialog.backgroundImage).filename(), "tile.png");
    EXPECT_EQ(fs::path(dialog.leftImage).filename(), tab == 1 ? "end.png" : "");
  }

  // The surround page: the double-clicked surround goes round the selected popups.
  test::SettingsFixture fx;
  fx.Select({{0}, {1}});
  for (int i : {0, 1}) fx.Node({i})->MutablePopup().enable_decoration.Set(true);
  const fs::path surrounds = fs::path(UserDataFolder()) / "images" / "surround";
  std::string piece[9];
  for (int i = 0; i < 9; ++i) piece[i] = Picture(root / "pics" / ("s" + std::to_string(i) + ".png"), 6, 6, Rgba{90, 90, 90, 255});
  {
    fs::create_directories(surrounds);
    SurroundLibItem item((surrounds / "Grey.ini").string());
    ASSERT_TRUE(item.SetSurround(piece[0], piece[1], piece[2], piece[3], piece[4], piece[5], piece[6], piece[7], piece[8], 6));
  }
  auto* page = new COBSettingsPagePopupMenuDecoration;
  test::ShowPage(page, fx);
  ASSERT_TRUE(x::ShowActive(*page));
  CThumbnailListCtrl* list = page->library();
  ASSERT_GE(list->count(), 1);
  const int grey = list->FindPath((surrounds / "Grey" / "s0.png").string());
  ASSERT_GE(grey, 0);
  ASSERT_TRUE(x::DoubleClick(*list->viewport(), Cell(list, grey)));
  for (int i : {0, 1}) {
    const PopupSettings& popup = *fx.Node({i})->popup;
    EXPECT_EQ(fs::path(popup.decorationImage[0].GetPath()).filename(), "s1.png") << "popup " << i;
    EXPECT_EQ(popup.cornerSizes[0].Get(), 6);
  }
  if (QWidget* focus = QApplication::focusWidget(); focus && page->isAncestorOf(focus)) focus->clearFocus();
  delete page;
}

// Enter in the New width box takes the value, with its warning, and leaves the library open.
TEST_F(LibraryInput, EnterInTheNewWidthBoxKeepsTheImageLibraryOpen) {
  Picture(fs::path(UserDataFolder()) / "images" / "Icon" / "a.png", 40, 20, Rgba{200, 0, 0, 255});
  CDlgImageLib dialog;
  ASSERT_TRUE(x::ShowActive(dialog));
  ASSERT_EQ(dialog.activeList()->count(), 1);
  dialog.SetConstrain(true);
  ASSERT_TRUE(x::Click(*dialog.widthEdit()));
  ASSERT_TRUE(x::Keys("ctrl+a"));
  ASSERT_TRUE(x::Type("0"));
  Answer warning;
  AnswerNextBox(warning, QMessageBox::Ok);
  ASSERT_TRUE(x::Keys("Return"));
  EXPECT_TRUE(warning.shown);
  EXPECT_TRUE(warning.text.contains("2000"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.widthEdit()->text(), "1");
  // A width in range: Enter takes it and the library stays open too.
  ASSERT_TRUE(x::Keys("ctrl+a"));
  ASSERT_TRUE(x::Type("80"));
  ASSERT_TRUE(x::Keys("Return"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.heightEdit()->text(), "40");
  dialog.reject();
}

// What is typed into a number box reaches the dialog's own check: Add Surround's size is clamped as
// it is typed, the style cell size is refused on OK with its range while the dialog stays open.
TEST_F(LibraryInput, NumberBoxesCheckTheValueTyped) {
  {
    CDlgAddBorder dialog;
    ASSERT_TRUE(x::ShowActive(dialog));
    const struct {
      const char* typed;
      const char* shown;
      int size;
    } cases[] = {{"75", "60", 60}, {"-3", "1", 1}, {"7", "7", 7}};
    for (const auto& c : cases) {
      ASSERT_TRUE(x::Click(*dialog.sizeEdit()));
      ASSERT_TRUE(x::Keys("ctrl+a"));
      ASSERT_TRUE(x::Type(c.typed));
      EXPECT_EQ(dialog.sizeEdit()->text().toStdString(), c.shown) << c.typed;
      EXPECT_EQ(dialog.cornerSize, c.size) << c.typed;
    }
    dialog.reject();
  }
  CDlgItemLibrarySettings settings;
  ASSERT_TRUE(x::ShowActive(settings));
  ASSERT_TRUE(x::Click(*settings.widthEdit()));
  ASSERT_TRUE(x::Keys("ctrl+a"));
  ASSERT_TRUE(x::Type("300"));
  Answer range;
  AnswerNextBox(range, QMessageBox::Ok);
  ASSERT_TRUE(x::Click(*settings.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)));
  EXPECT_TRUE(range.shown);
  EXPECT_EQ(range.text.toStdString(), "Please enter an integer between 32 and 256.");
  EXPECT_TRUE(settings.isVisible());
  EXPECT_EQ(settings.widthEdit()->text(), "300");
  // The width box has the focus back with its text selected.
  ASSERT_TRUE(x::Type("64"));
  ASSERT_TRUE(x::Keys("Return"));
  EXPECT_FALSE(settings.isVisible());
  EXPECT_EQ(settings.size.width, 64);
}

// Deleting the template the open menu was made from asks first; after either answer the menu still
// previews and saves with all its pictures.
TEST_F(LibraryInput, DeletingATemplateTheOpenMenuUsesAsksAndKeepsTheMenu) {
  const fs::path userTemplates = fs::path(UserDataFolder()) / "templates";
  std::string file;
  {
    MenuPagelet menu;
    MenuNode* item = menu.model().AppendNew(MenuNode::kItem, menu.GetRootNode());
    item->MutableItemOwn().text.SetValue("Home");
    item->MutableItem().icon.out.SetPath(Picture(root / "pics" / "home.png", 16, 16, Rgba{0, 0, 200, 255}));
    file = SaveMenuAsTemplate(menu, userTemplates.string(), "Mine", "", 0);
    ASSERT_FALSE(file.empty());
  }
  const fs::path folder = fs::path(file).parent_path();
  COrbaluneDoc document(1, nullptr);
  {
    // A new menu from the template, as the start page makes one.
    auto menu = std::make_unique<MenuPagelet>();
    ASSERT_TRUE(OpenDocument(*menu, file));
    menu->templateFlag = 1;
    document.SetPathName({});
    document.ReloadMenu(ReloadPath::TemplateStandalone, std::move(menu));
  }
  auto icon = [&]() -> std::string {
    const MenuNode* top = document.menu()->GetRootNode();
    return top->GetChild(top->GetChildCount() - 1)->item->icon.out.GetPath();
  };
  ASSERT_EQ(fs::path(icon()).parent_path(), folder);

  CDlgTemplateManagement dialog(CDlgTemplateManagement::kManage);
  ASSERT_TRUE(x::ShowActive(dialog));
  QTreeWidget* tree = dialog.tree();
  QTreeWidgetItem* mine = nullptr;
  for (int c = 0; c < tree->topLevelItemCount() && !mine; ++c)
    for (int i = 0; i < tree->topLevelItem(c)->childCount(); ++i)
      if (tree->topLevelItem(c)->child(i)->text(0) == "Mine") mine = tree->topLevelItem(c)->child(i);
  ASSERT_NE(mine, nullptr);
  tree->scrollToItem(mine);
  ASSERT_TRUE(x::Click(*tree->viewport(), tree->visualItemRect(mine).center()));
  ASSERT_TRUE(dialog.deleteButton()->isEnabled());

  // No: nothing changes.
  Answer no;
  AnswerNextBox(no, QMessageBox::No);
  ASSERT_TRUE(x::Click(*dialog.deleteButton()));
  ASSERT_TRUE(no.shown);
  EXPECT_TRUE(no.text.contains("uses pictures of this template")) << no.text.toStdString();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::path(icon()).parent_path(), folder);

  // Yes: the pictures are copied to the menu's own folder first, then the template goes.
  Answer yes;
  AnswerNextBox(yes, QMessageBox::Yes);
  ASSERT_TRUE(x::Click(*dialog.deleteButton()));
  ASSERT_TRUE(yes.shown);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_NE(fs::path(icon()).parent_path(), folder);
  EXPECT_TRUE(fs::is_regular_file(icon()));
  EXPECT_TRUE(document.IsModified());
  dialog.reject();

  // It previews with its picture, and saves with its picture beside the file.
  const std::string page = MakePreviewFile(*document.menu(), {}, true);
  ASSERT_FALSE(page.empty());
  EXPECT_NE(test::ReadBytes(page).find(icon()), std::string::npos);
  const fs::path saved = root / "saved" / "menu.pgt";
  fs::create_directories(saved.parent_path());
  ASSERT_TRUE(document.OnSaveDocument(saved.string()));
  EXPECT_TRUE(fs::is_regular_file(saved.parent_path() / "home.png"));
}

}  // namespace
}  // namespace ob
