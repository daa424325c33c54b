#include "app/COrbaluneDoc.h"
#include "app/DocumentViews.h"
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
#include "tests/support/ImmutableFile.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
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
    if (ec) {
      test::ClearImmutableBelow(UserDataFolder());
      fs::remove_all(UserDataFolder(), ec);
    }
    before = SetPrompt(&prompt);
  }
  void TearDown() override { SetPrompt(before); }

  // A template of the user's, saved as Save as Template saves one: an item for each picture.
  std::string SaveTemplate(const char* name, int category, std::initializer_list<const char*> pictures) {
    MenuPagelet menu;
    for (const char* picture : pictures) {
      MenuNode* item = menu.model().AppendNew(MenuNode::kItem, menu.GetRootNode());
      item->MutableItemOwn().text.SetValue("Home");
      item->MutableItem().icon.out.SetPath(Picture(root / "pics" / picture, 16, 16, Rgba{0, 0, 200, 255}));
    }
    return SaveMenuAsTemplate(menu, (fs::path(UserDataFolder()) / "templates").string(), name, "", category);
  }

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

// The save dialog of a frame, answered with a file chosen beforehand.
struct SaveAsViews : DocumentViews {
  std::string answer;
  int asked = 0;
  std::string AskSaveFileName(const std::string&, bool) override {
    ++asked;
    return answer;
  }
};

// Selects the template of that title in the template window's tree with a click.
QTreeWidgetItem* ClickTemplate(CDlgTemplateManagement& dialog, const QString& title) {
  QTreeWidget* tree = dialog.tree();
  for (int c = 0; c < tree->topLevelItemCount(); ++c)
    for (int i = 0; i < tree->topLevelItem(c)->childCount(); ++i)
      if (QTreeWidgetItem* item = tree->topLevelItem(c)->child(i); item->text(0) == title) {
        tree->scrollToItem(item);
        EXPECT_TRUE(x::Click(*tree->viewport(), tree->visualItemRect(item).center()));
        EXPECT_EQ(tree->currentItem(), item);
        return item;
      }
  ADD_FAILURE() << "no template " << title.toStdString();
  return nullptr;
}

// Deleting the template an unsaved menu was made from: the menu is saved first, its pictures
// beside its file, where they outlast this run; without a save nothing is deleted.
TEST_F(LibraryInput, DeletingATemplateTheOpenMenuUsesKeepsItsPicturesBesideItsFile) {
  const std::string file = SaveTemplate("Mine", 0, {"home.png"});
  ASSERT_FALSE(file.empty());
  const fs::path folder = fs::path(file).parent_path();
  COrbaluneDoc document(1, nullptr);
  SaveAsViews views;
  document.SetViews(&views);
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
  ASSERT_NE(ClickTemplate(dialog, "Mine"), nullptr);
  ASSERT_TRUE(dialog.deleteButton()->isEnabled());

  // No: nothing is saved and nothing deleted.
  Answer no;
  AnswerNextBox(no, QMessageBox::No);
  ASSERT_TRUE(x::Click(*dialog.deleteButton()));
  ASSERT_TRUE(no.shown);
  EXPECT_TRUE(no.text.contains("has no file of its own")) << no.text.toStdString();
  EXPECT_EQ(views.asked, 0);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::path(icon()).parent_path(), folder);

  // Yes, and the save dialog cancelled: still nothing.
  Answer yes;
  AnswerNextBox(yes, QMessageBox::Yes);
  ASSERT_TRUE(x::Click(*dialog.deleteButton()));
  EXPECT_EQ(views.asked, 1);
  EXPECT_TRUE(fs::exists(file));

  // Yes, saved: the pictures lie beside the saved menu, which names them there; the template goes.
  const fs::path saved = root / "saved" / "menu.pgt";
  fs::create_directories(saved.parent_path());
  views.answer = saved.string();
  AnswerNextBox(yes, QMessageBox::Yes);
  ASSERT_TRUE(x::Click(*dialog.deleteButton()));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(fs::path(icon()), saved.parent_path() / "home.png");
  EXPECT_TRUE(fs::is_regular_file(icon()));
  EXPECT_EQ(document.pathName(), saved.string());
  EXPECT_FALSE(document.IsModified());
  dialog.reject();
  document.SetViews(nullptr);

  // Opened again after this run, the menu shows its picture from beside its file.
  MenuPagelet again;
  ASSERT_TRUE(OpenFile(again, saved.string()));
  const MenuNode* top = again.GetRootNode();
  EXPECT_EQ(fs::path(top->GetChild(top->GetChildCount() - 1)->item->icon.out.GetPath()), saved.parent_path() / "home.png");
}

// A template one of whose files cannot be deleted is left whole, and the window says which file;
// one whose folder the user cannot change cannot be renamed or deleted, and the window says why.
TEST_F(LibraryInput, ATemplateThatCannotGoStaysWholeAndALockedOneSaysWhy) {
  const std::string file = SaveTemplate("Stuck", 4, {"a.png", "b.png", "c.png"});
  ASSERT_FALSE(file.empty());
  const fs::path folder = fs::path(file).parent_path();
  test::ScopedImmutable stuck(folder / "c.png");
  if (!stuck.set()) GTEST_SKIP() << "this file system or user cannot make a file undeletable";

  {
    CDlgTemplateManagement dialog(CDlgTemplateManagement::kManage);
    ASSERT_TRUE(x::ShowActive(dialog));
    QTreeWidgetItem* item = ClickTemplate(dialog, "Stuck");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(dialog.lockedReason()->isVisible());
    // The question, then the error: each box is answered by the handler for its buttons.
    const auto boxWith = [](QMessageBox::StandardButton button) {
      return [button](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        return box && box->button(button);
      };
    };
    Answer ask, error;
    for (const auto& [answer, button] : {std::pair{&ask, QMessageBox::Yes}, std::pair{&error, QMessageBox::Ok}})
      x::OnModal(boxWith(button), [answer, button](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        answer->text = box->text();
        answer->shown = true;
        x::Click(*box->button(button));
      });
    ASSERT_TRUE(x::Click(*dialog.deleteButton()));
    ASSERT_TRUE(ask.shown);
    ASSERT_TRUE(test::WaitFor([&] { return error.shown; }, 5000));
    EXPECT_TRUE(error.text.contains("c.png")) << error.text.toStdString();
    for (const char* name : {"Stuck.pgt", "a.png", "b.png", "c.png"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(dialog.tree()->currentItem(), item);
    dialog.reject();
  }

  // The category folder cannot be changed: Rename and Delete are off, and the window says why.
  test::ScopedImmutable locked(folder.parent_path());
  ASSERT_TRUE(locked.set());
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kManage);
  ASSERT_TRUE(x::ShowActive(dialog));
  ASSERT_NE(ClickTemplate(dialog, "Stuck"), nullptr);
  EXPECT_FALSE(dialog.deleteButton()->isEnabled());
  EXPECT_FALSE(dialog.renameButton()->isEnabled());
  ASSERT_TRUE(dialog.lockedReason()->isVisible());
  EXPECT_TRUE(dialog.lockedReason()->text().contains(QString::fromStdString(folder.parent_path().string())))
      << dialog.lockedReason()->text().toStdString();
  // Shown whole, inside the window.
  const QRect shown(dialog.lockedReason()->mapTo(&dialog, QPoint(0, 0)), dialog.lockedReason()->size());
  EXPECT_TRUE(dialog.rect().contains(shown));
  EXPECT_GE(shown.height(), dialog.lockedReason()->heightForWidth(shown.width()));
  test::SaveScreenshot(dialog, "library", "template-locked");
  dialog.reject();
}

// What the library windows show is whole: the "Rounded Corners" tab shows no picture sizes it
// does not have, the "Path:" links lie clear of the buttons beside them, and every label under a
// thumbnail is written out, on as many lines as it takes.
TEST_F(LibraryInput, TheLibraryWindowsShowTheirTextsWhole) {
  const fs::path images = fs::path(UserDataFolder()) / "images";
  const std::string tile = Picture(root / "pics" / "tile.png", 4, 20, Rgba{0, 90, 200, 255});
  const std::string end = Picture(root / "pics" / "end.png", 6, 20, Rgba{0, 60, 150, 255});
  {
    fs::create_directories(images / "Normal");
    fs::create_directories(images / "Corner");
    BackgroundLibItem plain((images / "Normal" / "Green Gradient.ini").string());
    ASSERT_TRUE(plain.SetBackground(tile, tile, {}, {}, 1, 0));
    BackgroundLibItem round((images / "Corner" / "Green Gloss Round.ini").string());
    ASSERT_TRUE(round.SetBackground(tile, tile, end, end, 1, 0));
  }
  Picture(images / "Arrow" / "ChevronDownBlue.png", 11, 11, Rgba{0, 0, 200, 255});
  Picture(images / "Custom Images" / "TriangleRightWhite[1].png", 11, 11, Rgba{0, 0, 200, 255});

  // A label is whole when its last line has ink: every line under the cell is written.
  const auto lastLineInked = [](CThumbnailListCtrl* list, int index) {
    const QRect rect = list->visualItemRect(list->item(index));
    const QImage shot = list->viewport()->grab(rect).toImage();
    const int lineHeight = list->fontMetrics().lineSpacing();
    // The band under the cell: its last line of text is the row of lines the label needs.
    const int bandTop = 6 + list->cellHeight() + 4, lines = (list->LabelBandHeight() - 4) / lineHeight;
    int ink = 0;
    for (int y = bandTop + (lines - 1) * lineHeight; y < bandTop + lines * lineHeight && y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) ink += qGray(shot.pixel(x, y)) < 110 ? 1 : 0;
    return lines >= 2 && ink > 3;
  };

  {
    CDlgBackgroundImageLib dialog;
    ASSERT_TRUE(x::ShowActive(dialog));
    const auto captions = [&] {
      QStringList shown;
      for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && (label->text() == "Width:" || label->text() == "Height:")) shown << label->text();
      return shown;
    };
    EXPECT_EQ(captions(), (QStringList{"Width:", "Height:"}));
    EXPECT_EQ(dialog.widthLabel()->text(), "4 pixels");
    EXPECT_TRUE(lastLineInked(dialog.currentList(), 0)) << "Green Gradient";
    auto* tabs = dialog.findChild<QTabBar*>("tabs");
    ASSERT_TRUE(x::Click(*tabs, tabs->tabRect(1).center()));
    ASSERT_EQ(dialog.currentTab, 1);
    EXPECT_EQ(captions(), QStringList{}) << "the rounded corners show no sizes";
    EXPECT_TRUE(lastLineInked(dialog.currentList(), 0)) << "Green Gloss Round";
    test::SaveScreenshot(dialog, "library", "background-library-rounded-tab");
    dialog.reject();
  }

  CDlgImageLib dialog;
  dialog.initialTab = CDlgImageLib::kArrow;
  ASSERT_TRUE(x::ShowActive(dialog));
  for (CThumbnailListCtrl* list : {dialog.tabList(CDlgImageLib::kArrow), dialog.customList()}) {
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(lastLineInked(list, 0)) << list->objectName().toStdString();
  }
  // Each link ends before the buttons of its row begin, also in a narrow window.
  for (int width : {dialog.width(), dialog.minimumSizeHint().width()}) {
    dialog.resize(width, dialog.height());
    QApplication::processEvents();
    const auto at = [&](QWidget* w) { return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()); };
    for (const char* link : {"tabPath", "customPath"}) {
      QWidget* path = dialog.findChild<QWidget*>(link);
      ASSERT_NE(path, nullptr);
      for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isVisible()) EXPECT_FALSE(at(path).intersects(at(button))) << link << " under " << button->text().toStdString();
      }
      EXPECT_GT(path->width(), 40) << link;
    }
  }
  test::SaveScreenshot(dialog, "library", "image-library-labels");
  dialog.reject();
}

}  // namespace
}  // namespace ob
