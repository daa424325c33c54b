/*
 * Drives the template, start page, font and picture library windows with simulated mouse clicks
 * and checks what comes of it in the widgets, the files on disk, the profile and the document. A
 * shared fixture lays out installed and user templates afresh before each test, clears the profile
 * sections the windows use and records messages and opened addresses. Dialogs opened by a command
 * block in their own event loop, so a zero timer queued before the command does the clicking from
 * inside that loop. Smaller dialogs opened by a button are driven through hooks such as runRename
 * and askFile. Previews and some trees fill late, so the tests wait for them before they look or
 * click.
 */
#include "app/COrbaluneDoc.h"
#include "app/CommandTable.h"
#include "app/CUndoManager.h"
#include "app/ui/LibraryCommands.h"
#include "controls/DesktopServices.h"
#include "controls/FontListSource.h"
#include "controls/ui/CheckTrees.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/InstalledFonts.h"
#include "controls/ui/StaticControls.h"
#include "library/FontList.h"
#include "library/StartPage.h"
#include "library/TemplateStore.h"
#include "library/ui/CDlgBackgroundImageLib.h"
#include "library/ui/CDlgChooseFonts.h"
#include "library/ui/CDlgEditFontList.h"
#include "library/ui/CDlgGCMenuTemplate.h"
#include "library/ui/CDlgImageLib.h"
#include "library/ui/CDlgStart.h"
#include "library/ui/CDlgTMRename.h"
#include "library/ui/CDlgTemplateManagement.h"
#include "library/ui/CFontPreviewListBox.h"
#include "library/ui/CItemStylePanel.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "library/ui/LibraryItemList.h"
#include "library/LibraryFolders.h"
#include "library/ui/TemplatePreview.h"
#include "library/ui/TemplateTreeUi.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "platform/Image.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "platform/StringTable.h"
#include "tests/support/FixtureFonts.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace ob {
namespace {

namespace fs = std::filesystem;

using test::WaitFor;

void Screenshot(QWidget* window, const QString& name) { test::SaveScreenshot(*window, "library", name.toStdString()); }

// Gives the preview a moment to finish its page before a screenshot; a slow browser only makes the
// picture emptier, it is not what the tests check.
void ShotWhenLoaded(TemplatePreview* preview) {
  // A timeout of 15 seconds is only printed, together with the load count, and never fails the
  // test.
  if (!WaitFor([&] { return preview->shownLoaded(); }, 15000))
    std::fprintf(stderr, "preview of %s not loaded after %d loads\n", qPrintable(preview->shownUrl().toString()),
                 preview->loadsFinished());
}

// The item of a tree whose text is `text` (top level first, then their children).
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text) {
  // Each top item is compared before its own children and before the next top item, so the first
  // match in display order wins. Only two levels are searched, which is as deep as categories and
  // their templates go. Null means no row has the text, and the delete test uses that as proof
  // that the row is gone.
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = tree->topLevelItem(i);
    if (top->text(0) == text) return top;
    for (int j = 0; j < top->childCount(); ++j)
      if (top->child(j)->text(0) == text) return top->child(j);
  }
  return nullptr;
}

// Scrolling comes first because visualItemRect is in viewport coordinates: a row scrolled out of
// view would put the click outside the viewport, where it selects nothing.
void Click(QTreeWidget* tree, QTreeWidgetItem* item) {
  tree->scrollToItem(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Stands in for the desktop so that no test starts a real browser. Addresses are kept in the order
// they were opened, and reporting success lets the caller carry on as after a real visit.
struct FakeDesktop : DesktopServices {
  std::vector<std::string> opened;
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::string BrowseForFolder(const std::string&, const std::string&, const std::string&) override { return {}; }
};

// Installed templates (the ones shipped with the program) under the install folder, and two of the
// user's own under the user data folder.
class LibraryWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* shipped = std::getenv("OB_INSTALL_DIR");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // shipped folder.
    ASSERT_NE(shipped, nullptr);
    std::error_code ec;
    // fs::remove takes away a link left by an earlier test without touching what it points to. The
    // error code makes an entry that isn't there no problem.
    fs::remove(fs::path(app.installFolder) / "templates", ec);
    // The windows read the shipped templates through this link. Tests may therefore rename and
    // delete only the user's own templates, since a change to an installed one would land in the
    // shipped folder itself.
    fs::create_directory_symlink(fs::path(shipped) / "templates", fs::path(app.installFolder) / "templates", ec);
    user = fs::path(UserDataFolder()) / "templates";
    // Templates that an earlier test saved, renamed or broke would otherwise show up in this one's
    // trees.
    fs::remove_all(user, ec);
    MakeUserTemplate("Business", "Mine A", "Mine A");
    MakeUserTemplate("Business", "Mine B", "Mine B");
    // A template folder that is a link to one elsewhere.
    const fs::path elsewhere = fs::path(app.installFolder).parent_path() / "elsewhere";
    // The target lies beside the install folder, outside both template roots, so it is listed only
    // through the link made in Art below.
    fs::remove_all(elsewhere, ec);
    MenuPagelet linked;
    linked.SetTitle("Linked");
    fs::create_directories(elsewhere / "Linked");
    EXPECT_TRUE(SaveFile(linked, (elsewhere / "Linked" / "Linked.pgt").string(), false));
    fs::create_directories(user / "Art");
    fs::create_directory_symlink(elsewhere / "Linked", user / "Art" / "Linked", ec);
    // The windows write their last choices to these sections. Without the reset, a test that
    // unticks the preview would change the state in which the next one opens, and the first start
    // checks need a profile with no choices in it.
    Profile::Get().DeleteSection("Windows\\Manage Templates");
    Profile::Get().DeleteSection("Windows\\Save as Template");
    Profile::Get().DeleteSection("Windows\\Change Template");
    Profile::Get().DeleteSection(kStartSection);
    Profile::Get().DeleteSection("UpdateTime");
    // The fixture's own member is installed for the whole process, so TearDown has to take it out
    // again before the fixture is destroyed.
    SetDesktopServices(&desktop);
  }
  void TearDown() override { SetDesktopServices(nullptr); }

  // Saves a menu of one item more than a new one as category/folder/title.pgt under the user's
  // templates: "Business", "Mine A", "Mine A" becomes Business/Mine A/Mine A.pgt. The start page
  // test expects the fixed description when it opens such a file.
  fs::path MakeUserTemplate(const char* category, const char* folder, const char* title) {
    const fs::path file = user / category / folder / (std::string(title) + ".pgt");
    fs::create_directories(file.parent_path());
    MenuPagelet menu;
    menu.model().AppendNew(MenuNode::kItem, menu.GetRootNode());
    menu.SetTitle(title);
    menu.SetDescription("made by the user");
    EXPECT_TRUE(SaveFile(menu, file.string(), false));
    return file;
  }

  test::TestAppContext app;
  RecordingPrompt prompt;
  FakeDesktop desktop;
  fs::path user;
};

TEST_F(LibraryWindows, ManageModeRenamesAndDeletesTheTemplatesTheUserMayChange) {
  ASSERT_TRUE(TemplatePreview::BrowserAvailable()) << "this program links the browser engine";
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kManage);
  dialog.show();
  QTreeWidget* tree = dialog.tree();
  // Every category has a top row, also those without templates, so a category constant can be used
  // directly as a row index.
  ASSERT_EQ(tree->topLevelItemCount(), kTemplateCategoryCount);
  EXPECT_FALSE(dialog.okButton()->isVisible());
  EXPECT_EQ(dialog.cancelButton()->text(), "Close");
  EXPECT_FALSE(dialog.nameEdit()->isVisible());

  // An installed template the user may write is offered for renaming and deleting too; one in a
  // linked folder is only looked at.
  Click(tree, FindItem(tree, "Navy Bar"));
  EXPECT_TRUE(dialog.renameButton()->isEnabled());
  EXPECT_TRUE(dialog.deleteButton()->isEnabled());
  EXPECT_NE(dialog.descriptionText()->text().toStdString().find("navy bar"), std::string::npos);
  Click(tree, FindItem(tree, "Linked"));
  EXPECT_FALSE(dialog.renameButton()->isEnabled());
  EXPECT_FALSE(dialog.deleteButton()->isEnabled());
  // Selecting an installed template again gives the preview a page to show for the picture.
  Click(tree, FindItem(tree, "Navy Bar"));
  ASSERT_TRUE(WaitFor([&] { return !dialog.preview()->blank(); }));
  ShotWhenLoaded(dialog.preview());
  Screenshot(&dialog, "manage-templates");

  // The user's own: renamed into another category.
  Click(tree, FindItem(tree, "Mine A"));
  ASSERT_TRUE(dialog.renameButton()->isEnabled());
  // The hook takes the place of running the rename dialog modally. It must return the dialog's
  // result, which tells the caller whether to go on with the rename.
  dialog.runRename = [](CDlgTMRename& rename) {
    rename.show();
    // The box starts on My templates although Mine A lies in Business, so accepting without
    // touching it moves the template as well.
    EXPECT_EQ(rename.categoryBox()->currentIndex(), kMyTemplatesCategory);
    EXPECT_EQ(rename.nameEdit()->text(), "Mine A");
    // The spaces are there to be trimmed: "  Renamed " has to end up as folder Renamed with the
    // file Renamed.pgt in it.
    rename.nameEdit()->setText("  Renamed ");
    Screenshot(&rename, "rename-template");
    rename.accept();
    return rename.result();
  };
  QTest::mouseClick(dialog.renameButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.count(), 0u) << prompt.lastText();
  EXPECT_TRUE(fs::exists(user / "My templates/Renamed/Renamed.pgt"));
  EXPECT_FALSE(fs::exists(user / "Business/Mine A"));
  // Taken after the rename and compared again after the delete, so deleting has to remove a single
  // row and leave the category's item in place.
  QTreeWidgetItem* mine = tree->topLevelItem(kMyTemplatesCategory);
  EXPECT_EQ(tree->currentItem(), mine) << "the category of the moved template is selected";
  ASSERT_NE(FindItem(tree, "Renamed"), nullptr);
  EXPECT_EQ(FindItem(tree, "Renamed")->parent(), mine);

  // Deleting the only template of a category selects the category.
  Click(tree, FindItem(tree, "Renamed"));
  // The next question is answered with No; the template has to stay on disk, and the same click
  // with Yes then removes its whole folder.
  prompt.script({IDNO});
  QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
  EXPECT_TRUE(fs::exists(user / "My templates/Renamed/Renamed.pgt")) << "No keeps it";
  prompt.script({IDYES});
  QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(user / "My templates/Renamed"));
  EXPECT_EQ(FindItem(tree, "Renamed"), nullptr);
  EXPECT_EQ(tree->currentItem(), mine);
  // Deleting one of several selects its next sibling.
  Click(tree, FindItem(tree, "Mine B"));
  // The neighbour is looked up before the delete, while Mine B still has an index. Some template
  // must follow Mine B in its category, because child() gives null past the end.
  QTreeWidgetItem* after = FindItem(tree, "Mine B")->parent()->child(FindItem(tree, "Mine B")->parent()->indexOfChild(FindItem(tree, "Mine B")) + 1);
  prompt.script({IDYES});
  QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
  EXPECT_EQ(tree->currentItem(), after);

  // The Preview check is kept per mode.
  dialog.previewCheck()->setChecked(false);
  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  // A default of 1 makes a 0 proof that the dialog stored the unticked box. The next check reads
  // the other mode's section, which SetUp emptied, so getting the default there shows that nothing
  // was written to it.
  EXPECT_EQ(GetProfileInt("Windows\\Manage Templates", "Preview Button", 1), 0);
  EXPECT_EQ(GetProfileInt("Windows\\Save as Template", "Preview Button", 1), 1);
}

TEST_F(LibraryWindows, SaveAsModeChecksTheName) {
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kSaveAs);
  dialog.show();
  EXPECT_FALSE(dialog.renameButton()->isVisible());
  EXPECT_EQ(dialog.categoryBox()->count(), kTemplateCategoryCount);
  EXPECT_EQ(dialog.categoryBox()->currentIndex(), kMyTemplatesCategory);
  Click(dialog.tree(), FindItem(dialog.tree(), "Sunset Frame"));
  EXPECT_EQ(dialog.nameEdit()->text(), "Sunset Frame") << "a template's title is offered as the name";
  ASSERT_TRUE(WaitFor([&] { return !dialog.preview()->blank(); }));
  ShotWhenLoaded(dialog.preview());
  Screenshot(&dialog, "save-as-template");

  // One name typed into the dialog and the string table number of the message that must answer it.
  struct Case {
    const char* typed;
    unsigned message;  // 0: accepted
  };
  // An empty name and one of blanks get different messages, so emptiness is judged before
  // trimming. A slash or ".." is refused because the name becomes a folder and a file name. The
  // accepted name has to come last, since it closes the dialog that the other cases still need; "
  // My Bar " is returned as "My Bar".
  const Case cases[] = {{"", 117}, {"   ", 106}, {"a/b", 106}, {"..", 106}, {"  My Bar ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Messages are counted per case, so those of the previous name have to go first.
    prompt.clear();
    dialog.nameEdit()->setText(c.typed);
    dialog.descriptionEdit()->setText("for the shop");
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    if (c.message) {
      ASSERT_EQ(prompt.count(), 1u);
      EXPECT_EQ(prompt.lastText(), LoadString(c.message));
      EXPECT_TRUE(dialog.isVisible());
    } else {
      EXPECT_EQ(prompt.count(), 0u);
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
  }
  EXPECT_EQ(dialog.resultName, "My Bar");
  EXPECT_EQ(dialog.resultDescription, "for the shop");
  EXPECT_EQ(dialog.resultCategory, kMyTemplatesCategory);
}

// A menu of two levels for the apply tests.
std::unique_ptr<MenuPagelet> UserMenu() {
  auto menu = std::make_unique<MenuPagelet>();
  MenuModel& model = menu->model();
  // A new menu may come with items of its own. They are removed from index 0 until none is left,
  // because the rest move up after each removal.
  MenuNode* root = menu->GetRootNode();
  while (root->GetChildCount()) model.Remove(root->GetChild(0));
  MenuNode* a = model.AppendNew(MenuNode::kItem, root);
  a->MutableItem().a.text.SetValue("Start");
  // Shop is the root's child 1 and the only item with a popup, and the apply test looks for the
  // template's popup shadow there.
  MenuNode* b = model.AppendNew(MenuNode::kItem, root);
  b->MutableItem().a.text.SetValue("Shop");
  model.AppendNew(MenuNode::kItem, b)->MutableItem().a.text.SetValue("Cart");
  model.AppendNew(MenuNode::kItem, b)->MutableItem().a.text.SetValue("Orders");
  return menu;
}

TEST_F(LibraryWindows, ApplyModeRestylesACopyAfterTheTickedGroups) {
  auto menu = UserMenu();
  // The menu is declared before the dialog and so outlives it, which the dialog needs as it is
  // handed the menu's own root node and settings.
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kApply, nullptr, menu->GetRootNode(), menu->GetGlobalSettings());
  dialog.show();
  CDlgGCMenuTemplate* page = dialog.page();
  ASSERT_NE(page, nullptr);
  // In this mode the page brings its own OK button, and the dialog's own one stays hidden.
  EXPECT_FALSE(dialog.okButton()->isVisible());
  EXPECT_FALSE(dialog.renameButton()->isVisible());
  EXPECT_FALSE(page->okButton()->isEnabled()) << "no template selected yet";

  // The group tree starts with the global groups off and every other group on.
  CCheckNotifyTreeCtrl* groups = page->groupTree();
  ASSERT_EQ(groups->topLevelItemCount(), 5);
  EXPECT_EQ(groups->topLevelItem(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(groups->topLevelItem(2)->checkState(0), Qt::Checked);
  EXPECT_EQ(page->flags(), DefaultTemplateStyleFlags());

  Click(dialog.tree(), FindItem(dialog.tree(), "Navy Bar"));
  EXPECT_TRUE(page->okButton()->isEnabled());
  // Two things arrive separately: the restyled menu and the page that shows it. OK needs the
  // first, the picture the second.
  ASSERT_TRUE(WaitFor([&] { return page->hasResult() && !page->preview()->blank(); }));
  ShotWhenLoaded(page->preview());
  Screenshot(&dialog, "apply-template");

  // Unticking "Menu Item" keeps the user's item looks; the notice comes a moment later.
  QTreeWidgetItem* items = groups->topLevelItem(3);
  groups->SetCheck(items, false);
  // The flags follow the tick at once, while the restyling waits for the delayed notice.
  EXPECT_EQ(page->flags()[kApplyFont], 0);
  // hasResult alone could still be true from the pass made with the group ticked, so the wait also
  // asks that no notice is pending.
  ASSERT_TRUE(WaitFor([&] { return !groups->noticePending() && page->hasResult(); }));

  QTest::mouseClick(page->okButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // The restyled menu is handed over to the caller, so its root is checked before anything is read
  // through it.
  TemplateStyleApplier::Result result = dialog.TakeAppliedMenu();
  ASSERT_NE(result.root, nullptr);
  ASSERT_EQ(result.root->GetChildCount(), 2);
  EXPECT_EQ(result.root->GetChild(1)->item->a.text.Value(), "Shop") << "content stays the user's";
  EXPECT_EQ(result.root->popup->display.Get(), 0) << "the template's bar is horizontal";
  EXPECT_EQ(result.root->GetChild(1)->popup->shadow_type.Get(), 2) << "the template's popups cast its shadows";
  // With the Menu Item group off, the face has to be the user's. It is compared with the source
  // menu rather than a fixed name, so the check doesn't depend on the default font.
  EXPECT_EQ(result.root->GetChild(0)->item->font.out_face.Value(), menu->GetRootNode()->GetChild(0)->item->font.out_face.Value());
  EXPECT_EQ(menu->GetRootNode()->GetChild(1)->popup->shadow_type.Get(), 0) << "the user's menu itself is only read";
}

TEST_F(LibraryWindows, ApplyModeWithoutPreviewHasNothingToCommit) {
  // Has to be written before the dialog is built, which takes the state of its Preview box from
  // the profile.
  WriteProfileInt("Windows\\Change Template", "Preview Button", 0);
  auto menu = UserMenu();
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kApply, nullptr, menu->GetRootNode(), menu->GetGlobalSettings());
  dialog.show();
  EXPECT_FALSE(dialog.previewCheck()->isChecked());
  Click(dialog.tree(), FindItem(dialog.tree(), "Navy Bar"));
  // Asks for the update directly instead of waiting for it. With the box unticked it produces no
  // result, so OK has nothing to hand over, shows message 113 and leaves the dialog open.
  dialog.UpdatePreview();
  QTest::mouseClick(dialog.page()->okButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), LoadString(113));
  EXPECT_TRUE(dialog.isVisible());
}

// The designer's command: the restyled menu replaces the model as one undo step.
TEST_F(LibraryWindows, ApplyTemplateCommandIsOneUndoStep) {
  COrbaluneDoc document(1, nullptr);
  document.NewMenu(true);
  // The step count and the colour are taken after NewMenu, so only what the command does is
  // measured.
  const int stepsBefore = GetUndoManager()->StepCount();
  const std::string colourBefore = document.menu()->GetRootNode()->GetChild(0)->item->background.out_color.ToText();
  CommandTable commands;
  QWidget frame;
  AddTemplateCommands(commands, &frame, document, {});

  bool driven = false;
  // Queued before Run because the command returns only after its dialog closes. The timer fires in
  // the dialog's event loop, when the dialog is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CDlgTemplateManagement*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Click(dialog->tree(), FindItem(dialog->tree(), "Grey Column"));
    // Updates at once, so the result can be asserted on the next line without waiting.
    dialog->UpdatePreview();
    ASSERT_TRUE(dialog->page()->hasResult());
    QTest::mouseClick(dialog->page()->okButton(), Qt::LeftButton);
    // A failed ASSERT inside the lambda leaves only the lambda. The flag then stays false and the
    // check after Run ends the test.
    driven = true;
  });
  ASSERT_TRUE(commands.Run(cmd::kApplyTemplate));
  ASSERT_TRUE(driven);
  EXPECT_EQ(GetUndoManager()->StepCount(), stepsBefore + 1);
  EXPECT_EQ(GetUndoManager()->GetStepLabel(GetUndoManager()->StepCount() - 1, true, false), "Apply a New Template");
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(document.menu()->GetRootNode()->GetChild(0)->item->background.out_color.ToText(), "#F2F2F2");
  // Guards the check above it: had the new menu started in the same colour, that check would pass
  // without any template applied.
  EXPECT_NE(colourBefore, "#F2F2F2");
  EXPECT_EQ(document.menu()->GetRootNode()->popup->display.Get(), 1) << "the template's column is vertical";
  // Undoing one step has to bring the old colour back, which shows that the whole restyling sits
  // in that step.
  GetUndoManager()->Undo(1);
  EXPECT_EQ(document.menu()->GetRootNode()->GetChild(0)->item->background.out_color.ToText(), colourBefore);
}

// The start page's choice and Save as Template, run as the designer's commands.
TEST_F(LibraryWindows, StartPageAndSaveAsTemplateCommandsActOnTheDocument) {
  COrbaluneDoc document(1, nullptr);
  document.NewMenu(true);
  CommandTable commands;
  QWidget frame;
  int saveOffers = 0;
  // The callback stands for the offer to save the present document. Returning true lets the
  // command go on, and the counter shows that it was asked exactly once before the menu was
  // replaced.
  AddTemplateCommands(commands, &frame, document, [&] {
    ++saveOffers;
    return true;
  });

  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* start = qobject_cast<CDlgStart*>(QApplication::activeModalWidget());
    ASSERT_NE(start, nullptr);
    // The page opens before its tree is filled, so looking for a template straight away could find
    // nothing.
    ASSERT_TRUE(WaitFor([&] { return start->treeFilled(); }));
    Click(start->tree(), FindItem(start->tree(), "Fading Columns"));
    QTest::mouseClick(start->okButton(), Qt::LeftButton);
    driven = true;
  });
  ASSERT_TRUE(commands.Run(cmd::kStartPage));
  ASSERT_TRUE(driven);
  EXPECT_EQ(saveOffers, 1);
  EXPECT_EQ(document.title(), "Untitled") << "a menu from a template starts unsaved";
  EXPECT_EQ(document.menu()->GetTitle(), "Fading Columns");
  EXPECT_EQ(document.menu()->GetRootNode()->GetChild(1)->item->a.text.Value(), "Departments");
  EXPECT_FALSE(document.IsModified());

  // The flag is still true from the first dialog and would hide a second lambda that never ran or
  // stopped early.
  driven = false;
  QTimer::singleShot(0, [&] {
    auto* save = qobject_cast<CDlgTemplateManagement*>(QApplication::activeModalWidget());
    ASSERT_NE(save, nullptr);
    save->nameEdit()->setText("My Shop");
    // Index 1 is the Business category, which is why the file is looked for under Business below.
    save->categoryBox()->setCurrentIndex(1);
    QTest::mouseClick(save->okButton(), Qt::LeftButton);
    driven = true;
  });
  ASSERT_TRUE(commands.Run(cmd::kSaveAsTemplate));
  ASSERT_TRUE(driven);
  const fs::path saved = user / "Business/My Shop/My Shop.pgt";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_TRUE(fs::exists(user / "Business/My Shop/TriangleDownWhite.png")) << "the pictures go with it";
  // Reading the file back shows that the typed name was stored as its title: the document came
  // from Fading Columns, the saved template says My Shop.
  MenuPagelet reread;
  ASSERT_TRUE(OpenFile(reread, saved.string()));
  EXPECT_EQ(reread.GetTitle(), "My Shop");
}

TEST_F(LibraryWindows, StartPageFirstStartTemplatesTipsAndFiles) {
  const fs::path tips = fs::path(app.installFolder) / "Resource";
  CDlgStart dialog;
  dialog.show();
  // First start: preview on, templates chosen, tips shown, shown at start.
  EXPECT_TRUE(dialog.previewCheck()->isChecked());
  EXPECT_EQ(dialog.mode(), kStartFromTemplate);
  EXPECT_TRUE(dialog.radio(kStartFromTemplate)->isChecked());
  EXPECT_TRUE(dialog.tipPanel()->isVisible());
  EXPECT_TRUE(dialog.showAtStartCheck()->isVisible());
  EXPECT_TRUE(dialog.showAtStartCheck()->isChecked());
  EXPECT_TRUE(dialog.moreTemplatesButton()->isVisible()) << "the gallery was never visited";
  ASSERT_TRUE(WaitFor([&] { return dialog.treeFilled(); }));
  EXPECT_FALSE(dialog.okButton()->isEnabled()) << "a category is no template";

  // Tips: the first, then forward to the end.
  ASSERT_GT(dialog.tipPanel()->lines().size(), 2u);
  EXPECT_FALSE(dialog.backButton()->isEnabled());
  QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.tipPanel()->currentLine(), 1);
  EXPECT_TRUE(dialog.backButton()->isEnabled());
  while (dialog.nextButton()->isEnabled()) QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
  // With n tips the last index is n - 1. Next goes dark there instead of starting over, which is
  // also what ends the loop.
  EXPECT_EQ(dialog.tipPanel()->currentLine(), int(dialog.tipPanel()->lines().size()) - 1);

  // A double click on a category does not close the page.
  QTreeWidget* tree = dialog.tree();
  QTreeWidgetItem* category = tree->topLevelItem(1);
  Click(tree, category);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(category).center());
  EXPECT_TRUE(dialog.isVisible());

  Click(tree, FindItem(tree, "Folder Tabs"));
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return !dialog.preview()->blank(); }));
  ShotWhenLoaded(dialog.preview());
  EXPECT_FALSE(dialog.descriptionText()->text().isEmpty());
  Screenshot(&dialog, "start-page");

  // Another file to open: the file box asks for one; OK needs it to exist.
  const fs::path other = fs::path(UserDataFolder()) / "templates/Business/Mine B/Mine B.pgt";
  // The hook answers in place of the system's file box with a template that SetUp wrote, so the
  // file exists and OK may be enabled.
  dialog.askFile = [&] { return QString::fromStdString(other.string()); };
  // Picking a file also switches the page's choice to opening a file, although a template was
  // selected before.
  QTest::mouseClick(dialog.openButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.mode(), kStartOpenFile);
  EXPECT_TRUE(dialog.radio(kStartOpenFile)->isChecked());
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  // This is the text MakeUserTemplate stores, so the description has been read from the picked
  // file and is no longer that of Folder Tabs.
  EXPECT_EQ(dialog.descriptionText()->text(), "made by the user");

  // The gallery in the default browser when the preview is off; the announcement stops.
  dialog.previewCheck()->setChecked(false);
  EXPECT_TRUE(dialog.preview()->blank());
  // Gives the visit a value to remember: the click copies Current Update to Last Update, and the
  // announcing button then gives way to the plain one.
  WriteProfileString("UpdateTime", "Current Update", "2026-11-30");
  QTest::mouseClick(dialog.moreTemplatesButton(), Qt::LeftButton);
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], LoadString(197));
  EXPECT_FALSE(dialog.moreTemplatesButton()->isVisible());
  EXPECT_TRUE(dialog.moreButton()->isVisible());
  EXPECT_EQ(GetProfileString("UpdateTime", "Last Update"), "2026-11-30");

  QTest::mouseClick(dialog.hideTipButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.tipPanel()->isVisible());
  EXPECT_TRUE(dialog.showTipButton()->isVisible());
  Screenshot(&dialog, "start-page-without-tips");
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.resultPath, other.string());
  // OK stores the choice and both switches for the next start. The last two reads use 1 as
  // default, so a 0 can only come from what the page wrote.
  EXPECT_EQ(GetProfileInt(kStartSection, "new", 0), kStartOpenFile);
  EXPECT_EQ(GetProfileInt(kStartSection, "ShowTip", 1), 0);
  EXPECT_EQ(GetProfileInt(kStartSection, "Preview", 1), 0);
}

TEST_F(LibraryWindows, StartPageDoubleClickOnATemplateChoosesIt) {
  // Written before the page is built, because the page opens on the choice stored last time.
  WriteProfileInt(kStartSection, "new", kStartVertical);
  CDlgStart dialog;
  dialog.show();
  EXPECT_EQ(dialog.mode(), kStartVertical);
  // A new menu needs no template, so OK is enabled even before the tree has been filled.
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return dialog.treeFilled(); }));
  ASSERT_TRUE(WaitFor([&] { return !dialog.preview()->blank(); }));
  ShotWhenLoaded(dialog.preview());
  Screenshot(&dialog, "start-page-new-vertical");
  QTreeWidget* tree = dialog.tree();
  QTreeWidgetItem* item = FindItem(tree, "Green Pills");
  // A double click is a press and release followed by the second press.
  Click(tree, item);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The page was opened on the vertical choice; selecting a template in the tree moved it to the
  // template choice.
  EXPECT_EQ(dialog.mode(), kStartFromTemplate);
  // "Green Pills.pgt" has 15 characters, and only that end of the path is compared because the
  // folders before it depend on the machine. The length is tested first, since size() - 15 would
  // wrap round on a shorter path.
  EXPECT_TRUE(dialog.resultPath.size() > 15 &&
              dialog.resultPath.compare(dialog.resultPath.size() - 15, 15, "Green Pills.pgt") == 0)
      << dialog.resultPath;
}

// While a frame runs, the font boxes edit the process's font list; it is saved when the frame goes.
TEST_F(LibraryWindows, FontListIsTheFramesWhileItRunsAndSavedAfter) {
  Profile::Get().DeleteSection("Font List");
  COrbaluneDoc document(1, nullptr);
  CommandTable commands;
  // Held by pointer so that the test can destroy the frame at a chosen moment and look at what is
  // left afterwards.
  auto frame = std::make_unique<QWidget>();
  AddTemplateCommands(commands, frame.get(), document, {});
  FontListSource* source = CurrentFontListSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Entries().size(), 4u) << "the defaults";
  // Added behind the source's back: seeing it through the source shows that both work on one list
  // and not on a copy.
  GetFontList().entries.push_back("Georgia, serif");
  EXPECT_EQ(source->Entries().back(), "Georgia, serif");
  frame.reset();
  EXPECT_EQ(CurrentFontListSource(), nullptr);
  // Four defaults and the added one make 5. Entries are numbered from 0, so the fifth is stored
  // under "#4".
  EXPECT_EQ(GetProfileInt("Font List", "Count", -1), 5);
  EXPECT_EQ(GetProfileString("Font List", "#4"), "Georgia, serif");
}

TEST_F(LibraryWindows, FontDialogsEditTheList) {
  FontList list;
  list.entries = {"Verdana", "Times New Roman, Times, serif", "Courier New, Courier"};
  list.showListedOnly = 1;
  CDlgEditFontList edit(list);
  edit.show();
  ASSERT_EQ(edit.list()->count(), 3);
  EXPECT_EQ(edit.list()->currentRow(), 0);

  // Editing an entry shows its faces one by one and gives the same entry back.
  edit.list()->setCurrentRow(1);
  bool chosen = false;
  // Replaces running the nested dialog modally. All that the lambda adds for its checks has to be
  // taken out again before accept, as the entry is later compared with the original.
  edit.runChooseFonts = [&](CDlgChooseFonts& choose) {
    choose.show();
    EXPECT_EQ(choose.chosen()->faces(), (QStringList{"Times New Roman", "Times", "serif"}));
    // Font names starting with "@" are Windows' variants for vertical text, and the list must not
    // offer them.
    for (int i = 0; i < choose.available()->count(); ++i)
      EXPECT_FALSE(choose.available()->item(i)->text().startsWith('@'));
    // A face already chosen is refused.
    if (choose.available()->count() > 0) {
      // The face is put in by hand in capitals, so the refusal also shows that letter case is
      // ignored when looking for duplicates.
      choose.chosen()->addItem(choose.available()->item(0)->text().toUpper());
      choose.available()->setCurrentRow(0);
      QTest::mouseClick(choose.addButton(), Qt::LeftButton);
      EXPECT_EQ(prompt.lastText(), LoadString(50005));
      // Takes the planted face out again, whatever row the refused click left selected.
      choose.chosen()->setCurrentRow(choose.chosen()->count() - 1);
      QTest::mouseClick(choose.removeButton(), Qt::LeftButton);
    }
    // Every row is as wide and as high as its face needs: a long name scrolls, none is cut.
    choose.chosen()->addItem("A Face With A Long Name That Is Not Installed Here");
    // Lets the list lay out its rows, so that the rectangles and the scroll range read below
    // include the new row.
    QApplication::processEvents();
    for (CFontPreviewListBox* box : {choose.available(), choose.chosen()}) {
      for (int i = 0; i < std::min(box->count(), 40); ++i) {
        // A symbol family's row is written in the list's own font, so that is the font its name
        // has to be measured in.
        QFont face = IsSymbolFontFamily(box->item(i)->text()) ? box->font() : QFont(box->item(i)->text());
        face.setPointSize(12);
        const QFontMetrics metrics(face);
        const QRect row = box->visualItemRect(box->item(i));
        EXPECT_GE(row.width(), metrics.horizontalAdvance(box->item(i)->text())) << box->item(i)->text().toStdString();
        // The required height is capped at 20 pixels: a face 16 high needs a row of 16, one 31
        // high only a row of 20.
        EXPECT_GE(row.height(), std::min(metrics.height(), 20)) << box->item(i)->text().toStdString();
      }
    }
    EXPECT_GT(choose.chosen()->horizontalScrollBar()->maximum(), 0);
    // takeItem hands the row to the caller, who has to delete it.
    delete choose.chosen()->takeItem(choose.chosen()->count() - 1);
    // Down moves the chosen face one row and keeps it selected.
    choose.chosen()->setCurrentRow(0);
    QTest::mouseClick(choose.downButton(), Qt::LeftButton);
    EXPECT_EQ(choose.chosen()->currentRow(), 1);
    // Up undoes the move made by Down, so the faces are back in their first order when the dialog
    // is accepted.
    QTest::mouseClick(choose.upButton(), Qt::LeftButton);
    Screenshot(&choose, "choose-fonts");
    choose.accept();
    chosen = true;
    return choose.result();
  };
  QTest::mouseClick(edit.editButton(), Qt::LeftButton);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(edit.list()->item(1)->text(), "Times New Roman, Times, serif");

  // Removing the last row selects the new last row.
  edit.list()->setCurrentRow(2);
  // Three rows with the last selected become two, and the selection falls back from row 2 to row
  // 1.
  QTest::mouseClick(edit.removeButton(), Qt::LeftButton);
  EXPECT_EQ(edit.list()->count(), 2);
  EXPECT_EQ(edit.list()->currentRow(), 1);
  edit.hideOthers()->setChecked(false);
  // A long entry is shown whole: the list scrolls rather than cutting it.
  edit.list()->addItem("Palatino Linotype, Book Antiqua, Palatino, Georgia, Times New Roman, serif");
  QApplication::processEvents();
  EXPECT_EQ(edit.list()->textElideMode(), Qt::ElideNone);
  EXPECT_GT(edit.list()->horizontalScrollBar()->maximum(), 0);
  Screenshot(&edit, "edit-font-list");
  // The long entry was put straight into the list widget and has to go before accept, which writes
  // the rows shown to the caller's list.
  delete edit.list()->takeItem(2);
  edit.accept();
  EXPECT_EQ(list.entries, (std::vector<std::string>{"Verdana", "Times New Roman, Times, serif"}));
  EXPECT_EQ(list.showListedOnly, 0);

  // Cancel changes nothing; OK of Choose Fonts needs a face and trims the ones it is given.
  CDlgEditFontList again(list);
  again.hideOthers()->setChecked(true);
  again.reject();
  EXPECT_EQ(list.showListedOnly, 0);
  CDlgChooseFonts empty("");
  empty.accept();
  EXPECT_EQ(prompt.lastText(), LoadString(50006));
  EXPECT_NE(empty.result(), QDialog::Accepted);
  // The entry is cut at the commas, each face is trimmed, and the faces are joined again with a
  // comma and one space.
  CDlgChooseFonts trimmed(" Times New Roman ,Times,serif ");
  trimmed.accept();
  EXPECT_EQ(trimmed.entry, "Times New Roman, Times, serif");
}

// The pickers offer the installed families by the names a page can use: a family the font system
// lists once per foundry ("DejaVu Sans Mono [Fixt]") comes once, without the tag, in Choose Fonts and
// in the font boxes; a symbol face's row shows its name in letters, not in its own pictures.
TEST_F(LibraryWindows, FontPickersOfferBrowserNamesAndShowSymbolFacesReadably) {
  const test::FixtureFonts fonts = test::MakeFixtureFonts(test::FreshDir("library-ui-fonts"));
  if (fonts.symbol.empty()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  const int foundry = QFontDatabase::addApplicationFont(QString::fromStdString(fonts.secondFoundry));
  const int symbol = QFontDatabase::addApplicationFont(QString::fromStdString(fonts.symbol));
  // addApplicationFont returns -1 when it can't load a file.
  ASSERT_GE(foundry, 0);
  ASSERT_GE(symbol, 0);
  // The fonts are registered for the whole process. A destructor takes them out however the test
  // ends, since a failing ASSERT returns early and later tests would otherwise find them in their
  // lists.
  struct Remove {
    int a, b;
    ~Remove() {
      QFontDatabase::removeApplicationFont(a);
      QFontDatabase::removeApplicationFont(b);
    }
  } remove{foundry, symbol};
  // Unless the system really lists the tagged family, finding no tags in the pickers would prove
  // nothing.
  ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans Mono [Fixt]")) << "the font system tags the foundries";

  const auto tagged = [](const QStringList& names) {
    QStringList out;
    for (const QString& name : names)
      if (name.endsWith(']')) out << name;
    return out;
  };
  CDlgChooseFonts choose("");
  choose.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&choose));
  const QStringList available = choose.available()->faces();
  EXPECT_EQ(tagged(available), QStringList{});
  EXPECT_EQ(available.count("DejaVu Sans Mono"), 1);

  FontList list;
  list.entries = {"Verdana, sans-serif"};
  // With the restriction to listed fonts off, the box also offers the installed families, which
  // are what is checked here.
  list.showListedOnly = 0;
  // The box reads its entries from the process-wide source. The previous one is put back right
  // after filling, so no pointer to this local list is left behind.
  FontListSource* before = SetFontListSource(&list);
  CFontFaceComboBox box;
  box.FillFonts();
  SetFontListSource(before);
  // Rows of other kinds, told apart by their item data, are left out, so the count of 1 refers to
  // installed families alone.
  QStringList offered;
  for (int i = 0; i < box.count(); ++i)
    if (box.itemData(i).toInt() == CFontFaceComboBox::Family) offered << box.itemText(i);
  EXPECT_EQ(tagged(offered), QStringList{});
  EXPECT_EQ(offered.count("DejaVu Sans Mono"), 1);

  // The symbol face's name is written in the list's font: its ink spans the name in that font,
  // not the row of squares the face itself would draw.
  CFontPreviewListBox* faces = choose.available();
  const int row = faces->FindFace("Fixture Sym");
  ASSERT_GE(row, 0);
  // The row has to lie inside the viewport, or the grab below would not contain it.
  faces->scrollToItem(faces->item(row));
  QApplication::processEvents();
  QFont readable = faces->font();
  readable.setPointSize(12);
  QFont own("Fixture Sym");
  own.setPointSize(12);
  const int letters = QFontMetrics(readable).tightBoundingRect("Fixture Sym").width();
  // The two ways of drawing the name must differ by clearly more than the tolerance of 3 pixels
  // used below, otherwise the measurement could not tell them apart.
  ASSERT_GT(std::abs(QFontMetrics(own).tightBoundingRect("Fixture Sym").width() - letters), 10) << "the squares are wider";
  const QRect rect = faces->visualItemRect(faces->item(row));
  const QImage shot = faces->viewport()->grab(rect).toImage();
  // Starts with an impossible span, so a row without any dark pixel leaves right below left and is
  // caught by the ASSERT after the loop.
  int left = shot.width(), right = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) < 128) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, left);
  // Both ends belong to the ink, hence the + 1: dark pixels from column 4 to column 83 are 80
  // wide.
  EXPECT_NEAR(right - left + 1, letters, 3);
  Screenshot(&choose, "choose-fonts-symbol");
}

// The entries a person may find in a folder of their own: a link that loops, one that leads nowhere,
// a file where a folder belongs and a folder where a file belongs. Every window that lists templates
// or library items opens with them and lists everything else.
void PlantBrokenEntries(const fs::path& folder, const std::string& fileName) {
  // With ".png" this makes Loop.png, Dangling.png and a folder named Folder.png, plus LoopFolder;
  // with no ending the names are bare, as suits template folders. Errors are swallowed, so a link
  // that can't be made goes unnoticed.
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A relative target is resolved from the link's own folder, so this link points to itself.
  fs::create_symlink("Loop" + fileName, folder / ("Loop" + fileName), ec);
  fs::create_symlink(folder / "nowhere", folder / ("Dangling" + fileName), ec);
  fs::create_directories(folder / ("Folder" + fileName), ec);
  fs::create_symlink("LoopFolder", folder / "LoopFolder", ec);
}

TEST_F(LibraryWindows, BrokenFolderEntriesLeaveTheRestListedInEveryWindow) {
  const char* shipped = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(shipped, nullptr);
  std::error_code ec;
  // SetUp links only the templates; the picture and style windows need these two shipped folders
  // as well. A link that is already there just sets the error code.
  for (const char* sub : {"images", "Item Styles"})
    fs::create_directory_symlink(fs::path(shipped) / sub, fs::path(app.installFolder) / sub, ec);
  const fs::path images = fs::path(UserDataFolder()) / "images";
  // SetUp empties only the user's templates, so the library folders are cleared here to keep the
  // counts below exact.
  fs::remove_all(images, ec);
  fs::remove_all(fs::path(UserDataFolder()) / "Item Styles", ec);

  // Templates: a looping and a dangling template folder, a file where one belongs, a looping and a
  // folder .pgt inside a real one, a category folder that loops and one that is a file.
  PlantBrokenEntries(user / "Business", "");
  // Mine A keeps its good file beside the broken ones and must still be listed under its title.
  PlantBrokenEntries(user / "Business" / "Mine A", ".pgt");
  std::ofstream(user / "Business" / "File") << "not a folder";
  fs::create_symlink("OS", user / "OS", ec);
  std::ofstream(user / "Effect") << "not a folder";
  // Library folders: broken entries beside one good picture, a tab folder that loops, an item whose
  // pictures loop.
  for (const char* tab : {"Icon", "Background", "Separator", "Normal", "surround"})
    PlantBrokenEntries(images / tab, tab == std::string("Icon") ? ".png" : tab == std::string("Background") ? ".jpg" : ".ini");
  {
    // The only sound picture among the user's entries, and the reason for the + 1 in the icon
    // count below.
    Image good;
    good.Create(16, 16, Rgba{200, 0, 0, 255});
    ASSERT_TRUE(good.Save((images / "Icon" / "Good.png").string(), kImagePng));
  }
  fs::create_symlink("Arrow", images / "Arrow", ec);
  fs::create_symlink("Corner", images / "Corner", ec);
  fs::create_directories(images / "Normal" / "Looped", ec);
  fs::create_symlink("view.png", images / "Normal" / "Looped" / "view.png", ec);
  // The item file itself can be read, but its picture is a link to itself. The item must not be
  // listed, so the Normal tab is expected to hold the shipped items alone.
  std::ofstream(images / "Normal" / "Looped.ini")
      << "[Main]\nVersion=9.00\nType=1\n[Item Backgroud]\nTitle=Looped\nViewImage=\\Looped\\view.png\n"
         "BackgroundImage=\\Looped\\view.png\nRepeatHorz=1\n";
  PlantBrokenEntries(fs::path(UserDataFolder()) / "Item Styles", ".ini");

  // What the shipped folders hold, counted apart from the windows.
  auto files = [&](const std::string& sub, const std::string& ext) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(shipped) / sub))
      n += entry.is_regular_file() && entry.path().extension() == ext ? 1 : 0;
    return n;
  };
  // Rows are returned in display order, so the comparisons below cover the order as well as the
  // titles.
  auto titles = [](QTreeWidget* tree, int category) {
    std::vector<std::string> names;
    for (int i = 0; i < tree->topLevelItem(category)->childCount(); ++i)
      names.push_back(tree->topLevelItem(category)->child(i)->text(0).toStdString());
    return names;
  };
  std::vector<TemplateCategory> expected;
  {
    // The same tree without the user's broken entries.
    const fs::path clean = fs::path(app.installFolder).parent_path() / "clean";
    // The expected tree comes from the same loader, run on a second user folder that holds only
    // the good templates. It is emptied first because it lies outside the folders SetUp resets.
    fs::remove_all(clean, ec);
    fs::create_directories(clean / "Business" / "Mine A");
    fs::create_directories(clean / "Business" / "Mine B");
    fs::copy_file(user / "Business" / "Mine A" / "Mine A.pgt", clean / "Business" / "Mine A" / "Mine A.pgt");
    fs::copy_file(user / "Business" / "Mine B" / "Mine B.pgt", clean / "Business" / "Mine B" / "Mine B.pgt");
    fs::create_directories(clean / "Art", ec);
    // The link is made anew with the same target, so the linked template is expected in the
    // windows too.
    fs::create_directory_symlink(fs::read_symlink(user / "Art" / "Linked"), clean / "Art" / "Linked", ec);
    ASSERT_TRUE(LoadTemplateTree(expected, {(fs::path(app.installFolder) / "templates").string(), clean.string()}));
  }
  // Business has to hold Mine A, Mine B and at least one shipped template, so the comparison can't
  // pass on empty lists.
  ASSERT_GE(expected[1].entries.size(), 3u);

  {
    // Each window lives in its own block and is gone before the next one opens on the same
    // folders.
    CDlgStart start;
    start.show();
    ASSERT_TRUE(WaitFor([&] { return start.treeFilled(); }));
    for (int c = 0; c < int(expected.size()); ++c) {
      std::vector<std::string> want;
      for (const TemplateEntry& e : expected[std::size_t(c)].entries) want.push_back(e.title);
      EXPECT_EQ(titles(start.tree(), c), want) << "start page, category " << c;
    }
  }
  {
    CDlgTemplateManagement manage(CDlgTemplateManagement::kManage);
    manage.show();
    for (int c = 0; c < int(expected.size()); ++c) {
      std::vector<std::string> want;
      for (const TemplateEntry& e : expected[std::size_t(c)].entries) want.push_back(e.title);
      EXPECT_EQ(titles(manage.tree(), c), want) << "manage templates, category " << c;
    }
  }
  {
    CDlgImageLib library;
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    EXPECT_EQ(library.tabList(CDlgImageLib::kIcon)->count(), files("images/Icon", ".png") + 1);
    EXPECT_GE(library.tabList(CDlgImageLib::kIcon)->FindPath((images / "Icon" / "Good.png").string()), 0);
    // The user's Arrow folder is a link to itself, so only the shipped pictures can be counted.
    EXPECT_EQ(library.tabList(CDlgImageLib::kArrow)->count(), files("images/Arrow", ".png"));
    EXPECT_EQ(library.tabList(CDlgImageLib::kSeparator)->count(), files("images/Separator", ".png"));
    EXPECT_GT(library.tabList(CDlgImageLib::kBackground)->count(), 0);
  }
  {
    CDlgBackgroundImageLib library;
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    EXPECT_EQ(library.list(0)->count(), files("images/Normal", ".ini"));
    // The user's Corner folder loops as well, and again the shipped items alone remain.
    EXPECT_EQ(library.list(1)->count(), files("images/Corner", ".ini"));
  }
  {
    CThumbnailListCtrl surrounds;
    // The list is filled without a window around it, and the number of items added is compared
    // directly.
    EXPECT_EQ(FillLibraryItemList(surrounds, LibraryFolders("images/surround")), files("images/surround", ".ini"));
  }
  {
    CItemStylePanel styles;
    styles.LoadStyles();
    // The folder planted as Folder.ini matches the ending but is no file, so it must not count as
    // a style, and neither must the two broken links.
    EXPECT_EQ(styles.GetItemCount(), files("Item Styles", ".ini"));
  }
}

}  // namespace
}  // namespace ob
