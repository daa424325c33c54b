// The shared dialogs where the designer uses them: the save dialog of text files with its encoding
// choice, and the designer's look on its own dialogs and pages (the system's dialogs keep theirs).

#include "app/ProductInfo.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/UpdateCheckWindows.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/PHookDlg.h"
#include "library/ui/CDlgStart.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "platform/Image.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/ui/QtPrompt.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsPageImage.h"
#include "settings/ui/COBSettingsPageMenuItemFont.h"
#include "site/ui/SiteFileDialogs.h"
#include "tests/controls_x/ScreenPixels.h"
#include "tests/settings/PageTestSupport.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace ob {
namespace {

namespace x = test::x;
namespace fs = std::filesystem;

std::string Picture(const fs::path& path, int w, int h) {
  Image image;
  image.Create(w, h, Rgba{0, 120, 200, 255});
  EXPECT_TRUE(image.Save(path.string(), kImagePng));
  return path.string();
}

// The row of a file dialog's list that shows `name`, once the folder has been read.
QModelIndex RowNamed(QAbstractItemView& view, const QString& name) {
  QModelIndex found;
  test::WaitFor([&] {
    QAbstractItemModel* model = view.model();
    for (int row = 0; row < model->rowCount(view.rootIndex()) && !found.isValid(); ++row)
      if (model->index(row, 0, view.rootIndex()).data().toString() == name) found = model->index(row, 0, view.rootIndex());
    return found.isValid();
  }, 10000);
  return found;
}

// Opens File > Open's dialog and reads its view; with `pickDetails` the person first picks the
// details view, which the file dialogs keep for later.
QFileDialog::ViewMode OpenFileDialogView(bool pickDetails) {
  QFileDialog::ViewMode view = QFileDialog::List;
  x::OnNextModal([&](QWidget& window) {
    auto& files = static_cast<QFileDialog&>(window);
    if (auto* details = files.findChild<QWidget*>(QStringLiteral("detailModeButton")); details && pickDetails)
      EXPECT_TRUE(x::Click(*details));
    view = files.viewMode();
    files.reject();
  });
  FileDialogRequest open;
  open.save = false;
  open.filter = "Menu Files (*.pgt)|*.pgt||";
  AskFile(nullptr, open);
  return view;
}

TEST(DesignerDialogs, TheSaveDialogOfTheSiteToolsAsksForTheEncoding) {
  const auto dir = test::FreshDir("save-encoding");
  QString labelText, preset;
  x::OnNextModal([&](QWidget& dialog) {
    auto* files = qobject_cast<CFileDialogEx*>(&dialog);
    if (!files) {
      static_cast<QDialog&>(dialog).reject();
      return;
    }
    for (auto* label : files->findChildren<QLabel*>())
      if (label->text() == QString::fromStdString(LoadString(204))) labelText = label->text();
    preset = files->encodingBox()->currentText();
    files->setDirectory(QString::fromStdString(dir.string()));
    // The user picks "Default" in the list and types a name.
    (void)x::Click(*files->encodingBox());
    (void)x::Keys("Up Return");
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    if (name) {
      (void)x::Click(*name);
      (void)x::Type("sitemap");
    }
    (void)x::Keys("Return");
    if (files->isVisible()) files->reject();
  });
  QWidget owner;
  ASSERT_TRUE(x::ShowActive(owner));
  const SaveChoice choice =
      ChooseSaveFile(&owner, "Save Site Map", "HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||", ".html",
                     QString(), 1);
  EXPECT_EQ(labelText.toStdString(), "Encoding Type:");
  EXPECT_EQ(preset, "UTF-8") << "the caller's choice shows first";
  EXPECT_EQ(choice.path.toStdString(), (dir / "sitemap.html").string());
  EXPECT_EQ(choice.encoding, 0) << "the user's choice comes back";
}

// A day count out of range typed into the update settings reaches the check of OK, which says the
// range and keeps the dialog open; a count in range is stored.
TEST(DesignerDialogs, TheUpdateIntervalIsCheckedWhenOkIsPressed) {
  const auto dir = test::FreshDir("update-settings");
  Profile profile((dir / "profile.ini").string());
  QtPrompt prompt;
  Prompt* before = SetPrompt(&prompt);
  CDlgCheckForUpdatesSettings dialog(profile);
  ASSERT_TRUE(x::ShowActive(dialog));
  QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  QString said;
  ASSERT_TRUE(x::Click(*dialog.intervalEdit()));
  ASSERT_TRUE(x::Keys("ctrl+a"));
  ASSERT_TRUE(x::Type("400"));
  EXPECT_EQ(dialog.intervalEdit()->text(), "400");
  x::OnNextModal([&](QWidget& box) {
    said = static_cast<QMessageBox&>(box).text();
    (void)x::Keys("Return");
  });
  ASSERT_TRUE(x::Click(*ok));
  EXPECT_EQ(said.toStdString(), "Please enter an integer between 1 and 365.");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(GetCheckInterval(profile), 7) << "nothing is stored";
  // The box has the focus back with its text selected: typing replaces it.
  ASSERT_TRUE(x::Type("30"));
  ASSERT_TRUE(x::Click(*ok));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(GetCheckInterval(profile), 30);
  SetPrompt(before);
}

// An image box's Browse opens the picture dialog in the folder of the picture the box names, with
// thumbnails and the system's icons for folders and places; the file chosen comes back with its
// size. The thumbnails are that dialog's own: the next file dialog lists in details.
TEST(DesignerDialogs, AnImageBrowseButtonStartsAtThePictureChosen) {
  const auto dir = test::FreshDir("browse-pictures");
  fs::create_directories(dir / "sub");
  const std::string a = Picture(dir / "a.png", 20, 10), b = Picture(dir / "b.png", 30, 40);
  test::SettingsFixture fx;
  fx.Select({{0, 0}});
  fx.Node({0, 0})->MutableItem().icon.out.SetPath(a);
  ASSERT_EQ(OpenFileDialogView(true), QFileDialog::Detail);
  COBSettingsPage* page = GetSettingsPageMenuItemIcon();
  test::ShowPage(page, fx);
  ASSERT_TRUE(x::ShowActive(*page));
  QString startedIn;
  bool pictureDialog = false, folderIcon = false, placeIcons = false;
  x::OnNextModal([&](QWidget& window) {
    auto* files = qobject_cast<CCustomDialog*>(&window);
    // Whatever fails, the dialog goes, so the click that opened it returns.
    const std::unique_ptr<QDialog, void (*)(QDialog*)> closer(static_cast<QDialog*>(&window), [](QDialog* d) {
      if (d->isVisible()) d->reject();
    });
    ASSERT_NE(files, nullptr);
    pictureDialog = true;
    startedIn = files->directory().absolutePath();
    ASSERT_TRUE(test::WaitFor([&] { return files->thumbnails(); }, 5000));
    auto* list = files->findChild<QListView*>(QStringLiteral("listView"));
    const QModelIndex sub = RowNamed(*list, "sub");
    folderIcon = sub.isValid() && !sub.data(Qt::DecorationRole).value<QIcon>().isNull();
    auto* places = files->findChild<QListView*>(QStringLiteral("sidebar"));
    placeIcons = places && places->model()->rowCount() > 0;
    for (int row = 0; places && row < places->model()->rowCount(); ++row)
      placeIcons = placeIcons && !places->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull();
    test::SaveScreenshot(*files, "controls", "picture-dialog");
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(x::Click(*name));
    ASSERT_TRUE(x::Type(QString::fromStdString(b)));
    ASSERT_TRUE(x::Keys("Return"));
  });
  ASSERT_TRUE(x::Click(*page->control(ctl::kImageBrowseOut)));
  EXPECT_TRUE(pictureDialog);
  EXPECT_EQ(startedIn.toStdString(), dir.string());
  EXPECT_TRUE(folderIcon) << "a folder shows the system's folder icon";
  EXPECT_TRUE(placeIcons) << "every place shows an icon";
  const ItemSettings& item = *fx.Node({0, 0})->item;
  EXPECT_EQ(item.icon.out.GetPath(), b);
  EXPECT_EQ(item.icon.width.Get(), 30);
  EXPECT_EQ(item.icon.height.Get(), 40);
  page->SetContext(nullptr);
  page->hide();

  EXPECT_EQ(OpenFileDialogView(false), QFileDialog::Detail);
}

// The folder the user last took a file from is where File > Open and the start page's Open begin,
// also in a later run (the profile keeps it), and their lists are wide enough for their columns.
TEST(DesignerDialogs, FileDialogsOpenWhereTheLastFileWasTakenAndShowTheirColumns) {
  test::TestAppContext app;
  const auto last = test::FreshDir("last-folder");
  fs::create_directories(last / "a folder");
  test::WriteBytes(last / "menu.pgt", "<menu/>");
  ASSERT_EQ(OpenFileDialogView(true), QFileDialog::Detail);
  // What the previous run left: the process itself has been to other folders meanwhile.
  WriteProfileString("File Dialogs", "Last Folder", last.string());
  QString fileOpenIn, startOpenIn;
  std::vector<std::string> cut;
  x::OnNextModal([&](QWidget& window) {
    auto& files = static_cast<QFileDialog&>(window);
    fileOpenIn = files.directory().absolutePath();
    auto* tree = files.findChild<QTreeView*>(QStringLiteral("treeView"));
    RowNamed(*tree, "menu.pgt");
    RowNamed(*tree, "a folder");
    QAbstractItemView& view = *tree;
    for (int column = 1; column < 4; ++column)
      if (tree->header()->sectionSize(column) < view.sizeHintForColumn(column))
        cut.push_back(tree->model()->headerData(column, Qt::Horizontal).toString().toStdString());
    if (tree->header()->length() > tree->viewport()->width()) cut.push_back("the list");
    test::SaveScreenshot(files, "controls", "file-open-dialog");
    files.reject();
  });
  FileDialogRequest open;
  open.save = false;
  open.filter = "Menu Files (*.pgt)|*.pgt||";
  AskFile(nullptr, open);
  EXPECT_EQ(fileOpenIn.toStdString(), last.string());
  EXPECT_TRUE(cut.empty()) << "cut: " << ::testing::PrintToString(cut);

  CDlgStart start;
  ASSERT_TRUE(x::ShowActive(start));
  x::OnNextModal([&](QWidget& window) {
    startOpenIn = static_cast<QFileDialog&>(window).directory().absolutePath();
    static_cast<QDialog&>(window).reject();
  });
  ASSERT_TRUE(x::Click(*start.openButton()));
  EXPECT_EQ(startOpenIn.toStdString(), last.string());
  start.reject();
}

TEST(DesignerDialogs, DesignerDialogsAndPagesTakeTheLookSystemDialogsKeepTheirs) {
  PHookDlg* look = PHookDlg::Instance();
  look->HookDialogs();
  QDialog own;
  auto* ok = new QPushButton("OK", &own);
  ok->setGeometry(10, 10, 75, 24);
  own.resize(200, 80);
  QMessageBox message(QMessageBox::Information, "Notice", "Text");
  bool ownLooked = false, messageLooked = true;
  QRgb background = 0;
  x::OnNextModal([&](QWidget& dialog) {
    ownLooked = dialog.style() == look && ok->style() == look;
    background = test::OnScreen(dialog, QRect(dialog.width() / 2, dialog.height() - 8, 1, 1)).pixel(0, 0);
    static_cast<QDialog&>(dialog).accept();
  });
  own.exec();
  x::OnNextModal([&](QWidget& dialog) {
    messageLooked = dialog.style() == look;
    static_cast<QDialog&>(dialog).accept();
  });
  message.exec();
  EXPECT_TRUE(ownLooked);
  EXPECT_TRUE(test::Near(background, PHookDlg::kBackground, 4)) << std::hex << background;
  EXPECT_FALSE(messageLooked);

  // A settings page takes the look with its controls; from then on dialogs keep standard buttons.
  COBSettingsPage* page = GetSettingsPageMenuItemFont();
  page->Create();
  EXPECT_EQ(page->style(), look);
  EXPECT_EQ(page->control("1248")->style(), look);
  EXPECT_FALSE(look->skinsPushButtons());
}

}  // namespace
}  // namespace ob
