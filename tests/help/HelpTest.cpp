// The help as a person reaches it. F1, pressed through the window system in every settings page and
// in every dialog of the designer that the help table names, opens that window's own topic; every
// page the code or the help names is shipped, with working links; and every help page of a settings
// page names each control of its page, and no control the page lacks.

#include "app/COrbaluneDoc.h"
#include "app/TaskPageRegistry.h"
#include "app/TaskPanelSelection.h"
#include "app/MenuTreeCommands.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/LibraryCommands.h"
#include "app/ui/PublishCommands.h"
#include "app/ui/SiteToolCommands.h"
#include "app/ui/WorkspaceCommands.h"
#include "controls/HelpTopics.h"
#include "controls/NotifierChannels.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/HoverButtons.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/RecordingPrompt.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsBar.h"
#include "settings/ui/COBSettingsPage.h"
#include "settings/ui/SettingsPages.h"
#include "tests/app/DesignerDriver.h"
#include "tests/settings/PageTestSupport.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QWizard>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace ob::test {
namespace {

namespace fs = std::filesystem;
namespace x = ob::test::x;

fs::path SourceDir() {
  const char* dir = std::getenv("OB_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path(".");
}
fs::path HelpSource() { return SourceDir() / "resources" / "help"; }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"},   {"&lt;", "<"},   {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&#x27;", "'"}, {"&#39;", "'"}};
  for (const auto& [from, to] : entities)
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
      text.replace(at, std::strlen(from), to);
  return text;
}

// ---- every page named is shipped, every link leads somewhere ----

// The ids a page offers as anchors.
std::set<std::string> AnchorsOf(const std::string& html) {
  std::set<std::string> anchors;
  const std::regex id(R"re(\s(?:id|name)="([^"]+)")re");
  for (std::sregex_iterator it(html.begin(), html.end(), id), end; it != end; ++it) anchors.insert((*it)[1]);
  return anchors;
}

// A page of the help ("dialogs/options.htm#general") is a shipped file with that anchor.
::testing::AssertionResult Shipped(const std::string& page) {
  const std::size_t hash = page.find('#');
  const fs::path file = HelpSource() / page.substr(0, hash);
  if (!fs::is_regular_file(file)) return ::testing::AssertionFailure() << page << ": no file " << file;
  if (hash != std::string::npos && !AnchorsOf(Read(file)).count(page.substr(hash + 1)))
    return ::testing::AssertionFailure() << page << ": the page has no such anchor";
  return ::testing::AssertionSuccess();
}

TEST(HelpFiles, EveryPageTheCodeNamesAndEveryLinkOfTheHelpExists) {
  std::set<std::string> named;
  for (const std::string& page : HelpPagesInTable()) named.insert(page);
  named.insert("howto/index.htm");
  // Every help page a source file names, wherever it opens it from (the lines that speak of help).
  const std::regex literal(R"re("([a-z]+(?:/[a-z]+)*\.htm(?:#[A-Za-z0-9_]+)?)")re");
  const std::regex help("help", std::regex::icase);
  int sources = 0;
  for (const char* folder : {"app", "controls", "settings", "library", "site", "converter", "addin"})
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / folder)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::istringstream text(Read(entry.path()));
      ++sources;
      for (std::string line; std::getline(text, line);) {
        if (!std::regex_search(line, help)) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) named.insert((*it)[1]);
      }
    }
  ASSERT_GT(sources, 100) << "the sources were read";
  for (const char* page :
       {"howto/link.htm#link", "howto/link.htm#target", "howto/linkprefix.htm", "howto/webpath.htm#JavaScript",
        "howto/webpath.htm#Images", "dialogs/saveastemplate.htm", "dialogs/managetemplate.htm"})
    EXPECT_TRUE(named.count(page)) << page << " is named by the code";
  for (const std::string& page : named) EXPECT_TRUE(Shipped(page));

  // Every link of every help page leads to a shipped page (and anchor); every page can be reached
  // from the contents.
  std::set<std::string> pages, reached{"index.htm"};
  const std::regex href(R"re(href="([^"]*)")re");
  for (const auto& entry : fs::recursive_directory_iterator(HelpSource())) {
    if (entry.path().extension() != ".htm") continue;
    const std::string page = fs::relative(entry.path(), HelpSource()).generic_string();
    pages.insert(page);
    const std::string html = Read(entry.path());
    for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it) {
      const std::string link = (*it)[1];
      EXPECT_EQ(link.find("://"), std::string::npos) << page << " links outside the help: " << link;
      std::string target = link.substr(0, link.find('#'));
      const std::string anchor = link.find('#') == std::string::npos ? "" : link.substr(link.find('#'));
      target = target.empty() ? page : (fs::path(page).parent_path() / target).lexically_normal().generic_string();
      EXPECT_TRUE(Shipped(target + anchor)) << "link in " << page;
      reached.insert(target);
    }
  }
  for (const std::string& page : pages) EXPECT_TRUE(reached.count(page)) << page << " is linked from no page";
  // The build ships the help beside the program.
  const char* install = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(install, nullptr);
  for (const std::string& page : pages) EXPECT_TRUE(fs::is_regular_file(fs::path(install) / "help" / page)) << page;
}

// ---- every help page of a settings page names its controls ----

// A caption as the help names it: without mnemonic marks, line breaks, and the marks after its
// words (a colon, dots, an arrow "Next>", the star of options that need the program alone) or
// the angle brackets around a word ("<Default>"). A
// caption without a letter ("+", ">>") names nothing.
std::string Plain(QString text) {
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text = text.simplified();
  if (text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>'))) text = text.mid(1, text.size() - 2);
  while (!text.isEmpty() && QStringLiteral(":.<>* ").contains(text.back())) text.chop(1);
  if (!text.contains(QRegularExpression(QStringLiteral("\\w")))) return {};
  return text.trimmed().toStdString();
}

// The captions a person reads on a page: labels that name a control, buttons (image buttons by
// their caption, which their tooltip shows), check boxes, radio buttons and group boxes. Colour
// buttons are named by the label beside them; texts that explain are no captions.
std::set<std::string> Captions(QWidget& window, std::set<std::string>* groups, bool shownOnly) {
  std::set<std::string> captions;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (shownOnly && !w->isVisibleTo(&window)) continue;
    std::string text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString t = label->text().trimmed();
      // A short text ending in a colon names what follows it; longer ones explain.
      if (label->buddy() || (t.endsWith(QLatin1Char(':')) && t.size() <= 40)) text = Plain(t);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      text = Plain(group->title());
      if (groups && !text.empty()) groups->insert(text);
    } else if (qobject_cast<CColorDropButton*>(w) || qobject_cast<CFourFocusButton*>(w)) {
      continue;
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = Plain(button->text());
    }
    if (!text.empty()) captions.insert(text);
  }
  return captions;
}

struct HelpTerms {
  std::set<std::string> terms, headings;
};

HelpTerms TermsOf(const std::string& page) {
  HelpTerms help;
  const std::string html = Read(HelpSource() / page.substr(0, page.find('#')));
  const std::regex dt("<dt>(.*?)</dt>"), heading("<h[12][^>]*>(.*?)</h[12]>");
  for (std::sregex_iterator it(html.begin(), html.end(), dt), end; it != end; ++it)
    help.terms.insert(Unescape((*it)[1]));
  for (std::sregex_iterator it(html.begin(), html.end(), heading), end; it != end; ++it)
    help.headings.insert(Unescape((*it)[1]));
  return help;
}

// The captions of the windows that share a help page, and which of them head boxes.
// A settings page counts every control it builds (its modes show them in turn); a dialog the
// controls it shows, on each of its tabs.
struct WindowNames {
  // The captions the help must name, and those it may name (a dialog's hidden ones show in its
  // other states).
  std::set<std::string> captions, groups, existing;
  void Add(QWidget& window, bool shownOnly = false) {
    std::set<std::string> boxes;
    for (const std::string& c : Captions(window, &boxes, shownOnly)) captions.insert(c);
    groups.insert(boxes.begin(), boxes.end());
    for (const std::string& c : Captions(window, nullptr, false)) existing.insert(c);
  }
  void AddDialog(QWidget& dialog) {
    Add(dialog, true);
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
      const int shown = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        Add(dialog, true);
      }
      tabs->setCurrentIndex(shown);
    }
  }
};

// The help page names every caption of its windows (a box's caption may head the part that explains
// the box) and no control its windows lack.
void ExpectHelpNames(const std::string& help, const WindowNames& names) {
  SCOPED_TRACE(help);
  const HelpTerms terms = TermsOf(help);
  EXPECT_GE(terms.terms.size(), std::min<std::size_t>(names.captions.size() - names.groups.size(), 3))
      << "the page explains its controls";
  for (const std::string& name : names.captions) {
    bool found = terms.terms.count(name) > 0;
    if (!found && names.groups.count(name))
      for (const std::string& h : terms.headings) found = found || h.find(name) != std::string::npos;
    EXPECT_TRUE(found) << "the help names no \"" << name << "\"";
  }
  for (const std::string& term : terms.terms)
    EXPECT_TRUE(names.existing.count(term)) << "the help names \"" << term << "\", which the window lacks";
}

TEST(HelpPages, EverySettingsPageIsExplainedControlByControl) {
  // Pages that share a help page are held to it together.
  std::map<std::string, WindowNames> names;
  int count = 0;
  const SettingsPageEntry* entries = SettingsPageEntries(count);
  for (int i = 0; i < count; ++i) {
    // Captions that follow the popups' display are read with vertical and with horizontal popups.
    for (int display : {1, 0}) {
      SettingsFixture fx;
      fx.Select({{0, 0}, {0, 1}, {0}, {1}, {3}});
      fx.menu.GetGlobalSettings()->scroll_v.enable_scroll.Set(true);
      for (int p = 0; p < 3; ++p) fx.Node({p})->MutablePopup().display.Set(display);
      COBSettingsPage* page = entries[i].get();
      ShowPage(page, fx);
      const std::string help = HelpPageForId(page->dialogId());
      ASSERT_NE(help, "index.htm") << "page " << page->dialogId() << " has a topic of its own";
      names[help].Add(*page);
      page->hide();
      page->SetContext(nullptr);
      DeleteSettingsPage(page->dialogId());
    }
  }
  for (const auto& [help, windows] : names) ExpectHelpNames(help, windows);
}

// ---- F1 ----

// The help page an address opens, relative to the help folder ("dialogs/options.htm#general").
std::string TopicOf(const std::string& url) {
  const std::size_t at = url.rfind("/help/");
  return at == std::string::npos ? url : url.substr(at + 6);
}

// The control a person clicks to be in the page: a text box where the page has one, else the
// first control that takes the focus. A click on it changes nothing.
QWidget* PlaceToClick(QWidget& window) {
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (edit->isVisible() && edit->isEnabled() && !qobject_cast<QComboBox*>(edit->parentWidget())) return edit;
  return nullptr;
}
QWidget* FirstFocusable(QWidget& window) {
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return w;
  return nullptr;
}

// Presses F1 with the focus in the window and answers the topic it opened.
std::string F1Topic(QWidget& window, RecordingDesktop& desktop) {
  if (QWidget* target = PlaceToClick(window)) {
    // A page taller than the Properties bar scrolls there: the box is brought into view first, as a
    // person scrolls to it.
    for (QWidget* up = target->parentWidget(); up; up = up->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(up)) {
        area->ensureWidgetVisible(target);
        QApplication::processEvents();
        break;
      }
    }
    EXPECT_TRUE(x::Click(*target));
  }
  else if (QWidget* w = FirstFocusable(window))
    w->setFocus(Qt::MouseFocusReason);
  // A window holding a browser may get the focus back from it a moment after the click.
  const auto focused = [&] { return window.isAncestorOf(QApplication::focusWidget()) || &window == QApplication::focusWidget(); };
  if (!test::WaitFor(focused, 3000)) {
    if (QWidget* target = PlaceToClick(window)) x::Click(*target);
  }
  EXPECT_TRUE(test::WaitFor(focused, 3000)) << "the focus is in the window";
  const std::size_t before = desktop.opened.size();
  EXPECT_TRUE(x::Keys("F1"));
  if (desktop.opened.size() != before + 1) return "<nothing opened>";
  return TopicOf(desktop.opened.back());
}

TEST(HelpKey, F1OpensTheTopicOfEveryPageAndDialogWhichNamesItsControls) {
  RecordingDesktop desktop;
  std::map<std::string, WindowNames> dialogNames;
  RecordingPrompt prompt;
  prompt.setFallback(IDNO);
  DesignerDriver driver;
  const std::string fixture = FixturePath("pgt/menu.pgt").string();
  driver.Run(
      1, nullptr, "\"" + fixture + "\"",
      [&](CMainFrame& frame) {
        COrbaluneDoc* document = CurrentDocument();
        ASSERT_NE(document, nullptr);
        MenuPagelet* menu = document->menu();
        MenuNode* root = menu->GetRootNode();
        GlobalSettings& settings = *menu->GetGlobalSettings();
        settings.scroll_h.enable_scroll.Set(true);
        settings.scroll_v.enable_scroll.Set(true);
        // A top-level item with a popup, a text item and an image item inside it, a separator.
        MenuNode* owner = root->GetChild(1);
        std::vector<MenuNode*> nodes{owner};
        for (int i = 0; i < owner->GetChildCount(); ++i) nodes.push_back(owner->GetChild(i));
        MenuNode* deep = owner->GetChild(2);
        if (deep->GetChildCount() > 0) nodes.push_back(deep->GetChild(0));

        int item = 0;
        const ChangeArg arg = reinterpret_cast<ChangeArg>(&item);
        int count = 0;
        const SettingsPageEntry* entries = SettingsPageEntries(count);
        for (int i = 0; i < count; ++i) {
          const SettingsPageEntry& entry = entries[i];
          settings.type.Set(entry.page == TaskPage::GlobalGeneralTab ? kMenuTab : kMenuStatic);
          document->selection().Refill(nodes, menu);
          SetTaskItemPage(arg, entry.page);
          GetShowSettingsPageSubject()->Notify(arg);
          COBSettingsPage* page = GetSettingsBar()->currentPage();
          ASSERT_NE(page, nullptr) << TaskPageName(entry.page);
          EXPECT_EQ(F1Topic(*page, desktop), HelpPageForId(entry.dialogId)) << TaskPageName(entry.page);
          // The font list is edited from the face box's own entry, picked from its list.
          if (entry.page == TaskPage::MenuItemFont) {
            auto* face = page->findChild<CFontFaceComboBox*>(ctl::kFontFaceOut);
            ASSERT_NE(face, nullptr);
            std::string opened = "<no dialog>";
            x::OnNextModal([&](QWidget& dialog) {
              opened = F1Topic(dialog, desktop);
              dialogNames["dialogs/fontlist.htm"].AddDialog(dialog);
              x::CloseWindow(dialog);
            });
            ASSERT_TRUE(x::Click(*face, QPoint(face->width() - 6, face->height() / 2)));
            ASSERT_TRUE(WaitFor([&] { return face->view()->isVisible(); }, 10000));
            const QModelIndex edit = face->model()->index(face->findData(CFontFaceComboBox::EditEntry), 0);
            face->view()->scrollTo(edit);
            ASSERT_TRUE(x::Click(*face->view()->viewport(), face->view()->visualRect(edit).center()));
            ASSERT_TRUE(WaitFor([&] { return opened != "<no dialog>"; }, 10000));
            EXPECT_EQ(opened, "dialogs/fontlist.htm");
          }
        }
        settings.type.Set(kMenuStatic);
        ForgetTaskItem(arg);
        GetShowSettingsPageSubject()->Notify(0);

        // F1 where no dialog or page has the focus: the contents.
        frame.menuTree()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(x::Keys("F1"));
        ASSERT_FALSE(desktop.opened.empty());
        EXPECT_EQ(TopicOf(desktop.opened.back()), "index.htm");

        // The dialogs, each opened by its command and worked from inside its own loop.
        const struct {
          int command;
          std::string topic;
        } dialogs[] = {
            {cmd::kOptions, "dialogs/options.htm#general"},
            {cmd::kPreviewSetup, "dialogs/options.htm#preview"},
            {cmd::kStartPage, "dialogs/newfromtemp.htm"},
            {cmd::kSaveAsTemplate, "dialogs/saveastemplate.htm"},
            {cmd::kManageTemplates, "dialogs/managetemplate.htm"},
            {cmd::kApplyTemplate, "dialogs/changetemplate.htm"},
            {cmd::kImageLibrary, "features/imagelibrary.htm"},
            {cmd::kPublish, "publish/publish.htm"},
            {cmd::kPublishJs, "publish/publishjs.htm"},
            {cmd::kViewCopyCode, "publish/code.htm"},
            {cmd::kViewCopyResource, "publish/resource.htm"},
            {cmd::kSiteNavigation, "navigation/general.htm"},
            {cmd::kSiteMap, "sitemap.htm"},
            {cmd::kSearchEngineCode, "enginemaker.htm"},
            {cmd::kXmlSitemap, "xmlsitemap.htm"},
            {cmd::kEditBrowserList, "dialogs/browser.htm"},
            {cmd::kAppendMultiSubItems, "dialogs/multipleitems.htm"},
        };
        for (const auto& d : dialogs) {
          SCOPED_TRACE(d.topic);
          std::string opened = "<no dialog>";
          x::OnNextModal([&](QWidget& dialog) {
            opened = F1Topic(dialog, desktop);
            // The options' tabs each have their topic: F1 follows the tab a person brings to the front.
            if (d.command == cmd::kOptions) {
              auto* tabs = dialog.findChild<QTabWidget*>();
              ASSERT_NE(tabs, nullptr);
              const char* topics[] = {"dialogs/options.htm#general", "dialogs/options.htm#workspace",
                                      "dialogs/options.htm#preview"};
              ASSERT_EQ(tabs->count(), 3);
              for (int i : {2, 1, 0}) {
                ASSERT_TRUE(x::Click(*tabs->tabBar(), tabs->tabBar()->tabRect(i).center()));
                ASSERT_EQ(tabs->currentIndex(), i);
                EXPECT_EQ(F1Topic(dialog, desktop), topics[i]);
              }
            }
            // The help of the dialog names its controls; a wizard's pages each have their topic.
            if (auto* wizard = qobject_cast<QWizard*>(&dialog)) {
              for (int id : wizard->pageIds()) dialogNames[HelpPageForId(129 + id)].Add(*wizard->page(id));
            } else {
              dialogNames[d.topic.substr(0, d.topic.find('#'))].AddDialog(dialog);
            }
            x::CloseWindow(dialog);
          });
          frame.runCommand(d.command);
          EXPECT_EQ(opened, d.topic);
        }
        frame.close();
      },
      600000);
  for (const auto& [help, windows] : dialogNames) ExpectHelpNames(help, windows);
}

}  // namespace
}  // namespace ob::test
