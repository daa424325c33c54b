/*
 * Connects the template, start page and library dialogs to the command table. Handlers that work
 * on the menu end a running label edit first, let a dialog collect the choice, and then change the
 * document and reload it by the path that fits the case. The item style commands differ: they go
 * to whichever style panel is active at that moment. The font list source is installed here too
 * and lives as long as the frame.
 */
#include "app/ui/LibraryCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/CommandTable.h"
#include "controls/FontListSource.h"
#include "controls/MessageBoxResource.h"
#include "library/FontList.h"
#include "library/StartPage.h"
#include "library/TemplateStore.h"
#include "library/ui/CDlgEditFontList.h"
#include "library/ui/CDlgStart.h"
#include "library/ui/CDlgAddBorder.h"
#include "library/ui/CDlgBackgroundImageLib.h"
#include "library/ui/CDlgImageLib.h"
#include "library/ui/CDlgTemplateManagement.h"
#include "library/ui/CItemStylePanel.h"
#include "library/LibraryFolders.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/PathUtil.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QObject>
#include <QVBoxLayout>
#include <QWidget>

namespace ob {
namespace {

// Starts an untitled menu from a template file.
void NewFromTemplate(COrbaluneDoc& document, const std::string& path) {
  document.views().EndLabelEdit(true);
  if (document.mode() != 2) {
    auto menu = std::make_unique<MenuPagelet>();
    // The file is read into a separate menu, so if it fails the current document stays as it was.
    if (!OpenDocument(*menu, path)) return;
    menu->templateFlag = 1;
    // The empty path makes the menu untitled, so the template file is not taken as the document's
    // own file.
    document.SetPathName({});
    document.ReloadMenu(ReloadPath::TemplateStandalone, std::move(menu));
  } else {
    // The host's menu object stays; it takes the template's content.
    if (!OpenDocument(*document.menu(), path)) return;
    document.menu()->templateFlag = 1;
    document.ReloadMenu(ReloadPath::TemplatePagelet);
  }
  document.views().UpdateFrameTitle();
}

void RunStartPage(QWidget* frame, COrbaluneDoc& document, const std::function<bool()>& saveModified) {
  CDlgStart dialog(frame);
  if (dialog.exec() != QDialog::Accepted) return;
  const int mode = dialog.mode();
  const std::string path = dialog.resultPath;
  // Choosing the file that is already open does nothing, not even ask to save.
  if (mode == kStartOpenFile && !path.empty() && path == document.pathName()) return;
  // Asked after the dialog is accepted but before any change, so a cancelled prompt keeps the
  // current menu.
  if (saveModified && !saveModified()) return;
  // A template or file choice with an empty path falls through to a new menu, which is vertical
  // just for kStartVertical.
  if (mode == kStartFromTemplate && !path.empty()) NewFromTemplate(document, path);
  else if (mode == kStartOpenFile && !path.empty()) document.OnOpenDocument(path);
  else document.NewMenu(mode != kStartVertical);
}

void RunSaveAsTemplate(QWidget* frame, COrbaluneDoc& document) {
  document.views().EndLabelEdit(true);
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kSaveAs, frame);
  if (dialog.exec() != QDialog::Accepted || !document.menu()) return;
  const std::string user = UserDataFolder();
  std::string error;
  // An empty user folder is passed on as it is. Joining it would give a plain "templates" path
  // that no longer shows the folder is unknown.
  const std::string file = SaveMenuAsTemplate(*document.menu(), user.empty() ? user : JoinPath(user, "templates"),
                                              dialog.resultName, dialog.resultDescription, dialog.resultCategory, &error);
  // An empty file name means the save failed. The text is passed as an argument to "%s", so a
  // percent sign in it is not read as a format.
  if (file.empty()) MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", error);
}

void RunApplyTemplate(QWidget* frame, COrbaluneDoc& document) {
  document.views().EndLabelEdit(true);
  MenuPagelet* menu = document.menu();
  if (!menu) return;
  CDlgTemplateManagement dialog(CDlgTemplateManagement::kApply, frame, menu->GetRootNode(), menu->GetGlobalSettings());
  if (dialog.exec() != QDialog::Accepted) return;
  TemplateStyleApplier::Result result = dialog.TakeAppliedMenu();
  // Both parts are needed, since ReplaceModel takes over the root and the settings together. If
  // either is missing the menu stays unchanged.
  if (!result.root || !result.settings) return;
  menu->ReplaceModel(std::move(result.root), std::move(result.settings));
  document.ReloadMenu(ReloadPath::ApplyTemplate);
}

}  // namespace

void AddTemplateCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified) {
  commands.Add(cmd::kStartPage, kRouteDocument,
               [frame, &document, saveModified] { RunStartPage(frame, document, saveModified); });
  commands.Add(cmd::kSaveAsTemplate, kRouteDocument, [frame, &document] { RunSaveAsTemplate(frame, document); });
  commands.Add(cmd::kManageTemplates, kRouteDocument, [frame] {
    CDlgTemplateManagement dialog(CDlgTemplateManagement::kManage, frame);
    dialog.exec();
  });
  commands.Add(cmd::kApplyTemplate, kRouteDocument, [frame, &document] { RunApplyTemplate(frame, document); });

  // The font boxes edit the process's font list while the frame runs; it is saved when it closes.
  auto* source = new DesignerFontList(frame);
  // The earlier source is remembered so that it can be put back when the frame goes.
  FontListSource* before = SetFontListSource(source);
  QObject::connect(frame, &QObject::destroyed, [source, before] {
    // The earlier source returns only if ours is still the current one, so a source installed
    // later is not overwritten. This comes before the delete, so that the current source does not
    // point to a deleted object.
    if (CurrentFontListSource() == source) SetFontListSource(before);
    delete source;
    ReleaseFontList();
  });
}

namespace {

// The item style library in a window of its own, for the time the style page is not at hand.
void RunItemStyleLibrary(QWidget* frame) {
  // The window lives on the stack and owns the panel, the buttons and the layout, which go with it
  // when the function returns.
  QDialog window(frame);
  window.setObjectName("itemStyleLibrary");
  window.setWindowTitle(QObject::tr("Item Style Library"));
  auto* panel = new CItemStylePanel(&window);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
  // The Close button has the reject role, so this connection is what closes the window.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(panel, 1);
  layout->addWidget(buttons);
  window.resize(420, 360);
  panel->LoadStyles();
  window.exec();
}

void RunAddSurround(QWidget* frame) {
  CDlgAddBorder dialog(frame);
  // The slash is added so that file names can be appended directly to the folder.
  dialog.libraryFolder = LibraryUserFolder("images/surround") + "/";
  if (dialog.exec() == QDialog::Accepted) dialog.StoreAsLibraryItem();
}

}  // namespace

std::vector<std::pair<int, std::string>> LibraryMenuEntries() {
  return {{cmd::kImageLibrary, "&Image Library..."},
          {cmd::kBackgroundLibrary, "&Background Library..."},
          {cmd::kAddSurround, "Add &Surround..."},
          {cmd::kItemStyleLibrary, "I&tem Style Library..."}};
}

void AddLibraryItemCommands(CommandTable& commands, QWidget* frame) {
  commands.Add(cmd::kImageLibrary, kRouteDocument, [frame] { ChooseLibraryImage(frame, CDlgImageLib::kIcon); });
  commands.Add(cmd::kBackgroundLibrary, kRouteDocument, [frame] {
    CDlgBackgroundImageLib dialog(frame);
    dialog.exec();
  });
  commands.Add(cmd::kAddSurround, kRouteDocument, [frame] { RunAddSurround(frame); });
  commands.Add(cmd::kItemStyleLibrary, kRouteDocument, [frame] { RunItemStyleLibrary(frame); });
  for (int id : {cmd::kApplyItemStyle, cmd::kSaveItemStyle, cmd::kReplaceItemStyle, cmd::kRenameItemStyle,
                 cmd::kDeleteItemStyle, cmd::kItemStyleSettings}) {
    // The same id is given twice, as a range of one command, and the handlers get the id as their
    // argument.
    commands.Add(
        id, id, kRouteView,
        [](int which) {
          // The panel is looked up at each call instead of being captured, because it can come and
          // go while the commands stay registered. Without a visible panel the result is false.
          CItemStylePanel* panel = ActiveItemStylePanel();
          return panel && panel->isVisible() && panel->RunCommand(which);
        },
        [](int which, CommandState& state) {
          CItemStylePanel* panel = ActiveItemStylePanel();
          // The state is left untouched when there is no visible panel to answer for it.
          if (!panel || !panel->isVisible()) return false;
          state.enabled = panel->IsCommandEnabled(which);
          return true;
        });
  }
}

}  // namespace ob
