// The shared dialogs where the designer uses them: the save dialog of text files with its encoding
// choice, and the designer's look on its own dialogs and pages (the system's dialogs keep theirs).

#include "app/ProductInfo.h"
#include "app/ui/UpdateCheckWindows.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/PHookDlg.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/ui/QtPrompt.h"
#include "settings/ui/COBSettingsPageMenuItemFont.h"
#include "site/ui/SiteFileDialogs.h"
#include "tests/controls_x/ScreenPixels.h"
#include "tests/support/TestPaths.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ob {
namespace {

namespace x = test::x;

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
