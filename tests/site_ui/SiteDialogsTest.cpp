#include "model/ItemSettings.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "site/SiteMapWriter.h"
#include "site/ui/CDlgSearchEngine.h"
#include "site/ui/CDlgSiteMap.h"
#include "site/ui/CDlgXMLSitemap.h"
#include "site/ui/SiteFileDialogs.h"
#include "site/ui/SitePreview.h"
#include "tests/site_ui/SiteUiSupport.h"
#include "tests/support/MainRoadPages.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTimer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ob {
namespace {

namespace fs = std::filesystem;

class SiteDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The themes shipped beside the program.
    const fs::path themes = fs::path(app.installFolder) / "Site Map";
    std::error_code ec;
    if (!fs::exists(themes)) fs::create_directory_symlink(fs::path(std::getenv("OB_RESOURCE_DIR")) / ".." / "Site Map", themes, ec);
    MenuModel& model = document.menu->model();
    MenuNode* root = document.menu->GetRootNode();
    while (root->GetChildCount()) model.Remove(root->GetChild(0));
    MenuNode* a = model.AppendNew(MenuNode::kItem, root);
    a->item->a.text.SetValue("Caf\xC3\xA9 & bar");
    a->item->a.href.SetValue("a.htm");
    MenuNode* a1 = model.AppendNew(MenuNode::kItem, a);
    a1->item->a.text.SetValue("Menu");
    a1->item->a.href.SetValue("menu.htm?day=1&course=2");
    MenuNode* b = model.AppendNew(MenuNode::kItem, root);
    b->item->a.text.SetValue("Contact");
    b->item->a.href.SetValue("contact.htm");
    SiteFileDialogTestHooks() = {};
  }
  void TearDown() override { SiteFileDialogTestHooks() = {}; }

  test::TestAppContext app;
  RecordingPrompt prompt;
  test::TestSiteDocument document;
};

TEST_F(SiteDialogs, SiteMapPreviewSaveAndPrint) {
  Profile::Get().DeleteSection(CDlgSiteMap::kSection);
  CDlgSiteMap dialog(document);
  dialog.show();
  ASSERT_EQ(dialog.themeList()->count(), 3);
  EXPECT_EQ(dialog.themeList()->item(0)->text(), "Classic");
  EXPECT_EQ(dialog.themeList()->item(2)->text(), "None");
  EXPECT_EQ(dialog.refreshCount(), 1);
  ASSERT_TRUE(test::WaitFor([&] { return dialog.preview()->loadsFinished() >= 1; }, 20000)) << dialog.preview()->loadsFinished();
  EXPECT_TRUE(dialog.currentStyleSheet().endsWith("Site Map/Classic.css"));
  test::Screenshot(&dialog, "sitemap-classic");

  // Three quick choices give one refresh, half a second after the last.
  for (int row : {1, 2, 0}) {
    QListWidget* list = dialog.themeList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  dialog.listStyleOption(LinksOnly)->click();
  ASSERT_TRUE(dialog.listStyleOption(LinksOnly)->isChecked());
  EXPECT_EQ(dialog.refreshCount(), 1);
  ASSERT_TRUE(test::WaitFor([&] { return dialog.refreshCount() == 2; }, 2000)) << dialog.refreshCount();
  QTest::qWait(600);
  EXPECT_EQ(dialog.refreshCount(), 2);
  EXPECT_TRUE(dialog.currentStyleSheet().endsWith("Classic.css"));

  dialog.listStyleOption(ItemsWithLinks)->click();
  // Saved in UTF-8 the page keeps its character-set line; in the default encoding it has none.
  const fs::path dir = test::FreshDir("sitemap-dialog");
  QString offered;
  for (int encoding : {1, 0}) {
    const fs::path file = dir / ("map" + std::to_string(encoding) + ".html");
    SiteFileDialogTestHooks().save = [&](const QString& initial, int preset) {
      offered = initial;
      EXPECT_EQ(preset, 1);
      return SaveChoice{QString::fromStdString(file.string()), encoding};
    };
    dialog.Save();
    const std::string bytes = test::ReadBytes(file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0) == 0, encoding == 1);
    EXPECT_EQ(bytes.find("charset=utf-8") != std::string::npos, encoding == 1);
    EXPECT_NE(bytes.find(encoding == 1 ? "Caf\xC3\xA9 &amp; bar" : "Caf\xE9 &amp; bar"), std::string::npos);
    EXPECT_NE(bytes.find("menu.htm?day=1&amp;course=2"), std::string::npos);
  }
  EXPECT_EQ(offered, "Untitled.htm");

  // Printed through Qt's print support (here into a PDF file).
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString((dir / "map.pdf").string()));
  auto printed = std::make_shared<int>(-1);
  dialog.PrintTo(printer, [printed](bool ok) { *printed = ok ? 1 : 0; });
  printer.reset();  // the dialog keeps it while the browser prints
  // A second print while the first runs is refused, not run into the same printer.
  bool second = true;
  dialog.PrintTo(std::make_shared<QPrinter>(), [&second](bool ok) { second = ok; });
  EXPECT_FALSE(second);
  ASSERT_TRUE(test::WaitFor([&] { return *printed != -1; }, 60000));
  EXPECT_EQ(*printed, 1);
  EXPECT_GT(fs::file_size(dir / "map.pdf"), 500u);

  // The Print button asks through the system's print dialog; cancelling it prints nothing.
  bool asked = false;
  auto* poll = new QTimer(&dialog);
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [&asked, poll] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* printDialog = qobject_cast<QPrintDialog*>(w);
      if (!printDialog || !printDialog->isVisible()) continue;
      poll->stop();
      asked = true;
      printDialog->reject();
    }
  });
  poll->start();
  dialog.findChild<QPushButton*>("print")->click();
  EXPECT_TRUE(asked);

  // Leaving the program puts the keyboard on the style sheet choice in force.
  dialog.themeList()->setFocus();
  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(dialog.focusWidget(), dialog.themeOption());

  dialog.findChild<QPushButton*>("close")->click();
  EXPECT_EQ(GetProfileInt(CDlgSiteMap::kSection, "Options", 0), ItemsWithLinks);
  EXPECT_EQ(GetProfileInt(CDlgSiteMap::kSection, "Theme or External", -1), 0);
}

// The main road of the site map: saved with a theme into a page one folder below its site's first
// page, where mainroad.test.js opens it from the disk and from a server's sub-folder.
TEST_F(SiteDialogs, MainRoadSiteMapOfANewMenu) {
  Profile::Get().DeleteSection(CDlgSiteMap::kSection);
  const fs::path dir = test::MainRoadCase("sitemap");
  const fs::path page = dir / "site" / "sub" / "sitemap.htm";
  CDlgSiteMap dialog(document);
  dialog.show();
  ASSERT_EQ(dialog.themeList()->currentItem()->text(), "Classic");
  for (int run = 0; run < 2; ++run) {
    SiteFileDialogTestHooks().save = [&](const QString&, int) { return SaveChoice{QString::fromStdString(page.string()), 1}; };
    dialog.Save();
  }
  // The theme lies beside the page, which links it there.
  EXPECT_EQ(test::ReadBytes(dir / "site" / "sub" / "Classic.css"),
            test::ReadBytes(fs::path(std::getenv("OB_RESOURCE_DIR")) / ".." / "Site Map" / "Classic.css"));
  EXPECT_NE(test::ReadBytes(page).find("<link rel=\"stylesheet\" href=\"Classic.css\" />"), std::string::npos);
  // A file of that name with other content is the user's: it is replaced only when the user says so.
  test::WriteBytes(dir / "site" / "sub" / "Classic.css", "p { color: red }");
  fs::remove(page);
  prompt.script({IDNO});
  dialog.Save();
  EXPECT_NE(prompt.lastText().find("already exists"), std::string::npos);
  EXPECT_FALSE(fs::exists(page));
  EXPECT_EQ(test::ReadBytes(dir / "site" / "sub" / "Classic.css"), "p { color: red }");
  prompt.script({IDYES});
  dialog.Save();
  EXPECT_TRUE(fs::exists(page));
  EXPECT_NE(test::ReadBytes(dir / "site" / "sub" / "Classic.css"), "p { color: red }");
}

TEST_F(SiteDialogs, SiteMapExternalStyleSheetWithoutPath) {
  WriteProfileInt(CDlgSiteMap::kSection, "Theme or External", 1);
  WriteProfileString(CDlgSiteMap::kSection, "External Css", "");
  WriteProfileInt(CDlgSiteMap::kSection, "Options", 7);
  int browsed = 0;
  SiteFileDialogTestHooks().open = [&] {
    ++browsed;
    return QString();
  };
  CDlgSiteMap dialog(document);
  dialog.show();
  // The browser opened at once; cancelled, the dialog is back in theme mode with no theme chosen.
  EXPECT_EQ(browsed, 1);
  EXPECT_TRUE(dialog.themeOption()->isChecked());
  EXPECT_EQ(dialog.themeList()->currentItem(), nullptr);
  for (int style = 1; style <= 4; ++style) EXPECT_FALSE(dialog.listStyleOption(style)->isChecked());
  test::Screenshot(&dialog, "sitemap-no-theme");
  prompt.script({IDNO});
  int saves = 0;
  SiteFileDialogTestHooks().save = [&](const QString&, int) {
    ++saves;
    return SaveChoice{};
  };
  dialog.Save();
  EXPECT_EQ(prompt.lastText(), "Not select css style, continue?");
  EXPECT_EQ(saves, 0);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(GetProfileInt(CDlgSiteMap::kSection, "Options", 0), 1);
}

TEST_F(SiteDialogs, SearchEngineCodeCopiedWhole) {
  CDlgSearchEngine dialog(document);
  dialog.show();
  const QString code = dialog.codeEdit()->toPlainText();
  EXPECT_TRUE(code.startsWith("<noscript>\n        <ul>"));
  EXPECT_TRUE(code.contains("<a title=\"menu.htm?day=1&amp;course=2\""));
  test::Screenshot(&dialog, "search-engine");
  dialog.findChild<QPushButton*>("copyAll")->click();
  QString expected = code;
  expected.replace("\n", "\r\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_F(SiteDialogs, XmlSitemapFollowsItsSettings) {
  Profile::Get().DeleteSection(CDlgXMLSitemap::kSection);
  WriteProfileString(CDlgXMLSitemap::kSection, "Domain Name", "http://www.example.com");
  WriteProfileInt(CDlgXMLSitemap::kSection, "chkPriority", 1);
  app.mode = 2;  // serving an editor add-in: the preview note is in the file, not in saved copies
  // Two links the protocol cannot take: the user is told they were left out.
  MenuModel& model = document.menu->model();
  for (const std::string link : {std::string("//cdn.example/x.html"), std::string(2100, 'a') + ".htm"}) {
    MenuNode* node = model.AppendNew(MenuNode::kItem, document.menu->GetRootNode());
    node->item->a.href.SetValue(link);
  }
  CDlgXMLSitemap dialog(document);
  dialog.show();
  EXPECT_TRUE(dialog.statusLabel()->isVisible());
  EXPECT_EQ(dialog.statusLabel()->text().toStdString(),
            "Left out: 1 link(s) written without a scheme (\"//host/page\") that lead outside the domain.\n"
            "Left out: 1 address(es) longer than 2,048 characters, the most a sitemap may hold.");
  const std::string path = dialog.sitemapPath().toStdString();
  std::string file = test::ReadBytes(path);
  EXPECT_EQ(file.find("cdn.example"), std::string::npos);
  EXPECT_NE(file.find("saved from url"), std::string::npos);
  EXPECT_NE(file.find("<loc>http://www.example.com/menu.htm?day=1&amp;course=2</loc>"), std::string::npos);
  EXPECT_NE(file.find("<priority>0.5</priority>"), std::string::npos);
  ASSERT_TRUE(test::WaitFor([&] { return dialog.preview()->loadsFinished() >= 1; }, 20000)) << dialog.preview()->loadsFinished();
  test::Screenshot(&dialog, "xml-sitemap");

  // The slider shows its value at once and rewrites the file half a second after it stops.
  const int before = dialog.regenerations();
  const int loadsBefore = dialog.preview()->loadsFinished();
  dialog.prioritySlider()->setFocus();
  for (int i = 0; i < 2; ++i) QTest::keyClick(dialog.prioritySlider(), Qt::Key_Right);
  EXPECT_EQ(dialog.priorityEdit()->text(), "0.7");
  EXPECT_EQ(dialog.regenerations(), before);
  ASSERT_TRUE(test::WaitFor([&] { return dialog.regenerations() == before + 1; }, 2000)) << dialog.regenerations();
  EXPECT_NE(test::ReadBytes(path).find("<priority>0.7</priority>"), std::string::npos);
  ASSERT_TRUE(test::WaitFor([&] { return dialog.preview()->loadsFinished() > loadsBefore; }, 20000));

  // Without auto update the file changes but the preview waits for "Update".
  dialog.autoCheck()->click();
  EXPECT_TRUE(dialog.updateButton()->isEnabled());
  const int loads = dialog.preview()->loadsFinished();
  dialog.lastmodCheck()->click();
  dialog.lastmodOption(2)->click();
  EXPECT_NE(test::ReadBytes(path).find("<lastmod>"), std::string::npos);
  QTest::qWait(300);
  EXPECT_EQ(dialog.preview()->loadsFinished(), loads);
  dialog.updateButton()->click();
  ASSERT_TRUE(test::WaitFor([&] { return dialog.preview()->loadsFinished() > loads; }, 20000));

  // The saved copy has no preview note and is a sitemap the protocol's schema accepts.
  const fs::path saved = test::FreshDir("xml-dialog") / "sitemap.xml";
  SiteFileDialogTestHooks().save = [&](const QString&, int preset) {
    EXPECT_EQ(preset, 0);
    return SaveChoice{QString::fromStdString(saved.string()), 0};
  };
  dialog.findChild<QPushButton*>("saveXml")->click();
  const std::string copy = test::ReadBytes(saved);
  EXPECT_EQ(copy.find("saved from url"), std::string::npos);
  const std::string lint = "xmllint --noout --nonet --schema '" + test::FixturePath("site/sitemap.xsd").string() + "' '" +
                           saved.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(lint.c_str()), 0) << copy;

  // A domain without scheme gives no address: the user is asked for the domain and nothing is saved.
  dialog.domainEdit()->selectAll();
  QTest::keyClicks(dialog.domainEdit(), "www.example.com");
  ASSERT_TRUE(test::WaitFor([&] { return dialog.statusLabel()->text().startsWith("Enter the site's domain"); }, 2000));
  fs::remove(saved);
  dialog.findChild<QPushButton*>("saveXml")->click();
  EXPECT_FALSE(fs::exists(saved));
  EXPECT_NE(prompt.lastText().find("Enter the site's domain"), std::string::npos);

  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(GetProfileInt(CDlgXMLSitemap::kSection, "sldPriority", 0), 7);
  EXPECT_EQ(GetProfileString(CDlgXMLSitemap::kSection, "edtPriority"), "0.7");
  EXPECT_EQ(GetProfileInt(CDlgXMLSitemap::kSection, "Update", 1), 0);
  EXPECT_EQ(GetProfileString(CDlgXMLSitemap::kSection, "Domain Name"), "www.example.com");
}

}  // namespace
}  // namespace ob
